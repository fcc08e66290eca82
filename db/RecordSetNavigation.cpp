// The record set's window of rows around its cursor and how the cursor moves: pages, locate,
// bookmarks, refresh.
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

using detail::normalizedKey;

// ---------------------------------------------------------------- window and navigation

void RecordSet::setWindow(QList<Row> rows, int pos, bool atStart, bool atEnd, int offset)
{
    // The position is clamped into the window, so a request of 50 on a 20-row window lands on row
    // 19. Only an empty window is EOF. BOF also needs the window to begin the result (atStart),
    // because row 0 of a later window is not the first record.
    m_window = std::move(rows);
    m_pos = m_window.isEmpty() ? -1 : qBound(0, pos, int(m_window.size()) - 1);
    m_atStart = atStart;
    m_atEnd = atEnd;
    m_windowOffset = offset;
    m_bof = m_window.isEmpty() || (atStart && m_pos == 0);
    m_eof = m_window.isEmpty();
}

// keepCount keeps m_countCache across the reload; otherwise the cached count is dropped and read
// again later.
void RecordSet::fetchInitial(bool keepCount)
{
    if (!keepCount)
        m_countCache = -1;
    const QList<Row> rows = isQuery() ? queryPage(0, m_pageSize) : select({}, {}, false, m_pageSize);
    // A short page means the result ended inside it. Example: a page size of 50 that returns 30
    // rows gives atEnd and a cached count of 30. A page of exactly 50 rows leaves atEnd false,
    // even if no row follows.
    const bool atEnd = rows.size() < m_pageSize;
    setWindow(rows, 0, true, atEnd, 0);
    // A first page that holds the whole result is its count: no statement is run for it.
    if (atEnd && !keepCount)
        m_countCache = int(rows.size());
    // The master's values are recorded so that a later change of the master can be compared
    // against the values this window was read with.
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

// Every cursor move goes through here in a fixed order: checks, the beforeScroll hook, a snapshot
// of the current row and window offset, the move, and then afterScroll. The record-changed notice
// is emitted only when sameRecord finds the cursor on a different record.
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
        // A window that already begins the result is reused without a query; any other window is
        // replaced by the first page.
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
            // Reading backward needs the total count. Example: a count of 120 with a page size of
            // 50 gives start 70 and rows 70..119. The position passed as m_pageSize is clamped by
            // setWindow to the last row, 49.
            const int count = recordCount();
            const int start = qMax(0, count - m_pageSize);
            setWindow(queryPage(start, m_pageSize), m_pageSize, start == 0, true, start);
        } else {
            // The reversed order reads the last page first, and the list is flipped back into
            // forward order. The absolute offset stays -1 (unknown) unless that page held the
            // whole result.
            QList<Row> rows = select({}, {}, true, m_pageSize);
            std::reverse(rows.begin(), rows.end());
            const bool atStart = rows.size() < m_pageSize;
            setWindow(rows, int(rows.size()) - 1, atStart, true, atStart ? 0 : -1);
        }
        // After last() the cursor reports EOF even with rows in the window. BOF holds only when
        // the window is empty.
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
        // More rows are read only when the cursor sits on the window's last row and the result is
        // known to go on.
        if (m_pos + 1 >= m_window.size() && !m_atEnd) {
            QList<Row> rows;
            if (isQuery()) {
                // A query pages by absolute offset, while a table reads the rows after the
                // window's last row through a keyset condition in the record set's order.
                rows = queryPage(m_windowOffset + int(m_window.size()), m_pageSize);
            } else {
                QVariantList params;
                const QString cond = keysetCondition(m_window.last(), true, params);
                rows = select(cond, params, false, m_pageSize);
            }
            m_atEnd = rows.size() < m_pageSize;
            m_window.append(rows);
            // The window is capped at three pages by dropping rows from its front. Example with a
            // page size of 50: 150 rows plus 50 new rows gives an excess of 50, so the position
            // moves from 149 to 99, and the step below moves it to 100.
            const int excess = int(m_window.size()) - 3 * m_pageSize;
            if (excess > 0) {
                m_window.erase(m_window.begin(), m_window.begin() + excess);
                m_pos -= excess;
                m_atStart = false;
                // An unknown offset (-1) stays unknown; a known one advances by the rows dropped.
                if (m_windowOffset >= 0)
                    m_windowOffset += excess;
            }
        }
        // When no row follows, the position stays and EOF is set instead.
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
                // The page before the window is read, ending where the window starts. Example: an
                // offset of 30 with a page size of 50 gives start 0 and 30 rows, which reach the
                // start.
                const int start = qMax(0, m_windowOffset - m_pageSize);
                rows = queryPage(start, m_windowOffset - start);
                m_atStart = start == 0;
            } else {
                QVariantList params;
                const QString cond = keysetCondition(m_window.first(), false, params);
                // Reverse order reads the rows just before the window's first row, nearest first,
                // and the list is flipped back into forward order. A short read means nothing lies
                // before them.
                rows = select(cond, params, true, m_pageSize);
                std::reverse(rows.begin(), rows.end());
                m_atStart = rows.size() < m_pageSize;
            }
            m_window = rows + m_window;
            m_pos += int(rows.size());
            if (m_windowOffset >= 0)
                m_windowOffset -= int(rows.size());
            // Reaching the start fixes the absolute offset at 0, even when it was unknown before.
            if (m_atStart)
                m_windowOffset = 0;
            // The cap on the window's size is kept by trimming its tail, which then no longer
            // reaches the end of the result.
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
    // A record being inserted counts as content, so an empty window in Insert state is not empty.
    return m_window.isEmpty() && m_state != State::Insert;
}

