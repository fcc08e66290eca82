/*
 * Builds, checks and upgrades the database from the definitions that tables() returns. The DDL is
 * the dialect's prelude, one CREATE per table in creation order, then the audit statements;
 * createSchema runs it in one transaction where the driver has them. For an existing database,
 * presentParts reads the engine's catalogue into a lower-case set of table and table.column names,
 * which missingParts, addLaterColumns and addLaterIndexes each compare against. analyze and
 * resetIdentities walk every table after a bulk load.
 */
#include "Schema.h"

#include "Audit.h"

#include "DbError.h"
#include "RowSource.h"

#include <QSet>

#include <QSqlDriver>

namespace schema {

const db::TableDef *tableNamed(const QString &name)
{
    for (const db::TableDef &t : tables())
        if (t.name == name)
            return &t;
    return nullptr;
}

void registerTables()
{
    for (const db::TableDef &t : tables())
        db::Catalog::add(t);
}

// The audit statements come after every CREATE TABLE, so each table they are given already exists
// when they run.
QStringList ddl(const db::Dialect &dialect)
{
    QStringList out = dialect.prelude(tables());
    for (const db::TableDef &t : tables())
        out << dialect.createTable(t);
    out << auditDdl(dialect, tables());
    return out;
}

namespace {

// "table" and "table.column" of every table the database has, lower case.
QSet<QString> presentParts(const db::Connection &connection)
{
    QSet<QString> present;
    auto rows = db::RowSource::run(connection, connection.dialect().columnsQuery());
    while (rows->next()) {
        const QString table = rows->value(0).toString().toLower();
        // Each catalogue row adds both names: a row ("User", "FailedLogins") gives "user" and
        // "user.failedlogins". The set drops the table name repeated for its other columns.
        present << table << table + QLatin1Char('.') + rows->value(1).toString().toLower();
    }
    return present;
}

}  // namespace

void addLaterColumns(db::Connection &connection)
{
    static const std::pair<const char *, const char *> later[] = {
        {"User", "FailedLogins"}, {"User", "LockedUntil"}, {"MyCompany", "IdleMinutes"}};
    const QSet<QString> present = presentParts(connection);
    const db::Dialect &d = connection.dialect();
    QList<db::TableDef> widened;
    for (const auto &[table, column] : later) {
        const QString name = QString::fromLatin1(table).toLower();
        // A missing table is left for missingParts, and a column already present is skipped, so a
        // second run adds nothing.
        if (!present.contains(name) || present.contains(name + QLatin1Char('.') + QString::fromLatin1(column).toLower()))
            continue;
        const db::TableDef *def = tableNamed(QLatin1String(table));
        connection.exec(QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                            .arg(d.table(QLatin1String(table)), d.quote(QLatin1String(column)),
                                 d.columnType(*def->column(QLatin1String(column)), false)));
        widened << *def;
    }
    // The embedded engine's triggers name each column they record: made again with the new one.
    if (d.engine() != db::Engine::Sqlite || widened.isEmpty() || !present.contains(QStringLiteral("audittrail")))
        return;
    for (const db::TableDef &t : widened)
        for (const char *action : {"insert", "update", "delete"})
            connection.exec(QStringLiteral("DROP TRIGGER IF EXISTS %1")
                                .arg(d.quote(QStringLiteral("Audit_%1_%2").arg(t.name, QLatin1String(action)))));
    for (const QString &statement : auditDdl(d, widened))
        connection.exec(statement);
}

void addLaterIndexes(db::Connection &connection)
{
    const db::Dialect &d = connection.dialect();
    const QSet<QString> tablesPresent = presentParts(connection);
    QSet<QString> indexesPresent;
    for (auto rows = db::RowSource::run(connection, d.indexNamesQuery()); rows->next();)
        indexesPresent << rows->value(0).toString().toLower();
    QStringList statements;
    for (const db::TableDef &t : tables()) {
        if (!tablesPresent.contains(t.name.toLower()))
            continue;  // reported by missingParts
        for (const db::IndexDef &i : t.indexes)
            if (!indexesPresent.contains(i.name.toLower()))
                statements << d.indexStatement(t, i);
        const QString keywords = d.keywordTable(t);
        // Keyword indexes are built only when their keyword table is absent, so that table's
        // presence stands for all of them.
        if (!keywords.isEmpty() && !tablesPresent.contains(keywords.toLower()))
            statements << d.keywordIndexes(t);
    }
    if (statements.isEmpty())
        return;
    connection.inTransaction([&] {
        for (const QString &s : statements)
            connection.exec(s);
    });
}

QStringList missingParts(const db::Connection &connection)
{
    const QSet<QString> present = presentParts(connection);
    QStringList missing;
    for (const db::TableDef &table : tables()) {
        // A missing table is reported once, and its columns are not listed separately.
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
    const auto create = [&] {
        for (const QString &statement : ddl(connection.dialect()))
            connection.exec(statement);
    };
    // Without transactions the statements run one by one, so a failure there leaves the earlier
    // ones applied.
    if (connection.database().driver()->hasFeature(QSqlDriver::Transactions))
        connection.inTransaction(create);
    else
        create();
}

void analyze(db::Connection &connection)
{
    // On the server a vacuum also marks the new rows visible to all, as autovacuum would some
    // minutes later: until then every read checks each row, and the planner shuns index-only reads.
    const db::Engine engine = connection.dialect().engine();
    if (engine == db::Engine::SqlServer)
        return;
    // Each table gets its own statement, named through the dialect.
    const QString command = engine == db::Engine::Postgres ? QStringLiteral("VACUUM ANALYZE ") : QStringLiteral("ANALYZE ");
    for (const db::TableDef &t : tables())
        connection.exec(command + connection.dialect().table(t.name));
}

void resetIdentities(db::Connection &connection)
{
    for (const db::TableDef &t : tables())
        for (const QString &statement : connection.dialect().resetIdentity(t))
            connection.exec(statement);
}

}  // namespace schema
