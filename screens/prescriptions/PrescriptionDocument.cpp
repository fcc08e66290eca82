/*
 * Builds the printable HTML of one prescription. The first query reaches the patient and physician
 * through the prescription's examination, and an unknown id yields an empty string. A four-column
 * table then lists the medication lines in stored order, with route, frequency and duration joined
 * into one usage cell. A signature line closes the document.
 */
#include "PrescriptionDocument.h"

#include "ClinicDocument.h"
#include "Connection.h"
#include "DocumentPrint.h"
#include "MessageKeys.h"
#include "RowSource.h"
#include "SqlText.h"

namespace {

class DocumentSql : public screens::SqlText {
public:
    using SqlText::SqlText;

    // prescriptionDocument reads these by position: 0 date, 1 pharmacy, 2 patient code, 3 patient
    // name, 4 physician.
    QString prescription() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 rx")
                   .arg(c("rx", "Date"), c("rx", "Pharmacy"), c("p", "EmployeeNo"), c("p", "FullName"),
                        as(c("ph", "FullName"), "PhysicianName"), t("KIVOPrescription"))
            + join("KIVOExamination", "e", c("e", "ID"), c("rx", "ExaminationID"))
            + join("Employee", "p", c("p", "EmployeeNo"), c("e", "EmployeeNo"))
            + join("KIVOPhysician", "ph", c("ph", "ID"), c("e", "PhysicianID"))
            + QStringLiteral(" WHERE %1 = ?").arg(c("rx", "ID"));
    }
    // Positions 2 to 4 (route, frequency, duration) feed usage(), and 5 is the quantity.
    QString lines() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 l")
                   .arg(c("m", "MedicationName"), c("l", "Intake"), c("l", "Route"), c("l", "Frequency"),
                        c("l", "Duration"), c("l", "Quantity"), t("KIVOPrescriptionDetail"))
            + join("KIVOMedication", "m", c("m", "ID"), c("l", "MedicationID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2").arg(c("l", "PrescriptionID"), c("l", "RowKey"));
    }
};

QString cell(const QString &html)
{
    return QStringLiteral("<td>%1</td>").arg(html);
}

// "by mouth, twice a day, for 5 days": the parts given, in that order.
QString usage(const db::RowSource &line)
{
    // Blank parts are skipped. For example, route "by mouth", an empty frequency and "5 days" give
    // "by mouth, 5 days".
    QStringList parts;
    for (int c : {2, 3, 4})
        if (const QString part = line.value(c).toString().trimmed(); !part.isEmpty())
            parts << part;
    return ui::htmlText(parts.join(QStringLiteral(", ")));
}

}  // namespace

QString prescriptionDocument(const db::Connection &connection, int prescriptionId)
{
    using namespace i18n::key;
    using screens::documentText;
    using screens::documentValue;
    using screens::labelledRow;
    const DocumentSql sql(connection.dialect());
    auto rx = db::RowSource::run(connection, sql.prescription(), {prescriptionId});
    if (!rx->next())
        return {};
    QString html = QStringLiteral("<html><body style=\"font-size: 11pt\">") + screens::clinicHeader(connection);
    html += QStringLiteral("<h3>%1</h3><table cellpadding=\"3\">").arg(documentText(StrDocPrescription))
        + labelledRow(StrDocPatient, QStringLiteral("%1 (%2)").arg(documentValue(rx->value(3)), documentValue(rx->value(2))))
        + labelledRow(StrDocPhysician, documentValue(rx->value(4))) + labelledRow(StrDocDate, documentValue(rx->value(0)))
        + labelledRow(StrDocPharmacy, documentValue(rx->value(1))) + QStringLiteral("</table><br>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                           "<tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th></tr>")
                .arg(documentText(StrDocMedicine), documentText(StrDocDosage), documentText(StrDocUsage),
                     documentText(StrDocQuantity));
    // A prescription with no lines still prints its header row and the signature.
    auto lines = db::RowSource::run(connection, sql.lines(), {prescriptionId});
    while (lines->next())
        html += QStringLiteral("<tr>") + cell(documentValue(lines->value(0))) + cell(documentValue(lines->value(1)))
            + cell(usage(*lines)) + cell(documentValue(lines->value(5))) + QStringLiteral("</tr>");
    html += QStringLiteral("</table><br><br><p>%1 ______________________</p></body></html>")
                .arg(documentText(StrDocSignature));
    return html;
}
