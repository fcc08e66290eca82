// Field values, lookups, and the record set's writes: insert, edit, post, cancel, delete.
#include "RecordSet.h"

#include "DbError.h"
#include "RecordSetDetail.h"
#include "RowSource.h"
#include "TableNotices.h"

#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>

namespace db {

using detail::normalizedKey;

namespace {

// Guards against an action starting while another one of the same record set runs (a hook
// that moves its own record set, for instance).
class BusyGuard {
public:
    // The flag is set only after the check passes. A refused action throws from the constructor,
    // so its destructor never runs and the flag of the action already running stays set.
    explicit BusyGuard(bool &flag) : m_flag(flag)
    {
        if (m_flag)
            throw DbError(QStringLiteral("The record set is busy with another action."));
        m_flag = true;
    }
    // Being a local, the guard clears the flag on every way out of the guarded action, including
    // an exception from a hook or from the write.
    ~BusyGuard() { m_flag = false; }

private:
    bool &m_flag;
};

// Builds the TooLong error for both the typed-in check in setValue and the check at post,
// attaching the field name, the offending text, the width limit and the record set that raised it.
DbError tooLong(const FieldDef &f, const QString &text, const QObject *source)
{
    DbError e(QStringLiteral("The value for field '%1' is too long: at most %2 characters.").arg(f.name).arg(f.width),
              DbError::Kind::TooLong);
    e.at(f.name, text, f.width).from(source);
    return e;
}

// "key = ? AND ..." locating a row by its primary key, binding the row's key values.
QString keyCondition(const Dialect &d, const QList<FieldDef> &fields, const QList<int> &keys,
                     const QVariantList &row, QVariantList &params)
{
    // Conditions and parameters are appended in the same order as the key indexes, so callers must
    // place these parameters where the condition sits in their SQL. For example, keys {0,2} give
    // "a = ? AND c = ?" with row[0] and row[2] converted by toDb.
    QStringList conds;
    for (int i : keys) {
        conds << d.quote(fields.at(i).name) + QStringLiteral(" = ?");
        params << d.toDb(fields.at(i).type, row.at(i));
    }
    return conds.join(QStringLiteral(" AND "));
}

}  // namespace

// ---------------------------------------------------------------- field access

int RecordSet::fieldIndex(const QString &name) const
{
    return m_index.find(name);
}

const FieldDef &RecordSet::fieldDef(const QString &name) const
{
    // A negative index means the name is unknown; this accessor throws for it instead of returning
    // a definition.
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found.").arg(name));
    return m_fields.at(i);
}

const RecordSet::Row &RecordSet::currentRow() const
{
    // The empty row is static, so the reference returned when there is no current row stays valid
    // after the call.
    static const Row none;
    // While editing or inserting, readers see the buffer, so values typed but not yet posted are
    // what value() returns.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer;
    if (m_window.isEmpty() || m_pos < 0)
        return none;
    return m_window.at(m_pos);
}

QVariant RecordSet::value(int index) const
{
    // An index out of range or an inactive record set yields an invalid QVariant rather than an
    // error.
    if (index < 0 || index >= m_fields.size() || !isActive())
        return {};
    const Row &row = currentRow();
    // Indexes below m_storedCount are columns of the row; the rest are calculated lookup fields
    // worked out from the row. row.value() also yields an invalid value for the empty row.
    return index < m_storedCount ? row.value(index) : lookupValueOf(row, index);
}

QVariant RecordSet::value(const QString &field) const
{
    // fieldDef throws for an unknown name, so unlike value(int) this overload raises an error
    // rather than returning nothing.
    return value(fieldDef(field).name.isEmpty() ? -1 : fieldIndex(field));
}

QVariant RecordSet::storedValue(const QString &field) const
{
    const QVariant held = value(field);
    const int i = fieldIndex(field);
    // Only a null value of a stored column of a table row, with a valid current position, is asked
    // of the database again. Everything else returns what is held.
    if (!held.isNull() || i < 0 || i >= m_storedCount || isQuery() || m_pos < 0 || m_pos >= m_window.size())
        return held;
    const Dialect &d = m_connection.dialect();
    QVariantList params;
    const QString where = keyCondition(d, m_fields, m_index.keys, m_window.at(m_pos), params);
    // Reads the one column back by the current row's primary key, using the keys as they stand in
    // the window.
    const auto q = RowSource::run(m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                                    .arg(d.quote(m_fields.at(i).name), d.table(m_table), where),
                                  params);
    // No matching row gives a null value.
    return q->next() ? q->fieldValue(0, m_fields.at(i)) : QVariant();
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
    // Fields that are not lookups just return their slot in the row, or an invalid value past its
    // end.
    if (!f.calculated || !f.lookup.source)
        return index < row.size() ? row.at(index) : QVariant();
    QVariantList keys;
    for (const QString &own : f.lookup.ownKeyFields) {
        const int i = fieldIndex(own);
        if (i < 0)
            return {};
        // An own key field that is itself a lookup is resolved recursively from the same row.
        keys << (i < m_storedCount ? row.value(i) : lookupValueOf(row, i));
    }
    // Any null or invalid key makes the whole lookup null without asking the source.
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
    // The cache is named by the lowercased key field list, so "Code,Name" and "code,name" share
    // one cache. A single key field gives just its lowercased name, the same name prefetchLookups
    // uses.
    const QString cacheName = keyFields.join(QLatin1Char(',')).toLower();
    LookupCache &cache = m_lookupCaches[cacheName];
    const QString key = normalizedKey(keys);
    // A hit can be the empty Row stored for a key found missing; its value() is invalid, so misses
    // are answered from the cache too.
    if (auto it = cache.rows.constFind(key); it != cache.rows.constEnd())
        return it->value(result);
    // A complete cache holds the whole source, so an absent key means no such row exists.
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
    // Only the first lookup into an empty cache decides between reading the source whole and
    // reading row by row.
    if (cache.rows.isEmpty() && !cache.large) {
        // Small sources are read once; every later lookup is a hash probe. Whether a table is
        // small is asked without counting it: counting 500,000 examinations costs tens of ms.
        if (isQuery() || !hasMoreRowsThan(5000)) {
            // A query source reads its first 5000 rows; a table reads all its rows, which
            // hasMoreRowsThan has just shown are at most 5000.
            const QList<Row> all = isQuery() ? queryPage(0, 5000) : select({}, {}, false, 0);
            for (const Row &r : all)
                cache.rows.insert(keyOf(r), r);
            cache.complete = true;
            return cache.rows.value(key).value(result);
        }
        // Once large, this cache never tries the whole read again; each miss reads one row.
        cache.large = true;
    }
    QStringList conds;
    QVariantList params;
    for (int n = 0; n < keyIndexes.size(); ++n) {
        conds << fieldExpr(keyFields.at(n)) + QStringLiteral(" = ?");
        params << m_connection.dialect().toDb(m_fields.at(keyIndexes[n]).type, keys.at(n));
    }
    // At most one row is read for the key.
    const QList<Row> rows = select(conds.join(QStringLiteral(" AND ")), params, false, 1);
    // Past 20,000 entries the whole cache is dropped at once rather than trimmed entry by entry.
    if (cache.rows.size() > 20000)
        cache.rows.clear();
    // The empty Row is stored even on a miss, so the same missing key is not read again.
    cache.rows.insert(key, rows.value(0));
    return rows.isEmpty() ? QVariant() : rows.first().value(result);
}

void RecordSet::prefetchLookups(const QString &keyField, const QVariantList &keys) const
{
    const int keyIndex = fieldIndex(keyField);
    if (!isActive() || keys.isEmpty() || keyIndex < 0)
        return;
    // The cache is named the same way lookup names a single key field, so what is prefetched here
    // is found there.
    LookupCache &cache = m_lookupCaches[keyField.toLower()];
    if (cache.rows.isEmpty() && !cache.large)
        for (const QVariant &k : keys)
            if (!k.isNull()) {
                // The first non-null key goes through lookup so that a small source is read whole
                // and marked complete, after which nothing remains to fetch.
                lookup({keyField}, {k}, keyField);  // reads a small source whole
                break;
            }
    if (cache.complete)
        return;
    QVariantList missing;
    QSet<QString> asked;
    // Null keys, keys already cached and repeated keys (compared after normalizing) are skipped,
    // so each key is asked of the database at most once.
    for (const QVariant &k : keys) {
        const QString key = normalizedKey({k});
        if (k.isNull() || cache.rows.contains(key) || asked.contains(key))
            continue;
        asked.insert(key);
        missing << m_connection.dialect().toDb(m_fields.at(keyIndex).type, k);
    }
    if (missing.isEmpty())
        return;
    // The cache is cleared before it would pass 20,000 entries, so every row fetched below is
    // kept.
    if (cache.rows.size() + missing.size() > 20000)
        cache.rows.clear();
    // In slices, so that a long read (a whole tree) stays within the engines' limits on marks.
    constexpr qsizetype Slice = 500;
    // For example, 1,234 missing keys give three reads of 500, 500 and 234 marks.
    for (qsizetype from = 0; from < missing.size(); from += Slice) {
        const QVariantList slice = missing.mid(from, Slice);
        const QString marks = QStringList(slice.size(), QStringLiteral("?")).join(QLatin1Char(','));
        for (const Row &r : select(fieldExpr(keyField) + QStringLiteral(" IN (") + marks + QLatin1Char(')'), slice, false, 0))
            cache.rows.insert(normalizedKey({r.value(keyIndex)}), r);
    }
    // Asked keys that returned no row are cached as empty, matching how lookup records a miss.
    for (const QString &key : std::as_const(asked))
        if (!cache.rows.contains(key))
            cache.rows.insert(key, Row());  // none: not asked again
}

// Before a page of rows is shown, the lookups of all of them are read together, in field order
// so that a lookup keyed by another lookup finds that one's values already read.
void RecordSet::prefetchLookupsOf(const QList<Row> &rows) const
{
    // With fewer than two rows, batching gains nothing; lookupValueOf reads that row's lookups one
    // by one.
    if (rows.size() < 2)
        return;
    for (int index = m_storedCount; index < m_fields.size(); ++index) {
        const FieldDef &f = m_fields.at(index);
        // Only lookups with a single key on each side can be fetched with one IN list; the others
        // are left to lookupValueOf.
        if (!f.calculated || !f.lookup.source || f.lookup.keyFields.size() != 1 || f.lookup.ownKeyFields.size() != 1)
            continue;
        const int own = fieldIndex(f.lookup.ownKeyFields.first());
        if (own < 0)
            continue;
        QVariantList keys;
        for (const Row &r : rows)
            keys << (own < m_storedCount ? r.value(own) : lookupValueOf(r, own));
        f.lookup.source->prefetchLookups(f.lookup.keyFields.first(), keys);
    }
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
    // A read-only Identity passes this test but is refused by the next one, so every Identity
    // field is refused.
    if (f.calculated || (f.readOnly && f.type != ColumnType::Identity) || index >= m_storedCount)
        throw DbError(QStringLiteral("Field '%1' cannot be modified.").arg(f.name));
    if (f.type == ColumnType::Identity)
        throw DbError(QStringLiteral("Field '%1' cannot be modified.").arg(f.name));
    QVariant v;
    try {
        // A conversion error is tagged with this record set as its source before it is rethrown.
        v = convertToFieldType(f, value);
    } catch (DbError &e) {
        throw e.from(this);
    }
    // Width is checked on the converted text, so a number converted to text is measured as text.
    if (f.type == ColumnType::Text && f.width > 0 && v.toString().size() > f.width)
        throw tooLong(f, v.toString(), this);
    // Details linked by this field follow the value as it is typed, so nothing typed into
    // them lands under the value it replaces; what they hold pending is written first.
    QList<RecordSet *> following;
    // Details whose master fields name this field, compared without regard to case, have to follow
    // its new value.
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d && d->isActive() && d->m_masterFields.contains(f.name, Qt::CaseInsensitive))
            following << d;
    // Each following detail posts or cancels its pending row while the buffer still holds the old
    // value, so that row is written under the old link.
    for (RecordSet *d : std::as_const(following))
        d->checkBrowseMode();
    m_buffer[index] = v;
    m_modified = true;
    // The details are told only after the buffer holds the new value, so what they read of the
    // master is the new value.
    for (RecordSet *d : std::as_const(following))
        d->masterMoved();
    // Every calculated field is reported too, since any lookup may be keyed by the field just set.
    if (m_disabled == 0) {
        emit fieldChanged(index);
        for (int i = m_storedCount; i < m_fields.size(); ++i)
            emit fieldChanged(i);
    }
}

