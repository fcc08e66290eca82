/*
 * Runs one SQL statement and hands its rows out through RowSource. run() first rewrites ":name"
 * marks to "?" and appends their values. It then picks a reader by the connection's driver handle:
 * SQLite's C API or libpq when the handle matches and the source is not passed through to ODBC,
 * otherwise a QSqlQuery. The SQLite reader borrows a prepared statement from the connection's
 * StatementCache and gives it back on destruction, while the PostgreSQL reader holds the whole
 * result it fetched in its constructor. next() must be called before the first value(), and engine
 * errors become DbError kinds the caller can act on.
 */
#include "RowSource.h"

#include "Connection.h"
#include "DbError.h"
#include "Field.h"
#include "StatementCache.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QDebug>
#include <libpq-fe.h>
#include <poll.h>
#include <sqlite3.h>
#include <vector>

namespace db {

namespace {

// Returns the driver's native handle only when the QVariant's type name equals typeName, so the
// cast below reads a T* only from a handle of that type; otherwise nullptr, and run() tries the
// next reader.
template <typename T>
T *driverHandle(const Connection &c, const char *typeName)
{
    const QVariant h = c.database().driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<T *const *>(h.constData());
}

// Field types whose values the readers hand back as int rather than qlonglong.
bool isInteger(ColumnType type)
{
    return type == ColumnType::Integer || type == ColumnType::SmallInt || type == ColumnType::Identity;
}

bool isText(ColumnType type)
{
    return type == ColumnType::Text || type == ColumnType::Memo;
}

// ---------------------------------------------------------------- SQLite

// The engine's words, with the causes the user can act on named: "UNIQUE constraint failed:
// KIVODisease.ID" is a duplicate of the column ID.
DbError sqliteError(sqlite3 *db, const QString &suffix = {})
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    DbError e(text + suffix);
    // The extended code is what tells a unique or primary key failure from a NOT NULL one; the
    // plain code would only say constraint.
    const int code = sqlite3_extended_errcode(db);
    // Picks the first column out of the message: "UNIQUE constraint failed: KIVODisease.ID" gives
    // "KIVODisease.ID" after the first colon, then its first comma-separated entry, then the part
    // after its last dot, "ID"; with "T.A, T.B" only "A" is named.
    const auto column = [&text] {
        const QString list = text.section(QLatin1Char(':'), 1).trimmed();
        return list.section(QLatin1Char(','), 0, 0).section(QLatin1Char('.'), -1).trimmed();
    };
    switch (code) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE: return DbError(e.text(), DbError::Kind::DuplicateKey).at(column());
    case SQLITE_CONSTRAINT_NOTNULL: return DbError(e.text(), DbError::Kind::Required).at(column());
    case SQLITE_TOOBIG: return DbError(e.text(), DbError::Kind::TooBig);
    // Only the wait's Cancel interrupts a statement.
    case SQLITE_INTERRUPT: return DbError(e.text(), DbError::Kind::Cancelled);
    default: return e;
    }
}

