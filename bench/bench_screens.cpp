// The registers opened on the benchmark's 100,000 patients, 2,000 categories, 500,000
// examinations and 200,000 prescriptions, and the patient register's keyword search, each beside
// the raw driver reading the first rows the screen shows.
// Usage: bench_screens ODBC_INI [USER PASSWORD]
#include "BenchSupport.h"
#include "ClinicDocument.h"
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
    for (const QString &keyword : {QString(), QStringLiteral("kowal")}) {
        const QString like = d.likeNoCase(QStringLiteral("e.") + q("FullName"), QStringLiteral("?"));
        bench::compare(engine,
                       keyword.isEmpty() ? QStringLiteral("find with no keyword: every patient, first screen")
                                         : QStringLiteral("find \"%1\" in code, name or health-care number").arg(keyword),
                       runs,
                       [&] {
                           form->keywordEdit()->setText(keyword);
                           form->findButton()->click();
                           QApplication::processEvents();
                       },
                       [&] {
                           const QString where = keyword.isEmpty() ? QString() : QStringLiteral(" WHERE ") + like;
                           const QVariantList params =
                               keyword.isEmpty() ? QVariantList{} : QVariantList{QLatin1Char('%') + keyword + QLatin1Char('%')};
                           raw.query(QStringLiteral("SELECT COUNT(*) FROM %1 e%2").arg(employee, where), params);
                           raw.query(d.limit(joined + where, 100), params);
                       });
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
}

}  // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBench(QCoreApplication::arguments(), "bench_screens", "screen", "raw driver", run);
}