// ---------------------------------------------------------------- editing

void RecordSet::setState(State s)
{
    // No signal is sent when the state does not change.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

void RecordSet::checkBrowseMode()
{
    if (!isActive())
        return;
    // Details are settled first, depth-first, so their rows are written before this record set
    // leaves editing.
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d)
            d->checkBrowseMode();
    if (m_state == State::Edit || m_state == State::Insert) {
        // An edit with nothing changed is cancelled rather than posted, so an untouched new record
        // is never written.
        if (m_modified)
            post();
        else
            cancel();
    }
}

void RecordSet::dropPending()
{
    // Discards pending rows in the details and then here, writing nothing.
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
    // The position is saved so that cancelling the insert can return to it.
    m_savedPos = m_pos;
    m_buffer = Row(m_storedCount);
    if (m_master)
        for (int i = 0; i < m_detailFields.size(); ++i) {
            const int fi = fieldIndex(m_detailFields.at(i));
            if (fi >= 0)
                m_buffer[fi] = convertToFieldType(m_fields.at(fi), m_master->value(m_masterFields.value(i)));
        }
    // The prefill does not count as a change, so a new record left untouched is cancelled rather
    // than posted.
    m_modified = false;
    setState(State::Insert);
    // If the onNewRecord hook fails, the record set returns to Browse with an empty buffer before
    // the error goes on.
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
    // Editing an empty record set starts a new record instead.
    if (isEmpty()) {
        insert();
        return;
    }
    requireWritable();
    hooks.beforeEdit.run(*this);
    // The buffer starts as a copy of the current row; writeUpdate later compares the two to find
    // what changed.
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
        // A value counts as empty when it is null or invalid, or when it is an empty string in a
        // Text or Memo field. For example, "" in a required Text field raises Required.
        const bool empty = v.isNull() || !v.isValid()
            || ((f.type == ColumnType::Text || f.type == ColumnType::Memo) && v.toString().isEmpty());
        if (f.required && empty)
            throw DbError(QStringLiteral("Field '%1' must have a value.").arg(f.name), DbError::Kind::Required)
                .at(f.name)
                .from(this);
        // Width is checked again because values can reach the buffer without passing setValue,
        // such as the master prefill or resolveConflict.
        if (f.type == ColumnType::Text && f.width > 0 && v.toString().size() > f.width)
            throw tooLong(f, v.toString(), this);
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
    // RETURNING reads back the stored row, with identities and defaults filled in by the database.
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
        // Only columns whose buffered value differs from the row as read are written.
        if (f.type == ColumnType::Identity || m_buffer.at(i) == stored.at(i))
            continue;
        sets << d.quote(f.name) + QStringLiteral(" = ?");
        params << d.toDb(f.type, m_buffer.at(i));
    }
    // With nothing changed, no SQL runs and the buffer is returned as the written row.
    if (sets.isEmpty())
        return m_buffer;
    QVariantList keyParams;
    // The key condition uses the row as read, so a row whose key was edited is still found by its
    // old key.
    const QString keyWhere = keyCondition(d, m_fields, m_index.keys, stored, keyParams);
    // Written only over the row as it was read: what another workstation stored meanwhile is
    // never overwritten in silence. Bytes of a file are left out of the comparison rather than
    // sent back to the server to be compared.
    conds << keyWhere;
    // Parameter order follows the SQL: SET values first, then the key values, then the comparison
    // values.
    params += keyParams;
    for (int i = 0; i < m_storedCount; ++i) {
        const FieldDef &f = m_fields.at(i);
        if (f.type == ColumnType::Binary || m_index.keys.contains(i))
            continue;
        conds << d.sameValue(d.quote(f.name), f.type);
        // Each comparison expression of the dialect takes sameValueParams() marks, all bound to
        // the stored value.
        for (int n = 0; n < d.sameValueParams(); ++n)
            params << d.toDb(f.type, stored.at(i));
    }
    const auto q = RowSource::run(m_connection,
                                  QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                                      .arg(d.table(m_table), sets.join(QStringLiteral(", ")),
                                           conds.join(QStringLiteral(" AND ")), selectList()),
                                  params);
    // A returned row means nobody changed the row meanwhile and the update took effect.
    if (q->next())
        return readRow(*q);
    // With no row returned, the row is read again by key alone to tell a deleted row (Stale) from
    // a changed one (Conflict).
    const auto now = RowSource::run(m_connection,
                                    QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                        .arg(selectList(), d.table(m_table), keyWhere),
                                    keyParams);
    if (!now->next())
        throw DbError(QStringLiteral("Record not found or changed by another user."), DbError::Kind::Stale);
    // The database's current row is kept for resolveConflict.
    m_conflict = readRow(*now);
    throw DbError(QStringLiteral("The record was changed by another user since it was read."),
                  DbError::Kind::Conflict);
}

