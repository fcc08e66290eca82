#include "PrescriptionDocument.h"

#include "Connection.h"
#include "DocumentPrint.h"
#include "Field.h"
#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "RowSource.h"
#include "SqlText.h"

#include <QLocale>

namespace {

class DocumentSql : public screens::SqlText {
public:
    using SqlText::SqlText;

    QString clinic() const
    {
        return QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
            .arg(d.quote(QStringLiteral("MyCompanyTitle")), d.quote(QStringLiteral("Address")), t("MyCompany"),
                 d.quote(QStringLiteral("RowKey")));
    }
    QString prescription() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 rx").arg(c("rx", "Date"), c("rx", "Pharmacy"),
                                                                      c("p", "EmployeeNo"), c("p", "FullName"),
                                                                      as(c("ph", "FullName"), "PhysicianName"), t("KIVOPrescription"))
            + join("KIVOExamination", "e", c("e", "ID"), c("rx", "ExaminationID"))
            + join("Employee", "p", c("p", "EmployeeNo"), c("e", "EmployeeNo"))
            + join("KIVOPhysician", "ph", c("ph", "ID"), c("e", "PhysicianID"))
            + QStringLiteral(" WHERE %1 = ?").arg(c("rx", "ID"));
    }
    QString lines() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 l")
                   .arg(c("m", "MedicationName"), c("l", "Intake"), c("l", "Route"), c("l", "Frequency"),
                        c("l", "Duration"), c("l", "Quantity"), t("KIVOPrescriptionDetail"))
            + join("KIVOMedication", "m", c("m", "ID"), c("l", "MedicationID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2").arg(c("l", "PrescriptionID"), c("l", "RowKey"));
    }
};

QString text(const char *key)
{
    return ui::htmlText(i18n::programText(key));
}

QString cell(const QVariant &v)
{
    return QStringLiteral("<td>%1</td>").arg(ui::htmlText(v.toString()));
}

// "by mouth, twice a day, for 5 days": the parts given, in that order.
QString usage(const db::RowSource &line)
{
    QStringList parts;
    for (int c : {2, 3, 4})
        if (const QString part = line.value(c).toString().trimmed(); !part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

}  // namespace

QString prescriptionDocument(const db::Connection &connection, int prescriptionId)
{
    const DocumentSql sql(connection.dialect());
    QString html = QStringLiteral("<html><body style=\"font-size: 11pt\">");
    {
        auto clinic = db::RowSource::run(connection, sql.clinic());
        if (clinic->next())
            html += QStringLiteral("<h2>%1</h2><p>%2</p><hr>")
                        .arg(ui::htmlText(clinic->value(0).toString()), ui::htmlText(clinic->value(1).toString()));
    }
    auto rx = db::RowSource::run(connection, sql.prescription(), {prescriptionId});
    if (!rx->next())
        return {};
    QDateTime date = rx->value(0).toDateTime();
    if (!date.isValid())
        db::isoDateTime(rx->value(0).toString().toUtf8(), date);
    using namespace i18n::key;
    html += QStringLiteral("<h3>%1</h3><table cellpadding=\"3\">").arg(text(StrDocPrescription))
        + QStringLiteral("<tr><td><b>%1</b></td><td>%2 (%3)</td></tr>"
                         "<tr><td><b>%4</b></td><td>%5</td></tr>"
                         "<tr><td><b>%6</b></td><td>%7</td></tr>"
                         "<tr><td><b>%8</b></td><td>%9</td></tr>")
              .arg(text(StrDocPatient), ui::htmlText(rx->value(3).toString()), ui::htmlText(rx->value(2).toString()),
                   text(StrDocPhysician), ui::htmlText(rx->value(4).toString()), text(StrDocDate),
                   ui::htmlText(date.isValid() ? QLocale().toString(date.date(), db::shortDateFormat()) : QString()),
                   text(StrDocPharmacy), ui::htmlText(rx->value(1).toString()))
        + QStringLiteral("</table><br>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                           "<tr><th>%1</th><th>%2</th><th>%3</th><th>%4</th></tr>")
                .arg(text(StrDocMedicine), text(StrDocDosage), text(StrDocUsage), text(StrDocQuantity));
    auto lines = db::RowSource::run(connection, sql.lines(), {prescriptionId});
    while (lines->next()) {
        const QVariant quantity = lines->value(5);
        html += QStringLiteral("<tr>") + cell(lines->value(0)) + cell(lines->value(1)) + cell(usage(*lines))
            + cell(quantity.isNull() ? QString() : QLocale().toString(quantity.toDouble())) + QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table><br><br><p>%1 ______________________</p></body></html>").arg(text(StrDocSignature));
    return html;
}
