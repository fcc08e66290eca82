// What a clinic's server is protected by: the program's role may only read and write the
// clinic's rows, and the link to the server is encrypted as the data source asks.
#include "Audit.h"
#include "AuditIdentity.h"
#include "RecordSet.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// clinara-admin COMMAND on this database as the test cluster's administrator.
std::pair<int, QString> runAdmin(const TestDatabase &database, const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The admin tool finds the data source through an ODBC ini written into the database's folder,
    // so it reaches the same database as the test.
    env.insert(QStringLiteral("ODBCINI"), database.writeOdbcIni(database.folder()));
    p.setProcessEnvironment(env);
    // The cluster administrator's user and password are appended to every command.
    p.start(QStringLiteral(CLINARA_ADMIN), arguments + QStringList{QStringLiteral("--user"), testsupport::pgUser(),
                                                                   QStringLiteral("--password"), testsupport::pgPassword()});
    // Waits up to a minute. Standard output and error are returned together so that a failed
    // command's message shows in the test output.
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

std::unique_ptr<db::Connection> connectAs(db::DataSourceDef source, const QString &user, const QString &password,
                                          const QMap<QString, QString> &keys = {})
{
    // Each extra key is stored under its lower-cased name in this copy of the source, replacing
    // any entry of that name. The caller's definition is left unchanged.
    for (auto k = keys.begin(); k != keys.end(); ++k)
        source.keys.insert(k.key().toLower(), k.value());
    auto c = std::make_unique<db::Connection>(source);
    c->setUserName(user);
    c->setPassword(password);
    // A refused connection reaches the caller as db::DbError, which the refused rows of the
    // encryption test expect.
    c->open();
    return c;
}

}  // namespace

class ServerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void programRoleOnlyReadsAndWritesRows_data();
    void programRoleOnlyReadsAndWritesRows();
    void linkIsEncryptedAsTheDataSourceAsks_data();
    void linkIsEncryptedAsTheDataSourceAsks();
};

void ServerTest::init()
{
    // init runs before every test function, so every row is skipped unless the engine is
    // PostgreSQL.
    if (testsupport::engine() != db::Engine::Postgres)
        QSKIP("the embedded engine has neither roles nor a link to encrypt");
}

void ServerTest::programRoleOnlyReadsAndWritesRows_data()
{
    // Each row is a statement the program role must not be able to run: schema changes in dbo or
    // another schema, any direct access to the audit trail, and creating databases or roles.
    QTest::addColumn<QString>("statement");
    QTest::newRow("drop a table") << "DROP TABLE dbo.\"KIVOPhysician\"";
    QTest::newRow("alter a table") << "ALTER TABLE dbo.\"KIVOPhysician\" ADD \"Extra\" integer";
    QTest::newRow("create a table") << "CREATE TABLE dbo.\"Mine\" (x integer)";
    QTest::newRow("create one elsewhere") << "CREATE TABLE public.\"Mine\" (x integer)";
    QTest::newRow("empty a table") << "TRUNCATE dbo.\"KIVOPhysician\"";
    QTest::newRow("read the audit trail") << "SELECT * FROM dbo.\"AuditTrail\"";
    QTest::newRow("rewrite an entry") << "UPDATE dbo.\"AuditTrail\" SET \"UserName\" = 'Mallory'";
    QTest::newRow("remove entries") << "DELETE FROM dbo.\"AuditTrail\"";
    QTest::newRow("append an entry by hand") << "INSERT INTO dbo.\"AuditTrail\" (\"Action\") VALUES ('INSERT')";
    QTest::newRow("create a database") << "CREATE DATABASE mine";
    QTest::newRow("create a role") << "CREATE ROLE mine";
}