void RecordSet::resolveConflict(const QVariantList &values)
{
    // This only acts during an edit with a conflict pending and a valid position.
    if (m_conflict.isEmpty() || (m_state != State::Edit) || m_pos < 0 || m_pos >= m_window.size())
        return;
    // The window row becomes the database's current version, so the next writeUpdate compares
    // against it and can succeed.
    m_window[m_pos] = m_conflict;
    for (int i = 0; i < m_storedCount && i < values.size(); ++i)
        m_buffer[i] = values.at(i);
    m_conflict.clear();
    // The buffer is marked as changed so that the next post writes it.
    m_modified = true;
    emitRecordChanged();
}

// The row, and with it what the inWrite hook writes, in one transaction when there is such a
// hook.
RecordSet::Row RecordSet::writeRow()
{
    // The transaction is opened only when an inWrite hook exists; any exception, the hook's
    // included, rolls it back.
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
    // Only during an edit is there an older value to give: the window row as it was read.
    // Otherwise this is the same as value().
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
    // The guard refuses a post started from inside this one, for instance by a hook.
    const BusyGuard guard(m_busy);
    hooks.beforePost.run(*this);
    validateBuffer();
    Row written;
    try {
        written = writeRow();
    } catch (DbError &e) {
        // The engine named the column; the value is the one typed into it.
        if (const int i = fieldIndex(e.field()); i >= 0 && e.value().isEmpty())
            e.at(m_fields.at(i).name, displayText(m_fields.at(i), m_buffer.value(i)), e.limit());
        throw e.from(this);
    }
    // Stored: show the row as the database now holds it, at its place in the order.
    m_buffer.clear();
    m_modified = false;
    // The cached row count is discarded, since an insert changes it.
    m_countCache = -1;
    if (m_state == State::Edit && m_pos >= 0) {
        m_window[m_pos] = written;
    } else {
        // A posted insert makes the window just the new row, at position 0.
        setWindow({written}, 0, false, false, -1);
    }
    setState(State::Browse);
    m_bof = m_eof = false;
    emitDataSetChanged();
    // Reports the write on this connection and table to the shared notices.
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
    // Cancelling an insert returns to the saved position, clamped to the window. For example, a
    // saved position of 7 in a 5-row window gives 4.
    if (wasInsert)
        m_pos = m_window.isEmpty() ? -1 : qBound(0, m_savedPos, int(m_window.size()) - 1);
    setState(State::Browse);
    emitRecordChanged();
    hooks.afterCancel.run(*this);
}

