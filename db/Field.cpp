#include "Field.h"

#include "DbError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <array>
#include <cmath>
#include <type_traits>

namespace db {

namespace {
QString &dateFormat()
{
    static QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    return format;
}

// Making a local time asks the C library for the zone's rules (mktime: about a microsecond, and
// with TZ unset a stat of /etc/localtime each time). Rows of a register repeat the same dates
// and screens read the same pages again, so recent conversions are kept.
bool localDateTime(int y, int mo, int d, int h, int mi, int s, int ms, QDateTime &out)
{
    struct Slot {
        quint64 key = ~quint64(0);
        QDateTime value;
    };
    constexpr size_t size = 1024;
    thread_local std::array<Slot, size> recent;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || ms > 999)
        return false;
    const quint64 key = (((((quint64(y) * 13 + mo) * 32 + d) * 24 + h) * 60 + mi) * 60 + s) * 1000 + ms;
    Slot &slot = recent[(key ^ (key >> 17) ^ (key >> 31)) % size];
    if (slot.key != key) {
        const QDate date(y, mo, d);
        if (!date.isValid())
            return false;
        slot.value = QDateTime(date, QTime(h, mi, s, ms));
        slot.key = key;
    }
    out = slot.value;
    return true;
}

[[noreturn]] void invalid(const FieldDef &f, const QVariant &v, const char *kind, DbError::Kind why)
{
    throw DbError(QStringLiteral("'%1' is not a valid %2 value for field '%3'.")
                      .arg(v.toString(), QLatin1String(kind), f.name),
                  why)
        .at(f.name, v.toString());
}

// A number typed in the user's regional format (the default locale, the system's unless the
// program chose another) or in the C format ("4.5"), nothing else:
// no group separators (in many regions "4,5" is a decimal, in others a thousands
// separator, so it is refused rather than guessed), no trailing text, nothing infinite.
template <typename Number, typename Read>
bool readNumber(const QString &text, Number &out, Read read)
{
    for (QLocale locale : {QLocale(), QLocale::c()}) {
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const Number n = read(locale, text, &ok);
        if (ok) {
            out = n;
            return true;
        }
    }
    return false;
}

}  // namespace

bool readDecimal(const QString &text, double &out)
{
    double d = 0;
    if (!readNumber(text.trimmed(), d, [](const QLocale &l, const QString &t, bool *k) { return l.toDouble(t, k); })
        || !std::isfinite(d))
        return false;
    out = d;
    return true;
}

namespace {

// "yyyy-MM-dd[( |T)HH:mm[:ss[.zzz]]]", the form every engine hands back, read digit by digit:
// the general parser costs a hundred times more and runs for every date of every row read.
// Works on UTF-16 text and on the engines' UTF-8 bytes alike.
template <typename Text>
bool parseIso(const Text &t, QDateTime &out)
{
    auto at = [&t](qsizetype i) -> char16_t {
        if constexpr (std::is_same_v<Text, QStringView>)
            return t[i].unicode();
        else
            return uchar(t[i]);
    };
    auto num = [&](qsizetype from, qsizetype len, int &v) {
        if (from + len > qsizetype(t.size()))
            return false;
        v = 0;
        for (qsizetype i = from; i < from + len; ++i) {
            const char16_t ch = at(i);
            if (ch < u'0' || ch > u'9')
                return false;
            v = v * 10 + (ch - u'0');
        }
        return true;
    };
    const qsizetype size = t.size();
    int y, mo, d, h = 0, mi = 0, s = 0, ms = 0;
    if (!num(0, 4, y) || size < 10 || at(4) != u'-' || !num(5, 2, mo) || at(7) != u'-' || !num(8, 2, d))
        return false;
    if (size > 10) {
        if ((at(10) != u' ' && at(10) != u'T') || !num(11, 2, h) || size < 16 || at(13) != u':' || !num(14, 2, mi))
            return false;
        if (size > 16 && (at(16) != u':' || !num(17, 2, s)))
            return false;
        if (size > 19) {
            if (at(19) != u'.')
                return false;
            const qsizetype digits = qMin<qsizetype>(3, size - 20);
            if (digits <= 0 || !num(20, digits, ms))
                return false;
            for (qsizetype i = digits; i < 3; ++i)
                ms *= 10;
            if (size > 23) {
                int rest;
                if (!num(23, size - 23, rest))
                    return false;
            }
        }
    }
    return localDateTime(y, mo, d, h, mi, s, ms, out);
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (QDateTime fast; parseIso(QStringView(t), fast))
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

bool isoDateTime(QByteArrayView utf8, QDateTime &out)
{
    return parseIso(utf8, out);
}

void pinLocalTimeZone()
{
#ifdef Q_OS_UNIX
    // With TZ unset, glibc stats /etc/localtime again on every mktime, which doubled the time of
    // reading a page of dates. Naming that same file keeps the system's zone, read once.
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
#endif
}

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
        // PostgreSQL cannot store a NUL and would cut the text there; no engine gets one.
        if (value.toString().contains(QChar::Null))
            invalid(field, QString(value.toString()).replace(QChar::Null, QStringLiteral("\\0")), "text",
                    DbError::Kind::BadCharacter);
        // An empty text is stored as no value, so required fields and filters treat both alike.
        return value.toString().isEmpty() ? QVariant() : QVariant(value.toString());
    case ColumnType::Integer:
    case ColumnType::Identity:
    case ColumnType::SmallInt: {
        bool ok = false;
        qlonglong n = 0;
        if (isText)
            ok = readNumber(value.toString().trimmed(), n, [](const QLocale &l, const QString &t, bool *k) {
                return l.toLongLong(t, k);
            });
        else
            n = value.toLongLong(&ok);
        const qlonglong lo = field.type == ColumnType::SmallInt ? -32768 : INT_MIN;
        const qlonglong hi = field.type == ColumnType::SmallInt ? 32767 : INT_MAX;
        if (!ok || n < lo || n > hi)
            invalid(field, value, "integer", DbError::Kind::NotAWholeNumber);
        return QVariant(int(n));
    }
    case ColumnType::Float: {
        bool ok = false;
        double d = 0;
        if (isText)
            ok = readDecimal(value.toString(), d);
        else
            d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            invalid(field, value, "floating point", DbError::Kind::NotANumber);
        return QVariant(d);
    }
    case ColumnType::Bit: {
        if (isText) {
            const QString t = value.toString().trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("yes"))
                return true;
            if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("no"))
                return false;
            invalid(field, value, "boolean", DbError::Kind::NotAYesNo);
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
            invalid(field, value, "date", DbError::Kind::NotADate);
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
    case ColumnType::Float: return QLocale().toString(value.toDouble(), 'g', 15);
    case ColumnType::Bit: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnType::Binary: return QStringLiteral("(binary)");
    default: return value.toString();
    }
}

}  // namespace db
