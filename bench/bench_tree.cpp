// Building the category tree from 2,000 and 20,000 rows, beside the raw driver reading the same
// rows and beside the per-level scan that costs (nodes + 1) reads of every row. The rows go into
// a scratch table that is created and dropped here. Usage: bench_tree ODBC_INI [USER PASSWORD]
#include "BenchSupport.h"
#include "DBTreeView.h"
#include "DbError.h"
#include "RecordSet.h"
#include "Schema.h"
#include "TreeLinks.h"

#include <QApplication>
#include <cstdio>

namespace {

// Also used as the prefix for the copied index names in createScratch.
const QString scratch = QStringLiteral("BenchTreeCategory");

// A parent of 0 marks a top-level row, as createScratch writes them.
struct Row {
    qint64 id;
    qint64 parent;
    QString caption;
};

// Called before creating the table as well as after, so a table left behind by an earlier run does
// not stop the create.
void dropScratch(db::Connection &c)
{
    c.exec(QStringLiteral("DROP TABLE IF EXISTS ") + c.dialect().table(scratch));
}

// A few levels, as the clinic's trees have: a hundredth of the rows at the top, a tenth below
// them, the rest one level further down; rows of a level are spread over its parents.
void createScratch(db::Connection &c, int count)
{
    dropScratch(c);
    // The real category table's definition is copied under the scratch name, with each index name
    // prefixed so it cannot clash with the real table's indexes. It is added to the catalog before
    // the record set below opens it by that name.
    db::TableDef def = *db::Catalog::find(QStringLiteral("KIVOExaminationCategory"));
    def.name = scratch;
    for (db::IndexDef &index : def.indexes)
        index.name = scratch + index.name;
    db::Catalog::add(def);
    for (const QString &statement : c.dialect().createTable(def))
        c.exec(statement);
    // For count = 2000: top = 20 and second = min(2000, 20 + 200) = 220. Ids 1–20 get parent 0,
    // ids 21–220 get a parent from 1 to 20, and ids 221–2000 get a parent from 21 to 220. For
    // 20,000 the bounds are 200 and 2200.
    const int top = std::max(1, count / 100);
    const int second = std::min(count, top + count / 10);
    const db::Dialect &d = c.dialect();
    const QString head = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ")
                             .arg(d.table(scratch), d.quote("ID"), d.quote("PARENT_ID"),
                                  d.quote("Category"));
    c.transaction();
    // Rows are inserted 500 per statement, which is 1500 bound parameters, and the whole load runs
    // inside one transaction.
    for (int start = 1; start <= count; start += 500) {
        QStringList marks;
        QVariantList params;
        for (int id = start; id < start + 500 && id <= count; ++id) {
            const int parent = id <= top ? 0
                : id <= second           ? 1 + id % top
                                         : top + 1 + id % (second - top);
            marks << QStringLiteral("(?, ?, ?)");
            params << id << parent << QStringLiteral("Category %1").arg(id);
        }
        c.exec(head + marks.join(QStringLiteral(", ")), params);
    }
    c.commit();
}

// Loads the scratch rows into memory, ordered by ID, so the linking and scan timings below include
// no database reads.
QList<Row> readRows(db::Connection &c)
{
    const db::Dialect &d = c.dialect();
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                             .arg(d.quote("ID"), d.quote("PARENT_ID"), d.quote("Category"),
                                  d.table(scratch)));
    QList<Row> rows;
    while (q.next())
        rows.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString()});
    return rows;
}

// The per-level walk the raw build method describes: every level reads every row.
int quadraticScan(const QList<Row> &rows)
{
    // levels works as a queue of parent ids, seeded with the root 0. Each entry scans every row
    // and appends the children it finds, so the rows are read (nodes + 1) times. Rows whose parent
    // is never reached are not counted.
    QList<qint64> levels{0};
    int nodes = 0;
    for (qsizetype level = 0; level < levels.size(); ++level) {
        for (const Row &row : rows) {
            if (row.parent != levels.at(level))
                continue;
            levels.append(row.id);
            ++nodes;
        }
    }
    return nodes;
}

int hashLinks(const QList<Row> &rows)
{
    QList<TreeLink> links;
    links.reserve(rows.size());
    for (const Row &row : rows)
        links.append({row.id, row.parent});
    // The count of placed rows is returned so the call's result is used.
    return int(placeTreeRows(links, 0, 0).size());
}

void run(db::Connection &c, bench::RawDriver &raw, const QString &engine)
{
    const db::Dialect &d = c.dialect();
    const QString rawSql = QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                               .arg(d.quote("ID"), d.quote("PARENT_ID"), d.quote("Category"),
                                    d.table(scratch));
    // Each size gets a freshly built scratch table, which is dropped again at the end of the loop.
    for (int count : {2000, 20000}) {
        createScratch(c, count);
        db::RecordSet table(c);
        table.setTableName(scratch);
        table.open();
        TDBTreeView tree;
        tree.setObjectName(QStringLiteral("DBTreeView1"));
        tree.setBuildMethod(TBuildMethod::bmRaw);
        tree.setIDField(QStringLiteral("ID"));
        tree.setParentIDField(QStringLiteral("PARENT_ID"));
        tree.setDisplayField(QStringLiteral("Category"));
        tree.setDataSource(&table);
        // The tree must show every row. Otherwise a DbError aborts the bench before timings of a
        // wrong tree are reported.
        if (tree.fieldData().size() != count)
            throw db::DbError(QStringLiteral("The tree shows %1 of %2 rows.")
                                  .arg(tree.fieldData().size())
                                  .arg(count));
        const int runs = count > 2000 ? 5 : 15;
        const QString rows = QString::number(count);
        // One raw read is measured per size and used as the baseline for all three reports.
        const double rawRead = bench::medianMs(runs, [&] { raw.query(rawSql, {}); });
        bench::report(engine, QStringLiteral("build the tree of %1 categories").arg(rows),
                      bench::medianMs(runs, [&] { tree.rebuild(false); }), rawRead);
        const QList<Row> inMemory = readRows(c);
        bench::report(engine, QStringLiteral("  of which linking %1 rows by hash").arg(rows),
                      bench::medianMs(runs, [&] { hashLinks(inMemory); }), rawRead);
        // At 20,000 rows the scan makes about 20,001 × 20,000, roughly 400 million, row
        // comparisons, so it runs only once there and three times at 2,000.
        bench::report(engine, QStringLiteral("  per-level scan of %1 rows instead").arg(rows),
                      bench::medianMs(count > 2000 ? 1 : 3, [&] { quadraticScan(inMemory); }),
                      rawRead);
        // The record set is closed before its table is dropped.
        table.close();
        dropScratch(c);
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    // Without a display platform set, the widgets use the offscreen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBench(QCoreApplication::arguments(), "bench_tree", "tree", "raw read", run);
}