// A SQLite statement stepped in place: the constructor binds and takes the first step, so m_hasRow
// already tells whether a first row exists, and each later next() steps once more.
class SqliteRows final : public RowSource {
public:
    SqliteRows(const Connection &connection, sqlite3 *db, const QString &sql, const QVariantList &params)
        : m_cache(connection.statements()), m_wait(connection.wait()), m_db(db), m_sql(sql.toUtf8())
    {
        // Borrowed from the cache and not shared while this reader lives; the destructor hands it
        // back and the cache resets it then.
        m_st = m_cache.take(db, m_sql);
        try {
            // SQLite numbers parameters from 1, hence i + 1.
            for (int i = 0; i < params.size(); ++i)
                bind(i + 1, params.at(i));
            // Stepping here makes a statement that fails at run time throw from the constructor,
            // and sets rowsAffected for statements that return no rows.
            step();
        } catch (...) {
            // A statement left unfinalized would keep the connection from ever closing.
            sqlite3_finalize(m_st);
            // The destructor does not run for a constructor that throws, so the statement is
            // finalized here rather than given back to the cache.
            throw;
        }
    }
    // Returns the statement to the cache, which resets it and may finalize it.
    ~SqliteRows() override { m_cache.give(m_sql, m_st); }
    // Trace for two rows: the constructor's step finds row 1 and the first call returns it without
    // stepping. The second call steps to row 2, and the third steps to SQLITE_DONE and returns
    // false. Later calls return false without stepping again.
    bool next() override
    {
        if (m_first) {
            m_first = false;
            return m_hasRow;
        }
        if (!m_hasRow)
            return false;
        step();
        return m_hasRow;
    }
    int columnCount() const override { return sqlite3_column_count(m_st); }
    QString columnName(int c) const override { return QString::fromUtf8(sqlite3_column_name(m_st, c)); }
    // Follows the type stored in this row's cell rather than the declared column type, so one
    // column may give different QVariant types from row to row; SQLITE_TEXT falls to the default
    // branch.
    QVariant value(int c) const override
    {
        switch (sqlite3_column_type(m_st, c)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(m_st, c)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_st, c));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_st, c)), sqlite3_column_bytes(m_st, c));
        case SQLITE_NULL: return QVariant();
        default:
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(m_st, c)),
                                     sqlite3_column_bytes(m_st, c));
        }
    }
    // Reads straight from SQLite's buffers for the common cases and defers to
    // RowSource::fieldValue, which goes through value(), for anything else.
    QVariant fieldValue(int c, const FieldDef &field) const override
    {
        const ColumnType type = field.type;
        if (isText(type)) {
            // Whatever the column holds reads as its text; NULL gives no text at all.
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, c));
            return t ? QVariant(QString::fromUtf8(t, sqlite3_column_bytes(m_st, c))) : QVariant();
        }
        const int stored = sqlite3_column_type(m_st, c);
        if (stored == SQLITE_NULL)
            return QVariant();
        // Integers are narrowed to int for integer fields; a Bit field reads any nonzero integer
        // as true, so a stored 2 gives true.
        if (stored == SQLITE_INTEGER && isInteger(type))
            return QVariant(int(sqlite3_column_int64(m_st, c)));
        if (stored == SQLITE_INTEGER && type == ColumnType::Bit)
            return QVariant(sqlite3_column_int64(m_st, c) != 0);
        // A DateTime stored as text is parsed by isoDateTime; text it rejects falls through to the
        // base conversion.
        if (stored == SQLITE_TEXT && type == ColumnType::DateTime)
            if (QDateTime d; isoDateTime(text(c), d))
                return d;
        return RowSource::fieldValue(c, field);
    }
    // Set only when a step reaches SQLITE_DONE, so it stays 0 until the last row has been read.
    int rowsAffected() const override { return m_changes; }

private:
    // Binds bool as 0 or 1, the integer types as 64-bit, floats as double, bytes as a blob and
    // anything else as its toString() text. SQLITE_TRANSIENT makes SQLite copy the bytes, since
    // the local QByteArray dies at the end of its branch.
    void bind(int i, const QVariant &v)
    {
        int rc = SQLITE_OK;
        // A null QVariant of any type and an invalid one both bind SQL NULL.
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(m_st, i);
        } else {
            switch (v.typeId()) {
            case QMetaType::Bool: rc = sqlite3_bind_int(m_st, i, v.toBool() ? 1 : 0); break;
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::Short: rc = sqlite3_bind_int64(m_st, i, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(m_st, i, v.toDouble()); break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob64(m_st, i, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text64(m_st, i, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            }
            }
        }
        // A failed bind throws with the connection's message, and the constructor then finalizes
        // the statement.
        if (rc != SQLITE_OK)
            throw sqliteError(m_db);
    }
    // The view points into SQLite's buffer, which the next step or a conversion of this column may
    // replace, so it is used at once.
    QByteArrayView text(int c) const
    {
        const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(m_st, c));
        return QByteArrayView(t, sqlite3_column_bytes(m_st, c));
    }
    void step()
    {
        // Scoped guard on the connection's wait for exactly the length of sqlite3_step.
        StatementWait::Running running(m_wait);
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW) {
            m_hasRow = true;
            return;
        }
        m_hasRow = false;
        // A failure after the wait was cancelled is reported as Cancelled whatever SQLite's code,
        // ahead of sqliteError's mapping.
        if (rc != SQLITE_DONE && m_wait.cancelled())
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), DbError::Kind::Cancelled);
        if (rc != SQLITE_DONE)
            throw sqliteError(m_db, QStringLiteral(" Unable to fetch row"));
        // sqlite3_changes counts the rows of the connection's last finished INSERT, UPDATE or
        // DELETE.
        m_changes = sqlite3_changes(m_db);
    }

    StatementCache &m_cache;
    StatementWait &m_wait;
    sqlite3 *m_db;
    QByteArray m_sql;
    sqlite3_stmt *m_st = nullptr;
    bool m_hasRow = false;
    // True until the first next(), which returns the constructor's step instead of stepping.
    bool m_first = true;
    int m_changes = 0;
};