void RecordSet::remove()
{
    requireActive();
    // In Insert mode, deleting just discards the unposted new record.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    requireWritable();
    if (m_window.isEmpty())
        throw DbError(QStringLiteral("Cannot perform this operation on an empty dataset."),
                      DbError::Kind::EmptyList);
    // The question and the checks come first: a refusal leaves the record set exactly as it
    // was, pending changes included. Once the delete is agreed, what was typed into the doomed
    // record and its details goes with it rather than being written first.
    hooks.beforeDelete.run(*this);
    for (const QPointer<RecordSet> &d : std::as_const(m_details))
        if (d && d->isActive())
            d->dropPending();
    // After the cancel, the window row is the stored version, so the delete finds the row by its
    // key as read.
    cancel();
    const Row doomed = m_window.at(m_pos);
    const Dialect &d = m_connection.dialect();
    QVariantList params;
    const QString where = keyCondition(d, m_fields, m_index.keys, doomed, params);
    const auto q = RowSource::run(m_connection, QStringLiteral("DELETE FROM %1 WHERE %2")
                                                    .arg(d.table(m_table), where),
                                  params);
    // Zero affected rows means the row was already gone, which is reported as Stale.
    q->next();
    if (q->rowsAffected() == 0)
        throw DbError(QStringLiteral("Record not found or changed by another user."), DbError::Kind::Stale);
    m_countCache = -1;
    m_window.removeAt(m_pos);
    // Deleting the last row of the window reads a fresh page next to the deleted key. Failing
    // that, one row on the other side is read; finding neither marks the start.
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
        // Deleting the window's last row moves the position to the new last row.
        m_pos = qMin(m_pos, int(m_window.size()) - 1);
        m_bof = m_eof = false;
    }
    emitDataSetChanged();
    TableNotices::instance().written(this, m_connection, m_table);
    hooks.afterDelete.run(*this);
}


}  // namespace db
