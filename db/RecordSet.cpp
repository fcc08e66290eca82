#include "RecordSet.h"

#include "TableNotices.h"

#include "DbError.h"
#include "RowSource.h"

#include <QSqlError>
#include <QSqlField>
#include <optional>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace db {

namespace {

// Guards against an action starting while another one of the same record set runs (a hook
// that moves its own record set, for instance).
class BusyGuard {
public:
    explicit BusyGuard(bool &flag) : m_flag(flag)
    {
        if (m_flag)
            throw DbError(QStringLiteral("The record set is busy with another action."));
        m_flag = true;
    }
    ~BusyGuard() { m_flag = false; }

private:
    bool &m_flag;
};

QString normalizedKey(const QVariantList &values)
{
    QStringList parts;
    for (const QVariant &v : values) {
        if (v.isNull() || !v.isValid())
            parts << QStringLiteral("\x01");
        else if (v.typeId() == QMetaType::QString)
            parts << v.toString().toCaseFolded();
        else if (v.typeId() == QMetaType::Double)
            parts << QString::number(v.toDouble(), 'g', 17);
        else if (v.canConvert<qlonglong>() && v.typeId() != QMetaType::QDateTime)
            parts << QString::number(v.toLongLong());
        else
            parts << v.toString();
    }
    return parts.join(QChar(0x1f));
}

ColumnType typeFromMeta(int metaType)
{
    switch (metaType) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return ColumnType::Integer;
    case QMetaType::Short: return ColumnType::SmallInt;
    case QMetaType::Double:
    case QMetaType::Float: return ColumnType::Float;
    case QMetaType::Bool: return ColumnType::Bit;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return ColumnType::DateTime;
    case QMetaType::QByteArray: return ColumnType::Binary;
    default: return ColumnType::Text;
    }
}

// The type of a query column named like a catalogue column, when every table agrees on it.
bool catalogueType(const QString &column, FieldDef &out)
{
    bool found = false;
    for (const TableDef &t : Catalog::all()) {
        const ColumnDef *c = t.column(column);
        if (!c)
            continue;
        const ColumnType type = c->type == ColumnType::Identity ? ColumnType::Integer : c->type;
        if (found && out.type != type)
            return false;
        out.type = type;
        out.width = qMax(out.width, c->width);
        found = true;
    }
    return found;
}


}  // namespace

RecordSet::RecordSet(Connection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    connect(this, &RecordSet::dataSetChanged, this, [this] { m_lookupCaches.clear(); });
    connect(&TableNotices::instance(), &TableNotices::tableWritten, this,
            &RecordSet::followWrite);
}

RecordSet::~RecordSet()
{
    m_state = State::Inactive;
}

// ---------------------------------------------------------------- configuration

void RecordSet::setTableName(const QString &table)
{
    close();
    m_table = plainTableName(table);
    m_sql.clear();
}

void RecordSet::setFieldNames(const QStringList &fields)
{
    m_fieldNames = fields;
}

void RecordSet::setIndexFieldNames(const QStringList &fields)
{
    QList<OrderKey> order;
    for (const QString &f : fields)
        order.append({f, false});
    setOrder(order);
}

void RecordSet::setOrder(const QList<OrderKey> &order)
{
    m_order = order;
    if (isActive() && m_state == State::Browse) {
        fetchInitial(true);  // another order holds the same rows
        emitDataSetChanged();
    }
}

void RecordSet::setSql(const QStringList &lines)
{
    close();
    m_table.clear();
    m_sql = lines;
    m_countSql.clear();
}

void RecordSet::setCountSql(const QStringList &lines)
{
    m_countSql = lines;
    m_countCache = -1;
}

void RecordSet::addSqlLine(const QString &line)
{
    m_sql.append(line);
}

void RecordSet::clearSql()
{
    close();
    m_table.clear();
    m_sql.clear();
    m_countSql.clear();
}

void RecordSet::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
}

void RecordSet::setMaster(RecordSet *master, const QStringList &masterFields,
                          const QStringList &detailFields)
{
    if (m_master)
        m_master->m_details.removeAll(this), disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterFields = masterFields;
    m_detailFields = detailFields;
    if (!master)
        return;
    master->m_details.append(this);
    connect(master, &RecordSet::recordChanged, this, &RecordSet::masterMoved);
    connect(master, &RecordSet::dataSetChanged, this, &RecordSet::masterMoved);
    connect(master, &RecordSet::activeChanged, this, &RecordSet::masterMoved);
    connect(master, &RecordSet::stateChanged, this, &RecordSet::masterMoved);
}

void RecordSet::setFilterText(const QString &text)
{
    m_filterCondition = parseFilterText(text);  // refuses a text it cannot read, keeping the old
    m_filterText = text;
    if (m_filtered && isActive()) {
        checkBrowseMode();
        fetchInitial();
        emitDataSetChanged();
    }
}

void RecordSet::setFiltered(bool on)
{
    if (m_filtered == on)
        return;
    m_filtered = on;
    if (isActive()) {
        checkBrowseMode();
        fetchInitial();
        emitDataSetChanged();
    }
}

void RecordSet::setExtraCondition(const Condition &condition)
{
    m_extraCondition = condition;
    if (isActive()) {
        checkBrowseMode();
        fetchInitial();
        emitDataSetChanged();
    }
}

