// Feeds a filter text to db::parseFilterText and turns what it accepts into SQL for SQLite.
// Every value of a filter text must be bound, never written into the SQL, so the SQL must be
// one statement that SQLite can prepare, with exactly one parameter per bound value.
#include "Condition.h"
#include "DbError.h"
#include "Dialect.h"
#include "FuzzSupport.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace {

sqlite3 *database()
{
    static sqlite3 *db = [] {
        sqlite3 *h = nullptr;
        if (sqlite3_open(":memory:", &h) != SQLITE_OK)
            fuzz::broken("cannot open an in-memory database");
        // The fields of a filter text name no real table's columns; with double-quoted names
        // taken as texts where no column has the name, the statement prepares all the same.
        sqlite3_db_config(h, SQLITE_DBCONFIG_DQS_DML, 1, nullptr);
        return h;
    }();
    return db;
}

void checkSql(const QString &where, const QVariantList &params)
{
    const QByteArray sql = (QStringLiteral("SELECT 1 WHERE ") + where).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(database(), sql.constData(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK)
        fuzz::broken("the SQL of an accepted filter text does not prepare:",
                     QString::fromUtf8(sqlite3_errmsg(database())) + QStringLiteral(" in ") + QString::fromUtf8(sql));
    const QByteArray rest = QByteArray(tail, sql.constData() + sql.size() - tail).trimmed();
    const int bound = sqlite3_bind_parameter_count(stmt);
    sqlite3_finalize(stmt);
    if (!rest.isEmpty())
        fuzz::broken("the SQL of a filter text holds more than one statement:", QString::fromUtf8(sql));
    if (bound != params.size())
        fuzz::broken("the SQL of a filter text has other parameters than the values bound:",
                     QString::fromUtf8(sql));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const auto dialect = db::makeDialect(db::Engine::Sqlite);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    try {
        const db::Condition condition = db::parseFilterText(text);
        QVariantList params;
        // As a record set resolves them, except that any name is a column here; no column's
        // name is empty or holds a NUL (which would end the SQL text early).
        const QString sql = db::conditionSql(condition, *dialect, [&](const QString &field) {
            return field.isEmpty() || field.contains(QChar(0)) ? QString() : dialect->quote(field);
        }, params);
        checkSql(sql, params);
    } catch (const db::DbError &) {
        // A filter text it cannot read is refused with a message; that is no fault.
    }
    return 0;
}
