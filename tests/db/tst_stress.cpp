// What holds when many write at once and when a writer dies mid-post, with real processes: the
// test starts itself again as a writer ("--writer <odbc.ini> <count>"), which posts new
// examinations through a record set and prints each stored number once its post returned.
#include "Connection.h"
#include "DataSource.h"
#include "DbError.h"
#include "RecordSet.h"
#include "Schema.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <cstdio>

namespace {

// Posts `count` examinations (0: until killed), printing each number as soon as it is stored.
int runWriter(const QString &odbcIni, int count)
{
    schema::registerTables();
    db::Connection connection(db::DataSources::fromIni(odbcIni, QStringLiteral("DocumentSQL")));
    if (connection.source().engine == db::Engine::Postgres) {
        connection.setUserName(testsupport::pgUser());
        connection.setPassword(testsupport::pgPassword());
    }
    try {
        connection.open();
        db::RecordSet examinations(connection);
        examinations.setTableName(QStringLiteral("KIVOExamination"));
        examinations.setExtraCondition(db::Condition::compare(QStringLiteral("ID"), QStringLiteral("="), 0));
        examinations.open();
        for (int n = 0; count == 0 || n < count; ++n) {
            examinations.insert();
            examinations.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("W%1").arg(n % 100));
            examinations.setValue(QStringLiteral("Date"), QDateTime::currentDateTime());
            examinations.post();
            std::printf("%d\n", examinations.value(QStringLiteral("ID")).toInt());
            std::fflush(stdout);
        }
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
    return 0;
}

QList<int> numbersPrinted(const QByteArray &output)
{
    QList<int> numbers;
    for (const QByteArray &line : output.split('\n'))
        if (!line.isEmpty())
            numbers << line.toInt();
    return numbers;
}

}  // namespace

class StressTest : public QObject {
    Q_OBJECT

private slots:
    void eightWorkstationsLoseAndDuplicateNothing();
    void killedWriterLeavesEveryStoredPostIntact();

private:
    QProcess *startWriter(const QString &odbcIni, int count, QObject *owner);
    int count(db::Connection &c, const QString &sql) { return c.scalar(sql).toInt(); }
};

QProcess *StressTest::startWriter(const QString &odbcIni, int count, QObject *owner)
{
    auto *writer = new QProcess(owner);
    writer->setProgram(QCoreApplication::applicationFilePath());
    writer->setArguments({QStringLiteral("--writer"), odbcIni, QString::number(count)});
    writer->setProcessChannelMode(QProcess::SeparateChannels);
    writer->start();
    return writer;
}

// Eight writers post a thousand examinations each into one server database at once: every
// acknowledged number is stored, once.
void StressTest::eightWorkstationsLoseAndDuplicateNothing()
{
    if (testsupport::engine() != db::Engine::Postgres)
        QSKIP("workstations share a server database");
    constexpr int Writers = 8, Posts = 1000;
    testsupport::TestDatabase database;
    const QString ini = database.writeOdbcIni(database.folder());
    QObject owner;
    QList<QProcess *> writers;
    for (int w = 0; w < Writers; ++w)
        writers << startWriter(ini, Posts, &owner);
    QList<int> acknowledged;
    for (QProcess *writer : writers) {
        QVERIFY(writer->waitForFinished(600000));
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
        acknowledged += numbersPrinted(writer->readAllStandardOutput());
    }
    QCOMPARE(acknowledged.size(), Writers * Posts);
    QCOMPARE(QSet<int>(acknowledged.begin(), acknowledged.end()).size(), Writers * Posts);
    db::Connection &c = database.connection();
    const QString table = c.dialect().table(QStringLiteral("KIVOExamination"));
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM ") + table), Writers * Posts);
    QCOMPARE(count(c, QStringLiteral("SELECT COUNT(DISTINCT \"ID\") FROM ") + table), Writers * Posts);
}

// The embedded writer killed (SIGKILL) twenty times at random moments while it posts: the file
// passes the integrity check every time and holds every post that was acknowledged.
void StressTest::killedWriterLeavesEveryStoredPostIntact()
{
    if (testsupport::engine() != db::Engine::Sqlite)
        QSKIP("the embedded database is the one a killed program writes itself");
    testsupport::TestDatabase database;
    const QString ini = database.writeOdbcIni(database.folder());
    QList<int> acknowledged;
    for (int round = 0; round < 20; ++round) {
        QObject owner;
        QProcess *writer = startWriter(ini, 0, &owner);
        QVERIFY(writer->waitForReadyRead(30000));  // posting has begun
        QTest::qWait(QRandomGenerator::global()->bounded(5, 120));
        writer->kill();
        QVERIFY(writer->waitForFinished(30000));
        QCOMPARE(writer->exitStatus(), QProcess::CrashExit);
        // Only whole lines were acknowledged; a number cut by the kill was not.
        QByteArray output = writer->readAllStandardOutput();
        output.truncate(output.lastIndexOf('\n') + 1);
        acknowledged += numbersPrinted(output);

        db::Connection c(database.source());
        c.open();
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QSet<int> stored;
        QSqlQuery q = c.exec(QStringLiteral("SELECT \"ID\" FROM \"KIVOExamination\""));
        while (q.next())
            stored.insert(q.value(0).toInt());
        for (int id : std::as_const(acknowledged))
            QVERIFY2(stored.contains(id), qPrintable(QStringLiteral("post %1 lost in round %2").arg(id).arg(round)));
    }
    QVERIFY(acknowledged.size() > 20);
}

int main(int argc, char *argv[])
{
    if (argc >= 4 && qstrcmp(argv[1], "--writer") == 0) {
        QCoreApplication app(argc, argv);
        return runWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    }
    QCoreApplication app(argc, argv);
    StressTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stress.moc"