void RecordSet::addLookupField(const QString &name, int width, const LookupDef &lookup)
{
    FieldDef f;
    f.name = name;
    f.type = ColumnType::Text;
    f.width = width;
    f.readOnly = true;
    f.calculated = true;
    f.lookup = lookup;
    m_fields.erase(std::remove_if(m_fields.begin(), m_fields.end(),
                                  [&](const FieldDef &d) { return d.calculated && d.name == name; }),
                   m_fields.end());
    m_fields.append(f);
    m_index = FieldIndex(m_fields.mid(0, m_storedCount), m_primaryKey);
    for (int i = m_storedCount; i < m_fields.size(); ++i)
        m_index.add(m_fields.at(i).name, i);
    // The names shown follow their source when it is read again (another screen wrote it).
    if (lookup.source)
        connect(lookup.source, &RecordSet::dataSetChanged, this, [this, name] {
            const int i = fieldIndex(name);
            if (i >= 0 && isActive() && m_disabled == 0)
                emit fieldChanged(i);
        });
}

// ---------------------------------------------------------------- life cycle

namespace {

// The stored fields of a table as a record set reads them, worked out once per table, engine
// and column choice: a screen opens the same tables again and again.
struct TableLayout {
    QList<FieldDef> fields;
    QStringList primaryKey;
    QString selectList;
    FieldIndex index;
};

TableLayout tableLayout(const QString &table, const QStringList &fieldNames, const Dialect &dialect)
{
    static QHash<QString, TableLayout> layouts;
    const QString cacheKey = dialect.name() + QLatin1Char('|') + table + QLatin1Char('|')
        + fieldNames.join(QLatin1Char(','));
    if (const auto it = layouts.constFind(cacheKey); it != layouts.constEnd())
        return *it;
    const TableDef *def = Catalog::find(table);
    if (!def)
        throw DbError(QStringLiteral("Table '%1' not found.").arg(table));
    QList<const ColumnDef *> columns;
    if (fieldNames.isEmpty()) {
        for (const ColumnDef &c : def->columns)
            columns << &c;
    } else {
        QStringList names = fieldNames;
        for (const QString &k : def->primaryKey)
            if (!names.contains(k, Qt::CaseInsensitive))
                names << k;
        for (const QString &n : names) {
            const ColumnDef *c = def->column(n);
            if (!c)
                throw DbError(QStringLiteral("Field '%1' not found in table '%2'.").arg(n, def->name));
            columns << c;
        }
    }
    TableLayout layout;
    QStringList cols;
    for (const ColumnDef *c : std::as_const(columns)) {
        FieldDef f;
        f.name = c->name;
        f.type = c->type;
        f.width = c->width;
        f.required = c->required && c->type != ColumnType::Identity;
        f.readOnly = c->type == ColumnType::Identity;
        layout.fields.append(f);
        cols << dialect.quote(f.name);
    }
    layout.primaryKey = def->primaryKey;
    layout.selectList = cols.join(QStringLiteral(", "));
    layout.index = FieldIndex(layout.fields, layout.primaryKey);
    layouts.insert(cacheKey, layout);
    return layout;
}

}  // namespace

void RecordSet::buildFields()
{
    QList<FieldDef> lookups;
    for (const FieldDef &f : m_fields)
        if (f.calculated)
            lookups.append(f);
    QList<FieldDef> stored;
    m_primaryKey.clear();
    if (!isQuery()) {
        const TableLayout layout = tableLayout(m_table, m_fieldNames, m_connection.dialect());
        m_table = Catalog::find(m_table)->name;
        stored = layout.fields;
        m_primaryKey = layout.primaryKey;
        m_selectList = layout.selectList;
        m_index = layout.index;
    } else {
        // Column names from a one-row read; types from the catalogue where a table has the
        // column, else from the value the engine returns.
        const auto q = runQuery(m_connection.dialect().limit(m_sql.join(QLatin1Char('\n')), 1), {});
        const bool hasRow = q->next();
        QStringList cols;
        for (int i = 0; i < q->columnCount(); ++i) {
            FieldDef f;
            f.name = q->columnName(i);
            if (!catalogueType(f.name, f))
                f.type = hasRow ? typeFromMeta(q->value(i).typeId()) : ColumnType::Text;
            f.readOnly = true;
            stored.append(f);
            cols << m_connection.dialect().quote(f.name);
        }
        m_selectList = cols.join(QStringLiteral(", "));
        m_index = FieldIndex(stored, m_primaryKey);
    }
    m_fields = stored + lookups;
    m_storedCount = int(stored.size());
    for (int i = m_storedCount; i < m_fields.size(); ++i)
        m_index.add(m_fields.at(i).name, i);
}

FieldIndex::FieldIndex(const QList<FieldDef> &fields, const QStringList &primaryKey)
{
    for (int i = 0; i < fields.size(); ++i)
        add(fields.at(i).name, i);
    for (const QString &k : primaryKey)
        keys << find(k);
}

void FieldIndex::add(const QString &name, int index)
{
    folded.insert(name.toLower(), index);
    exact.insert(name, index);
}

int FieldIndex::find(const QString &name) const
{
    // Callers nearly always spell a field as declared; only other spellings pay for folding.
    if (const auto it = exact.constFind(name); it != exact.constEnd())
        return *it;
    return folded.value(name.toLower(), -1);
}

void RecordSet::open()
{
    if (isActive())
        return;
    if (isQuery() && m_sql.isEmpty())
        throw DbError(QStringLiteral("The query has no SQL text."));
    hooks.beforeOpen.run(*this);
    buildFields();
    m_state = State::Browse;
    try {
        fetchInitial();
    } catch (...) {
        m_state = State::Inactive;
        throw;
    }
    emit activeChanged(true);
    emit stateChanged(m_state);
    emitDataSetChanged();
    hooks.afterOpen.run(*this);
}

void RecordSet::close()
{
    if (!isActive())
        return;
    hooks.beforeClose.run(*this);
    m_state = State::Inactive;
    m_window.clear();
    m_pos = -1;
    m_buffer.clear();
    m_modified = false;
    m_countCache = -1;
    m_lookupCaches.clear();
    m_bof = m_eof = true;
    emit activeChanged(false);
    emit stateChanged(m_state);
    hooks.afterClose.run(*this);
}

