// A server that does not answer, or answers too slowly, never holds the program for ever.
#include "Connection.h"
#include "DbError.h"
#include "RowSource.h"
#include "StatementWait.h"
#include "TestDatabase.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

class ServerFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void silentServerEndsTheStartWithinTheTimeout();
    void slowStatementIsCancelledByTheServer();
    void longWaitShowsTheNoticeAndCancelStopsTheStatement();
    void shortStatementShowsNoNotice();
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

namespace {

// Plays the user: once the notice shows, first tries what a repaint might (another statement on
// the same connection), then presses Cancel.
class CancellingNotice final : public db::WaitNotice {
public:
    explicit CancellingNotice(const db::Connection &connection) : m_connection(connection) {}
    void begin(std::function<void()> cancel) override
    {
        ++begun;
        shownAfterMs = clock.elapsed();
        m_cancel = std::move(cancel);
    }
    void keepAlive() override
    {
        ++keptAlive;
        if (!m_cancel)
            return;
        try {
            db::RowSource::run(m_connection, QStringLiteral("SELECT 1"));
        } catch (const db::DbError &e) {
            nestedKind = e.kind();
        }
        std::exchange(m_cancel, {})();
    }
    void end() override { ++ended; }

    QElapsedTimer clock;
    int begun = 0;
    int keptAlive = 0;
    int ended = 0;
    qint64 shownAfterMs = -1;
    db::DbError::Kind nestedKind = db::DbError::Kind::Other;

private:
    const db::Connection &m_connection;
    std::function<void()> m_cancel;
};

// Runs for far longer than any test waits: SQLite counts, the server sleeps.
QString endlessStatement()
{
    if (testsupport::engine() == db::Engine::Postgres)
        return QStringLiteral("SELECT pg_sleep(60)");
    return QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 4000000000) "
                          "SELECT count(*) FROM c");
}

struct InstalledNotice {
    explicit InstalledNotice(db::WaitNotice *notice) { db::WaitNotice::install(notice); }
    ~InstalledNotice() { db::WaitNotice::install(nullptr); }
};

}  // namespace

// Past half a second the notice shows; a statement asked for meanwhile on the same connection is
// refused as busy, not run into the middle of the first; Cancel ends the statement on the engine
// (the server's backend is idle again) and the connection goes on working.
void ServerFaultsTest::longWaitShowsTheNoticeAndCancelStopsTheStatement()
{
    testsupport::TestDatabase database;
    db::Connection &connection = database.connection();
    CancellingNotice notice(connection);
    InstalledNotice installed(&notice);
    notice.clock.start();
    try {
        db::RowSource::run(connection, endlessStatement())->next();
        QFAIL("the statement ran to its end");
    } catch (const db::DbError &e) {
        QCOMPARE(e.kind(), db::DbError::Kind::Cancelled);
    }
    QCOMPARE(notice.begun, 1);
    QCOMPARE(notice.ended, 1);
    QVERIFY2(notice.shownAfterMs >= db::StatementWait::NoticeAfterMs, qPrintable(QString::number(notice.shownAfterMs)));
    QCOMPARE(notice.nestedKind, db::DbError::Kind::Busy);
    // Not a speed figure: far below the statement's own length, which a Cancel not heard would reach.
    QVERIFY2(notice.clock.elapsed() < 20000, qPrintable(QString::number(notice.clock.elapsed())));
    QCOMPARE(db::RowSource::run(connection, QStringLiteral("SELECT 7"))->next(), true);
    if (testsupport::engine() == db::Engine::Postgres) {
        auto other = database.openAnother();
        QCOMPARE(other->scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE query LIKE 'SELECT pg_sleep%' "
                                              "AND state = 'active'"))
                     .toInt(),
                 0);
    }
}

void ServerFaultsTest::shortStatementShowsNoNotice()
{
    testsupport::TestDatabase database;
    CancellingNotice notice(database.connection());
    InstalledNotice installed(&notice);
    auto rows = db::RowSource::run(database.connection(), QStringLiteral("SELECT 1"));
    QVERIFY(rows->next());
    QCOMPARE(notice.begun, 0);
}

QTEST_GUILESS_MAIN(ServerFaultsTest)
#include "tst_serverfaults.moc"
