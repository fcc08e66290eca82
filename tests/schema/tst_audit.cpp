// Every write lands in the audit trail, chained by hash, and a trail changed outside the
// program is found.
#include "Audit.h"
#include "AuditIdentity.h"
#include "RecordSet.h"
#include "TestDatabase.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// Names the table that writeThreeTimes writes to, which is also the TableName expected in every
// trail entry.
const QString Physicians = QStringLiteral("KIVOPhysician");

// Holds one AuditTrail row as text. A NULL old or new value reads back as an empty string, which
// the isEmpty checks depend on.
struct Entry {
    QString user, workstation, table, key, action, oldValues, newValues;
};

QList<Entry> entries(db::Connection &c)
{
    const db::Dialect &d = c.dialect();
    // The query orders by ID so entries come back in write order. The tests index them on that
    // basis: 0 is INSERT, 1 is UPDATE, 2 is DELETE.
    QSqlQuery q = c.exec(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 ORDER BY %9")
                             .arg(d.quote(QStringLiteral("UserName")), d.quote(QStringLiteral("Workstation")),
                                  d.quote(QStringLiteral("TableName")), d.quote(QStringLiteral("RowKey")),
                                  d.quote(QStringLiteral("Action")), d.quote(QStringLiteral("OldValues")),
                                  d.quote(QStringLiteral("NewValues")), d.table(QStringLiteral("AuditTrail")),
                                  d.quote(QStringLiteral("ID"))));
    QList<Entry> out;
    while (q.next())
        out << Entry{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
    return out;
}

// A physician added, renamed and removed through a record set, as the screens do.
int writeThreeTimes(db::Connection &c)
{
    // Each call yields exactly three audit entries: the posted insert, the posted edit, and the
    // remove. The tests count on that number.
    db::RecordSet rs(c);
    rs.setTableName(Physicians);
    rs.open();
    rs.insert();
    rs.setValue(QStringLiteral("FullName"), QStringLiteral("Dr Ana Wójcik"));
    rs.setValue(QStringLiteral("Title"), QStringLiteral("Dr"));
    rs.post();
    // The ID is read after the first post and before remove, while the record set still holds the
    // row.
    const int id = rs.value(QStringLiteral("ID")).toInt();
    rs.edit();
    rs.setValue(QStringLiteral("FullName"), QStringLiteral("Dr Ana Nowak"));
    // Phone1 is set only in the update. So the history shows "UPDATE Phone1:  -> 555 0101" and has
    // no INSERT line for Phone1.
    rs.setValue(QStringLiteral("Phone1"), QStringLiteral("555 0101"));
    rs.post();
    rs.remove();
    return id;
}

// clinara-admin verify-audit on this database: its exit code and what it printed.
std::pair<int, QString> runVerify(const TestDatabase &database)
{
    // ODBCINI points at an ini file written into the test database's folder, so the tool opens
    // this database. The tool's path comes from the CLINARA_ADMIN macro.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ODBCINI"), database.writeOdbcIni(database.folder()));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CLINARA_ADMIN),
            {QStringLiteral("verify-audit"), QStringLiteral("--user"), testsupport::pgUser(), QStringLiteral("--password"),
             testsupport::pgPassword()});
    p.waitForFinished(60000);
    // The wait is at most 60 seconds. Standard output and standard error are joined, so the checks
    // find the message on either stream.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

}  // namespace

class AuditTest : public QObject {
    Q_OBJECT

private slots:
    // init runs before every test function, so each write is attributed to "nadia". Two tests
    // check that name.
    void init() { db::AuditIdentity::setUser(QStringLiteral("nadia")); }
    void everyWriteIsRecordedWithItsWriter();
    void rolledBackWriteLeavesNoEntry();
    void recordHistoryListsEachChangedField();
    void tamperingIsFound_data();
    void tamperingIsFound();
    void writesBypassingTheProgramAreRecorded();
};