// ---------------------------------------------------------------- PostgreSQL

QString dollarMarks(const QString &sql)
{
    // Rewrites each ? outside single or double quotes as $1, $2 and so on, in order, for libpq: "a
    // = ? AND b = '?'" becomes "a = $1 AND b = '?'". A doubled quote inside a literal closes and
    // reopens it, so its contents are still skipped.
    QString out;
    out.reserve(sql.size() + 16);
    int n = 0;
    QChar quote;
    for (const QChar ch : sql) {
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
        } else if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
        } else if (ch == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += ch;
    }
    return out;
}

// The server's words, with the causes the user can act on named by their SQLSTATE.
DbError postgresError(PGconn *conn, const PGresult *result)
{
    // The result's message when there is a result, else the connection's; an empty result message,
    // as from PQmakeEmptyPGresult, falls back to the connection's.
    QString text = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(conn)).trimmed();
    if (text.isEmpty())
        text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    const char *stateField = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray state(stateField ? stateField : "");
    // The SQLSTATE, when present, is appended on its own line in parentheses.
    if (!state.isEmpty())
        text += QStringLiteral("\n(%1)").arg(QString::fromLatin1(state));
    text = QStringLiteral("QPSQL: ") + text;
    // The server's column field, which the duplicate-key case may replace with the one parsed from
    // the detail.
    const char *columnField = result ? PQresultErrorField(result, PG_DIAG_COLUMN_NAME) : nullptr;
    QString column = QString::fromUtf8(columnField ? columnField : "");
    if (state == "23505") {
        // "Key (id)=(7) already exists.": the column, when the key has one.
        const QString detail = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL));
        // Example: detail "Key (id)=(7) already exists." gives from at "Key (", to at ")=(", and
        // cols "id". A key of several columns, such as "a, b", or an expression with parentheses
        // leaves the server's column field in place.
        const qsizetype from = detail.indexOf(QLatin1String("Key (")), to = detail.indexOf(QLatin1String(")=("));
        QString cols = from >= 0 && to > from ? detail.mid(from + 5, to - from - 5) : QString();
        cols.remove(QLatin1Char('"'));
        if (!cols.contains(QLatin1Char(',')) && !cols.contains(QLatin1Char('(')))
            column = cols.trimmed();
        return DbError(text, DbError::Kind::DuplicateKey).at(column);
    }
    if (state == "23502")
        return DbError(text, DbError::Kind::Required).at(column);
    if (state == "54000")
        return DbError(text, DbError::Kind::TooBig);
    // The server may end the session with a last message before libpq notices it is gone.
    if (PQstatus(conn) == CONNECTION_BAD || state.startsWith("08") || state.startsWith("57P0")
        || text.contains(QLatin1String("server closed the connection")))
        return DbError(text, DbError::Kind::ConnectionLost);
    // Any other failure comes back as a plain error; a ConnectionLost one makes run() mark the
    // connection lost.
    return DbError(text);
}

