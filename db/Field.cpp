#include "Field.h"

#include "DbError.h"

#include <QDateTime>
#include <QLocale>

namespace db {

namespace {
QString &dateFormat()
{
    static QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    return format;
}

[[noreturn]] void invalid(const FieldDef &f, const QVariant &v, const char *kind)
{
    throw DbError(QStringLiteral("'%1' is not a valid %2 value for field '%3'.")
                      .arg(v.toString(), QLatin1String(kind), f.name));
}

// "yyyy-MM-dd[( |T)HH:mm[:ss[.zzz]]]", the form every engine hands back, read digit by digit:
// the general parser costs a hundred times more and runs for every date of every row read.
bool parseIsoFast(QStringView t, QDateTime &out)
{
    auto num = [&t](qsizetype at, qsizetype len, int &v) {
        if (at + len > t.size())
            return false;
        v = 0;
        for (qsizetype i = at; i < at + len; ++i) {
            const char16_t ch = t.at(i).unicode();
            if (ch < u'0' || ch > u'9')
                return false;
            v = v * 10 + (ch - u'0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    if (!num(0, 4, y) || t.size() < 10 || t.at(4) != u'-' || !num(5, 2, mo) || t.at(7) != u'-' || !num(8, 2, d))
        return false;
    if (t.size() > 10) {
        if ((t.at(10) != u' ' && t.at(10) != u'T') || !num(11, 2, h) || t.size() < 16 || t.at(13) != u':'
            || !num(14, 2, mi))
            return false;
        if (t.size() > 16 && (t.at(16) != u':' || !num(17, 2, s)))
            return false;
        if (t.size() > 19) {
            if (t.at(19) != u'.')
                return false;
            const qsizetype digits = qMin<qsizetype>(3, t.size() - 20);
            if (digits <= 0 || !num(20, digits, ms))
                return false;
            for (qsizetype i = digits; i < 3; ++i)
                ms *= 10;
            if (t.size() > 23) {
                int rest;
                if (!num(23, t.size() - 23, rest))
                    return false;
            }
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s, ms);
    if (!date.isValid() || !time.isValid())
        return false;
    out = QDateTime(date, time);
    return true;
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (QDateTime fast; parseIsoFast(t, fast))
        return fast;
    for (const QString &f : {QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                             QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("yyyy-MM-ddTHH:mm:ss"),
                             QStringLiteral("yyyy-MM-dd HH:mm"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime d = QDateTime::fromString(t, f);
        if (d.isValid())
            return d;
    }
    QDateTime d = QDateTime::fromString(t, shortDateFormat() + QStringLiteral(" HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(t, shortDateFormat() + QStringLiteral(" HH:mm"));
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t, shortDateFormat()), QTime(0, 0));
    if (!d.isValid())
        d = QDateTime(QLocale::c().toDate(t, shortDateFormat()), QTime(0, 0));
    return d;
}
}  // namespace

void setShortDateFormat(const QString &format)
{
    dateFormat() = format;
}

QString shortDateFormat()
{
    return dateFormat();
}

QVariant convertToFieldType(const FieldDef &field, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    if (isText && value.toString().isEmpty() && field.type != ColumnType::Text
        && field.type != ColumnType::Memo)
        return QVariant();
    switch (field.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        // An empty text is stored as no value, so required fields and filters treat both alike.
        return value.toString().isEmpty() ? QVariant() : QVariant(value.toString());
    case ColumnType::Integer:
    case ColumnType::Identity:
    case ColumnType::SmallInt: {
        bool ok = false;
        const qlonglong n = isText ? value.toString().trimmed().toLongLong(&ok) : value.toLongLong(&ok);
        const qlonglong lo = field.type == ColumnType::SmallInt ? -32768 : INT_MIN;
        const qlonglong hi = field.type == ColumnType::SmallInt ? 32767 : INT_MAX;
        if (!ok || n < lo || n > hi)
            invalid(field, value, "integer");
        return QVariant(int(n));
    }
    case ColumnType::Float: {
        bool ok = false;
        const double d = isText ? QLocale::system().toDouble(value.toString().trimmed(), &ok)
                                : value.toDouble(&ok);
        if (!ok && isText)
            return QVariant(QLocale::c().toDouble(value.toString().trimmed(), &ok));
        if (!ok)
            invalid(field, value, "floating point");
        return QVariant(d);
    }
    case ColumnType::Bit: {
        if (isText) {
            const QString t = value.toString().trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("yes"))
                return true;
            if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("no"))
                return false;
            invalid(field, value, "boolean");
        }
        return value.toBool();
    }
    case ColumnType::DateTime: {
        if (value.typeId() == QMetaType::QDateTime)
            return value;
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        const QDateTime d = parseDateTime(value.toString());
        if (!d.isValid())
            invalid(field, value, "date");
        return d;
    }
    case ColumnType::Binary: return value.toByteArray();
    }
    return value;
}

QString displayText(const FieldDef &field, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (field.type) {
    case ColumnType::DateTime: {
        const QDateTime d = value.toDateTime();
        QString text = QLocale::c().toString(d.date(), shortDateFormat());
        if (d.time() != QTime(0, 0))
            text += QLatin1Char(' ') + d.time().toString(QStringLiteral("HH:mm:ss"));
        return text;
    }
    case ColumnType::Float: return QLocale::system().toString(value.toDouble(), 'g', 15);
    case ColumnType::Bit: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnType::Binary: return QStringLiteral("(binary)");
    default: return value.toString();
    }
}

}  // namespace db