void AuditTest::everyWriteIsRecordedWithItsWriter()
{
    TestDatabase database;
    db::Connection &c = database.connection();
    // The key is compared as text because RowKey is read back through toString.
    const QString key = QString::number(writeThreeTimes(c));
    const QList<Entry> trail = entries(c);
    QCOMPARE(trail.size(), 3);
    const QStringList actions{QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(trail[i].action, actions[i]);
        QCOMPARE(trail[i].user, QStringLiteral("nadia"));
        QCOMPARE(trail[i].workstation, QSysInfo::machineHostName());
        QCOMPARE(trail[i].table, Physicians);
        QCOMPARE(trail[i].key, key);
    }
    // An INSERT carries no old values and a DELETE carries no new ones.
    QVERIFY(trail[0].oldValues.isEmpty());
    QVERIFY(trail[0].newValues.contains(QStringLiteral("Dr Ana Wójcik")));
    QVERIFY(trail[1].oldValues.contains(QStringLiteral("Wójcik")));
    QVERIFY(trail[1].newValues.contains(QStringLiteral("Nowak")));
    // The delete's old values include the Phone1 set by the update, so they reflect the row as it
    // was last posted.
    QVERIFY(trail[2].oldValues.contains(QStringLiteral("555 0101")));
    QVERIFY(trail[2].newValues.isEmpty());
    const schema::AuditCheck check = schema::verifyAudit(c);
    QCOMPARE(check.entries, 3);
    // brokenAt of 0 means verifyAudit found no break in the hash chain.
    QCOMPARE(check.brokenAt, 0);
}

// The entry is written in the change's own transaction: a change undone leaves none, and the
// chain goes on from the last entry that stayed.
void AuditTest::rolledBackWriteLeavesNoEntry()
{
    TestDatabase database;
    db::Connection &c = database.connection();
    writeThreeTimes(c);
    // The rollback discards both the three writes and their entries. After three more writes the
    // chain verifies with 6 entries, so entry 4 links to entry 3 and not to the entries that were
    // undone.
    c.transaction();
    writeThreeTimes(c);
    c.rollback();
    QCOMPARE(entries(c).size(), 3);
    writeThreeTimes(c);
    const schema::AuditCheck check = schema::verifyAudit(c);
    QCOMPARE(check.entries, 6);
    QCOMPARE(check.brokenAt, 0);
}

void AuditTest::recordHistoryListsEachChangedField()
{
    TestDatabase database;
    db::Connection &c = database.connection();
    const QString key = QString::number(writeThreeTimes(c));
    const QList<schema::AuditChange> history = schema::recordHistory(c, Physicians, key);
    QStringList lines;
    // ID lines are filtered out so the expected list holds no generated key.
    for (const schema::AuditChange &h : history)
        if (h.field != QLatin1String("ID"))
            lines << QStringLiteral("%1 %2: %3 -> %4").arg(h.action, h.field, h.oldValue, h.newValue);
    // Entries run newest first and fields alphabetically within each entry. Only changed fields
    // appear, so the UPDATE lists FullName and Phone1 but not Title. A missing value prints as
    // empty, which leaves a trailing "-> ".
    QCOMPARE(lines, (QStringList{QStringLiteral("DELETE FullName: Dr Ana Nowak -> "),
                                 QStringLiteral("DELETE Phone1: 555 0101 -> "), QStringLiteral("DELETE Title: Dr -> "),
                                 QStringLiteral("UPDATE FullName: Dr Ana Wójcik -> Dr Ana Nowak"),
                                 QStringLiteral("UPDATE Phone1:  -> 555 0101"),
                                 QStringLiteral("INSERT FullName:  -> Dr Ana Wójcik"), QStringLiteral("INSERT Title:  -> Dr")}));
    // The first change belongs to the DELETE entry, the newest, which was still written as nadia.
    QCOMPARE(history.first().user, QStringLiteral("nadia"));
}

void AuditTest::tamperingIsFound_data()
{
    // In change, %1 becomes the trail table, %2 the UserName column and %3 the ID column, and ? is
    // bound to the second entry's ID. An empty change leaves the trail untouched.
    QTest::addColumn<QString>("change");  // run on entry 2 of 3
    QTest::addColumn<bool>("found");
    QTest::newRow("left alone") << QString() << false;
    QTest::newRow("a value changed") << "UPDATE %1 SET %2 = 'Mallory' WHERE %3 = ?" << true;
    QTest::newRow("an entry removed") << "DELETE FROM %1 WHERE %3 = ? AND %2 IS NOT NULL" << true;
}

