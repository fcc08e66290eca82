/*
 * Maps the filter dialogs' operators to names, texts and value counts, and turns an operator with
 * the user's typed values into a db::Condition. The Operators table is the list that the lookups
 * by name and text and the operator lists walk, and its order is the order the dialogs offer.
 * isDatePeriod and filterOperators rely on the enum order, cutting it at Yesterday and at Between.
 * Values are typed through db::convertToFieldType except for text fields, and date periods become
 * a half-open range of whole days. distinctValues builds its own SELECT DISTINCT on the record
 * set's table or query, reusing db::conditionSql with a resolver from field names to quoted
 * columns.
 */
#include "ColumnFilter.h"

#include "DbError.h"
#include "RecordSet.h"
#include "ToolkitTexts.h"

#include <QDate>
#include <QLocale>
#include <QSqlQuery>

namespace ui {

namespace {

// One row of Operators: key looks up the operator's text in the toolkit texts, and name is the
// stable word written to filter files and read back by filterOperatorFromName.
struct OperatorInfo {
    FilterOperator op;
    const char *key;
    const char *name;
};

// Listed in enum order, so the lists built from it keep that order; an operator missing here would
// have no name or text and would be left out of both dialogs.
constexpr OperatorInfo Operators[] = {
    {FilterOperator::Equal, "StrcxSFilterOperatorEqual", "Equal"},
    {FilterOperator::NotEqual, "StrcxSFilterOperatorNotEqual", "NotEqual"},
    {FilterOperator::Less, "StrcxSFilterOperatorLess", "Less"},
    {FilterOperator::LessEqual, "StrcxSFilterOperatorLessEqual", "LessEqual"},
    {FilterOperator::Greater, "StrcxSFilterOperatorGreater", "Greater"},
    {FilterOperator::GreaterEqual, "StrcxSFilterOperatorGreaterEqual", "GreaterEqual"},
    {FilterOperator::Like, "StrcxSFilterOperatorLike", "Like"},
    {FilterOperator::NotLike, "StrcxSFilterOperatorNotLike", "NotLike"},
    {FilterOperator::BeginsWith, "StrcxSFilterOperatorBeginsWith", "BeginsWith"},
    {FilterOperator::DoesNotBeginWith, "StrcxSFilterOperatorDoesNotBeginWith", "DoesNotBeginWith"},
    {FilterOperator::EndsWith, "StrcxSFilterOperatorEndsWith", "EndsWith"},
    {FilterOperator::DoesNotEndWith, "StrcxSFilterOperatorDoesNotEndWith", "DoesNotEndWith"},
    {FilterOperator::Contains, "StrcxSFilterOperatorContains", "Contains"},
    {FilterOperator::DoesNotContain, "StrcxSFilterOperatorDoesNotContain", "DoesNotContain"},
    {FilterOperator::IsNull, "StrcxSFilterOperatorIsNull", "IsNull"},
    {FilterOperator::IsNotNull, "StrcxSFilterOperatorIsNotNull", "IsNotNull"},
    {FilterOperator::Between, "StrcxSFilterOperatorBetween", "Between"},
    {FilterOperator::NotBetween, "StrcxSFilterOperatorNotBetween", "NotBetween"},
    {FilterOperator::InList, "StrcxSFilterOperatorInList", "InList"},
    {FilterOperator::NotInList, "StrcxSFilterOperatorNotInList", "NotInList"},
    {FilterOperator::Yesterday, "StrcxSFilterOperatorYesterday", "Yesterday"},
    {FilterOperator::Today, "StrcxSFilterOperatorToday", "Today"},
    {FilterOperator::Tomorrow, "StrcxSFilterOperatorTomorrow", "Tomorrow"},
    {FilterOperator::LastWeek, "StrcxSFilterOperatorLastWeek", "LastWeek"},
    {FilterOperator::LastMonth, "StrcxSFilterOperatorLastMonth", "LastMonth"},
    {FilterOperator::LastYear, "StrcxSFilterOperatorLastYear", "LastYear"},
    {FilterOperator::ThisWeek, "StrcxSFilterOperatorThisWeek", "ThisWeek"},
    {FilterOperator::ThisMonth, "StrcxSFilterOperatorThisMonth", "ThisMonth"},
    {FilterOperator::ThisYear, "StrcxSFilterOperatorThisYear", "ThisYear"},
    {FilterOperator::NextWeek, "StrcxSFilterOperatorNextWeek", "NextWeek"},
    {FilterOperator::NextMonth, "StrcxSFilterOperatorNextMonth", "NextMonth"},
    {FilterOperator::NextYear, "StrcxSFilterOperatorNextYear", "NextYear"},
};

bool isDatePeriod(FilterOperator op)
{
    // Holds only while the date periods stay the last enumerators, from Yesterday to NextYear.
    return op >= FilterOperator::Yesterday;
}

// The first day of a date period relative to today and the first day after it.
QPair<QDate, QDate> periodOf(FilterOperator op)
{
    using F = FilterOperator;
    const QDate today = QDate::currentDate();
    const int weekStart = int(QLocale().firstDayOfWeek());
    // Start of the current week for the locale: with today a Wednesday (3) and weeks starting
    // Monday (1), (3 - 1 + 7) % 7 = 2 days back; with weeks starting Sunday (7), (3 - 7 + 7) % 7 =
    // 3 days back. The +7 keeps the left operand of % from going negative.
    const QDate week = today.addDays(-((today.dayOfWeek() - weekStart + 7) % 7));
    const QDate month(today.year(), today.month(), 1);
    const QDate year(today.year(), 1, 1);
    // Each pair is the first day and the first day after, so the second is excluded by the caller;
    // the default branch serves NextYear, the one period not listed.
    switch (op) {
    case F::Yesterday: return {today.addDays(-1), today};
    case F::Today: return {today, today.addDays(1)};
    case F::Tomorrow: return {today.addDays(1), today.addDays(2)};
    case F::LastWeek: return {week.addDays(-7), week};
    case F::ThisWeek: return {week, week.addDays(7)};
    case F::NextWeek: return {week.addDays(7), week.addDays(14)};
    case F::LastMonth: return {month.addMonths(-1), month};
    case F::ThisMonth: return {month, month.addMonths(1)};
    case F::NextMonth: return {month.addMonths(1), month.addMonths(2)};
    case F::LastYear: return {year.addYears(-1), year};
    case F::ThisYear: return {year, year.addYears(1)};
    default: return {year.addYears(1), year.addYears(2)};
    }
}

// A condition with only kind, field and values set, for the kinds that need no children.
db::Condition leaf(db::Condition::Kind kind, const QString &field, const QVariantList &values)
{
    db::Condition c;
    c.kind = kind;
    c.field = field;
    c.values = values;
    return c;
}

db::Condition like(const QString &field, const QString &pattern, bool negated)
{
    using K = db::Condition::Kind;
    return leaf(negated ? K::NotLike : K::Like, field, {pattern});
}

bool isText(const db::FieldDef &f)
{
    return f.type == db::ColumnType::Text || f.type == db::ColumnType::Memo;
}

}  // namespace

QList<FilterOperator> filterOperators()
{
    QList<FilterOperator> ops;
    // Between is the first operator after IsNotNull, so this keeps the first sixteen, those of the
    // custom filter dialog.
    for (const OperatorInfo &info : Operators)
        if (info.op < FilterOperator::Between)
            ops << info.op;
    return ops;
}

QList<FilterOperator> builderOperators()
{
    QList<FilterOperator> ops;
    for (const OperatorInfo &info : Operators)
        ops << info.op;
    return ops;
}

QList<FilterOperator> builderOperators(const db::FieldDef &field)
{
    QList<FilterOperator> ops;
    // Date periods are offered only for DateTime fields; every other operator for a field of any
    // type.
    for (FilterOperator op : builderOperators())
        if (!isDatePeriod(op) || field.type == db::ColumnType::DateTime)
            ops << op;
    return ops;
}

QString filterOperatorName(FilterOperator op)
{
    for (const OperatorInfo &info : Operators)
        if (info.op == op)
            return QString::fromLatin1(info.name);
    return {};
}

bool filterOperatorFromName(const QString &name, FilterOperator *op)
{
    // Matching is exact and case-sensitive; *op is left untouched when no name matches.
    for (const OperatorInfo &info : Operators)
        if (name == QLatin1String(info.name)) {
            *op = info.op;
            return true;
        }
    return false;
}

int operatorValueCount(FilterOperator op)
{
    using F = FilterOperator;
    // 0 for the null tests and the date periods, whose range comes from today; 2 for the ranges;
    // -1 for the lists, meaning any number; 1 for the rest.
    if (op == F::IsNull || op == F::IsNotNull || isDatePeriod(op))
        return 0;
    if (op == F::Between || op == F::NotBetween)
        return 2;
    return op == F::InList || op == F::NotInList ? -1 : 1;
}

QString filterOperatorText(FilterOperator op)
{
    for (const OperatorInfo &info : Operators)
        if (info.op == op)
            return i18n::toolkitText(info.key);
    return {};
}

bool operatorTakesValue(FilterOperator op)
{
    return operatorValueCount(op) != 0;
}

db::Condition filterCondition(const db::FieldDef &field, FilterOperator op, const QString &text)
{
    using F = FilterOperator;
    using K = db::Condition::Kind;
    const QString &n = field.name;
    const QString pct = QStringLiteral("%");
    switch (op) {
    case F::IsNull: return leaf(K::IsNull, n, {});
    case F::IsNotNull: return leaf(K::IsNotNull, n, {});
    // Like and NotLike pass the text unchanged, so % and _ typed by the user stay wildcards; the
    // others add % around it, e.g. Contains with "ab" gives "%ab%" and BeginsWith gives "ab%".
    case F::Like: return like(n, text, false);
    case F::NotLike: return like(n, text, true);
    case F::BeginsWith: return like(n, text + pct, false);
    case F::DoesNotBeginWith: return like(n, text + pct, true);
    case F::EndsWith: return like(n, pct + text, false);
    case F::DoesNotEndWith: return like(n, pct + text, true);
    case F::Contains: return like(n, pct + text + pct, false);
    case F::DoesNotContain: return like(n, pct + text + pct, true);
    default: break;
    }
    // Maps the six comparison operators to their SQL symbols; static, so it is built once.
    static const QHash<F, QString> compareOps{{F::Equal, "="}, {F::NotEqual, "<>"},
                                              {F::Less, "<"},  {F::LessEqual, "<="},
                                              {F::Greater, ">"}, {F::GreaterEqual, ">="}};
    // Text and memo fields compare against the text as typed; other types are converted, which
    // throws DbError for a text that is not a value of that type.
    const QVariant value = isText(field) ? QVariant(text) : db::convertToFieldType(field, text);
    return db::Condition::compare(n, compareOps.value(op), value);
}

db::Condition filterCondition(const db::FieldDef &field, FilterOperator op,
                              const QStringList &texts)
{
    using F = FilterOperator;
    using K = db::Condition::Kind;
    const auto typedValue = [&](const QString &text) {
        return isText(field) ? QVariant(text) : db::convertToFieldType(field, text);
    };
    // Date periods ignore the texts: the field must lie from midnight of the period's first day up
    // to, but not including, midnight of the day after it, so Today takes every time of today and
    // none of tomorrow.
    if (isDatePeriod(op)) {
        const auto [from, to] = periodOf(op);
        return db::Condition::allOf(
            {db::Condition::compare(field.name, ">=", QDateTime(from, QTime(0, 0))),
             db::Condition::compare(field.name, "<", QDateTime(to, QTime(0, 0)))});
    }
    QVariantList values;
    if (op == F::Between || op == F::NotBetween) {
        // A range needs exactly two texts, else DbError with the dialog's invalid-value text.
        if (texts.size() != 2)
            throw db::DbError(i18n::toolkitText("StrcxSFilterDialogInvalidValue"));
        values << typedValue(texts.at(0)) << typedValue(texts.at(1));
        return leaf(op == F::Between ? K::Between : K::NotBetween, field.name, values);
    }
    if (op == F::InList || op == F::NotInList) {
        // Each text becomes one typed value; an empty list gives an In or NotIn leaf with no
        // values.
        for (const QString &text : texts)
            values << typedValue(text);
        return leaf(op == F::InList ? K::In : K::NotIn, field.name, values);
    }
    // The one-value operators go to the single-text overload; texts.value(0) gives an empty string
    // when no text was passed.
    return filterCondition(field, op, texts.value(0));
}

db::Condition blanksCondition(const db::FieldDef &field, bool blanks)
{
    using K = db::Condition::Kind;
    db::Condition isNull = leaf(K::IsNull, field.name, {});
    // For text and memo fields an empty string counts as blank as well as null, so the test
    // becomes "is null or = empty".
    if (isText(field)) {
        db::Condition either;
        either.kind = K::Or;
        either.children = {isNull, db::Condition::compare(field.name, "=", QString())};
        isNull = either;
    }
    if (blanks)
        return isNull;
    // Non-blank rows are the negation of the whole test, so a text row is non-blank only when it
    // is neither null nor empty.
    db::Condition negated;
    negated.kind = K::Not;
    negated.children = {isNull};
    return negated;
}

QVariantList distinctValues(const db::RecordSet &rs, const QString &field,
                            const db::Condition &condition, int limit)
{
    const int index = rs.fieldIndex(field);
    // Nothing to ask for a closed record set, an unknown field or a calculated field, which has no
    // column.
    if (!rs.isActive() || index < 0 || rs.fieldDef(index).calculated)
        return {};
    const db::Dialect &d = rs.connection().dialect();
    const QString column = d.quote(rs.fieldDef(index).name);
    // A query record set is wrapped as a derived table aliased q, its SQL lines joined by
    // newlines; a table record set names its table through the dialect.
    const QString source = rs.isQuery()
        ? QStringLiteral("(%1) q").arg(rs.sql().join(QLatin1Char('\n')))
        : d.table(rs.tableName());
    // Turns field names met in the condition into quoted columns, giving an empty string for
    // unknown or calculated fields, which have no column to name.
    const db::FieldResolver resolve = [&](const QString &name) {
        const int i = rs.fieldIndex(name);
        return i >= 0 && !rs.fieldDef(i).calculated ? d.quote(rs.fieldDef(i).name) : QString();
    };
    // Collects the values conditionSql binds, passed along with the SQL to exec.
    QVariantList params;
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(column, source);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + db::conditionSql(condition, d, resolve, params);
    // ORDER BY 1 sorts on the single selected column; the dialect then applies its own row limit
    // to the statement.
    sql = d.limit(sql + QStringLiteral(" ORDER BY 1"), limit);
    QVariantList values;
    try {
        // Each value is converted back to the field's type so it matches the record set's own
        // values; a DbError from the query gives an empty list instead of an error.
        QSqlQuery q = rs.connection().exec(sql, params);
        while (q.next())
            values << db::convertToFieldType(rs.fieldDef(index), q.value(0));
    } catch (const db::DbError &) {
        return {};
    }
    return values;
}

}  // namespace ui