// Holds the whole text-format result of one PostgreSQL statement; next() only moves a row index
// within it.
class PostgresRows final : public RowSource {
public:
    PostgresRows(PGconn *conn, StatementWait &wait, const QString &sql, const QVariantList &params)
    {
        StatementWait::Running running(wait);
        // values owns the bytes that pointers refers to, so it must outlive PQsendQueryParams; a
        // skipped null leaves its pointer null, which libpq sends as SQL NULL.
        std::vector<QByteArray> values(params.size());
        std::vector<const char *> pointers(params.size(), nullptr);
        std::vector<int> lengths(params.size(), 0), formats(params.size(), 0);
        for (int i = 0; i < params.size(); ++i) {
            const QVariant &v = params.at(i);
            if (v.isNull() || !v.isValid())
                continue;
            if (v.typeId() == QMetaType::QByteArray) {
                values[i] = v.toByteArray();
                formats[i] = 1;  // binary: the bytes as they are
            } else if (v.typeId() == QMetaType::Bool) {
                values[i] = v.toBool() ? "t" : "f";
            } else if (v.typeId() == QMetaType::Double) {
                // Seventeen significant digits so the double reads back as the same value.
                values[i] = QByteArray::number(v.toDouble(), 'g', 17);
            } else {
                values[i] = v.toString().toUtf8();
            }
            pointers[i] = values[i].constData();
            lengths[i] = int(values[i].size());
        }
        // As PQexecParams does: a query of Qt's read in part leaves its rows pending, which
        // would make the new statement fail.
        while (PGresult *pending = PQgetResult(conn))
            PQclear(pending);
        // No parameter types are given, so the server infers them, and the last 0 asks for text
        // results, which value() parses. If sending fails there is no answer to wait for, and
        // lastResult yields an error result carrying the connection's message.
        if (PQsendQueryParams(conn, dollarMarks(sql).toUtf8().constData(), int(params.size()), nullptr,
                              pointers.data(), lengths.data(), formats.data(), 0))
            awaitAnswer(conn, wait);
        m_result = lastResult(conn);
        const ExecStatusType status = PQresultStatus(m_result);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            DbError e = postgresError(conn, m_result);
            // An error given no actionable kind is reported as Cancelled when the wait was
            // cancelled.
            if (wait.cancelled() && e.kind() == DbError::Kind::Other)
                e = DbError(e.text(), DbError::Kind::Cancelled);
            // The destructor does not run for a throwing constructor, so the result is freed here.
            PQclear(m_result);
            m_result = nullptr;
            throw e;
        }
        m_rows = PQntuples(m_result);
        // PQcmdTuples gives the count as text, empty when the command has none, which reads as 0.
        m_affected = QByteArray(PQcmdTuples(m_result)).toInt();
    }
    ~PostgresRows() override { PQclear(m_result); }
    // m_row starts at -1, so the first call moves to row 0; value() before it would read row -1.
    bool next() override { return ++m_row < m_rows; }
    int columnCount() const override { return PQnfields(m_result); }
    QString columnName(int c) const override { return QString::fromUtf8(PQfname(m_result, c)); }
    // Converts the text-format cell by its column's type id: the listed ids read as bool (first
    // character 't'), as qlonglong or as double. The id handled by PQunescapeBytea becomes bytes,
    // and any other id is UTF-8 text.
    QVariant value(int c) const override
    {
        if (PQgetisnull(m_result, m_row, c))
            return QVariant();
        const char *text = PQgetvalue(m_result, m_row, c);
        const int len = PQgetlength(m_result, m_row, c);
        switch (PQftype(m_result, c)) {
        case 16: return QVariant(text[0] == 't');
        case 20:
        case 21:
        case 23:
        case 26: return QVariant(QByteArray(text, len).toLongLong());
        case 700:
        case 701:
        case 1700: return QVariant(QByteArray(text, len).toDouble());
        case 17: {
            size_t size = 0;
            // PQunescapeBytea allocates the bytes; they are copied into out and freed with
            // PQfreemem.
            unsigned char *bytes = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &size);
            QByteArray out(reinterpret_cast<const char *>(bytes), qsizetype(size));
            PQfreemem(bytes);
            return out;
        }
        default: return QString::fromUtf8(text, len);
        }
    }
    QVariant fieldValue(int c, const FieldDef &field) const override
    {
        const ColumnType type = field.type;
        if (PQgetisnull(m_result, m_row, c))
            return QVariant();
        const QByteArrayView text(PQgetvalue(m_result, m_row, c), PQgetlength(m_result, m_row, c));
        const Oid oid = PQftype(m_result, c);
        // Only for ids that value() also reads as integers; text that does not fit an int leaves
        // ok false and falls to the base conversion.
        if (isInteger(type) && (oid == 20 || oid == 21 || oid == 23)) {
            bool ok = false;
            const int n = text.toInt(&ok);
            if (ok)
                return QVariant(n);
        }
        if (type == ColumnType::Bit && oid == 16)
            return QVariant(text.startsWith('t'));
        // A text field takes any column as its text except the one value() unescapes into bytes,
        // which here would show its escaped form.
        if (isText(type) && oid != 17)
            return QString::fromUtf8(text);
        // These two type ids are parsed as ISO text; text that isoDateTime rejects falls to the
        // base conversion.
        if (type == ColumnType::DateTime && (oid == 1114 || oid == 1082))
            if (QDateTime d; isoDateTime(text, d))
                return d;
        return RowSource::fieldValue(c, field);
    }
    int rowsAffected() const override { return m_affected; }

