/*
 * Builds the HTML summary of one patient from live queries. The first query reads the patient with
 * category, physician and insurance joined, and an unknown code ends the work with an empty
 * string. Header rows, medical notes and the latest vital signs follow. Then latestRows adds the
 * examinations, medications and test results, each capped at kLatestRows rows. Every statement
 * binds the patient's code to a positional "?".
 */
#include "PatientSummary.h"

#include "AgeText.h"
#include "ClinicDocument.h"
#include "Connection.h"
#include "DocumentPrint.h"
#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "RowSource.h"
#include "SqlText.h"

#include <QDateTime>
#include <functional>

namespace {

// A summary lists only the latest rows of each history, newest first.
constexpr int kLatestRows = 20;

class SummarySql : public screens::SqlText {
public:
    using SqlText::SqlText;

    // patientSummary reads these nine columns by position: 0 code, 1 name, 2 birth date, 3 gender,
    // 4 blood type, 5 category, 6 physician, 7 insurance, 8 medical notes.
    QString patient() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8, %9 FROM %10 p")
                   .arg(c("p", "EmployeeNo"), c("p", "FullName"), c("p", "BirthDate"), c("p", "Gender"),
                        c("p", "BloodType"), c("cat", "Category"), as(c("ph", "FullName"), "PhysicianName"),
                        c("ins", "CompanyTitle"), c("p", "MedicalInformation"), t("Employee"))
            + join("KIVOPatientCategory", "cat", c("cat", "ID"), c("p", "PatientCategoryID"))
            + join("KIVOPhysician", "ph", c("ph", "ID"), c("p", "PhysicianID"))
            + join("KIVOInsuranceCompany", "ins", c("ins", "ID"), c("p", "InsuranceCompanyID"))
            + QStringLiteral(" WHERE %1 = ?").arg(c("p", "EmployeeNo"));
    }
    // Examinations on the same date are ordered by ID, higher ID first.
    QString examinations() const
    {
        return QStringLiteral("SELECT %1, %2, %3 FROM %4 x")
                   .arg(c("x", "Date"), c("dis", "Description"), c("ph", "FullName"), t("KIVOExamination"))
            + join("KIVODisease", "dis", c("dis", "ID"), c("x", "DiagnosisID"))
            + join("KIVOPhysician", "ph", c("ph", "ID"), c("x", "PhysicianID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2 DESC, %3 DESC").arg(c("x", "EmployeeNo"), c("x", "Date"), c("x", "ID"));
    }
    QString medications() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 pd")
                   .arg(c("m", "MedicationName"), c("pd", "Intake"), c("pd", "Start"), c("pd", "Ending"),
                        t("KIVOPrescriptionDetail"))
            + QStringLiteral(" INNER JOIN %1 pr ON %2 = %3").arg(t("KIVOPrescription"), c("pr", "ID"), c("pd", "PrescriptionID"))
            + QStringLiteral(" INNER JOIN %1 x ON %2 = %3").arg(t("KIVOExamination"), c("x", "ID"), c("pr", "ExaminationID"))
            + join("KIVOMedication", "m", c("m", "ID"), c("pd", "MedicationID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2 DESC, %3").arg(c("x", "EmployeeNo"), c("pd", "PrescriptionID"), c("pd", "RowKey"));
    }
    // The rows start from the test values, so a test record with no values does not appear here.
    QString results() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 v")
                   .arg(c("t", "Date"), c("i", "TestItemDescription"), c("v", "Value"), c("i", "Unit"),
                        c("i", "MinNormalValue"), c("i", "MaxNormalValue"), t("KIVOExaminationTestValue"))
            + QStringLiteral(" INNER JOIN %1 t ON %2 = %3").arg(t("KIVOExaminationTest"), c("t", "TestID"), c("v", "TestID"))
            + QStringLiteral(" INNER JOIN %1 x ON %2 = %3").arg(t("KIVOExamination"), c("x", "ID"), c("t", "ExaminationID"))
            + join("KIVOMedicalTestItem", "i", c("i", "ItemID"), c("v", "TestItemsID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2 DESC, %3 DESC, %4").arg(c("x", "EmployeeNo"), c("t", "Date"), c("t", "TestID"), c("v", "RowKey"));
    }
};

// Each chosen column becomes one cell, formatted by documentValue.
QString cells(const db::RowSource &row, std::initializer_list<int> columns)
{
    QString html;
    for (int column : columns)
        html += QStringLiteral("<td>%1</td>").arg(screens::documentValue(row.value(column)));
    return html;
}

// The first rows of a history as a table; when there are more, a line says how many are left out.
QString latestRows(const db::Connection &connection, const QString &sql, const QString &employeeNo,
                   const char *titleKey, std::initializer_list<const char *> headerKeys,
                   const std::function<QString(const db::RowSource &)> &row)
{
    // Every row is counted, but only the first kLatestRows are kept. For example, 27 examinations
    // give 20 table rows and a note built from 20 and 27.
    auto rows = db::RowSource::run(connection, sql, {employeeNo});
    QString html;
    int count = 0;
    while (rows->next())
        if (++count <= kLatestRows)
            html += QStringLiteral("<tr>%1</tr>").arg(row(*rows));
    // A history with no rows adds nothing at all, title included.
    if (count == 0)
        return {};
    html = screens::documentTable(titleKey, headerKeys, html);
    if (count > kLatestRows)
        html += QStringLiteral("<p><i>%1</i></p>")
                    .arg(screens::documentText(i18n::key::StrDocLatestOnly)
                             .arg(QString::number(kLatestRows), QString::number(count)));
    return html;
}

}  // namespace