// ---------------------------------------------------------------- SQL building

QString RecordSet::fieldExpr(const QString &field) const
{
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

QString RecordSet::whereClause(QVariantList &params, const QString &extra) const
{
    QStringList parts;
    const Dialect &d = m_connection.dialect();
    if (m_master) {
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
    for (const OrderKey &k : m_order)
        if (fieldIndex(k.field) >= 0 && fieldIndex(k.field) < m_storedCount)
            order.append({m_fields.at(fieldIndex(k.field)).name, k.descending});
    for (const QString &k : m_primaryKey) {
        const bool present = std::any_of(order.begin(), order.end(), [&](const OrderKey &o) {
            return o.field.compare(k, Qt::CaseInsensitive) == 0;
        });
        if (!present)
            order.append({k, false});
    }
    return order;
}

QString RecordSet::orderClause(bool reversed) const
{
    QStringList parts;
    for (const OrderKey &k : effectiveOrder())
        parts << orderTerm(k, k.descending != reversed);
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
}

QString RecordSet::orderTerm(const OrderKey &key, bool descending) const
{
    const int i = fieldIndex(key.field);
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
        keys.append({fieldExpr(k.field), d.toDb(f.type, row.at(i)), after != k.descending, nullable});
        allNonNull = allNonNull && !row.at(i).isNull() && !nullable;
        sameDirection = sameDirection && keys.last().greater == keys.first().greater;
    }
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
    if (alternatives.isEmpty())
        return QStringLiteral("1 = 0");
    return QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

RecordSet::Row RecordSet::readRow(const RowSource &q) const
{
    Row row;
    row.reserve(m_storedCount);
    for (int i = 0; i < m_storedCount; ++i)
        row.append(q.fieldValue(i, m_fields.at(i)));
    return row;
}

QList<RecordSet::Row> RecordSet::select(const QString &extraCondition, const QVariantList &extraParams,
                                        bool reversed, int limit, int offset) const
{
    QVariantList params;
    const QString where = whereClause(params, extraCondition);
    params << extraParams;
    QString sql = QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ")
        + m_connection.dialect().table(m_table) + where + orderClause(reversed);
    if (limit > 0)
        sql = m_connection.dialect().limit(sql, limit, offset);
    const auto q = RowSource::run(m_connection, sql, params);
    QList<Row> rows;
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
    const QString order = m_order.isEmpty() ? QString() : orderClause(false);
    if (where.isEmpty() && order.isEmpty())
        return text;
    // The query's own text stays whole; the grid's filters and sorting wrap it, with their
    // values bound under names of their own.
    QString wrapped = QStringLiteral("SELECT * FROM (") + text + QStringLiteral("\n) q") + where + order;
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
    columns << groupExprs << QStringLiteral("COUNT(*)");
    for (const AggregateDef &a : summaries) {
        const QString expr = fieldExpr(a.field);
        if (expr.isEmpty())
            throw DbError(QStringLiteral("Field '%1' not found.").arg(a.field));
        columns << aggregateColumns(a, expr);
    }
    QVariantMap named;
    QVariantList params;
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
        row << q->value(c++).toLongLong();
        for (const AggregateDef &a : summaries) {
            const QVariant v = q->value(c++);
            if (a.function == Aggregate::Avg) {
                const qlonglong n = q->value(c++).toLongLong();
                row << (n == 0 || v.isNull() ? QVariant() : QVariant(v.toDouble() / double(n)));
            } else if (a.function == Aggregate::Min || a.function == Aggregate::Max) {
                row << typedValue(a.field, v);
            } else {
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
    return rows.isEmpty() ? QVariant() : rows.first().value(1);
}

QList<QVariantList> RecordSet::groupCounts(const QList<OrderKey> &groups,
                                           const QList<AggregateDef> &summaries) const
{
    return groups.isEmpty() ? QList<QVariantList>() : summaryRows(groups, summaries);
}

// ---------------------------------------------------------------- window and navigation

void RecordSet::setWindow(QList<Row> rows, int pos, bool atStart, bool atEnd, int offset)
{
    m_window = std::move(rows);
    m_pos = m_window.isEmpty() ? -1 : qBound(0, pos, int(m_window.size()) - 1);
    m_atStart = atStart;
    m_atEnd = atEnd;
    m_windowOffset = offset;
    m_bof = m_window.isEmpty() || (atStart && m_pos == 0);
    m_eof = m_window.isEmpty();
}

void RecordSet::fetchInitial(bool keepCount)
{
    if (!keepCount)
        m_countCache = -1;
    const QList<Row> rows = isQuery() ? queryPage(0, m_pageSize) : select({}, {}, false, m_pageSize);
    const bool atEnd = rows.size() < m_pageSize;
    setWindow(rows, 0, true, atEnd, 0);
    if (m_master)
        m_lastMasterValues = masterValues();
}

void RecordSet::requireActive() const
{
    if (!isActive())
        throw DbError(QStringLiteral("Cannot perform this operation on a closed dataset."));
}

void RecordSet::requireWritable() const
{
    if (isReadOnly())
        throw DbError(QStringLiteral("Cannot modify a read-only dataset."));
}

void RecordSet::navigate(const std::function<void()> &move)
{
    requireActive();
    checkBrowseMode();
    hooks.beforeScroll.run(*this);
    const Row before = currentRow();
    const int beforeOffset = m_windowOffset;
    move();
    if (!sameRecord(before, beforeOffset))
        emitRecordChanged();
    hooks.afterScroll.run(*this);
}

void RecordSet::first()
{
    navigate([this] {
        if (m_atStart && !m_window.isEmpty()) {
            m_pos = 0;
            m_bof = true;
            m_eof = false;
        } else {
            fetchInitial();
        }
    });
}

void RecordSet::last()
{
    navigate([this] {
        if (m_atEnd && !m_window.isEmpty()) {
            m_pos = int(m_window.size()) - 1;
        } else if (isQuery()) {
            const int count = recordCount();
            const int start = qMax(0, count - m_pageSize);
            setWindow(queryPage(start, m_pageSize), m_pageSize, start == 0, true, start);
        } else {
            QList<Row> rows = select({}, {}, true, m_pageSize);
            std::reverse(rows.begin(), rows.end());
            const bool atStart = rows.size() < m_pageSize;
            setWindow(rows, int(rows.size()) - 1, atStart, true, atStart ? 0 : -1);
        }
        m_eof = true;
        m_bof = m_window.isEmpty();
    });
}

void RecordSet::next()
{
    navigate([this] {
        if (m_window.isEmpty()) {
            m_eof = true;
            return;
        }
        m_bof = false;
        if (m_pos + 1 >= m_window.size() && !m_atEnd) {
            QList<Row> rows;
            if (isQuery()) {
                rows = queryPage(m_windowOffset + int(m_window.size()), m_pageSize);
            } else {
                QVariantList params;
                const QString cond = keysetCondition(m_window.last(), true, params);
                rows = select(cond, params, false, m_pageSize);
            }
            m_atEnd = rows.size() < m_pageSize;
            m_window.append(rows);
            const int excess = int(m_window.size()) - 3 * m_pageSize;
            if (excess > 0) {
                m_window.erase(m_window.begin(), m_window.begin() + excess);
                m_pos -= excess;
                m_atStart = false;
                if (m_windowOffset >= 0)
                    m_windowOffset += excess;
            }
        }
        if (m_pos + 1 < m_window.size())
            ++m_pos;
        else
            m_eof = true;
    });
}

void RecordSet::prior()
{
    navigate([this] {
        if (m_window.isEmpty()) {
            m_bof = true;
            return;
        }
        m_eof = false;
        if (m_pos == 0 && !m_atStart) {
            QList<Row> rows;
            if (isQuery()) {
                const int start = qMax(0, m_windowOffset - m_pageSize);
                rows = queryPage(start, m_windowOffset - start);
                m_atStart = start == 0;
            } else {
                QVariantList params;
                const QString cond = keysetCondition(m_window.first(), false, params);
                rows = select(cond, params, true, m_pageSize);
                std::reverse(rows.begin(), rows.end());
                m_atStart = rows.size() < m_pageSize;
            }
            m_window = rows + m_window;
            m_pos += int(rows.size());
            if (m_windowOffset >= 0)
                m_windowOffset -= int(rows.size());
            if (m_atStart)
                m_windowOffset = 0;
            const int excess = int(m_window.size()) - 3 * m_pageSize;
            if (excess > 0) {
                m_window.erase(m_window.end() - excess, m_window.end());
                m_atEnd = false;
            }
        }
        if (m_pos > 0)
            --m_pos;
        else
            m_bof = true;
    });
}

bool RecordSet::isEmpty() const
{
    return m_window.isEmpty() && m_state != State::Insert;
}

int RecordSet::recNo() const
{
    if (!isActive() || m_window.isEmpty())
        return 0;
    if (m_windowOffset < 0 && !isQuery()) {
        QVariantList params;
        const QString cond = keysetCondition(m_window.first(), false, params);
        QVariantList all;
        const QString where = whereClause(all, cond);
        all << params;
        const int before = countRows(where, all);
        const_cast<RecordSet *>(this)->m_windowOffset = before;
    }
    return m_windowOffset + m_pos + 1;
}

int RecordSet::countRows(const QString &where, const QVariantList &params) const
{
    const auto q = RowSource::run(m_connection,
                                  QStringLiteral("SELECT COUNT(*) FROM ") + m_connection.dialect().table(m_table) + where,
                                  params);
    return q->next() ? q->value(0).toInt() : 0;
}

bool RecordSet::hasMoreRowsThan(int rows) const
{
    if (m_countCache >= 0)
        return m_countCache > rows;
    QVariantList params;
    const QString where = whereClause(params);
    const QString sql = m_connection.dialect().limit(
        QStringLiteral("SELECT 1 FROM ") + m_connection.dialect().table(m_table) + where, 1, rows);
    return RowSource::run(m_connection, sql, params)->next();
}

int RecordSet::recordCount() const
{
    requireActive();
    if (m_countCache >= 0)
        return m_countCache;
    if (isQuery()) {
        QVariantMap named;
        QVariantList unused;
        const bool narrowed = !whereClause(unused).isEmpty();
        const QString sql = m_countSql.isEmpty() || narrowed
            ? QStringLiteral("SELECT COUNT(*) FROM (") + querySelect(named) + QStringLiteral(") c")
            : m_countSql.join(QLatin1Char('\n'));
        const auto q = runQuery(sql, named);
        m_countCache = q->next() ? q->value(0).toInt() : 0;
    } else {
        QVariantList params;
        const QString where = whereClause(params);
        m_countCache = countRows(where, params);
    }
    return m_countCache;
}

bool RecordSet::locate(const QStringList &fields, const QVariantList &values, LocateOptions options)
{
    requireActive();
    if (fields.size() != values.size() || fields.isEmpty())
        throw DbError(QStringLiteral("Locate needs one value per field."));
    QList<int> indexes;
    for (const QString &f : fields) {
        const int i = fieldIndex(f);
        if (i < 0 || (!isQuery() && i >= m_storedCount))
            throw DbError(QStringLiteral("Field '%1' not found.").arg(f));
        indexes << i;
    }
    checkBrowseMode();
    const Dialect &d = m_connection.dialect();
    auto matches = [&](const Row &row) {
        for (int n = 0; n < indexes.size(); ++n) {
            const FieldDef &f = m_fields.at(indexes[n]);
            const QVariant have = indexes[n] < m_storedCount ? row.at(indexes[n]) : lookupValueOf(row, indexes[n]);
            const QVariant want = values.at(n);
            if (f.type == ColumnType::Text || f.type == ColumnType::Memo) {
                const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
                const QString h = have.toString(), w = want.toString();
                if (options.partialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0)
                    return false;
            } else if (normalizedKey({have}) != normalizedKey({convertToFieldType(f, want)})) {
                return false;
            }
        }
        return true;
    };
    std::optional<Row> found;
    int foundOffset = -1;
    if (isQuery()) {
        for (int offset = 0;; offset += 500) {
            const QList<Row> page = queryPage(offset, 500);
            for (int i = 0; i < page.size() && !found; ++i)
                if (matches(page.at(i))) {
                    found = page.at(i);
                    foundOffset = offset + i;
                }
            if (found || page.size() < 500)
                break;
        }
    } else {
        QStringList conds;
        QVariantList params;
        for (int n = 0; n < indexes.size(); ++n) {
            const FieldDef &f = m_fields.at(indexes[n]);
            const QString expr = d.quote(f.name);
            const bool text = f.type == ColumnType::Text || f.type == ColumnType::Memo;
            if (text && options.partialKey) {
                conds << d.likeNoCase(expr, QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
                params << likePattern(values.at(n).toString(), false, true);
                if (d.engine() == Engine::Sqlite) {
                    // A range on the (case-blind) column lets an index on it find the rows.
                    conds << expr + QStringLiteral(" >= ? AND ") + expr + QStringLiteral(" < ?");
                    params << values.at(n).toString() << values.at(n).toString() + QChar(0xFFFF);
                }
            } else if (text) {
                conds << (options.caseInsensitive ? d.equalsNoCase(expr, QStringLiteral("?"))
                                                  : d.equalsExact(expr, QStringLiteral("?")));
                params << values.at(n).toString();
            } else if (values.at(n).isNull()) {
                conds << expr + QStringLiteral(" IS NULL");
            } else {
                conds << expr + QStringLiteral(" = ?");
                params << d.toDb(f.type, convertToFieldType(f, values.at(n)));
            }
        }
        const QList<Row> rows = select(conds.join(QStringLiteral(" AND ")), params, false, 1);
        // Case-sensitive prefixes are checked here, the database compares without case.
        if (!rows.isEmpty() && matches(rows.first()))
            found = rows.first();
        else if (!rows.isEmpty() && options.partialKey && !options.caseInsensitive) {
            const QList<Row> more = select(conds.join(QStringLiteral(" AND ")), params, false, 0);
            for (const Row &r : more)
                if (matches(r)) {
                    found = r;
                    break;
                }
        }
    }
    if (!found)
        return false;
    navigate([&] {
        if (isQuery()) {
            const int start = qMax(0, foundOffset - m_pageSize / 2);
            const QList<Row> page = queryPage(start, m_pageSize);
            setWindow(page, foundOffset - start, start == 0, page.size() < m_pageSize, start);
        } else {
            setWindow({*found}, 0, false, false, -1);
        }
    });
    return true;
}

bool RecordSet::findKey(const QVariantList &keyValues)
{
    QStringList fields;
    for (int i = 0; i < keyValues.size(); ++i)
        fields << (i < m_order.size() ? m_order.at(i).field : m_primaryKey.value(i));
    return locate(fields, keyValues, {true, false});
}

// Whether the cursor still stands on the record `row` (read when the window began at `offset`):
// compared by key, without building bookmarks, since it runs on every step of the cursor.
bool RecordSet::sameRecord(const Row &row, int offset) const
{
    const Row &now = currentRow();
    if (row.isEmpty() || now.isEmpty())
        return row.isEmpty() == now.isEmpty();
    if (isQuery())
        return offset == m_windowOffset && row == now;
    for (const int k : m_index.keys)
        if (row.at(k) != now.at(k))
            return false;
    return true;
}

Bookmark RecordSet::bookmark() const
{
    if (m_window.isEmpty() || m_pos < 0)
        return {};
    return {keyValuesOf(m_window.at(m_pos))};
}

QVariantList RecordSet::keyValuesOf(const Row &row) const
{
    QVariantList v;
    if (isQuery()) {
        v << QVariant(m_windowOffset) << row;
        return v;
    }
    for (const int k : m_index.keys)
        v << row.at(k);
    return v;
}

void RecordSet::gotoBookmark(const Bookmark &bookmark)
{
    if (!bookmark.isValid())
        return;
    if (isQuery()) {
        const QVariantList row = bookmark.values.mid(1);
        QStringList fields;
        for (int i = 0; i < m_storedCount; ++i)
            fields << m_fields.at(i).name;
        locate(fields.mid(0, 1), row.mid(0, 1));
        return;
    }
    if (!locate(m_primaryKey, bookmark.values))
        throw DbError(QStringLiteral("Record not found."));
}

void RecordSet::refresh()
{
    requireActive();
    checkBrowseMode();
    m_countCache = -1;
    if (isQuery() || m_window.isEmpty()) {
        const int offset = qMax(0, isQuery() ? m_windowOffset + m_pos : 0);
        if (isQuery() && offset > 0) {
            const QList<Row> page = queryPage(offset, m_pageSize);
            if (!page.isEmpty()) {
                setWindow(page, 0, false, page.size() < m_pageSize, offset);
                emitDataSetChanged();
                return;
            }
        }
        fetchInitial();
        emitDataSetChanged();
        return;
    }
    const Row current = m_window.at(m_pos);
    // The row again, if it still exists and still belongs to the record set.
    QStringList conds;
    QVariantList keyParams;
    for (const QString &k : m_primaryKey) {
        const int i = fieldIndex(k);
        conds << fieldExpr(k) + QStringLiteral(" = ?");
        keyParams << m_connection.dialect().toDb(m_fields.at(i).type, current.at(i));
    }
    const Row row = select(conds.join(QStringLiteral(" AND ")), keyParams, false, 1).value(0);
    if (!row.isEmpty()) {
        setWindow({row}, 0, false, false, -1);
    } else {
        QVariantList params;
        QList<Row> rows = select(keysetCondition(current, true, params), params, false, 1);
        if (rows.isEmpty()) {
            params.clear();
            rows = select(keysetCondition(current, false, params), params, true, 1);
        }
        if (rows.isEmpty())
            fetchInitial();
        else
            setWindow(rows, 0, false, false, -1);
    }
    emitDataSetChanged();
}

void RecordSet::moveTo(int index)
{
    navigate([this, index] {
        const int start = qMax(0, index);
        const QList<Row> rows = isQuery() ? queryPage(start, m_pageSize) : select({}, {}, false, m_pageSize, start);
        if (rows.isEmpty())
            return;
        setWindow(rows, 0, start == 0, rows.size() < m_pageSize, start);
        m_bof = false;
    });
}

QList<QVariantList> RecordSet::fetchRows(int offset, int limit) const
{
    requireActive();
    // Rows the cursor's window already holds are not read again (a grid's first screen).
    if (m_windowOffset >= 0 && offset >= m_windowOffset && limit > 0 && !m_window.isEmpty()) {
        const int from = offset - m_windowOffset;
        if (from + limit <= m_window.size() || (m_atEnd && from <= m_window.size()))
            return m_window.mid(from, limit);
    }
    if (isQuery())
        return queryPage(offset, limit);
    return select({}, {}, false, limit, offset);
}

// ---------------------------------------------------------------- field access

int RecordSet::fieldIndex(const QString &name) const
{
    return m_index.find(name);
}

const FieldDef &RecordSet::fieldDef(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found.").arg(name));
    return m_fields.at(i);
}

const RecordSet::Row &RecordSet::currentRow() const
{
    static const Row none;
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer;
    if (m_window.isEmpty() || m_pos < 0)
        return none;
    return m_window.at(m_pos);
}

QVariant RecordSet::value(int index) const
{
    if (index < 0 || index >= m_fields.size() || !isActive())
        return {};
    const Row &row = currentRow();
    return index < m_storedCount ? row.value(index) : lookupValueOf(row, index);
}

QVariant RecordSet::value(const QString &field) const
{
    return value(fieldDef(field).name.isEmpty() ? -1 : fieldIndex(field));
}

QString RecordSet::text(const QString &field) const
{
    return displayText(fieldDef(field), value(field));
}

bool RecordSet::isNull(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() || !v.isValid();
}

QVariant RecordSet::lookupValueOf(const QVariantList &row, int index) const
{
    const FieldDef &f = m_fields.at(index);
    if (!f.calculated || !f.lookup.source)
        return index < row.size() ? row.at(index) : QVariant();
    QVariantList keys;
    for (const QString &own : f.lookup.ownKeyFields) {
        const int i = fieldIndex(own);
        if (i < 0)
            return {};
        keys << (i < m_storedCount ? row.value(i) : lookupValueOf(row, i));
    }
    for (const QVariant &k : keys)
        if (k.isNull() || !k.isValid())
            return {};
    return f.lookup.source->lookup(f.lookup.keyFields, keys, f.lookup.resultField);
}

QVariant RecordSet::lookup(const QStringList &keyFields, const QVariantList &keys,
                           const QString &resultField) const
{
    if (!isActive())
        return {};
    const int result = fieldIndex(resultField);
    if (result < 0)
        return {};
    const QString cacheName = keyFields.join(QLatin1Char(',')).toLower();
    LookupCache &cache = m_lookupCaches[cacheName];
    const QString key = normalizedKey(keys);
    if (auto it = cache.rows.constFind(key); it != cache.rows.constEnd())
        return it->value(result);
    if (cache.complete)
        return {};
    QList<int> keyIndexes;
    for (const QString &k : keyFields)
        keyIndexes << fieldIndex(k);
    auto keyOf = [&](const Row &r) {
        QVariantList v;
        for (int i : keyIndexes)
            v << r.value(i);
        return normalizedKey(v);
    };
    if (cache.rows.isEmpty() && !cache.large) {
        // Small sources are read once; every later lookup is a hash probe. Whether a table is
        // small is asked without counting it: counting 500,000 examinations costs tens of ms.
        if (isQuery() || !hasMoreRowsThan(5000)) {
            const QList<Row> all = isQuery() ? queryPage(0, 5000) : select({}, {}, false, 0);
            for (const Row &r : all)
                cache.rows.insert(keyOf(r), r);
            cache.complete = true;
            return cache.rows.value(key).value(result);
        }
        cache.large = true;
    }
    QStringList conds;
    QVariantList params;
    for (int n = 0; n < keyIndexes.size(); ++n) {
        conds << fieldExpr(keyFields.at(n)) + QStringLiteral(" = ?");
        params << m_connection.dialect().toDb(m_fields.at(keyIndexes[n]).type, keys.at(n));
    }
    const QList<Row> rows = select(conds.join(QStringLiteral(" AND ")), params, false, 1);
    if (cache.rows.size() > 20000)
        cache.rows.clear();
    cache.rows.insert(key, rows.value(0));
    return rows.isEmpty() ? QVariant() : rows.first().value(result);
}

void RecordSet::setValue(const QString &field, const QVariant &value)
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found.").arg(field));
    setValue(i, value);
}

void RecordSet::setValue(int index, const QVariant &value)
{
    requireActive();
    const FieldDef &f = m_fields.at(index);
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(QStringLiteral("Dataset not in edit or insert mode."));
    if (f.calculated || (f.readOnly && f.type != ColumnType::Identity) || index >= m_storedCount)
        throw DbError(QStringLiteral("Field '%1' cannot be modified.").arg(f.name));
    if (f.type == ColumnType::Identity)
        throw DbError(QStringLiteral("Field '%1' cannot be modified.").arg(f.name));
    const QVariant v = convertToFieldType(f, value);
    if (f.type == ColumnType::Text && f.width > 0 && v.toString().size() > f.width)
        throw DbError(QStringLiteral("The value for field '%1' is too long: at most %2 characters.")
                          .arg(f.name)
                          .arg(f.width));
    // Details linked by this field follow the value as it is typed, so nothing typed into
    // them lands under the value it replaces; what they hold pending is written first.
    QList<RecordSet *> following;
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d && d->isActive() && d->m_masterFields.contains(f.name, Qt::CaseInsensitive))
            following << d;
    for (RecordSet *d : std::as_const(following))
        d->checkBrowseMode();
    m_buffer[index] = v;
    m_modified = true;
    for (RecordSet *d : std::as_const(following))
        d->masterMoved();
    if (m_disabled == 0) {
        emit fieldChanged(index);
        for (int i = m_storedCount; i < m_fields.size(); ++i)
            emit fieldChanged(i);
    }
}

// ---------------------------------------------------------------- editing

void RecordSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

void RecordSet::checkBrowseMode()
{
    if (!isActive())
        return;
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d)
            d->checkBrowseMode();
    if (m_state == State::Edit || m_state == State::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void RecordSet::dropPending()
{
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d && d->isActive())
            d->dropPending();
    cancel();
}

void RecordSet::insert()
{
    requireActive();
    requireWritable();
    checkBrowseMode();
    hooks.beforeInsert.run(*this);
    m_savedPos = m_pos;
    m_buffer = Row(m_storedCount);
    if (m_master)
        for (int i = 0; i < m_detailFields.size(); ++i) {
            const int fi = fieldIndex(m_detailFields.at(i));
            if (fi >= 0)
                m_buffer[fi] = convertToFieldType(m_fields.at(fi), m_master->value(m_masterFields.value(i)));
        }
    m_modified = false;
    setState(State::Insert);
    try {
        hooks.onNewRecord.run(*this);
    } catch (...) {
        m_buffer.clear();
        setState(State::Browse);
        throw;
    }
    emitRecordChanged();
    hooks.afterInsert.run(*this);
}

void RecordSet::edit()
{
    requireActive();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (isEmpty()) {
        insert();
        return;
    }
    requireWritable();
    hooks.beforeEdit.run(*this);
    m_buffer = m_window.at(m_pos);
    m_modified = false;
    setState(State::Edit);
    hooks.afterEdit.run(*this);
}

void RecordSet::validateBuffer() const
{
    for (int i = 0; i < m_storedCount; ++i) {
        const FieldDef &f = m_fields.at(i);
        const QVariant &v = m_buffer.at(i);
        const bool empty = v.isNull() || !v.isValid()
            || ((f.type == ColumnType::Text || f.type == ColumnType::Memo) && v.toString().isEmpty());
        if (f.required && empty)
            throw DbError(QStringLiteral("Field '%1' must have a value.").arg(f.name));
        if (f.type == ColumnType::Text && f.width > 0 && v.toString().size() > f.width)
            throw DbError(QStringLiteral("The value for field '%1' is too long: at most %2 characters.")
                              .arg(f.name)
                              .arg(f.width));
    }
}

RecordSet::Row RecordSet::writeInsert()
{
    const Dialect &d = m_connection.dialect();
    QStringList cols, marks;
    QVariantList params;
    for (int i = 0; i < m_storedCount; ++i) {
        const FieldDef &f = m_fields.at(i);
        // Identities are the database's; an unset column is left to its default.
        if (f.type == ColumnType::Identity || m_buffer.at(i).isNull())
            continue;
        cols << d.quote(f.name);
        marks << QStringLiteral("?");
        params << d.toDb(f.type, m_buffer.at(i));
    }
    QString sql = QStringLiteral("INSERT INTO ") + d.table(m_table);
    sql += cols.isEmpty() ? QStringLiteral(" DEFAULT VALUES")
                          : QStringLiteral(" (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")),
                                                                     marks.join(QStringLiteral(", ")));
    sql += QStringLiteral(" RETURNING ") + selectList();
    const auto q = RowSource::run(m_connection, sql, params);
    if (!q->next())
        throw DbError(QStringLiteral("The new record of '%1' could not be read back.").arg(m_table));
    return readRow(*q);
}

RecordSet::Row RecordSet::writeUpdate()
{
    const Dialect &d = m_connection.dialect();
    const Row &stored = m_window.at(m_pos);
    QStringList sets, conds;
    QVariantList params;
    for (int i = 0; i < m_storedCount; ++i) {
        const FieldDef &f = m_fields.at(i);
        if (f.type == ColumnType::Identity || m_buffer.at(i) == stored.at(i))
            continue;
        sets << d.quote(f.name) + QStringLiteral(" = ?");
        params << d.toDb(f.type, m_buffer.at(i));
    }
    if (sets.isEmpty())
        return m_buffer;
    for (const QString &k : m_primaryKey) {
        const int i = fieldIndex(k);
        conds << d.quote(m_fields.at(i).name) + QStringLiteral(" = ?");
        params << d.toDb(m_fields.at(i).type, stored.at(i));
    }
    const auto q = RowSource::run(m_connection,
                                  QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                                      .arg(d.table(m_table), sets.join(QStringLiteral(", ")),
                                           conds.join(QStringLiteral(" AND ")), selectList()),
                                  params);
    if (!q->next())
        throw DbError(QStringLiteral("Record not found or changed by another user."));
    return readRow(*q);
}

// The row, and with it what the inWrite hook writes, in one transaction when there is such a
// hook.
RecordSet::Row RecordSet::writeRow()
{
    const bool together = !hooks.inWrite.isEmpty();
    if (together)
        m_connection.transaction();
    try {
        const Row written = m_state == State::Insert ? writeInsert() : writeUpdate();
        hooks.inWrite.run(*this);
        if (together)
            m_connection.commit();
        return written;
    } catch (...) {
        if (together)
            m_connection.rollback();
        throw;
    }
}

QVariant RecordSet::oldValue(const QString &field) const
{
    const int i = fieldIndex(field);
    if (i < 0 || i >= m_storedCount || m_state != State::Edit || m_pos < 0
        || m_pos >= m_window.size())
        return value(field);
    return m_window.at(m_pos).value(i);
}

void RecordSet::post()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    const BusyGuard guard(m_busy);
    hooks.beforePost.run(*this);
    validateBuffer();
    const Row written = writeRow();
    // Stored: show the row as the database now holds it, at its place in the order.
    m_buffer.clear();
    m_modified = false;
    m_countCache = -1;
    if (m_state == State::Edit && m_pos >= 0) {
        m_window[m_pos] = written;
    } else {
        setWindow({written}, 0, false, false, -1);
    }
    setState(State::Browse);
    m_bof = m_eof = false;
    emitDataSetChanged();
    TableNotices::instance().written(this, m_connection, m_table);
    hooks.afterPost.run(*this);
    // Rows typed into the details are part of what the user posts.
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d)
            d->checkBrowseMode();
}

