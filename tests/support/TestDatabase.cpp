/*
 * Gives each test its own empty database, with the engine chosen by environment variables. On
 * SQLite, a schema-only file made once per process is copied into the object's temporary folder.
 * On PostgreSQL, a database with a unique name is created from the cluster's template through an
 * admin connection to "postgres", and the destructor drops it again. The stored data-source
 * definition is what lets writeOdbcIni and openAnother reach the same database later. Tables are
 * registered before any connection is opened.
 */
#include "TestDatabase.h"

#include "DbError.h"
#include "Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace testsupport {

namespace {

// A variable that is unset and one set to the empty string both yield the fallback.
QString env(const char *name, const QString &fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? fallback : v;
}

db::DataSourceDef pgSource(const QString &database)
{
    db::DataSourceDef s;
    s.name = QStringLiteral("DocumentSQL");
    s.driver = QStringLiteral("PostgreSQL Unicode");
    s.engine = db::Engine::Postgres;
    s.keys.insert(QStringLiteral("driver"), s.driver);
    s.keys.insert(QStringLiteral("servername"), pgHost());
    s.keys.insert(QStringLiteral("port"), QString::number(pgPort()));
    s.keys.insert(QStringLiteral("database"), database);
    return s;
}

// The connection is opened here, so the caller receives it already open.
std::unique_ptr<db::Connection> openPg(const QString &database, const QString &user,
                                       const QString &password)
{
    auto c = std::make_unique<db::Connection>(pgSource(database));
    c->setUserName(user);
    c->setPassword(password);
    c->open();
    return c;
}

// A schema-only SQLite file made once per test process and copied for every test.
QString sqliteTemplate()
{
    // The statics mean the schema is built once per process. path is set only after the schema has
    // been built and the connection closed, so it stays empty until a complete template exists.
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("template.db"));
        QFile(file).open(QIODevice::WriteOnly);
        db::DataSourceDef s;
        s.name = QStringLiteral("DocumentSQL");
        s.driver = QStringLiteral("SQLite3");
        s.keys.insert(QStringLiteral("database"), file);
        db::Connection c(s);
        c.open();
        schema::createSchema(c);
        // Truncating the write-ahead log moves every change into the main file, so copying that
        // single file carries the whole schema.
        c.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        c.close();
        path = file;
    }
    return path;
}

}  // namespace

QString engineName()
{
    return env("CLINARA_TEST_ENGINE", QStringLiteral("sqlite"));
}

db::Engine engine()
{
    // Any value other than exactly "postgres", including a misspelling, selects SQLite.
    return engineName() == QLatin1String("postgres") ? db::Engine::Postgres : db::Engine::Sqlite;
}

QString pgHost() { return env("CLINARA_TEST_PG_HOST", QStringLiteral("127.0.0.1")); }
// The default of 0 stands for "not set"; the constructor refuses to run PostgreSQL tests with it.
int pgPort() { return env("CLINARA_TEST_PG_PORT", QStringLiteral("0")).toInt(); }
QString pgUser() { return env("CLINARA_TEST_PG_USER", QStringLiteral("clinara")); }
QString pgPassword() { return env("CLINARA_TEST_PG_PASSWORD", QStringLiteral("clinara-test")); }

TestDatabase::TestDatabase()
{
    schema::registerTables();
    if (engine() == db::Engine::Postgres) {
        if (pgPort() == 0)
            qFatal("CLINARA_TEST_PG_PORT is not set: run the tests through scripts/test.sh, "
                   "which starts the PostgreSQL test cluster.");
        // The process id plus a per-process counter keeps names apart across parallel test
        // processes and across fixtures within one process. For example, the names run t_4711_0,
        // then t_4711_1.
        static QAtomicInt counter;
        m_pgDatabase = QStringLiteral("t_%1_%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(counter.fetchAndAddRelaxed(1));
        auto admin = openPg(QStringLiteral("postgres"), pgUser(), pgPassword());
        // Copying the template gives each test the schema without rebuilding it. The name is
        // formatted into the statement because it is an identifier, not a bound value.
        admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE clinara_template").arg(m_pgDatabase));
        m_source = pgSource(m_pgDatabase);
        m_connection = openPg(m_pgDatabase, pgUser(), pgPassword());
        return;
    }
    // Each TestDatabase owns its own copy of the template, so tests never see each other's rows.
    const QString file = m_dir.filePath(QStringLiteral("Document.db"));
    if (!QFile::copy(sqliteTemplate(), file))
        qFatal("cannot copy the SQLite template database");
    // The copy is set to owner read and write only, so it is writable whatever mode the template
    // file had.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    m_source.name = QStringLiteral("DocumentSQL");
    m_source.driver = QStringLiteral("SQLite3");
    m_source.engine = db::Engine::Sqlite;
    m_source.keys.insert(QStringLiteral("driver"), m_source.driver);
    m_source.keys.insert(QStringLiteral("database"), file);
    m_connection = std::make_unique<db::Connection>(m_source);
    m_connection->open();
}

TestDatabase::~TestDatabase()
{
    // The test's own connection is closed before the drop, because it uses the database being
    // dropped. WITH (FORCE) also ends other sessions still on it, such as one from openAnother.
    m_connection.reset();
    if (!m_pgDatabase.isEmpty()) {
        // A failed drop only logs a warning, because an exception leaving a destructor would
        // terminate the process.
        try {
            auto admin = openPg(QStringLiteral("postgres"), pgUser(), pgPassword());
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgDatabase));
        } catch (const db::DbError &e) {
            qWarning("could not drop %s: %s", qPrintable(m_pgDatabase), qPrintable(e.text()));
        }
    }
}

QString TestDatabase::writeOdbcIni(const QString &folder) const
{
    const QString path = QDir(folder).filePath(QStringLiteral("odbc.ini"));
    QMap<QString, QString> keys = m_source.keys;
    // The driver goes to write as its own argument, so it is removed from the key map.
    keys.remove(QStringLiteral("driver"));
    db::DataSources::write(path, m_source.name, m_source.driver, keys);
    return path;
}

std::unique_ptr<db::Connection> TestDatabase::openAnother() const
{
    auto c = std::make_unique<db::Connection>(m_source);
    // Credentials are set only for PostgreSQL; the SQLite source needs none.
    if (engine() == db::Engine::Postgres) {
        c->setUserName(pgUser());
        c->setPassword(pgPassword());
    }
    c->open();
    return c;
}

}  // namespace testsupport
