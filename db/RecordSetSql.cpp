// How a record set reads: the SQL of its select, order, keyset and filter, pages of rows, and
// the summaries the database computes over them.
#include "RecordSet.h"

#include "DbError.h"
#include "RecordSetDetail.h"
#include "RowSource.h"
#include "TableNotices.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace db {

// ---------------------------------------------------------------- SQL building

QString RecordSet::fieldExpr(const QString &field) const
{
    // A stored field gives its quoted name. A table column outside the field list is still
    // resolved through the catalog. Anything else gives an empty string, which callers treat as an
    // unknown field.
    const int i = fieldIndex(field);
    if (i < 0 || i >= m_storedCount) {
        if (!isQuery() && Catalog::find(m_table) && Catalog::find(m_table)->column(field))
            return m_connection.dialect().quote(Catalog::find(m_table)->column(field)->name);
        return {};
    }
    return m_connection.dialect().quote(m_fields.at(i).name);
}

QString RecordSet::selectList() const
{
    return m_selectList;
}

// Values are appended to params in the order their ? marks appear. The caller's own values for
// `extra` must therefore follow.
QString RecordSet::whereClause(QVariantList &params, const QString &extra) const
{
    QStringList parts;
    const Dialect &d = m_connection.dialect();
    if (m_master) {
        // A closed master, or an empty master that is not inserting, gives "1 = 0", so the detail
        // shows no rows. A null master value does the same.
        if (!m_master->isActive() || (m_master->isEmpty() && m_master->state() != State::Insert)) {
            parts << QStringLiteral("1 = 0");
        } else {
            for (int i = 0; i < m_detailFields.size(); ++i) {
                const QVariant v = m_master->value(m_masterFields.value(i));
                if (v.isNull()) {
                    parts << QStringLiteral("1 = 0");
                    continue;
                }
                const int fi = fieldIndex(m_detailFields.at(i));
                parts << fieldExpr(m_detailFields.at(i)) + QStringLiteral(" = ?");
                params << (fi >= 0 ? d.toDb(m_fields.at(fi).type, v) : v);
            }
        }
    }
    const FieldResolver resolve = [this](const QString &f) { return fieldExpr(f); };
    // The filter applies only while filtering is switched on. The extra condition applies always.
    if (m_filtered && !m_filterCondition.isEmpty())
        parts << QLatin1Char('(') + conditionSql(typed(m_filterCondition), d, resolve, params) + QLatin1Char(')');
    if (!m_extraCondition.isEmpty())
        parts << QLatin1Char('(') + conditionSql(typed(m_extraCondition), d, resolve, params) + QLatin1Char(')');
    if (!extra.isEmpty())
        parts << extra;
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

// The condition with its values in the types of their fields, as the engine stores them.
Condition RecordSet::typed(const Condition &condition) const
{
    // Conversion recurses through the child conditions. A field that is unknown or not stored, and
    // Like or NotLike patterns, keep their values unchanged.
    Condition out = condition;
    for (Condition &child : out.children)
        child = typed(child);
    const int i = fieldIndex(condition.field);
    if (i < 0 || i >= m_storedCount || condition.kind == Condition::Kind::Like
        || condition.kind == Condition::Kind::NotLike)
        return out;
    const FieldDef &f = m_fields.at(i);
    if (f.type == ColumnType::Text || f.type == ColumnType::Memo)
        return out;  // '' stays an empty text: "<> ''" means "has a text"
    // Non-text values are converted to the field's type and then to the form the dialect writes.
    for (QVariant &v : out.values)
        v = m_connection.dialect().toDb(f.type, convertToFieldType(f, v));
    return out;
}

QStringList RecordSet::keyFields() const
{
    return m_primaryKey;
}

QList<OrderKey> RecordSet::effectiveOrder() const
{
    QList<OrderKey> order;
    // Order fields that are not stored are dropped. Missing primary key columns are then appended,
    // so the order is total and keyset paging never skips or repeats a row. Example: [Name desc]
    // with key [Id] gives Name desc, Id desc.
    for (const OrderKey &k : m_order)
        if (fieldIndex(k.field) >= 0 && fieldIndex(k.field) < m_storedCount)
            order.append({m_fields.at(fieldIndex(k.field)).name, k.descending});
    // The key breaks ties in the direction of the last column sorted, so that one index on
    // (column, key) serves the column's order both ways.
    const bool keyDescending = !order.isEmpty() && order.last().descending;
    for (const QString &k : m_primaryKey) {
        const bool present = std::any_of(order.begin(), order.end(), [&](const OrderKey &o) {
            return o.field.compare(k, Qt::CaseInsensitive) == 0;
        });
        if (!present)
            order.append({k, keyDescending});
    }
    return order;
}

QString RecordSet::orderClause(bool reversed) const
{
    QStringList parts;
    // reversed flips every direction, which is how the last page and the rows before a window are
    // read backward.
    for (const OrderKey &k : effectiveOrder())
        parts << orderTerm(k, k.descending != reversed);
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

QString RecordSet::orderTerm(const OrderKey &key, bool descending) const
{
    const int i = fieldIndex(key.field);
    // Columns that are required or part of the primary key cannot hold NULL, so they get no
    // null-placement clause.
    const bool nullable = i >= 0 && !m_fields.at(i).required && !m_primaryKey.contains(key.field, Qt::CaseInsensitive);
    return fieldExpr(key.field) + (descending ? QStringLiteral(" DESC") : QString())
        + (nullable ? m_connection.dialect().nullsFirstClause(descending) : QString());
}

// Rows after (or before) the given row in the record set's order, as a condition that an index
// on the order columns can serve.
QString RecordSet::keysetCondition(const Row &row, bool after, QVariantList &params) const
{
    const Dialect &d = m_connection.dialect();
    const QList<OrderKey> order = effectiveOrder();
    // nullsFirst fixes where NULL sorts. keysetCondition only agrees with orderTerm's sorting if
    // the dialect's nullsFirstClause places nulls the same way.
    const bool nullsFirst = true;  // see Dialect::nullsFirstClause
    struct Key {
        QString expr;
        QVariant value;
        bool greater;
        bool nullable;
    };
    QList<Key> keys;
    bool allNonNull = true, sameDirection = true;
    for (const OrderKey &k : order) {
        const int i = fieldIndex(k.field);
        const FieldDef &f = m_fields.at(i);
        const bool nullable = !f.required && !m_primaryKey.contains(f.name, Qt::CaseInsensitive);
        // greater is true when "beyond the row" means larger values: reading forward on an
        // ascending key, or backward on a descending one.
        keys.append({fieldExpr(k.field), d.toDb(f.type, row.at(i)), after != k.descending, nullable});
        allNonNull = allNonNull && !row.at(i).isNull() && !nullable;
        sameDirection = sameDirection && keys.last().greater == keys.first().greater;
    }
    // The row-value comparison (a, b) > (?, ?) is used only when there are two or more keys, none
    // can be NULL, and all point the same way. Otherwise the expanded form below is used.
    if (keys.size() > 1 && allNonNull && sameDirection) {
        QStringList exprs, marks;
        for (const Key &k : keys) {
            exprs << k.expr;
            marks << QStringLiteral("?");
            params << k.value;
        }
        return QStringLiteral("(%1) %2 (%3)")
            .arg(exprs.join(QStringLiteral(", ")), keys.first().greater ? QStringLiteral(">") : QStringLiteral("<"),
                 marks.join(QStringLiteral(", ")));
    }
    QStringList alternatives;
    // The expanded form ORs one alternative per key: earlier keys equal and this one beyond.
    // Example: after (Smith, 7) ascending gives ((Name > ?) OR (Name = ? AND Id > ?)).
    for (int i = 0; i < keys.size(); ++i) {
        QStringList conj;
        QVariantList local;
        for (int j = 0; j < i; ++j) {
            if (keys[j].value.isNull())
                conj << keys[j].expr + QStringLiteral(" IS NULL");
            else {
                conj << keys[j].expr + QStringLiteral(" = ?");
                local << keys[j].value;
            }
        }
        const Key &k = keys.at(i);
        const QString op = k.greater ? QStringLiteral(" > ?") : QStringLiteral(" < ?");
        // NULL is the smallest value where nulls sort first, the largest elsewhere.
        const bool nullBeyond = k.greater ? !nullsFirst : nullsFirst;
        if (k.value.isNull()) {
            if (nullBeyond)
                continue;  // nothing lies beyond NULL in this direction
            conj << k.expr + QStringLiteral(" IS NOT NULL");
        } else if (k.nullable && nullBeyond) {
            conj << QLatin1Char('(') + k.expr + op + QStringLiteral(" OR ") + k.expr + QStringLiteral(" IS NULL)");
            local << k.value;
        } else {
            conj << k.expr + op;
            local << k.value;
        }
        alternatives << QLatin1Char('(') + conj.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        params << local;
    }
    // No alternative remains when, for example, a single key is NULL and nothing lies beyond NULL,
    // so nothing matches.
    if (alternatives.isEmpty())
        return QStringLiteral("1 = 0");
    return QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

RecordSet::Row RecordSet::readRow(const RowSource &q) const
{
    Row row;
    row.reserve(m_storedCount);
    // Only stored fields are read; each value is converted through its field definition.
    for (int i = 0; i < m_storedCount; ++i)
        row.append(q.fieldValue(i, m_fields.at(i)));
    return row;
}

QList<RecordSet::Row> RecordSet::select(const QString &extraCondition, const QVariantList &extraParams,
                                        bool reversed, int limit, int offset) const
{
    QVariantList params;
    const QString where = whereClause(params, extraCondition);
    // The WHERE values come first and the caller's values follow, matching the order of their ?
    // marks.
    params << extraParams;
    QString sql = QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ")
        + m_connection.dialect().table(m_table) + where + orderClause(reversed);
    // A limit of 0 reads every row.
    if (limit > 0)
        sql = m_connection.dialect().limit(sql, limit, offset);
    const auto q = RowSource::run(m_connection, sql, params);
    QList<Row> rows;
    // The reservation is capped at 1000; with no limit it reserves nothing.
    rows.reserve(qMin(limit, 1000));
    while (q->next())
        rows.append(readRow(*q));
    return rows;
}

QString RecordSet::querySelect(QVariantMap &named) const
{
    const QString text = m_sql.join(QLatin1Char('\n'));
    QVariantList params;
    const QString where = whereClause(params);
    // A query is sorted only by an explicit order, so the primary key is not appended to an
    // unsorted query.
    const QString order = m_order.isEmpty() ? QString() : orderClause(false);
    if (where.isEmpty() && order.isEmpty())
        return text;
    // The query's own text stays whole; the grid's filters and sorting wrap it, with their
    // values bound under names of their own.
    QString wrapped = QStringLiteral("SELECT * FROM (") + text + QStringLiteral("\n) q") + where + order;
    // Each ? in the wrapped text becomes :rs_w0, :rs_w1 and so on, bound in order, because the
    // query runs with named parameters.
    int n = 0;
    QString out;
    for (const QChar ch : wrapped) {
        if (ch == QLatin1Char('?') && n < params.size()) {
            const QString name = QStringLiteral(":rs_w%1").arg(n);
            named.insert(name, params.at(n++));
            out += name;
        } else {
            out += ch;
        }
    }
    return out;
}

std::unique_ptr<RowSource> RecordSet::runQuery(const QString &sql, const QVariantMap &named) const
{
    QVariantMap all = named;
    // Only the record set's parameters whose names appear in the SQL are bound, together with the
    // wrapper's named values.
    for (auto it = m_params.constBegin(); it != m_params.constEnd(); ++it)
        if (sql.contains(it.key()))
            all.insert(it.key(), it.value());
    return RowSource::run(m_connection, sql, {}, all);
}

QList<RecordSet::Row> RecordSet::queryPage(int offset, int limit) const
{
    QVariantMap named;
    QString sql = querySelect(named);
    if (limit > 0)
        sql = m_connection.dialect().limit(sql, limit, offset);
    const auto q = runQuery(sql, named);
    QList<Row> rows;
    while (q->next())
        rows.append(readRow(*q));
    return rows;
}

QVariantList RecordSet::distinctValues(const QString &field, int limit) const
{
    requireActive();
    const QString expr = fieldExpr(field);
    if (expr.isEmpty())
        throw DbError(QStringLiteral("Field '%1' not found.").arg(field));
    const FieldDef &f = fieldDef(field);
    QString sql;
    QVariantMap named;
    QVariantList params;
    if (isQuery()) {
        sql = QStringLiteral("SELECT DISTINCT %1 FROM (%2) q ORDER BY %1").arg(expr, querySelect(named));
    } else {
        sql = QStringLiteral("SELECT DISTINCT %1 FROM %2%3 ORDER BY %1")
                  .arg(expr, m_connection.dialect().table(m_table), whereClause(params));
    }
    sql = m_connection.dialect().limit(sql, limit);
    const auto q = isQuery() ? runQuery(sql, named) : RowSource::run(m_connection, sql, params);
    QVariantList out;
    while (q->next()) {
        QVariant v = q->value(0);
        // DateTime and Bit values are converted back to the field's type, and nulls stay null. The
        // list is limited to `limit` values, sorted.
        if (!v.isNull() && (f.type == ColumnType::DateTime || f.type == ColumnType::Bit))
            v = convertToFieldType(f, v);
        out << (v.isNull() ? QVariant() : v);
    }
    return out;
}

namespace {

QStringList aggregateColumns(const AggregateDef &a, const QString &expr)
{
    switch (a.function) {
    case Aggregate::Count: return {QStringLiteral("COUNT(%1)").arg(expr)};
    case Aggregate::Sum: return {QStringLiteral("SUM(%1)").arg(expr)};
    case Aggregate::Min: return {QStringLiteral("MIN(%1)").arg(expr)};
    case Aggregate::Max: return {QStringLiteral("MAX(%1)").arg(expr)};
    // Averaged here: the engines disagree on the type of AVG over integers.
    case Aggregate::Avg: return {QStringLiteral("SUM(%1)").arg(expr), QStringLiteral("COUNT(%1)").arg(expr)};
    }
    return {};
}

}  // namespace

// One row per group (a single row without groups): group values, row count, summaries.
QList<QVariantList> RecordSet::summaryRows(const QList<OrderKey> &groups,
                                           const QList<AggregateDef> &summaries) const
{
    requireActive();
    QStringList columns, groupExprs, order;
    for (const OrderKey &g : groups) {
        const QString expr = fieldExpr(g.field);
        if (expr.isEmpty())
            throw DbError(QStringLiteral("Field '%1' not found.").arg(g.field));
        groupExprs << expr;
        order << orderTerm(g, g.descending);
    }
    // The columns are the group values, COUNT(*), and then one column per summary, or two for Avg.
    // Example: groups [Region] with Avg Price gives Region, COUNT(*), SUM(Price), COUNT(Price).
    columns << groupExprs << QStringLiteral("COUNT(*)");
    for (const AggregateDef &a : summaries) {
        const QString expr = fieldExpr(a.field);
        if (expr.isEmpty())
            throw DbError(QStringLiteral("Field '%1' not found.").arg(a.field));
        columns << aggregateColumns(a, expr);
    }
    QVariantMap named;
    QVariantList params;
    // A query is wrapped as a subquery, while a table is filtered by its WHERE clause directly.
    const QString source = isQuery() ? QStringLiteral("(%1) q").arg(querySelect(named))
                                     : m_connection.dialect().table(m_table) + whereClause(params);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), source);
    if (!groups.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groupExprs.join(QStringLiteral(", "))
            + QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    const auto q = isQuery() ? runQuery(sql, named) : RowSource::run(m_connection, sql, params);
    auto typedValue = [this](const QString &field, const QVariant &v) {
        const FieldDef &f = fieldDef(field);
        const bool convert = f.type == ColumnType::DateTime || f.type == ColumnType::Bit;
        return v.isNull() ? QVariant() : convert ? convertToFieldType(f, v) : v;
    };
    QList<QVariantList> rows;
    while (q->next()) {
        QVariantList row;
        int c = 0;
        for (const OrderKey &g : groups)
            row << typedValue(g.field, q->value(c++));
        // The row count is read as an integer, and the reading moves through columns in the same
        // order they were built.
        row << q->value(c++).toLongLong();
        for (const AggregateDef &a : summaries) {
            const QVariant v = q->value(c++);
            if (a.function == Aggregate::Avg) {
                const qlonglong n = q->value(c++).toLongLong();
                // Avg divides the sum by the count of non-null values, and gives null when there
                // are none.
                row << (n == 0 || v.isNull() ? QVariant() : QVariant(v.toDouble() / double(n)));
            } else if (a.function == Aggregate::Min || a.function == Aggregate::Max) {
                row << typedValue(a.field, v);
            } else {
                // A null Count becomes 0. A null Sum stays null.
                row << (v.isNull() && a.function == Aggregate::Count ? QVariant(0) : v);
            }
        }
        rows << row;
    }
    return rows;
}

QVariant RecordSet::aggregate(Aggregate function, const QString &field) const
{
    const QList<QVariantList> rows = summaryRows({}, {{function, field}});
    // Index 1 skips the row count that precedes the summary in the single ungrouped row.
    return rows.isEmpty() ? QVariant() : rows.first().value(1);
}

QList<QVariantList> RecordSet::groupCounts(const QList<OrderKey> &groups,
                                           const QList<AggregateDef> &summaries) const
{
    // Without groups the result is an empty list rather than the single total row.
    return groups.isEmpty() ? QList<QVariantList>() : summaryRows(groups, summaries);
}


}  // namespace db