// Returns the 1-based number of the current record, or 0 when closed or empty.
int RecordSet::recNo() const
{
    if (!isActive() || m_window.isEmpty())
        return 0;
    // A table window placed by key has no known offset. It is found by counting the rows before
    // the window's first row under the same filters, and the count is cached in m_windowOffset.
    // Example: 40 rows before and a position of 2 give 43.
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

// Without a cached count, the method skips `rows` rows and asks for one more. Example: rows = 100
// is true only if a 101st row exists.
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
        // whereClause is called here only to learn whether filters narrow the query; its
        // parameters are discarded.
        const bool narrowed = !whereClause(unused).isEmpty();
        // A dedicated count statement is used only when no filter narrows the query. Otherwise the
        // filtered query is wrapped in COUNT(*).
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
        // A table can only search its stored columns. A query may also name fields past
        // m_storedCount, which are read through lookupValueOf.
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
            // Text compares by whole value or by prefix, with or without case. Other types compare
            // through normalizedKey after the wanted value is converted to the field's type.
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
        // A query is scanned from its start in pages of 500 rows, stopping at the first match or
        // at a short page, which is the last one.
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
            // A partial key becomes a case-blind LIKE pattern. It is narrowed later by matches
            // when case matters.
            if (text && options.partialKey) {
                conds << d.likeNoCase(expr, QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
                params << likePattern(values.at(n).toString(), false, true);
                if (d.engine() == Engine::Sqlite) {
                    // A range on the (case-blind) column lets an index on it find the rows.
                    conds << expr + QStringLiteral(" >= ? AND ") + expr + QStringLiteral(" < ?");
                    // The range runs from the prefix up to the prefix followed by U+FFFF. Example:
                    // "ab" gives >= "ab" and < "ab" + U+FFFF.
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
        // The conditions are joined with AND, and only the first row in the record set's order is
        // read.
        const QList<Row> rows = select(conds.join(QStringLiteral(" AND ")), params, false, 1);
        // Case-sensitive prefixes are checked here, the database compares without case.
        if (!rows.isEmpty() && matches(rows.first()))
            found = rows.first();
        else if (!rows.isEmpty() && options.partialKey && !options.caseInsensitive) {
            // A limit of 0 reads every candidate, which are then scanned for the first one whose
            // prefix matches with case.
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
            // A query's window is centred on the match. Example: a match at 130 with a page size
            // of 50 gives start 105 and position 25.
            const int start = qMax(0, foundOffset - m_pageSize / 2);
            const QList<Row> page = queryPage(start, m_pageSize);
            setWindow(page, foundOffset - start, start == 0, page.size() < m_pageSize, start);
        } else {
            // A table match becomes a one-row window with an unknown offset, open at both ends, so
            // next and prior read around it by keyset.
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
    // Two empty rows count as the same; an empty row and a filled one do not.
    const Row &now = currentRow();
    if (row.isEmpty() || now.isEmpty())
        return row.isEmpty() == now.isEmpty();
    // A query row has no key, so it is the same record only if the window offset and every value
    // are unchanged.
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
    // A bookmark is empty when there is no current row.
    return {keyValuesOf(m_window.at(m_pos))};
}

QVariantList RecordSet::keyValuesOf(const Row &row) const
{
    QVariantList v;
    if (isQuery()) {
        // A query bookmark holds the window offset followed by all of the row's values. A table
        // bookmark holds the row's values in the m_index.keys columns.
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
        // The leading window offset is dropped. Only the first stored field's value is then
        // located.
        const QVariantList row = bookmark.values.mid(1);
        QStringList fields;
        for (int i = 0; i < m_storedCount; ++i)
            fields << m_fields.at(i).name;
        locate(fields.mid(0, 1), row.mid(0, 1));
        return;
    }
    // A table bookmark's values are matched against the primary key fields, in order.
    if (!locate(m_primaryKey, bookmark.values))
        throw DbError(QStringLiteral("Record not found."));
}

void RecordSet::refresh()
{
    requireActive();
    checkBrowseMode();
    m_countCache = -1;
    if (isQuery() || m_window.isEmpty()) {
        // For a query, the page is re-read starting at the current record's absolute position,
        // which makes it the window's first row.
        const int offset = qMax(0, isQuery() ? m_windowOffset + m_pos : 0);
        if (isQuery() && offset > 0) {
            const QList<Row> page = queryPage(offset, m_pageSize);
            if (!page.isEmpty()) {
                setWindow(page, 0, false, page.size() < m_pageSize, offset);
                emitDataSetChanged();
                return;
            }
        }
        // At offset 0, on an empty page, or for an empty table window, the record set is reopened
        // at its first page.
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
        // If the row is gone, the cursor moves to the next row after it in order, else to the row
        // before it, else to the first page.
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
        // Negative indexes count as 0. An index past the end reads no rows and leaves the cursor
        // where it was.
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
    QList<Row> rows;
    // A request is served from the window when the window's offset is known, the request starts
    // inside the window, and either it fits inside or the window reaches the end. Example: with an
    // offset of 100 and 150 rows, offset 120 and limit 50 take rows 20..69.
    const int from = offset - m_windowOffset;
    if (m_windowOffset >= 0 && offset >= m_windowOffset && limit > 0 && !m_window.isEmpty()
        && (from + limit <= m_window.size() || (m_atEnd && from <= m_window.size())))
        rows = m_window.mid(from, limit);
    else
        rows = isQuery() ? queryPage(offset, limit) : select({}, {}, false, limit, offset);
    // Lookup values for the returned rows are prefetched, whichever path supplied them.
    prefetchLookupsOf(rows);
    return rows;
}


}  // namespace db
