/*
 * Builds the HTML fragments of clinic documents: a header from the company table, escaped message
 * texts, values formatted by their type, and tables of vital signs and test results. Stored dates
 * arrive either as QDateTime or as text, so storedDateTime normalises them before documentValue
 * formats them. vitalSignRows runs one parameterised query per sign, built by readingsSql, and
 * assembles table rows from the results. documentTable wraps such rows under a titled header row.
 */
#include "ClinicDocument.h"

#include "Connection.h"
#include "DocumentPrint.h"
#include "Field.h"
#include "MessageKeys.h"
#include "ProgramTexts.h"
#include "ResultFlag.h"
#include "RowSource.h"

#include <QDateTime>
#include <QLocale>

namespace screens {

QString clinicHeader(const db::Connection &connection)
{
    const db::Dialect &d = connection.dialect();
    auto clinic = db::RowSource::run(
        connection, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
                        .arg(d.quote(QStringLiteral("MyCompanyTitle")), d.quote(QStringLiteral("Address")),
                             d.table(QStringLiteral("MyCompany")), d.quote(QStringLiteral("RowKey"))));
    // An empty company table gives an empty header. Only the first row, ordered by RowKey, is
    // used.
    if (!clinic->next())
        return {};
    return QStringLiteral("<h2>%1</h2><p>%2</p><hr>")
        .arg(ui::htmlText(clinic->value(0).toString()), ui::htmlText(clinic->value(1).toString()));
}

QString documentText(const char *key)
{
    return ui::htmlText(i18n::programText(key));
}

QDateTime storedDateTime(const QVariant &value)
{
    QDateTime date;
    if (value.typeId() == QMetaType::QString)
        db::isoDateTime(value.toString().toUtf8(), date);
    else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        date = value.toDateTime();
    return date;
}

QString documentValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QDateTime date = storedDateTime(value);
    // Dates are tested first, so a date stored as text becomes a short date rather than escaped
    // text. The time of day is dropped.
    if (date.isValid())
        return QLocale().toString(date.date(), db::shortDateFormat());
    // Doubles follow the regional format, e.g. 36.6 shows as "36,6" under a German locale. Every
    // other type falls through to escaped text.
    if (value.typeId() == QMetaType::Double)
        return QLocale().toString(value.toDouble());
    return ui::htmlText(value.toString());
}

QString labelledRow(const char *labelKey, const QString &html)
{
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(documentText(labelKey), html);
}

namespace {

struct VitalSign {
    const char *table;
    QStringList columns;  // shown as "a / b" when there are two
    const char *unit;
    const char *nameKey;
};

// The readings of one vital-sign table of the patient, in a range of dates or newest first.
QString readingsSql(const db::Dialect &d, const VitalSign &sign, bool latestOnly)
{
    // Column 0 is always the date, so the sign's own columns come back as value(1) and value(2).
    QStringList list{d.quote(QStringLiteral("Date"))};
    for (const QString &column : sign.columns)
        list << d.quote(column);
    const QString date = d.quote(QStringLiteral("Date")), id = d.quote(QStringLiteral("ID"));
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(list.join(QStringLiteral(", ")), d.table(QLatin1String(sign.table)),
                                    d.quote(QStringLiteral("EmployeeNo")));
    // Only rows whose first sign column has a value are returned. They are ordered newest date
    // first, with the higher ID breaking ties, so the first row is the latest reading.
    if (latestOnly)
        return select + QStringLiteral(" AND %1 IS NOT NULL ORDER BY %2 DESC, %3 DESC").arg(d.quote(sign.columns.first()), date, id);
    // The range is half-open: from is included and until is not, e.g. one day is [day 00:00, next
    // day 00:00). There is one placeholder here for the employee and two for the dates, matching
    // the three parameters at the call.
    return select + QStringLiteral(" AND %1 >= ? AND %1 < ? ORDER BY %1, %2").arg(date, id);
}

}  // namespace