QString patientSummary(const db::Connection &connection, const QString &employeeNo)
{
    using namespace i18n::key;
    using screens::documentText;
    using screens::documentValue;
    using screens::labelledRow;
    const SummarySql sql(connection.dialect());
    auto patient = db::RowSource::run(connection, sql.patient(), {employeeNo});
    if (!patient->next())
        return {};
    // The age is added in brackets only when ageText yields one from the stored birth date.
    QString birth = documentValue(patient->value(2));
    if (const QString age = ui::ageText(screens::storedDateTime(patient->value(2))); !age.isEmpty())
        birth += QStringLiteral(" (%1)").arg(ui::htmlText(age));
    QString html = QStringLiteral("<html><body style=\"font-size: 11pt\">") + screens::clinicHeader(connection);
    html += QStringLiteral("<h3>%1</h3><table cellpadding=\"3\">").arg(documentText(StrDocPatientSummary))
        + labelledRow(StrDocPatient, documentValue(patient->value(1)))
        + labelledRow(StrDocCode, documentValue(patient->value(0))) + labelledRow(StrDocBirthDate, birth)
        + labelledRow(StrDocGender, documentValue(patient->value(3)))
        + labelledRow(StrDocBloodType, documentValue(patient->value(4)))
        + labelledRow(StrDocCompany, documentValue(patient->value(5)))
        + labelledRow(StrDocPhysician, documentValue(patient->value(6)))
        + labelledRow(StrDocInsurance, documentValue(patient->value(7))) + QStringLiteral("</table>");
    // Notes that are blank after trimming leave out the whole notes section.
    if (const QString notes = documentValue(patient->value(8)); !notes.trimmed().isEmpty())
        html += QStringLiteral("<h4>%1</h4><p>%2</p>").arg(documentText(StrDocMedicalNotes), notes);

    // The vital-signs section appears only when vitalSignRows returns something.
    if (const QString vitals = screens::vitalSignRows(connection, employeeNo, {}, {}, true); !vitals.isEmpty())
        html += QStringLiteral("<h4>%1</h4><table cellpadding=\"3\">%2</table>").arg(documentText(StrDocLatestVitalSigns), vitals);
    html += latestRows(connection, sql.examinations(), employeeNo, StrDocExaminations,
                       {StrDocDate, StrDocDiagnosis, StrDocPhysician},
                       [](const db::RowSource &r) { return cells(r, {0, 1, 2}); });
    html += latestRows(connection, sql.medications(), employeeNo, StrDocMedications,
                       {StrDocMedicine, StrDocDosage, StrDocStart, StrDocStop},
                       [](const db::RowSource &r) { return cells(r, {0, 1, 2, 3}); });
    // Six header keys cover the date and test cells plus the four cells testResultCells writes
    // from value, unit and the normal range; the empty key heads one of those.
    html += latestRows(connection, sql.results(), employeeNo, StrDocTestResults,
                       {StrDocDate, StrDocTest, StrDocValue, "", StrDocRange, StrDocFlag}, [](const db::RowSource &r) {
                           return cells(r, {0, 1}) + screens::testResultCells(r.value(2), r.value(3), r.value(4), r.value(5));
                       });
    html += QStringLiteral("</body></html>");
    return html;
}