private:
    // Waits on the socket rather than inside libpq, so that a wait past a moment shows the
    // notice and its Cancel reaches the server while the statement runs.
    static void awaitAnswer(PGconn *conn, StatementWait &wait)
    {
        // Builds a fresh cancel object for each request; PQcancel's error text is not used.
        const auto cancel = [conn] {
            if (PGcancel *c = PQgetCancel(conn)) {
                char error[256];
                PQcancel(c, error, sizeof error);
                PQfreeCancel(c);
            }
        };
        wait.tick(cancel);
        // PQconsumeInput returning 0 means a read failed and ends the wait, and PQisBusy turns
        // false once a whole result has arrived. The loop calls tick again whenever input arrives
        // or msUntilTick milliseconds pass.
        while (PQconsumeInput(conn) && PQisBusy(conn)) {
            pollfd fd{PQsocket(conn), POLLIN, 0};
            ::poll(&fd, 1, wait.msUntilTick());
            wait.tick(cancel);
        }
    }
    // The statement's result (its error when it failed), the connection's error when there is
    // none; the connection is left ready for the next statement.
    static PGresult *lastResult(PGconn *conn)
    {
        // Drains every result so the connection is idle afterwards. A later result replaces the
        // kept one unless the kept one is a fatal error, so the first error survives. With no
        // result at all, an empty fatal result is made, whose empty message postgresError replaces
        // with the connection's.
        PGresult *kept = nullptr;
        while (PGresult *r = PQgetResult(conn)) {
            if (kept && PQresultStatus(kept) == PGRES_FATAL_ERROR)
                PQclear(r);
            else {
                PQclear(kept);
                kept = r;
            }
        }
        return kept ? kept : PQmakeEmptyPGresult(conn, PGRES_FATAL_ERROR);
    }

    PGresult *m_result = nullptr;
    int m_rows = 0;
    int m_row = -1;
    int m_affected = 0;
};

// ---------------------------------------------------------------- any other driver

class QtRows final : public RowSource {
public:
    // Forward-only keeps QSqlQuery from holding rows it has passed; a failed prepare or exec
    // throws through the connection's failure().
    QtRows(const Connection &c, const QString &sql, const QVariantList &params) : m_query(c.database())
    {
        StatementWait::Running running(c.wait());
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            throw c.failure(errorText(m_query.lastError()));
        for (const QVariant &p : params)
            m_query.addBindValue(p);
        if (!m_query.exec())
            throw c.failure(errorText(m_query.lastError()));
    }
    bool next() override { return m_query.next(); }
    int columnCount() const override { return m_query.record().count(); }
    QString columnName(int c) const override { return m_query.record().fieldName(c); }
    QVariant value(int c) const override
    {
        const QVariant v = m_query.value(c);
        // SQL NULL comes back from Qt as a typed null; it becomes an invalid QVariant, as the
        // other readers give.
        return v.isNull() ? QVariant() : v;
    }
    int rowsAffected() const override { return m_query.numRowsAffected(); }

private:
    QSqlQuery m_query;
};

}  // namespace

