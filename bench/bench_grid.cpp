// The data grid over the benchmark's 500,000 examinations: opening it on its first screen,
// sorting it and grouping it, each beside the raw driver reading the same rows.
// Usage: bench_grid ODBC_INI [USER PASSWORD]
#include "BenchSupport.h"
#include "DataGrid.h"
#include "DbError.h"
#include "RecordSet.h"
#include "RecordSetModel.h"
#include "Schema.h"

#include <QApplication>
#include <QTableView>
#include <cstdio>

namespace {

// One screen equals one page of the grid's model, so the raw side reads the same number of rows.
constexpr int ScreenRows = ui::RecordSetModel::PageRows;

// rs is declared before grid, so grid, which is given rs, is destroyed first.
struct Grid {
    std::unique_ptr<db::RecordSet> rs;
    std::unique_ptr<ui::DataGrid> grid;
};

Grid openGrid(db::Connection &c)
{
    Grid g;
    g.rs = std::make_unique<db::RecordSet>(c);
    g.rs->setTableName(QStringLiteral("dbo.KIVOExamination"));
    g.rs->open();
    g.grid = std::make_unique<ui::DataGrid>(g.rs.get());
    QList<ui::GridColumn> columns;
    // One grid column per catalog column of the table, each captioned with its own name.
    for (const db::ColumnDef &col : db::Catalog::find(QStringLiteral("KIVOExamination"))->columns)
        columns.append({col.name, col.name});
    g.grid->setColumns(columns);
    // The fixed size sets how many rows the first screen shows; show() plus processEvents() makes
    // the grid paint them.
    g.grid->resize(1200, 900);
    g.grid->show();
    QApplication::processEvents();  // paints the first screen, reading its rows
    return g;
}

// Paints the grid after a change, as the event loop would.
void showScreen(ui::DataGrid &grid)
{
    // repaint() paints at once instead of queueing an update, so the timed work includes the reads
    // of the visible rows.
    grid.view()->viewport()->repaint();
    QApplication::processEvents();
}

void run(db::Connection &c, bench::RawDriver &raw, const QString &engine)
{
    const db::Dialect &d = c.dialect();
    const QString exams = d.table(QStringLiteral("KIVOExamination"));
    QStringList cols;
    for (const db::ColumnDef &col : db::Catalog::find(QStringLiteral("KIVOExamination"))->columns)
        cols << d.quote(col.name);
    // The raw side selects the same catalog columns, quoted by the dialect, so both sides fetch
    // the same row width.
    const QString select =
        QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), exams);
    const auto page = [&](const QString &order) {
        // Reads one screen of rows in the given order, with the row limit written in the dialect's
        // own form.
        raw.query(d.limit(select + QStringLiteral(" ORDER BY ") + order, ScreenRows), {});
    };
    // With 7 timed runs the median is the fourth fastest.
    const int runs = 7;

    // A grid sizes its scroll bar from the row count, so the raw side counts the rows too.
    bench::report(engine, QStringLiteral("open a grid over dbo.KIVOExamination, first screen"),
                  bench::medianMs(runs, [&] { openGrid(c); }),
                  bench::medianMs(runs, [&] {
                      raw.query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(exams), {});
                      page(QStringLiteral("\"ID\""));
                  }));

    // One grid is kept for the sort and group timings, so only those operations are measured.
    Grid g = openGrid(c);
    const int date = g.grid->columnOf(QStringLiteral("Date"));
    const int employee = g.grid->columnOf(QStringLiteral("EmployeeNo"));
    const int category = g.grid->columnOf(QStringLiteral("CategoryID"));
    // The dialect's clause for where NULLs go is appended, and ID is added as a tie-break, so the
    // raw page has a fixed order.
    const QString dateDesc = QStringLiteral("\"Date\" DESC") + d.nullsFirstClause(true);
    bench::report(engine, QStringLiteral("sort the grid by Date descending"),
                  bench::medianMs(runs, [&] {
                      g.grid->sortBy(date, Qt::DescendingOrder);
                      showScreen(*g.grid);
                  }),
                  bench::medianMs(runs, [&] { page(dateDesc + QStringLiteral(", \"ID\"")); }));
    bench::report(engine, QStringLiteral("sort the grid by EmployeeNo"),
                  bench::medianMs(runs, [&] {
                      g.grid->sortBy(employee, Qt::AscendingOrder);
                      showScreen(*g.grid);
                  }),
                  bench::medianMs(runs, [&] {
                      page(QStringLiteral("\"EmployeeNo\"") + d.nullsFirstClause(false)
                           + QStringLiteral(", \"ID\""));
                  }));
    bench::report(engine, QStringLiteral("group the grid by CategoryID"),
                  bench::medianMs(runs, [&] {
                      // Ungrouping inside the timed work returns the grid to its plain state, so
                      // every run groups from the same start.
                      g.grid->groupBy(category);
                      showScreen(*g.grid);
                      g.grid->ungroup(category);
                  }),
                  bench::medianMs(runs, [&] {
                      // The raw side reads each group's count, then the first screen ordered by
                      // the group key, with ID last as a tie-break.
                      raw.query(QStringLiteral("SELECT \"CategoryID\", COUNT(*) FROM %1 GROUP BY "
                                               "\"CategoryID\" ORDER BY \"CategoryID\"")
                                    .arg(exams),
                                {});
                      page(QStringLiteral("\"CategoryID\", \"EmployeeNo\", \"ID\""));
                  }));
    std::printf("%-10s resident memory after all of the above: %.1f MB\n", qPrintable(engine),
                bench::residentMb());
}

}  // namespace

int main(int argc, char *argv[])
{
    // Set before QApplication exists, so the offscreen platform is used and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // arguments() gives the command line after QApplication has taken its own options, so index 1
    // is the INI path.
    return bench::runBench(QCoreApplication::arguments(), "bench_grid", "grid", "raw driver", run);
}
