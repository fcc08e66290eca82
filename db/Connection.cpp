#include "Connection.h"

#include "DbError.h"
#include "StatementCache.h"
#include "SqliteFunctions.h"

#include <QAtomicInt>
#include <QDebug>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <sqlite3.h>

namespace db {

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("clinara-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString qtDriverFor(const DataSourceDef &s)
{
    if (s.passThroughOdbc)
        return QStringLiteral("QODBC");
    return s.engine == Engine::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
}

QString odbcConnectionString(const DataSourceDef &s)
{
    // Known to the system's ODBC manager by name unless the definition came from our own file.
    if (s.iniPath.endsWith(QLatin1String("/etc/odbc.ini")))
        return QStringLiteral("DSN=") + s.name;
    QStringList parts{QStringLiteral("DRIVER={%1}").arg(s.driver)};
    for (auto it = s.keys.constBegin(); it != s.keys.constEnd(); ++it)
        if (it.key() != QLatin1String("driver") && it.key() != QLatin1String("description"))
            parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(';'));
}
}  // namespace

QString errorText(const QSqlError &e)
{
    QString t = e.databaseText().trimmed();
    const QString d = e.driverText().trimmed();
    if (t.isEmpty())
        return d;
    if (!d.isEmpty() && !t.contains(d))
        t = d + QStringLiteral(": ") + t;
    return t;
}

Connection::Connection(DataSourceDef source)
    : m_source(std::move(source)),
      m_dialect(m_source.passThroughOdbc ? makeDialect(Engine::SqlServer)
                                         : makeDialect(m_source.engine)),
      m_connectionName(nextConnectionName()),
      m_statements(std::make_unique<StatementCache>())
{
    QSqlDatabase::addDatabase(qtDriverFor(m_source), m_connectionName);
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

void Connection::open()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        return;
    if (!db.isValid())
        throw DbError(QStringLiteral("The database driver %1 is not installed.")
                          .arg(qtDriverFor(m_source)));
    if (m_source.passThroughOdbc) {
        db.setDatabaseName(odbcConnectionString(m_source));
    } else if (m_source.engine == Engine::Sqlite) {
        const QString file = m_source.sqliteFile();
        if (file.isEmpty() || !QFileInfo::exists(file))
            throw DbError(QStringLiteral("The database file \"%1\" of data source \"%2\" does not exist.")
                              .arg(file, m_source.name));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    } else {
        QString host = m_source.key(QStringLiteral("Servername"));
        if (host.isEmpty())
            host = m_source.key(QStringLiteral("Server"));
        db.setHostName(host);
        if (const QString port = m_source.key(QStringLiteral("Port")); !port.isEmpty())
            db.setPort(port.toInt());
        db.setDatabaseName(m_source.key(QStringLiteral("Database")));
    }
    db.setUserName(m_user);
    db.setPassword(m_password);
    if (!db.open())
        throw DbError(QStringLiteral("Cannot connect to the data source \"%1\": %2")
                          .arg(m_source.name, errorText(db.lastError())));
    if (m_source.engine == Engine::Sqlite && !m_source.passThroughOdbc)
        prepareSqlite();
}

void Connection::prepareSqlite()
{
    const QVariant h = database().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        if (auto *handle = *static_cast<sqlite3 *const *>(h.constData()))
            installUnicodeNoCase(handle);
    // A record once stored must survive a crash or a power failure.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void Connection::close()
{
    m_statements->clear();
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
}

QSqlQuery Connection::exec(const QString &sql, const QVariantList &params) const
{
    static const bool trace = qEnvironmentVariableIsSet("CLINARA_SQL_TRACE");
    if (trace)
        qInfo().noquote() << "SQL:" << sql << params;
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // QPSQL prepares through a server-side PREPARE, which takes only SELECT, INSERT, UPDATE,
    // DELETE and VALUES: a statement without parameters (DDL, CREATE DATABASE, SET, ANALYZE)
    // runs as it stands.
    if (params.isEmpty()) {
        if (!q.exec(sql))
            throw DbError(errorText(q.lastError()) + QStringLiteral("\n") + sql);
        return q;
    }
    if (!q.prepare(sql))
        throw DbError(errorText(q.lastError()) + QStringLiteral("\n") + sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw DbError(errorText(q.lastError()));
    return q;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void Connection::transaction()
{
    if (!database().transaction())
        throw DbError(errorText(database().lastError()));
}

void Connection::commit()
{
    if (!database().commit())
        throw DbError(errorText(database().lastError()));
}

void Connection::rollback()
{
    database().rollback();
}

}  // namespace db
