#include "ColumnFilter.h"

#include "DbError.h"
#include "RecordSet.h"
#include "ToolkitTexts.h"

#include <QSqlQuery>

namespace ui {

namespace {

struct OperatorInfo {
    FilterOperator op;
    const char *key;
};

constexpr OperatorInfo Operators[] = {
    {FilterOperator::Equal, "StrcxSFilterOperatorEqual"},
    {FilterOperator::NotEqual, "StrcxSFilterOperatorNotEqual"},
    {FilterOperator::Less, "StrcxSFilterOperatorLess"},
    {FilterOperator::LessEqual, "StrcxSFilterOperatorLessEqual"},
    {FilterOperator::Greater, "StrcxSFilterOperatorGreater"},
    {FilterOperator::GreaterEqual, "StrcxSFilterOperatorGreaterEqual"},
    {FilterOperator::Like, "StrcxSFilterOperatorLike"},
    {FilterOperator::NotLike, "StrcxSFilterOperatorNotLike"},
    {FilterOperator::BeginsWith, "StrcxSFilterOperatorBeginsWith"},
    {FilterOperator::DoesNotBeginWith, "StrcxSFilterOperatorDoesNotBeginWith"},
    {FilterOperator::EndsWith, "StrcxSFilterOperatorEndsWith"},
    {FilterOperator::DoesNotEndWith, "StrcxSFilterOperatorDoesNotEndWith"},
    {FilterOperator::Contains, "StrcxSFilterOperatorContains"},
    {FilterOperator::DoesNotContain, "StrcxSFilterOperatorDoesNotContain"},
    {FilterOperator::IsNull, "StrcxSFilterOperatorIsNull"},
    {FilterOperator::IsNotNull, "StrcxSFilterOperatorIsNotNull"},
};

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
    for (const OperatorInfo &info : Operators)
        ops << info.op;
    return ops;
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
    return op != FilterOperator::IsNull && op != FilterOperator::IsNotNull;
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
    static const QHash<F, QString> compareOps{{F::Equal, "="}, {F::NotEqual, "<>"},
                                              {F::Less, "<"},  {F::LessEqual, "<="},
                                              {F::Greater, ">"}, {F::GreaterEqual, ">="}};
    const QVariant value = isText(field) ? QVariant(text) : db::convertToFieldType(field, text);
    return db::Condition::compare(n, compareOps.value(op), value);
}

db::Condition blanksCondition(const db::FieldDef &field, bool blanks)
{
    using K = db::Condition::Kind;
    db::Condition isNull = leaf(K::IsNull, field.name, {});
    if (isText(field)) {
        db::Condition either;
        either.kind = K::Or;
        either.children = {isNull, db::Condition::compare(field.name, "=", QString())};
        isNull = either;
    }
    if (blanks)
        return isNull;
    db::Condition negated;
    negated.kind = K::Not;
    negated.children = {isNull};
    return negated;
}

QVariantList distinctValues(const db::RecordSet &rs, const QString &field,
                            const db::Condition &condition, int limit)
{
    const int index = rs.fieldIndex(field);
    if (!rs.isActive() || index < 0 || rs.fieldDef(index).calculated)
        return {};
    const db::Dialect &d = rs.connection().dialect();
    const QString column = d.quote(rs.fieldDef(index).name);
    const QString source = rs.isQuery()
        ? QStringLiteral("(%1) q").arg(rs.sql().join(QLatin1Char('\n')))
        : d.table(rs.tableName());
    const db::FieldResolver resolve = [&](const QString &name) {
        const int i = rs.fieldIndex(name);
        return i >= 0 && !rs.fieldDef(i).calculated ? d.quote(rs.fieldDef(i).name) : QString();
    };
    QVariantList params;
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2").arg(column, source);
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + db::conditionSql(condition, d, resolve, params);
    sql = d.limit(sql + QStringLiteral(" ORDER BY 1"), limit);
    QVariantList values;
    try {
        QSqlQuery q = rs.connection().exec(sql, params);
        while (q.next())
            values << db::convertToFieldType(rs.fieldDef(index), q.value(0));
    } catch (const db::DbError &) {
        return {};
    }
    return values;
}

}  // namespace ui
