#include "Connection.h"

#include "AuditIdentity.h"

#include "DbError.h"
#include "StatementCache.h"
#include "SqliteFunctions.h"

#include <QAtomicInt>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <libpq-fe.h>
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
      m_statements(std::make_unique<StatementCache>()),
      m_wait(std::make_unique<StatementWait>())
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

namespace {

// Seconds from the data-source definition, or the default when the key is absent or no number.
int seconds(const DataSourceDef &source, const char *key, int fallback)
{
    bool ok = false;
    const int n = source.key(QLatin1String(key)).toInt(&ok);
    return ok && n >= 0 ? n : fallback;
}

// A libpq option value in quotes, so that a path with blanks stays one value.
QString quotedOption(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

}  // namespace

// The link to a server is encrypted whenever the server offers it ("prefer"); a definition may
// ask for more ("require", or "verify-full" against its SSLRootCert) or, on a trusted network,
// less. A mode libpq does not know is refused here, before anything is sent.
QString Connection::serverSecurity(const DataSourceDef &source)
{
    static const QStringList modes{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                   QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    const QString mode = source.key(QStringLiteral("SSLmode")).trimmed().toLower();
    if (!mode.isEmpty() && !modes.contains(mode))
        throw DbError(QStringLiteral("The data source \"%1\" asks for SSLmode \"%2\"; it must be one of %3.")
                          .arg(source.name, mode, modes.join(QStringLiteral(", "))));
    QString options = QStringLiteral("sslmode=") + (mode.isEmpty() ? QStringLiteral("prefer") : mode);
    if (const QString root = source.key(QStringLiteral("SSLRootCert")); !root.isEmpty())
        options += QStringLiteral(";sslrootcert=") + quotedOption(root);
    return options;
}

// Nothing waits on a server for ever: a connection attempt gives up after ConnectTimeout
// seconds (a server that accepts and never answers included), a silent network is found out by
// TCP keepalives, and the server cancels a statement running longer than StatementTimeout
// seconds (0: no limit).
QString Connection::serverTimeouts(const DataSourceDef &source)
{
    const int connect = qMax(1, seconds(source, "ConnectTimeout", 10));
    const int statement = seconds(source, "StatementTimeout", 60);
    return QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;keepalives_interval=10;"
                          "keepalives_count=3;options='-c statement_timeout=%2'")
        .arg(connect)
        .arg(statement * 1000);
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
        // A database about to be made (an empty file) is the clinic's records: readable by its
        // owner only. SQLite gives its journal files the database file's permissions.
        if (QFileInfo(file).size() == 0)
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.setDatabaseName(file);
    } else {
        QString host = m_source.key(QStringLiteral("Servername"));
        if (host.isEmpty())
            host = m_source.key(QStringLiteral("Server"));
        db.setHostName(host);
        if (const QString port = m_source.key(QStringLiteral("Port")); !port.isEmpty())
            db.setPort(port.toInt());
        db.setDatabaseName(m_source.key(QStringLiteral("Database")));
        db.setConnectOptions(serverTimeouts(m_source) + QLatin1Char(';') + serverSecurity(m_source));
    }
    db.setUserName(m_user);
    db.setPassword(m_password);
    if (!db.open())
        throw DbError(QStringLiteral("Cannot connect to the data source \"%1\": %2")
                          .arg(m_source.name, errorText(db.lastError())));
    m_opened = true;
    if (m_source.engine == Engine::Sqlite && !m_source.passThroughOdbc)
        prepareSqlite();
    AuditIdentity::apply(*this);
    AuditIdentity::opened(this);
}