void RecordSet::cancel()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    hooks.beforeCancel.run(*this);
    const bool wasInsert = m_state == State::Insert;
    m_buffer.clear();
    m_modified = false;
    if (wasInsert)
        m_pos = m_window.isEmpty() ? -1 : qBound(0, m_savedPos, int(m_window.size()) - 1);
    setState(State::Browse);
    emitRecordChanged();
    hooks.afterCancel.run(*this);
}

void RecordSet::remove()
{
    requireActive();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    requireWritable();
    if (m_window.isEmpty())
        throw DbError(QStringLiteral("Cannot perform this operation on an empty dataset."));
    // The question and the checks come first: a refusal leaves the record set exactly as it
    // was, pending changes included. Once the delete is agreed, what was typed into the doomed
    // record and its details goes with it rather than being written first.
    hooks.beforeDelete.run(*this);
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d && d->isActive())
            d->dropPending();
    cancel();
    const Row doomed = m_window.at(m_pos);
    const Dialect &d = m_connection.dialect();
    QStringList conds;
    QVariantList params;
    for (const QString &k : m_primaryKey) {
        const int i = fieldIndex(k);
        conds << d.quote(m_fields.at(i).name) + QStringLiteral(" = ?");
        params << d.toDb(m_fields.at(i).type, doomed.at(i));
    }
    const auto q = RowSource::run(m_connection, QStringLiteral("DELETE FROM %1 WHERE %2")
                                                    .arg(d.table(m_table), conds.join(QStringLiteral(" AND "))),
                                  params);
    q->next();
    if (q->rowsAffected() == 0)
        throw DbError(QStringLiteral("Record not found or changed by another user."));
    m_countCache = -1;
    m_window.removeAt(m_pos);
    if (m_window.isEmpty()) {
        QVariantList p1;
        QList<Row> rows = select(keysetCondition(doomed, true, p1), p1, false, m_pageSize);
        bool atStart = false;
        if (rows.isEmpty()) {
            QVariantList p2;
            rows = select(keysetCondition(doomed, false, p2), p2, true, 1);
            atStart = rows.isEmpty();
        }
        setWindow(rows, 0, atStart || m_atStart, rows.size() < m_pageSize, -1);
    } else {
        m_pos = qMin(m_pos, int(m_window.size()) - 1);
        m_bof = m_eof = false;
    }
    emitDataSetChanged();
    TableNotices::instance().written(this, m_connection, m_table);
    hooks.afterDelete.run(*this);
}

