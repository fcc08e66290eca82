#include "ClinicDocument.h"

#include "Connection.h"
#include "DocumentPrint.h"
#include "Field.h"
#include "ProgramTexts.h"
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
    if (!clinic->next())
        return {};
    return QStringLiteral("<h2>%1</h2><p>%2</p><hr>")
        .arg(ui::htmlText(clinic->value(0).toString()), ui::htmlText(clinic->value(1).toString()));
}

QString documentText(const char *key)
{
    return ui::htmlText(i18n::programText(key));
}

QString documentValue(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    QDateTime date = value.toDateTime();
    if (value.typeId() == QMetaType::QString && !db::isoDateTime(value.toString().toUtf8(), date))
        date = {};
    if (date.isValid())
        return QLocale().toString(date.date(), db::shortDateFormat());
    if (value.typeId() == QMetaType::Double)
        return QLocale().toString(value.toDouble());
    return ui::htmlText(value.toString());
}

QString labelledRow(const char *labelKey, const QString &html)
{
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(documentText(labelKey), html);
}

}  // namespace screens