void Connection::prepareSqlite()
{
    const QVariant h = database().driver()->handle();
    if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
        if (auto *handle = *static_cast<sqlite3 *const *>(h.constData())) {
            installUnicodeNoCase(handle);
            installAuditFunctions(handle);
            // A double-quoted name that names no column is an error, never a text literal: on a
            // database lacking a column, the column's name must not be read as its value.
            sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
            sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
            // SQLite calls back every thousand steps of its machine (some microseconds): the wait
            // is timed there, and a cancelled statement ends as interrupted.
            sqlite3_progress_handler(
                handle, 1000, [](void *wait) { return static_cast<StatementWait *>(wait)->tick({}) ? 0 : 1; },
                m_wait.get());
            // Waiting for another workstation's write to end is a wait like any other: up to five
            // seconds, with the notice past half a second and its Cancel heard.
            sqlite3_busy_handler(
                handle,
                [](void *wait, int tries) {
                    constexpr int SleepMs = 10, LimitMs = 5000;
                    if (tries * SleepMs >= LimitMs || !static_cast<StatementWait *>(wait)->tick({}))
                        return 0;
                    sqlite3_sleep(SleepMs);
                    return 1;
                },
                m_wait.get());
        }
    // A record once stored must survive a crash or a power failure.
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void Connection::close()
{
    AuditIdentity::closed(this);
    m_opened = false;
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
    restoreIfLost();
    StatementWait::Running running(*m_wait);
    QSqlQuery q(database());
    q.setForwardOnly(true);
    // QPSQL prepares through a server-side PREPARE, which takes only SELECT, INSERT, UPDATE,
    // DELETE and VALUES: a statement without parameters (DDL, CREATE DATABASE, SET, ANALYZE)
    // runs as it stands.
    if (params.isEmpty()) {
        if (!q.exec(sql))
            throw failure(errorText(q.lastError()) + QStringLiteral("\n") + sql);
        return q;
    }
    if (!q.prepare(sql))
        throw failure(errorText(q.lastError()) + QStringLiteral("\n") + sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw failure(errorText(q.lastError()));
    return q;
}

QVariant Connection::scalar(const QString &sql, const QVariantList &params) const
{
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

namespace {

std::function<void(const Connection &)> &reconnectNotice()
{
    static std::function<void(const Connection &)> notice;
    return notice;
}

}  // namespace

namespace {

// libpq's own verdict on an open server connection: it marks the connection bad once a
// statement found the server gone.
bool libpqFoundServerGone(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return false;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || qstrcmp(h.typeName(), "pg_conn*") != 0)
        return false;
    PGconn *pg = *static_cast<PGconn *const *>(h.constData());
    return pg && PQstatus(pg) != CONNECTION_OK;
}

}  // namespace

void Connection::setReconnectNotice(std::function<void(const Connection &)> notice)
{
    reconnectNotice() = std::move(notice);
}

// A failure of a statement or of a transaction command, named a lost connection when libpq
// found the server gone.
DbError Connection::failure(const QString &text) const
{
    if (m_wait->cancelled())
        return DbError(text, DbError::Kind::Cancelled);
    if (m_source.engine != Engine::Postgres || m_source.passThroughOdbc)
        return DbError(text);
    // Qt reports the connection closed once it found the server gone; the server may also end
    // the session with a last message before libpq notices.
    const bool lost = !database().isOpen() || text.contains(QLatin1String("server closed the connection"))
        || text.contains(QLatin1String("terminating connection"))
        || text.contains(QLatin1String("no connection to the server")) || libpqFoundServerGone(database());
    if (!lost)
        return DbError(text);
    m_lost = true;
    return DbError(text, DbError::Kind::ConnectionLost);
}

// Once the server is gone every statement would fail until the connection is opened again. Opening it through Qt runs Qt's own session set-up again.
bool Connection::restoreIfLost() const
{
    if (m_source.engine != Engine::Postgres || m_source.passThroughOdbc)
        return true;
    QSqlDatabase db = database();
    // Qt reports a connection closed once it found the server gone.
    const bool bad = m_lost || (m_opened && !db.isOpen()) || libpqFoundServerGone(db);
    if (!bad)
        return true;
    db.close();
    if (!db.open())
        return false;
    m_lost = false;
    try {
        AuditIdentity::apply(*this);
    } catch (const DbError &) {
    }
    if (reconnectNotice())
        reconnectNotice()(*this);
    return true;
}

void Connection::transaction()
{
    restoreIfLost();
    // The embedded engine takes the write lock at once: a transaction that read first (its
    // keyword indexes read their settings when a statement first uses them) could not wait for
    // another workstation's write and would fail at once as "database is locked".
    if (m_source.engine == Engine::Sqlite && !m_source.passThroughOdbc) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    if (!database().transaction())
        throw failure(errorText(database().lastError()));
}

void Connection::commit()
{
    if (!database().commit())
        throw failure(errorText(database().lastError()));
}

void Connection::rollback()
{
    database().rollback();
}

void Connection::inTransaction(const std::function<void()> &work)
{
    transaction();
    try {
        work();
        commit();
    } catch (...) {
        rollback();
        throw;
    }
}

}  // namespace db