// Each statement is refused; a physician is still stored, chained into the trail under the
// program's user, and the record's history is read.
void ServerTest::programRoleOnlyReadsAndWritesRows()
{
    QFETCH(QString, statement);
    // A new database per row. The role names are derived from its database name, so each database
    // gets its own owner and program roles.
    TestDatabase database;
    const QString suffix = database.source().key(QStringLiteral("Database"));
    const QString program = QStringLiteral("p_") + suffix;
    const auto [code, output] =
        runAdmin(database, {QStringLiteral("create-roles"), QStringLiteral("--owner"), QStringLiteral("o_") + suffix,
                            QStringLiteral("--owner-password"), QStringLiteral("owner-secret"), QStringLiteral("--program"),
                            program, QStringLiteral("--program-password"), QStringLiteral("program-secret")});
    QVERIFY2(code == 0, qPrintable(output));

    // Connects as the program role just created, not as the test cluster's administrator.
    auto c = connectAs(database.source(), program, QStringLiteral("program-secret"));
    try {
        c->exec(statement);
        QFAIL("the statement ran");
    } catch (const db::DbError &e) {
        // Either a permission-denied or a must-be-owner message counts as refused; any other error
        // text fails the row.
        QVERIFY2(e.text().contains(QStringLiteral("permission denied")) || e.text().contains(QStringLiteral("must be owner")),
                 qPrintable(e.text()));
    }

    // The audit identity, not the database role, is what the trail must record as the user of the
    // insert.
    db::AuditIdentity::setUser(QStringLiteral("nadia"));
    db::RecordSet physicians(*c);
    physicians.setTableName(QStringLiteral("KIVOPhysician"));
    physicians.open();
    physicians.insert();
    physicians.setValue(QStringLiteral("FullName"), QStringLiteral("Dr Role"));
    physicians.post();
    const QString key = physicians.value(QStringLiteral("ID")).toString();
    const QList<schema::AuditChange> history = schema::recordHistory(*c, QStringLiteral("KIVOPhysician"), key);
    QVERIFY(!history.isEmpty());
    QCOMPARE(history.first().user, QStringLiteral("nadia"));
    // The chain is verified through the test database's own connection, since a direct read of the
    // audit trail by the program role is one of the refused statements.
    const schema::AuditCheck check = schema::verifyAudit(database.connection());
    QCOMPARE(check.brokenAt, 0);
    QVERIFY(check.entries >= 1);
}

void ServerTest::linkIsEncryptedAsTheDataSourceAsks_data()
{
    QTest::addColumn<QString>("mode");  // empty: not set
    QTest::addColumn<bool>("withRoot");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("encrypted");  // 1 yes, 0 no, -1 refused
    // Without a mode, and with prefer or require, the link must be encrypted. verify-full also
    // needs the root certificate and a host the certificate names; without the certificate, or
    // with an unknown mode, the connection is refused.
    QTest::newRow("default") << "" << false << "127.0.0.1" << 1;
    QTest::newRow("prefer") << "prefer" << false << "127.0.0.1" << 1;
    QTest::newRow("require") << "require" << false << "127.0.0.1" << 1;
    QTest::newRow("verify-full, the certificate's name") << "verify-full" << true << "localhost" << 1;
    QTest::newRow("verify-full, the certificate's address") << "verify-full" << true << "127.0.0.1" << 1;
    QTest::newRow("verify-full without the root certificate") << "verify-full" << false << "localhost" << -1;
    QTest::newRow("disable, on a trusted network") << "disable" << false << "127.0.0.1" << 0;
    QTest::newRow("a mode that does not exist") << "always" << false << "127.0.0.1" << -1;
}

void ServerTest::linkIsEncryptedAsTheDataSourceAsks()
{
    QFETCH(QString, mode);
    QFETCH(bool, withRoot);
    QFETCH(QString, host);
    QFETCH(int, encrypted);
    // The rows need the test cluster's root certificate; without it the test is skipped.
    const QString root = qEnvironmentVariable("CLINARA_TEST_PG_ROOTCERT");
    if (root.isEmpty())
        QSKIP("CLINARA_TEST_PG_ROOTCERT names no certificate of the test cluster");
    TestDatabase database;
    QMap<QString, QString> keys{{QStringLiteral("Servername"), host}};
    if (!mode.isEmpty())
        keys.insert(QStringLiteral("SSLmode"), mode);
    // A root certificate that does not exist, so that libpq's default in the home folder is
    // never read.
    keys.insert(QStringLiteral("SSLRootCert"), withRoot ? root : database.folder() + QStringLiteral("/none.crt"));
    // Refused rows must throw while connecting and check nothing else.
    if (encrypted < 0) {
        QVERIFY_THROWS_EXCEPTION(db::DbError, connectAs(database.source(), testsupport::pgUser(),
                                                        testsupport::pgPassword(), keys));
        return;
    }
    auto c = connectAs(database.source(), testsupport::pgUser(), testsupport::pgPassword(), keys);
    // pg_stat_ssl, read for the session's own backend, tells whether this connection is encrypted.
    QCOMPARE(c->scalar(QStringLiteral("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()")).toBool(),
             encrypted == 1);
}

QTEST_MAIN(ServerTest)
#include "tst_server.moc"
