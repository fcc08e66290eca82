#pragma once

#include <QByteArray>
#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The prepared statements of one SQLite connection, kept for the next run of the same SQL
// text: a record set runs a handful of statements over and over, and preparing one costs
// about as much as reading a small page. A statement is handed out to one reader at a time.
class StatementCache {
public:
    StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;
    ~StatementCache() { clear(); }

    // A statement for the text, reset and unbound; prepared when none is idle. Throws DbError.
    sqlite3_stmt *take(sqlite3 *db, const QByteArray &sql);
    // Takes the statement back once its reader is done with it.
    void give(const QByteArray &sql, sqlite3_stmt *statement);
    // Finalizes every idle statement; SQLite will not close a connection that still has any.
    void clear();

private:
    static constexpr int capacity = 64;
    QHash<QByteArray, sqlite3_stmt *> m_idle;
};

}  // namespace db
