#include "Schema.h"

#include "DbError.h"
#include "RowSource.h"

#include <QSet>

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

QStringList missingParts(const db::Connection &connection)
{
    QSet<QString> present;  // "table" and "table.column", lower case
    auto rows = db::RowSource::run(connection, connection.dialect().columnsQuery());
    while (rows->next()) {
        const QString table = rows->value(0).toString().toLower();
        present << table << table + QLatin1Char('.') + rows->value(1).toString().toLower();
    }
    QStringList missing;
    for (const db::TableDef &table : tables()) {
        if (!present.contains(table.name.toLower())) {
            missing << table.name;
            continue;
        }
        for (const db::ColumnDef &column : table.columns)
            if (!present.contains(table.name.toLower() + QLatin1Char('.') + column.name.toLower()))
                missing << table.name + QLatin1Char('.') + column.name;
    }
    return missing;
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
