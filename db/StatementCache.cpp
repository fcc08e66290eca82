/*
 * Lends prepared SQLite statements keyed by SQL text: take() removes an idle one or prepares a new
 * one, and give() resets it and keeps it unless one is already idle or 64 are held.
 */
#include "StatementCache.h"

#include "DbError.h"

#include <sqlite3.h>

namespace db {

sqlite3_stmt *StatementCache::take(sqlite3 *db, const QByteArray &sql)
{
    if (sqlite3_stmt *st = m_idle.take(sql))
        return st;
    sqlite3_stmt *st = nullptr;
    // Persistent hints that the statement will be reused.
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(st);
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(" Unable to execute statement"));
    }
    return st;
}

void StatementCache::give(const QByteArray &sql, sqlite3_stmt *statement)
{
    // Reset at once: a statement left mid-result would hold its read snapshot open.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A second copy of the same text, taken while the first was out, is finalized here.
    if (m_idle.contains(sql) || m_idle.size() >= capacity) {
        sqlite3_finalize(statement);
        return;
    }
    m_idle.insert(sql, statement);
}

void StatementCache::clear()
{
    for (sqlite3_stmt *st : std::as_const(m_idle))
        sqlite3_finalize(st);
    m_idle.clear();
}

}  // namespace db
