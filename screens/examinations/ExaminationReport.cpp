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
        return QStringLiteral("SELECT %1, %2 FROM %3 es").arg(c("s", "SymptomDescription"), c("es", "Remarks"),
                                                              t("KIVOExaminationSymptom"))
            + join("KIVOSymptom", "s", c("s", "ID"), c("es", "SymptomID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2").arg(c("es", "ExaminationID"), c("es", "RowKey"));
    }
    // The readings of one vital-sign table taken on the examination's day.
    QString readings(const char *table, const QStringList &columns) const
    {
        QStringList list;
        for (const QString &column : columns)
            list << d.quote(column);
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 >= ? AND %4 < ? ORDER BY %4, %5")
            .arg(list.join(QStringLiteral(", ")), t(table), d.quote(QStringLiteral("EmployeeNo")),
                 d.quote(QStringLiteral("Date")), d.quote(QStringLiteral("ID")));
    }
    QString results() const
    {
        return QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 v")
                   .arg(c("i", "TestItemDescription"), c("v", "Value"), c("i", "Unit"), c("i", "MinNormalValue"),
                        c("i", "MaxNormalValue"), t("KIVOExaminationTestValue"))
            + QStringLiteral(" JOIN %1 tr ON %2 = %3").arg(t("KIVOExaminationTest"), c("tr", "TestID"), c("v", "TestID"))
            + join("KIVOMedicalTestItem", "i", c("i", "ItemID"), c("v", "TestItemsID"))
            + QStringLiteral(" WHERE %1 = ? ORDER BY %2, %3").arg(c("tr", "ExaminationID"), c("tr", "TestID"), c("v", "RowKey"));
    }
};

struct VitalSign {
    const char *table;
    QStringList columns;  // shown as "a / b" when there are two
    const char *unit;
    const char *nameKey;
};

QString paragraph(const char *key, const QVariant &value)
{
    const QString text = screens::documentValue(value);
    if (text.trimmed().isEmpty())
        return {};
    return QStringLiteral("<h4>%1</h4><p>%2</p>").arg(screens::documentText(key), text);
}

QString range(const QVariant &min, const QVariant &max)
{
    if (min.isNull() && max.isNull())
        return {};
    return screens::documentValue(min) + QStringLiteral(" – ") + screens::documentValue(max);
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
    if (!exam->next())
        return {};
    QString html = QStringLiteral("<html><body style=\"font-size: 11pt\">") + screens::clinicHeader(connection);
    html += QStringLiteral("<h3>%1</h3><table cellpadding=\"3\">").arg(documentText(StrDocExaminationReport))
        + labelledRow(StrDocPatient, QStringLiteral("%1 (%2)").arg(documentValue(exam->value(2)), documentValue(exam->value(1))))
        + labelledRow(StrDocDate, documentValue(exam->value(0))) + labelledRow(StrDocCategory, documentValue(exam->value(3)))
        + labelledRow(StrDocPhysician, documentValue(exam->value(4))) + labelledRow(StrDocDiagnosis, documentValue(exam->value(7)))
        + QStringLiteral("</table>");
    html += paragraph(StrDocComplaints, exam->value(5)) + paragraph(StrDocFindings, exam->value(6));

    QStringList symptoms;
    auto symptomRows = db::RowSource::run(connection, sql.symptoms(), {examinationId});
    while (symptomRows->next()) {
        const QString remarks = documentValue(symptomRows->value(1));
        symptoms << QStringLiteral("<li>%1%2</li>")
                        .arg(documentValue(symptomRows->value(0)), remarks.isEmpty() ? QString() : QStringLiteral(": ") + remarks);
    }
    if (!symptoms.isEmpty())
        html += QStringLiteral("<h4>%1</h4><ul>%2</ul>").arg(documentText(StrDocSymptoms), symptoms.join(QString()));

    // The readings of the examination's day, whatever time they were taken.
    QDateTime day = exam->value(0).toDateTime();
    if (!day.isValid())
        db::isoDateTime(exam->value(0).toString().toUtf8(), day);
    const QString patient = exam->value(1).toString();
    if (day.isValid()) {
        const QString from = day.date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        const QString until = day.date().addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        const VitalSign signs[] = {
            {"KIVOBloodPressureHistory", {QStringLiteral("Systolic"), QStringLiteral("Diastolic")}, "mmHg", StrDocBloodPressure},
            {"KIVORespiratoryRateHistory", {QStringLiteral("Pulse")}, "/min", StrDocPulse},
            {"KIVORespiratoryRateHistory", {QStringLiteral("Respiratory")}, "/min", StrDocRespiration},
            {"KIVOTemperatureHistory", {QStringLiteral("Temperature")}, "°C", StrDocTemperature},
            {"KIVOWeightHistory", {QStringLiteral("Weight")}, "kg", StrDocWeight},
            {"KIVOGlucoseHistory", {QStringLiteral("Glucose"), QStringLiteral("Unit")}, "", StrDocGlucose},
        };
        QString rows;
        for (const VitalSign &sign : signs) {
            auto readings = db::RowSource::run(connection, sql.readings(sign.table, sign.columns), {patient, from, until});
            while (readings->next()) {
                if (readings->value(0).isNull())
                    continue;
                QString reading = documentValue(readings->value(0));
                if (sign.columns.size() == 2)
                    reading += QString::fromLatin1(qstrcmp(sign.table, "KIVOGlucoseHistory") == 0 ? " " : " / ")
                        + documentValue(readings->value(1));
                if (*sign.unit)
                    reading += QLatin1Char(' ') + QString::fromUtf8(sign.unit);
                rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(documentText(sign.nameKey), reading);
            }
        }
        if (!rows.isEmpty())
            html += QStringLiteral("<h4>%1</h4><table cellpadding=\"3\">%2</table>").arg(documentText(StrDocVitalSigns), rows);
    }

    QString results;
    auto resultRows = db::RowSource::run(connection, sql.results(), {examinationId});
    while (resultRows->next()) {
        const ui::ResultFlag flag = ui::resultFlag(resultRows->value(1), resultRows->value(3), resultRows->value(4));
        const QString value = documentValue(resultRows->value(1));
        results += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>")
                       .arg(documentValue(resultRows->value(0)),
                            flag == ui::ResultFlag::None ? value : QStringLiteral("<b>%1</b>").arg(value),
                            documentValue(resultRows->value(2)), range(resultRows->value(3), resultRows->value(4)),
                            ui::htmlText(ui::flagText(flag)));
    }
    if (!results.isEmpty())
        html += QStringLiteral("<h4>%1</h4><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                               "<tr><th>%2</th><th>%3</th><th></th><th>%4</th><th>%5</th></tr>%6</table>")
                    .arg(documentText(StrDocTestResults), documentText(StrDocTest), documentText(StrDocValue),
                         documentText(StrDocRange), documentText(StrDocFlag), results);
    html += QStringLiteral("<br><br><p>%1 ______________________</p></body></html>").arg(documentText(StrDocSignature));
    return html;
}