// Changed from outside the program, straight on the table, as someone with the database's
// password could; clinara-admin finds it.
void AuditTest::tamperingIsFound()
{
    QFETCH(QString, change);
    QFETCH(bool, found);
    TestDatabase database;
    db::Connection &c = database.connection();
    writeThreeTimes(c);
    const db::Dialect &d = c.dialect();
    // IDs need not run 1, 2, 3, so the second entry is found as the lowest UPDATE ID and the third
    // as the next ID above it.
    const qint64 second = c.scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %3 = 'UPDATE'")
                                       .arg(d.quote(QStringLiteral("ID")), d.table(QStringLiteral("AuditTrail")),
                                            d.quote(QStringLiteral("Action"))))
                              .toLongLong();
    const qint64 third = c.scalar(QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 > ?")
                                      .arg(d.quote(QStringLiteral("ID")), d.table(QStringLiteral("AuditTrail"))),
                                  {second})
                             .toLongLong();
    // The change runs straight on the table through c, with no record set.
    if (!change.isEmpty())
        c.exec(change.arg(d.table(QStringLiteral("AuditTrail")), d.quote(QStringLiteral("UserName")),
                          d.quote(QStringLiteral("ID"))),
               {second});
    const auto [code, output] = runVerify(database);
    // The tool exits with 1 when the chain is broken and 0 when it is intact.
    QCOMPARE(code, found ? 1 : 0);
    if (found) {
        // With IDs 10, 11 and 12, changing entry 11 reports "broken at entry 11:". Removing entry
        // 11 reports "broken at entry 12:", because 12 is the first remaining entry whose link no
        // longer holds.
        const qint64 expected = change.startsWith(QLatin1String("DELETE")) ? third : second;
        QVERIFY2(output.contains(QStringLiteral("broken at entry %1:").arg(expected)), qPrintable(output));
    } else {
        QVERIFY2(output.contains(QStringLiteral("holds 3 entries; its chain is intact")), qPrintable(output));
    }
}

// On the server the triggers record what another client writes, under its own role; the
// embedded engine refuses a write from a program that cannot name its writer.
void AuditTest::writesBypassingTheProgramAreRecorded()
{
    TestDatabase database;
    db::Connection &c = database.connection();
    writeThreeTimes(c);
    const db::Dialect &d = c.dialect();
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES ('Dr Outside')")
                               .arg(d.table(Physicians), d.quote(QStringLiteral("FullName")));
    {
        // A separate connection named "outside" writes without going through db::Connection or
        // AuditIdentity. The block ends raw and q before removeDatabase, which Qt expects when a
        // connection is removed.
        QSqlDatabase raw = QSqlDatabase::addDatabase(
            testsupport::engine() == db::Engine::Postgres ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"),
            QStringLiteral("outside"));
        if (testsupport::engine() == db::Engine::Postgres) {
            raw.setHostName(testsupport::pgHost());
            raw.setPort(testsupport::pgPort());
            // On Postgres the database name comes from the data source's Database key. On SQLite
            // the connection opens the same file.
            raw.setDatabaseName(database.source().key(QStringLiteral("Database")));
            raw.setUserName(testsupport::pgUser());
            raw.setPassword(testsupport::pgPassword());
        } else {
            raw.setDatabaseName(database.source().sqliteFile());
        }
        QVERIFY(raw.open());
        QSqlQuery q(raw);
        const bool written = q.exec(insert);
        if (testsupport::engine() == db::Engine::Postgres) {
            QVERIFY2(written, qPrintable(q.lastError().text()));
        } else {
            // The embedded engine must refuse the insert, and its error must mention clinara_user.
            QVERIFY(!written);
            QVERIFY2(q.lastError().text().contains(QStringLiteral("clinara_user")), qPrintable(q.lastError().text()));
        }
        raw.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outside"));
    const QList<Entry> trail = entries(c);
    if (testsupport::engine() == db::Engine::Postgres) {
        // On Postgres the trigger adds a fourth entry, recorded under the connecting role pgUser.
        QCOMPARE(trail.size(), 4);
        QCOMPARE(trail.last().user, testsupport::pgUser());
        QVERIFY(trail.last().newValues.contains(QStringLiteral("Dr Outside")));
    } else {
        QCOMPARE(trail.size(), 3);
    }
    // Whether the outside write was recorded or refused, the chain must still verify from end to
    // end.
    QCOMPARE(schema::verifyAudit(c).brokenAt, 0);
}

// The moc include is needed because AuditTest declares Q_OBJECT inside this source file.
QTEST_MAIN(AuditTest)
#include "tst_audit.moc"
