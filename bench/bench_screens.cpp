// The registers opened on the benchmark's 100,000 patients, 2,000 categories, 500,000
// examinations and 200,000 prescriptions, and the patient register's keyword search, each beside
// the raw driver reading the first rows the screen shows.
// Usage: bench_screens ODBC_INI [USER PASSWORD]
#include "BenchSupport.h"
#include "ClinicDocument.h"
#include "DataSource.h"
#include "DataGrid.h"
#include "ExaminationForm.h"
#include "MessageTable.h"
#include "PatientForm.h"
#include "PrescriptionForm.h"
#include "TableDef.h"
#include "TestRecordsForm.h"
#include "VisitsDueForm.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

namespace {

template <typename Screen = TPatientForm>
std::unique_ptr<Screen> openRegister(db::Connection &c, const i18n::MessageTable &messages)
{
    auto form = std::make_unique<Screen>(screens::ScreenContext{
        c, messages, nullptr, [](screens::ScreenGroup) { return QStringLiteral("Insert/Delete"); }});
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents();  // paints the first screen
    return form;
}

// Each register opened on the benchmark's register beside the same register on the demo clinic
// (CLINARA_BENCH_DEMO_INI names its data source, on the same engine and account): what opening
// costs should not grow with the data.
void besideDemo(db::Connection &c, const QString &engine, const i18n::MessageTable &messages)
{
    const QString ini = qEnvironmentVariable("CLINARA_BENCH_DEMO_INI");
    if (ini.isEmpty())
        return;
    db::Connection demo(db::DataSources::fromIni(ini, QStringLiteral("DocumentSQL")));
    demo.setUserName(c.userName());
    demo.setPassword(c.password());
    demo.open();
    const auto beside = [&](const QString &screen, const std::function<void(db::Connection &)> &open) {
        bench::compare(engine, QStringLiteral("open the %1, beside the demo clinic").arg(screen), 7,
                       [&] { open(c); }, [&] { open(demo); });
    };
    beside(QStringLiteral("patient register"), [&](db::Connection &on) { openRegister(on, messages); });
    beside(QStringLiteral("examination register"), [&](db::Connection &on) { openRegister<TExaminationForm>(on, messages); });
    beside(QStringLiteral("prescriptions screen"), [&](db::Connection &on) { openRegister<TPrescriptionForm>(on, messages); });
    beside(QStringLiteral("test records screen"), [&](db::Connection &on) { openRegister<TTestRecordsForm>(on, messages); });
}

void run(db::Connection &c, bench::RawDriver &raw, const QString &engine)
{
    const db::Dialect &d = c.dialect();
    const i18n::MessageTable messages = i18n::MessageTable::mainTable();
    const auto q = [&d](const char *name) { return d.quote(QLatin1String(name)); };
    const QString employee = d.table(QStringLiteral("Employee"));
    QStringList cols;
    for (const db::ColumnDef &col : db::Catalog::find(QStringLiteral("Employee"))->columns)
        cols << d.quote(col.name);
    const int runs = 7;

    // What the screen shows on opening: the first patient, the whole category tree, the
    // physicians and insurers its lookups draw on, and the patients of the first category.
    bench::compare(engine, QStringLiteral("open the patient register"), runs,
                   [&] { openRegister(c, messages); },
                   [&] {
                       raw.query(d.limit(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                             .arg(cols.join(QStringLiteral(", ")), employee, q("EmployeeNo")),
                                         100),
                                 {});
                       for (const char *table : {"KIVOPatientCategory", "KIVOPhysician", "KIVOInsuranceCompany"})
                           raw.query(QStringLiteral("SELECT * FROM %1").arg(d.table(QLatin1String(table))), {});
                       raw.query(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %1")
                                     .arg(q("EmployeeNo"), q("FullName"), employee, q("PatientCategoryID")),
                                 {1});
                   });

    // The other registers on their first screen, beside the first page of their main table.
    const auto firstPage = [&](const char *table) {
        const QString key = db::Catalog::find(QLatin1String(table))->primaryKey.first();
        raw.query(d.limit(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                              .arg(d.table(QLatin1String(table)), d.quote(key)),
                          100),
                  {});
    };
    bench::compare(engine, QStringLiteral("open the examination register"), runs,
                   [&] { openRegister<TExaminationForm>(c, messages); }, [&] { firstPage("KIVOExamination"); });
    bench::compare(engine, QStringLiteral("open the prescriptions screen"), runs,
                   [&] { openRegister<TPrescriptionForm>(c, messages); }, [&] { firstPage("KIVOPrescription"); });
    bench::compare(engine, QStringLiteral("open the test records screen"), runs,
                   [&] { openRegister<TTestRecordsForm>(c, messages); }, [&] { firstPage("KIVOExaminationTest"); });

    // Coming back to a register: its lookup sources, the examination shown and its summaries
    // are read again, for what another workstation may have written meanwhile.
    auto examinations = openRegister<TExaminationForm>(c, messages);
    examinations->handleActivation();  // the first activation belongs to the opening
    bench::compare(engine, QStringLiteral("come back to the examination register"), runs,
                   [&] {
                       examinations->handleActivation();
                       QApplication::processEvents();
                   },
                   [&] { firstPage("KIVOExamination"); });
    auto form = openRegister(c, messages);
    const QString joined = QStringLiteral("SELECT e.%1, e.%2, p.%2, cat.%3 FROM %4 e"
                                          " LEFT JOIN %5 p ON p.%6 = e.%7"
                                          " LEFT JOIN %8 cat ON cat.%6 = e.%9")
                               .arg(q("EmployeeNo"), q("FullName"), q("Category"), employee,
                                    d.table(QStringLiteral("KIVOPhysician")), q("ID"), q("PhysicianID"),
                                    d.table(QStringLiteral("KIVOPatientCategory")), q("PatientCategoryID"));
    // Each keyword's first page as the user sees it (the result grid painted), then its count,
    // which arrives after the page: beside the raw driver's LIKE over every patient.
    const QStringList keywords{QString(), QStringLiteral("xenia kowalquist"), QStringLiteral("kowal"),
                               QString::fromUtf8("yı")};
    for (const QString &keyword : keywords) {
        const QString like = d.likeNoCase(QStringLiteral("e.") + q("FullName"), QStringLiteral("?"));
        const QString where = keyword.isEmpty() ? QString() : QStringLiteral(" WHERE ") + like;
        const QVariantList params =
            keyword.isEmpty() ? QVariantList{} : QVariantList{QLatin1Char('%') + keyword + QLatin1Char('%')};
        std::vector<double> page, counted, rawPage, rawCounted;
        for (int run = 0; run <= runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            form->keywordEdit()->setText(keyword);
            form->findButton()->click();
            form->resultGrid()->view()->viewport()->repaint();
            const double shown = double(timer.nsecsElapsed()) / 1e6;
            QApplication::processEvents();
            const double all = double(timer.nsecsElapsed()) / 1e6;
            timer.restart();
            raw.query(d.limit(joined + where, 100), params);
            const double rawShown = double(timer.nsecsElapsed()) / 1e6;
            raw.query(QStringLiteral("SELECT COUNT(*) FROM %1 e%2").arg(employee, where), params);
            const double rawAll = double(timer.nsecsElapsed()) / 1e6;
            if (run == 0)
                continue;  // warms up
            page.push_back(shown);
            counted.push_back(all);
            rawPage.push_back(rawShown);
            rawCounted.push_back(rawAll);
        }
        const QString what = keyword.isEmpty() ? QStringLiteral("find with no keyword")
                                                : QStringLiteral("find \"%1\"").arg(keyword);
        const int found = form->resultGrid()->view()->model()->rowCount();
        bench::report(engine, QStringLiteral("%1 (%2 patients): first page").arg(what).arg(found),
                      bench::median(page), bench::median(rawPage));
        bench::report(engine, QStringLiteral("%1: first page, then the count").arg(what), bench::median(counted),
                      bench::median(rawCounted));
    }
    // The recall list on the last month of next visits the register holds, beside the raw
    // driver reading every row of the same statement (the list groups them all).
    const QDateTime lastVisit = screens::storedDateTime(
        c.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(q("FutherVisit"), d.table(QStringLiteral("KIVOExamination")))));
    const QDate until = lastVisit.isValid() ? lastVisit.date() : QDate::currentDate();
    const QDate from = until.addMonths(-1);
    TVisitsDueForm visits(c, nullptr);
    visits.resize(1200, 800);
    visits.show();
    visits.fromEdit()->setDate(from);
    visits.toEdit()->setDate(until);
    const QString fmt = QStringLiteral("yyyy-MM-dd 00:00:00");
    const QString due =
        QStringLiteral("SELECT e.%1, e.%2, p.%3, cat.%4, e.%5, ph.%3, e.%6 FROM %7 e LEFT JOIN %8 p ON p.%2 = e.%2"
                       " LEFT JOIN %9 cat ON cat.%6 = p.%10 LEFT JOIN %11 ph ON ph.%6 = e.%12"
                       " WHERE e.%1 >= ? AND e.%1 < ? AND NOT EXISTS (SELECT 1 FROM %7 l WHERE l.%2 = e.%2"
                       " AND l.%5 >= e.%5 AND (l.%5 > e.%5 OR l.%6 > e.%6)) ORDER BY cat.%4, e.%1")
            .arg(q("FutherVisit"), q("EmployeeNo"), q("FullName"), q("Category"), q("Date"), q("ID"),
                 d.table(QStringLiteral("KIVOExamination")), employee, d.table(QStringLiteral("KIVOPatientCategory")))
            .arg(q("PatientCategoryID"), d.table(QStringLiteral("KIVOPhysician")), q("PhysicianID"));
    int dueRows = 0;
    bench::compare(engine, QStringLiteral("visits due in a month"), runs,
                   [&] {
                       visits.showButton()->click();
                       QApplication::processEvents();
                   },
                   [&] { dueRows = raw.query(due, {from.toString(fmt), until.addDays(1).toString(fmt)}); });
    std::printf("%-10s (the month listed %d patients)\n", qPrintable(engine), dueRows);
    std::printf("%-10s resident memory after all of the above: %.1f MB\n", qPrintable(engine), bench::residentMb());
    if (!engine.endsWith(QLatin1String("/Qt"))) {
        std::printf("\n%-10s %-62s %13s %13s %7s\n", "engine", "operation", "benchmark", "demo clinic", "ratio");
        besideDemo(c, engine, messages);
    }
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBench(QCoreApplication::arguments(), "bench_screens", "screen", "raw driver", run);
}