QString vitalSignRows(const db::Connection &connection, const QString &employeeNo, const QDateTime &from,
                      const QDateTime &until, bool latestOnly)
{
    using namespace i18n::key;
    // Pulse and respiration share one table and are read by two separate queries, each on its own
    // column.
    const VitalSign signs[] = {
        {"KIVOBloodPressureHistory", {QStringLiteral("Systolic"), QStringLiteral("Diastolic")}, "mmHg", StrDocBloodPressure},
        {"KIVORespiratoryRateHistory", {QStringLiteral("Pulse")}, "/min", StrDocPulse},
        {"KIVORespiratoryRateHistory", {QStringLiteral("Respiratory")}, "/min", StrDocRespiration},
        {"KIVOTemperatureHistory", {QStringLiteral("Temperature")}, "°C", StrDocTemperature},
        {"KIVOWeightHistory", {QStringLiteral("Weight")}, "kg", StrDocWeight},
        {"KIVOGlucoseHistory", {QStringLiteral("Glucose"), QStringLiteral("Unit")}, "", StrDocGlucose},
    };
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // Dates are bound as text in this fixed format. The parameter list is one value for latestOnly
    // and three for a range, matching the placeholders of readingsSql.
    const QVariantList params = latestOnly ? QVariantList{employeeNo}
                                           : QVariantList{employeeNo, from.toString(format), until.toString(format)};
    QString rows;
    for (const VitalSign &sign : signs) {
        auto readings = db::RowSource::run(connection, readingsSql(connection.dialect(), sign, latestOnly), params);
        while (readings->next()) {
            // A reading whose first column is NULL is skipped; only the range query can return
            // such rows.
            if (readings->value(1).isNull())
                continue;
            QString reading = documentValue(readings->value(1));
            // Two-column signs are joined: glucose shows the value, a space and its unit column;
            // blood pressure shows "120 / 80".
            if (sign.columns.size() == 2)
                reading += QString::fromLatin1(qstrcmp(sign.table, "KIVOGlucoseHistory") == 0 ? " " : " / ")
                    + documentValue(readings->value(2));
            // An empty unit adds nothing; glucose gets its unit from its second column instead.
            if (*sign.unit)
                reading += QLatin1Char(' ') + QString::fromUtf8(sign.unit);
            rows += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td>%3</tr>")
                        .arg(documentText(sign.nameKey), reading,
                             latestOnly ? QStringLiteral("<td>%1</td>").arg(documentValue(readings->value(0))) : QString());
            // The row is taken as the sign's latest reading because of the ordering, so reading
            // stops here.
            if (latestOnly)
                break;
        }
    }
    return rows;
}

QString testResultCells(const QVariant &value, const QVariant &unit, const QVariant &min, const QVariant &max)
{
    const ui::ResultFlag flag = ui::resultFlag(value, min, max);
    const QString text = documentValue(value);
    // The range cell is empty only when both bounds are NULL. With one bound missing, that side
    // shows empty, e.g. " – 5.5".
    const QString range = min.isNull() && max.isNull() ? QString()
                                                       : documentValue(min) + QStringLiteral(" – ") + documentValue(max);
    return QStringLiteral("<td>%1</td><td>%2</td><td>%3</td><td>%4</td>")
        .arg(flag == ui::ResultFlag::None ? text : QStringLiteral("<b>%1</b>").arg(text), documentValue(unit), range,
             ui::htmlText(ui::flagText(flag)));
}

QString documentTable(const char *titleKey, std::initializer_list<const char *> headerKeys, const QString &rows)
{
    QString head;
    for (const char *key : headerKeys)
        head += QStringLiteral("<th>%1</th>").arg(*key ? documentText(key) : QString());
    return QStringLiteral("<h4>%1</h4><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                          "<tr>%2</tr>%3</table>")
        .arg(documentText(titleKey), head, rows);
}

}  // namespace screens