// The shared fallback, working from value(): DateTime and Bit values not already QDateTime or bool
// go through convertToFieldType, and qlonglong integers are narrowed to int, so qlonglong 42
// becomes int 42. Other types come back as value() gave them.
QVariant RowSource::fieldValue(int column, const FieldDef &field) const
{
    QVariant v = value(column);
    if (v.isNull())
        return QVariant();
    switch (field.type) {
    case ColumnType::DateTime:
    case ColumnType::Bit:
        if (v.typeId() != QMetaType::QDateTime && v.typeId() != QMetaType::Bool)
            v = convertToFieldType(field, v);
        break;
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::Identity:
        if (v.typeId() == QMetaType::LongLong)
            v = QVariant(int(v.toLongLong()));
        break;
    default: break;
    }
    return v;
}

// Skips the scan when nothing is named and there is no colon. Named values are appended after
// those already in params, in order of appearance, so binding order holds only when every ? comes
// before every :name. A name used twice is bound twice.
QString positionalSql(const QString &sql, const QVariantMap &named, QVariantList &params)
{
    if (named.isEmpty() && !sql.contains(QLatin1Char(':')))
        return sql;
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql.at(i);
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            out += ch;
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            out += ch;
            continue;
        }
        // A mark is a colon followed by a letter or underscore and not preceded by another colon,
        // so a cast such as x::text is left alone. Example: "id = :id AND n = ':x'" with named
        // {":id": 7} gives "id = ? AND n = ':x'" and appends 7.
        const bool mark = ch == QLatin1Char(':') && i + 1 < sql.size()
            && (sql.at(i + 1).isLetter() || sql.at(i + 1) == QLatin1Char('_'))
            && (i == 0 || sql.at(i - 1) != QLatin1Char(':'));
        if (!mark) {
            out += ch;
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == QLatin1Char('_')))
            ++end;
        // The name keeps its leading colon, so the map's keys must include it.
        const QString name = sql.mid(i, end - i);
        if (!named.contains(name))
            throw DbError(QStringLiteral("No value was given for the parameter %1.").arg(name));
        params << named.value(name);
        out += QLatin1Char('?');
        // The loop's ++i then lands on the first character after the name.
        i = end - 1;
    }
    return out;
}

std::unique_ptr<RowSource> RowSource::run(const Connection &connection, const QString &sql,
                                          const QVariantList &params, const QVariantMap &named)
{
    // Read once per process; when set, each statement is logged after rewriting, with all its
    // values.
    static const bool trace = qEnvironmentVariableIsSet("CLINARA_SQL_TRACE");
    QVariantList all = params;
    const QString text = positionalSql(sql, named, all);
    if (trace)
        qInfo().noquote() << "SQL:" << text << all;
    // Runs before the driver handle is looked up, since the readers below use that handle
    // directly.
    connection.restoreIfLost();
    if (!connection.source().passThroughOdbc) {
        if (auto *lite = driverHandle<sqlite3>(connection, "sqlite3*"))
            return std::make_unique<SqliteRows>(connection, lite, text, all);
        // Qt names the handle after libpq's struct, not its typedef.
        if (auto *pg = driverHandle<PGconn>(connection, "pg_conn*")) {
            try {
                return std::make_unique<PostgresRows>(pg, connection.wait(), text, all);
            } catch (const DbError &e) {
                // Only the PostgreSQL reader marks the connection lost here; its other errors, and
                // every SQLite error, pass through unchanged.
                if (e.kind() == DbError::Kind::ConnectionLost)
                    connection.markLost();
                throw;
            }
        }
    }
    return std::make_unique<QtRows>(connection, text, all);
}

}  // namespace db
