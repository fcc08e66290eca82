#include "Schema.h"

#include "DbError.h"

#include <QSqlDriver>

namespace schema {

void registerTables()
{
    for (const db::TableDef &t : tables())
        db::Catalog::add(t);
}

QStringList ddl(const db::Dialect &dialect)
{
    QStringList out = dialect.prelude(tables());
    for (const db::TableDef &t : tables())
        out << dialect.createTable(t);
    return out;
}

void createSchema(db::Connection &connection)
{
    // All or nothing: a failed set-up must not leave half a schema behind.
    const bool transactional =
        connection.database().driver()->hasFeature(QSqlDriver::Transactions);
    if (transactional)
        connection.transaction();
    try {
        for (const QString &statement : ddl(connection.dialect()))
            connection.exec(statement);
        if (transactional)
            connection.commit();
    } catch (const db::DbError &) {
        if (transactional)
            connection.rollback();
        throw;
    }
}

void resetIdentities(db::Connection &connection)
{
    for (const db::TableDef &t : tables())
        for (const QString &statement : connection.dialect().resetIdentity(t))
            connection.exec(statement);
}

}  // namespace schema