// ---------------------------------------------------------------- links

QVariantList RecordSet::masterValues() const
{
    QVariantList v;
    if (m_master && m_master->isActive())
        for (const QString &f : m_masterFields)
            v << m_master->value(f);
    return v;
}

void RecordSet::masterMoved()
{
    if (!isActive() || !m_master)
        return;
    const QVariantList now = masterValues();
    if (now == m_lastMasterValues && m_master->isActive())
        return;
    if (m_state == State::Edit || m_state == State::Insert)
        return;  // the master posts its details before it moves; an editing detail stays
    fetchInitial();
    emitDataSetChanged();
}

// Another record set wrote this one's table: what this one shows and looks up is read again.
// A record being edited here, or with rows being typed into its details, stays as the user
// left it: re-reading would write those rows first. A failed re-read leaves the rows as they
// were; the next command meets the same error and shows it.
void RecordSet::followWrite(const RecordSet *writer, const Connection *connection,
                            const QString &table)
{
    if (writer == this || connection != &m_connection || !isActive() || isQuery() || m_busy
        || TableNotices::key(m_table) != table)
        return;
    m_lookupCaches.clear();
    if (m_state != State::Browse)
        return;
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d && (d->m_state == State::Edit || d->m_state == State::Insert))
            return;
    try {
        refresh();
    } catch (const DbError &) {
    }
}

void RecordSet::emitRecordChanged()
{
    if (m_disabled == 0)
        emit recordChanged();
}

void RecordSet::emitDataSetChanged()
{
    m_lookupCaches.clear();
    if (m_disabled == 0)
        emit dataSetChanged();
}

void RecordSet::disableControls()
{
    ++m_disabled;
}

void RecordSet::enableControls()
{
    if (m_disabled > 0 && --m_disabled == 0)
        emit dataSetChanged();
}

}  // namespace db
