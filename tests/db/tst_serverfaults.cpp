// A server that does not answer, or answers too slowly, never holds the program for ever.
#include "Connection.h"
#include "DbError.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

class ServerFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void silentServerEndsTheStartWithinTheTimeout();
    void slowStatementIsCancelledByTheServer();
};

// A listener that takes the connection and never says a word, like a hung server or a port
// forwarded to nothing: opening gives up after ConnectTimeout with the driver's words.
void ServerFaultsTest::silentServerEndsTheStartWithinTheTimeout()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    db::DataSourceDef source;
    source.name = QStringLiteral("DocumentSQL");
    source.engine = db::Engine::Postgres;
    source.keys = {{"servername", "127.0.0.1"}, {"port", QString::number(silent.serverPort())},
                   {"database", "Document"}, {"connecttimeout", "2"}};
    db::Connection connection(source);
    connection.setUserName(QStringLiteral("clinara"));
    QElapsedTimer waited;
    waited.start();
    QVERIFY_THROWS_EXCEPTION(db::DbError, connection.open());
    // Not a speed figure: a bound far above the timeout that a hang would cross.
    QVERIFY2(waited.elapsed() < 20000, qPrintable(QString::number(waited.elapsed())));
}

void ServerFaultsTest::slowStatementIsCancelledByTheServer()
{
    if (testsupport::engine() != db::Engine::Postgres)
        QSKIP("the embedded database runs no server statements");
    testsupport::TestDatabase database;
    db::DataSourceDef source = database.source();
    source.keys.insert(QStringLiteral("statementtimeout"), QStringLiteral("1"));
    db::Connection connection(source);
    connection.setUserName(testsupport::pgUser());
    connection.setPassword(testsupport::pgPassword());
    connection.open();
    try {
        connection.exec(QStringLiteral("SELECT pg_sleep(30)"));
        QFAIL("the statement ran to its end");
    } catch (const db::DbError &e) {
        QVERIFY2(e.text().contains(QLatin1String("statement timeout")), qPrintable(e.text()));
    }
    // The connection stays usable.
    QCOMPARE(connection.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_serverfaults.moc"
