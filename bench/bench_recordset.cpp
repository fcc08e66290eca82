// Record-set operations on the benchmark register, each beside the raw driver doing the same
// work. Usage: bench_recordset ODBC_INI [USER PASSWORD]
#include "BenchSupport.h"
#include "DbError.h"
#include "RecordSet.h"
#include "Schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

namespace {

// Reads every field of each row so the values are really fetched, and stops after count rows or at
// the end of the set. It returns how many rows were visited, which is fewer than count when the
// set runs out. Because ++n is never 0, a count of 0 or less reads until eof.
int readRows(db::RecordSet &rs, int count)
{
    int n = 0;
    while (!rs.eof()) {
        for (int f = 0; f < rs.fieldCount(); ++f)
            (void)rs.value(f);
        if (++n == count)
            break;  // stepping past the last wanted row would read the next page
        rs.next();
    }
    return n;
}

// Each bench::compare pairs a record-set lambda with a raw-driver lambda over the same rows. The
// record set rs opened below is reused by the key, last-row and prefix comparisons, so its
// position carries over from one comparison to the next.
void run(db::Connection &c, bench::RawDriver &raw, const QString &engine)
{
    const db::Dialect &d = c.dialect();
    const QString employee = d.table(QStringLiteral("Employee"));
    const QString exams = d.table(QStringLiteral("KIVOExamination"));
    QStringList cols;
    // The raw queries name every column of the catalog's Employee definition, quoted by the
    // dialect, rather than using SELECT *.
    for (const db::ColumnDef &col : db::Catalog::find(QStringLiteral("Employee"))->columns)
        cols << d.quote(col.name);
    const QString all = cols.join(QStringLiteral(", "));
    QStringList examCols;
    for (const db::ColumnDef &col : db::Catalog::find(QStringLiteral("KIVOExamination"))->columns)
        examCols << d.quote(col.name);
    const int runs = 31;

    // Each call opens a new record set with the given page size. The caller owns it, and it closes
    // when the unique_ptr goes.
    auto employees = [&](int page) {
        auto rs = std::make_unique<db::RecordSet>(c);
        rs->setTableName(QStringLiteral("dbo.Employee"));
        rs->setPageSize(page);
        rs->open();
        return rs;
    };

    // First, before anything else has read the new rows: a locate the planner could get wrong.
    {
        auto rs = employees(50);
        const QStringList names{QStringLiteral("Kow"), QStringLiteral("Nie"), QStringLiteral("Wal"), QStringLiteral("Bar"),
                                QStringLiteral("Mor"), QStringLiteral("Lis"), QStringLiteral("Pet"), QStringLiteral("Sza"),
                                QStringLiteral("Zie"), QStringLiteral("Kam")};
        // The run number indexes names with run - 1, so run must stay between 1 and 10, the size
        // of names.
        bench::firstAndTenth(engine, QStringLiteral("locate by name prefix right after the load"), [&](int run) {
            rs->locate({QStringLiteral("FullName")}, {names.at(run - 1)}, {true, true});
        });
    }

    bench::compare(engine, QStringLiteral("open dbo.Employee, read the first 50 rows"), runs,
                   [&] { auto rs = employees(50); readRows(*rs, 50); },
                   [&] {
                       raw.query(d.limit(QStringLiteral("SELECT %1 FROM %2 ORDER BY \"EmployeeNo\"").arg(all, employee), 50), {});
                   });

    auto rs = employees(50);
    int k = 0, rawK = 0;  // each side walks the same keys
    // Multiplication and % bind before +, so the key is 1000 + (997·k mod 90000), zero-padded to
    // six digits. For k = 1 that gives 997 + 1000 = 1997, so "E001997". For k = 2 it gives
    // "E002994".
    bench::compare(engine, QStringLiteral("find a patient by key"), runs,
                   [&] { rs->findKey({QStringLiteral("E%1").arg(1000 + 997 * ++k % 90000, 6, 10, QLatin1Char('0'))}); },
                   [&] {
                       raw.query(d.limit(QStringLiteral("SELECT %1 FROM %2 WHERE \"EmployeeNo\" = ? ORDER BY \"EmployeeNo\"").arg(all, employee), 1),
                                 {QStringLiteral("E%1").arg(1000 + 997 * ++rawK % 90000, 6, 10, QLatin1Char('0'))});
                   });

    // The record set goes to its first row and then its last. The raw side pays for the same two
    // ends with an ascending and a descending page of 50.
    bench::compare(engine, QStringLiteral("go to the last row"), runs,
                   [&] { rs->first(); rs->last(); },
                   [&] {
                       raw.query(d.limit(QStringLiteral("SELECT %1 FROM %2 ORDER BY \"EmployeeNo\"").arg(all, employee), 50), {});
                       raw.query(d.limit(QStringLiteral("SELECT %1 FROM %2 ORDER BY \"EmployeeNo\" DESC").arg(all, employee), 50), {});
                   });

    // p is incremented before use, so the cycle starts at "mel", then "Ost", "ber" and "Kar". Both
    // sides use the same order because p and rawP start equal.
    const QStringList prefixes{QStringLiteral("Kar"), QStringLiteral("mel"), QStringLiteral("Ost"), QStringLiteral("ber")};
    int p = 0, rawP = 0;
    // On SQLite the case-insensitive LIKE also gets a range on FullName, from the prefix up to the
    // prefix followed by U+FFFF. The raw lambda binds the prefix and that upper bound as two extra
    // parameters.
    QString rawLike = d.likeNoCase(QStringLiteral("\"FullName\""), QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
    if (d.engine() == db::Engine::Sqlite)
        rawLike += QStringLiteral(" AND \"FullName\" >= ? AND \"FullName\" < ?");
    bench::compare(engine, QStringLiteral("locate by name prefix"), runs,
                   [&] {
                       rs->locate({QStringLiteral("FullName")}, {prefixes.at(++p % prefixes.size())}, {true, true});
                   },
                   [&] {
                       const QString pre = prefixes.at(++rawP % prefixes.size());
                       // The pattern is just the prefix plus '%'. None of the prefixes contain a
                       // backslash, so the ESCAPE clause never acts here.
                       QVariantList params{pre + QLatin1Char('%')};
                       if (d.engine() == db::Engine::Sqlite)
                           params << pre << pre + QChar(0xFFFF);
                       raw.query(d.limit(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY \"EmployeeNo\"").arg(all, employee, rawLike), 1), params);
                   });

    // The raw side orders by ID DESC and takes 100 rows, matching the order set on the record set
    // and the rows readRows reads.
    bench::compare(engine, QStringLiteral("examinations of a 50,000-row category, ID descending, first 100"), runs,
                   [&] {
                       db::RecordSet ex(c);
                       ex.setTableName(QStringLiteral("KIVOExamination"));
                       ex.setExtraCondition(db::Condition::compare(QStringLiteral("CategoryID"), QStringLiteral("="), 1));
                       ex.setOrder({{QStringLiteral("ID"), true}});
                       ex.open();
                       readRows(ex, 100);
                   },
                   [&] {
                       raw.query(d.limit(QStringLiteral("SELECT %1 FROM %2 WHERE \"CategoryID\" = ? ORDER BY \"ID\" DESC")
                                             .arg(examCols.join(QStringLiteral(", ")), exams), 100),
                                 {1});
                   });

    // ex is opened once, outside the timing, so each timed run measures only insert, setValue and
    // post. Every timed run on either side adds a row to KIVOExamination, and nothing here deletes
    // them.
    db::RecordSet ex(c);
    ex.setTableName(QStringLiteral("KIVOExamination"));
    ex.setOrder({{QStringLiteral("ID"), true}});
    ex.open();
    // The timestamp is taken once, so every raw insert stores the same Date text. The record-set
    // side takes the current time on each run.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    bench::compare(engine, QStringLiteral("post a new examination, read back its ID"), runs,
                   [&] {
                       ex.insert();
                       ex.setValue(QStringLiteral("Date"), QDateTime::currentDateTime());
                       ex.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("E001000"));
                       ex.setValue(QStringLiteral("CategoryID"), 2);
                       ex.post();
                   },
                   [&] {
                       // RETURNING reads the new row's columns back in the same statement,
                       // including its generated ID.
                       raw.query(QStringLiteral("INSERT INTO %1 (\"Date\", \"EmployeeNo\", \"CategoryID\") VALUES (?, ?, ?) RETURNING %2")
                                     .arg(exams, examCols.join(QStringLiteral(", "))),
                                 {stamp, QStringLiteral("E001000"), 2});
                   });
    std::printf("%-10s resident memory after all of the above: %.1f MB\n", qPrintable(engine), bench::residentMb());
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    return bench::runBench(QCoreApplication::arguments(), "bench_recordset", "record set", "raw driver", run);
}
