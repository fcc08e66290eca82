/*
 * Builds one examination's report as HTML. The report holds the clinic header, the patient, date,
 * category, physician and diagnosis, the complaint and findings paragraphs, a symptom list, the
 * vital signs of the examination's day and the test results. ReportSql writes three queries, each
 * taking the examination ID as its one positional parameter. examinationReport runs them in turn
 * and adds a section only when it has content. An ID with no examination row gives an empty
 * string.
 */
#include "ExaminationReport.h"

#include "ClinicDocument.h"
#include "Connection.h"
#include "DocumentPrint.h"
#include "Field.h"
#include "MessageKeys.h"
#include "ResultFlag.h"
#include "RowSource.h"
#include "SqlText.h"

#include <QDateTime>
#include <QLocale>

namespace {

class ReportSql : public screens::SqlText {
public:
    using SqlText::SqlText;

    // examinationReport reads this row by position: 0 date, 1 patient code, 2 patient name, 3
    // category, 4 physician, 5 symptoms text, 6 physical examination, 7 diagnosis. Reordering the
    // columns here means changing every index there.
    QString examination() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7, %8 FROM %9 e")
                   .arg(c("e", "Date"), c("p", "EmployeeNo"), c("p", "FullName"), c("cat", "Category"),
                        as(c("ph", "FullName"), "PhysicianName"), c("e", "Symptoms"), c("e", "PhysicalExamination"),
                        as(c("dis", "Description"), "DiseaseName"), t("KIVOExamination"))
            + join("Employee", "p", c("p", "EmployeeNo"), c("e", "EmployeeNo"))
            + join("KIVOExaminationCategory", "cat", c("cat", "ID"), c("e", "CategoryID"))
            + join("KIVOPhysician", "ph", c("ph", "ID"), c("e", "PhysicianID"))
            + join("KIVODisease", "dis", c("dis", "ID"), c("e", "DiagnosisID"))
            + QStringLiteral(" WHERE %1 = ?").arg(c("e", "ID"));
    }
    QString symptoms() const
    {
        // Ordered by RowKey, so the list follows the order in which the symptoms were stored.
        return QStringLiteral("SELECT %1, %2 FROM %3 es").arg(c("s", "SymptomDescription"), c("es", "Remarks"),
                                                              t("KIVOExaminationSymptom"))
            + join("KIVOSymptom", "s", c("s", "ID"), c("es", "SymptomID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2").arg(c("es", "ExaminationID"), c("es", "RowKey"));
    }
    QString results() const
    {
        // Values reach the examination only through their test record, joined by TestID. Ordering
        // by test, then RowKey, keeps each test's values together and in stored order.
        return QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 v")
                   .arg(c("i", "TestItemDescription"), c("v", "Value"), c("i", "Unit"), c("i", "MinNormalValue"),
                        c("i", "MaxNormalValue"), t("KIVOExaminationTestValue"))
            + QStringLiteral(" JOIN %1 tr ON %2 = %3").arg(t("KIVOExaminationTest"), c("tr", "TestID"), c("v", "TestID"))
            + join("KIVOMedicalTestItem", "i", c("i", "ItemID"), c("v", "TestItemsID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2, %3").arg(c("tr", "ExaminationID"), c("tr", "TestID"), c("v", "RowKey"));
    }
};

QString paragraph(const char *key, const QVariant &value)
{
    // Whitespace-only text counts as empty, so a blank field leaves no heading without a body.
    const QString text = screens::documentValue(value);
    if (text.trimmed().isEmpty())
        return {};
    return QStringLiteral("<h4>%1</h4><p>%2</p>").arg(screens::documentText(key), text);
}

}  // namespace

QString examinationReport(const db::Connection &connection, int examinationId)
{
    using namespace i18n::key;
    using screens::documentText;
    using screens::documentValue;
    using screens::labelledRow;
    const ReportSql sql(connection.dialect());
    auto exam = db::RowSource::run(connection, sql.examination(), {examinationId});
    // An unknown ID stops here, before any header is written, so the caller gets an empty string
    // rather than a half-built document.
    if (!exam->next())
        return {};
    QString html = QStringLiteral("<html><body style=\"font-size: 11pt\">") + screens::clinicHeader(connection);
    html += QStringLiteral("<h3>%1</h3><table cellpadding=\"3\">").arg(documentText(StrDocExaminationReport))
        + labelledRow(StrDocPatient, QStringLiteral("%1 (%2)").arg(documentValue(exam->value(2)), documentValue(exam->value(1))))
        + labelledRow(StrDocDate, documentValue(exam->value(0))) + labelledRow(StrDocCategory, documentValue(exam->value(3)))
        + labelledRow(StrDocPhysician, documentValue(exam->value(4))) + labelledRow(StrDocDiagnosis, documentValue(exam->value(7)))
        + QStringLiteral("</table>");
    // Columns 5 and 6 are the examination's own free-text symptoms and physical examination.
    html += paragraph(StrDocComplaints, exam->value(5)) + paragraph(StrDocFindings, exam->value(6));

    QStringList symptoms;
    auto symptomRows = db::RowSource::run(connection, sql.symptoms(), {examinationId});
    while (symptomRows->next()) {
        const QString remarks = documentValue(symptomRows->value(1));
        // The remark follows a colon only when present, e.g. "Cough: dry" against a bare "Cough".
        symptoms << QStringLiteral("<li>%1%2</li>")
                        .arg(documentValue(symptomRows->value(0)), remarks.isEmpty() ? QString() : QStringLiteral(": ") + remarks);
    }
    if (!symptoms.isEmpty())
        html += QStringLiteral("<h4>%1</h4><ul>%2</ul>").arg(documentText(StrDocSymptoms), symptoms.join(QString()));

    // The readings of the examination's day, whatever time they were taken.
    const QDateTime day = screens::storedDateTime(exam->value(0));
    // An examination date that cannot be read as a date and time skips the vital-signs section
    // entirely.
    if (day.isValid()) {
        // For an examination at 14:30, the bounds are midnight at the start of that day and
        // midnight at the start of the next.
        const QString rows = screens::vitalSignRows(connection, exam->value(1).toString(), QDateTime(day.date(), QTime(0, 0)),
                                                    QDateTime(day.date().addDays(1), QTime(0, 0)), false);
        if (!rows.isEmpty())
            html += QStringLiteral("<h4>%1</h4><table cellpadding=\"3\">%2</table>").arg(documentText(StrDocVitalSigns), rows);
    }

    QString results;
    auto resultRows = db::RowSource::run(connection, sql.results(), {examinationId});
    while (resultRows->next())
        results += QStringLiteral("<tr><td>%1</td>%2</tr>")
                       .arg(documentValue(resultRows->value(0)),
                            screens::testResultCells(resultRows->value(1), resultRows->value(2), resultRows->value(3),
                                                     resultRows->value(4)));
    if (!results.isEmpty())
        html += screens::documentTable(StrDocTestResults, {StrDocTest, StrDocValue, "", StrDocRange, StrDocFlag}, results);
    // The signature line is added even when every optional section above was left out.
    html += QStringLiteral("<br><br><p>%1 ______________________</p></body></html>").arg(documentText(StrDocSignature));
    return html;
}
