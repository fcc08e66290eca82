// The record set's configuration, life cycle and links to other record sets. Reading rows is in
// RecordSetSql.cpp, moving through them in RecordSetNavigation.cpp, field values and writes in
// RecordSetEditing.cpp.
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

namespace detail {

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

}  // namespace detail

namespace {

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
        // A file's bytes are never read to browse: a step through the records costs the same
        // with a large attachment as without one. storedValue() reads them when they are used.
        cols << (c->type == ColumnType::Binary ? QStringLiteral("NULL AS ") + dialect.quote(f.name)
                                               : dialect.quote(f.name));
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
    } else if (m_queryFieldsSql == m_sql && !m_queryFields.isEmpty()) {
        // The same text has the same columns: opened again (a new keyword, a refresh), it is
        // not run once more just to learn them.
        stored = m_queryFields;
        m_selectList = m_querySelectList;
        m_index = FieldIndex(stored, m_primaryKey);
    } else {
        // Column names from a read of the first row; types from the catalogue where a table has
        // the column, else from the value the engine returns. The read asks for a first page,
        // not one row: on a server a plan made to find one row can scan a whole table.
        const auto q = runQuery(m_connection.dialect().limit(m_sql.join(QLatin1Char('\n')), m_pageSize), {});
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
        if (hasRow) {  // a type read from a value holds for the text's every run
            m_queryFieldsSql = m_sql;
            m_queryFields = stored;
            m_querySelectList = m_selectList;
        }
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
