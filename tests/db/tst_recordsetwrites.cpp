// What a write through one record set does to the others: details posted with their master,
// follow-ups of a typed link value, change notices, the delete question, writes in one
// transaction.
#include "DbError.h"
#include "RecordSet.h"
#include "TestDatabase.h"

#include <QSignalSpy>
#include <QTest>

using db::RecordSet;
using db::State;

class RecordSetWritesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_db.reset(); }

    void postWritesTheDetailRowBeingTyped();
    void detailsFollowALinkValueAsItIsTyped();
    void aWriteReachesEveryRecordSetOverTheTable_data();
    void aWriteReachesEveryRecordSetOverTheTable();
    void anEditInProgressIsNotOverwrittenByANotice();
    void refusedDeleteLeavesPendingEditsAsTheyWere();
    void agreedDeleteDropsWhatWasTypedIntoTheRecord();
    void inWriteIsStoredWithTheRowOrNotAtAll();
    void aRowChangedElsewhereIsNotOverwritten_data();
    void aRowChangedElsewhereIsNotOverwritten();
    void engineRefusalsSayWhatTheyAreAbout_data();
    void engineRefusalsSayWhatTheyAreAbout();

private:
    db::Connection &conn() { return m_db->connection(); }
    QString table(const QString &name) { return conn().dialect().table(name); }
    void addPatient(const QString &no, const QString &name)
    {
        conn().exec(QStringLiteral("INSERT INTO %1 (\"EmployeeNo\", \"FullName\") VALUES (?, ?)")
                        .arg(table(QStringLiteral("Employee"))),
                    {no, name});
    }
    void addRelative(const QString &no, const QString &name)
    {
        conn().exec(QStringLiteral("INSERT INTO %1 (\"EmployeeNo\", \"FullName\") VALUES (?, ?)")
                        .arg(table(QStringLiteral("KIVOFamilyHistory"))),
                    {no, name});
    }
    QStringList relativesOf(const QString &no)
    {
        QStringList names;
        QSqlQuery q = conn().exec(QStringLiteral("SELECT \"FullName\" FROM %1 WHERE \"EmployeeNo\" = ? "
                                                 "ORDER BY \"FullName\"")
                                      .arg(table(QStringLiteral("KIVOFamilyHistory"))),
                                  {no});
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
    QString nameOf(const QString &no)
    {
        return conn()
            .scalar(QStringLiteral("SELECT \"FullName\" FROM %1 WHERE \"EmployeeNo\" = ?")
                        .arg(table(QStringLiteral("Employee"))),
                    {no})
            .toString();
    }
    // The patients (ordered by code) and their family history as a detail.
    void openPatients(RecordSet &patients, RecordSet &family)
    {
        patients.setTableName(QStringLiteral("dbo.Employee"));
        patients.setIndexFieldNames({QStringLiteral("EmployeeNo")});
        family.setTableName(QStringLiteral("dbo.KIVOFamilyHistory"));
        family.setMaster(&patients, {QStringLiteral("EmployeeNo")}, {QStringLiteral("EmployeeNo")});
        patients.open();
        family.open();
    }

    std::unique_ptr<testsupport::TestDatabase> m_db;
};

void RecordSetWritesTest::init()
{
    m_db = std::make_unique<testsupport::TestDatabase>();
    addPatient(QStringLiteral("P1"), QStringLiteral("Ann"));
    addPatient(QStringLiteral("P2"), QStringLiteral("Bob"));
    addRelative(QStringLiteral("P1"), QStringLiteral("Ann's mother"));
    addRelative(QStringLiteral("P2"), QStringLiteral("Bob's father"));
}

// The master is being edited and a relative typed below it: Post stores both.
void RecordSetWritesTest::postWritesTheDetailRowBeingTyped()
{
    RecordSet patients(conn()), family(conn());
    openPatients(patients, family);
    patients.edit();
    patients.setValue(QStringLiteral("FullName"), QStringLiteral("Ann Smith"));
    family.insert();
    family.setValue(QStringLiteral("FullName"), QStringLiteral("Ann's sister"));
    patients.post();
    QCOMPARE(family.state(), State::Browse);
    QCOMPARE(nameOf(QStringLiteral("P1")), QStringLiteral("Ann Smith"));
    QCOMPARE(relativesOf(QStringLiteral("P1")),
             (QStringList{QStringLiteral("Ann's mother"), QStringLiteral("Ann's sister")}));
}

// Typing another patient number moves the detail to that patient's rows; a row pending under
// the old number is written under it first, never under the new one.
void RecordSetWritesTest::detailsFollowALinkValueAsItIsTyped()
{
    RecordSet examination(conn()), family(conn());
    examination.setTableName(QStringLiteral("dbo.KIVOExamination"));
    family.setTableName(QStringLiteral("dbo.KIVOFamilyHistory"));
    family.setMaster(&examination, {QStringLiteral("EmployeeNo")}, {QStringLiteral("EmployeeNo")});
    examination.open();
    family.open();
    examination.insert();
    examination.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("P1"));
    QCOMPARE(family.value(QStringLiteral("FullName")).toString(), QStringLiteral("Ann's mother"));
    family.insert();
    family.setValue(QStringLiteral("FullName"), QStringLiteral("typed for Ann"));
    examination.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("P2"));
    QCOMPARE(family.state(), State::Browse);
    QCOMPARE(family.value(QStringLiteral("FullName")).toString(), QStringLiteral("Bob's father"));
    QCOMPARE(relativesOf(QStringLiteral("P1")),
             (QStringList{QStringLiteral("Ann's mother"), QStringLiteral("typed for Ann")}));
    QCOMPARE(relativesOf(QStringLiteral("P2")), QStringList{QStringLiteral("Bob's father")});
    examination.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("nobody"));
    QVERIFY(family.isEmpty());
}

void RecordSetWritesTest::aWriteReachesEveryRecordSetOverTheTable_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("shownName");
    QTest::newRow("insert") << "insert" << "Cid";
    QTest::newRow("update") << "update" << "Bob Jones";
    QTest::newRow("delete") << "delete" << "";
}

// A lookup source read before the write (as a screen opened earlier holds one) shows what the
// write left, and the record set whose lookup field draws on it says its field changed.
void RecordSetWritesTest::aWriteReachesEveryRecordSetOverTheTable()
{
    QFETCH(QString, write);
    QFETCH(QString, shownName);
    RecordSet source(conn()), relatives(conn()), writer(conn());
    source.setTableName(QStringLiteral("dbo.Employee"));
    source.setFieldNames({QStringLiteral("EmployeeNo"), QStringLiteral("FullName")});
    source.setReadOnly(true);
    relatives.setTableName(QStringLiteral("dbo.KIVOFamilyHistory"));
    relatives.addLookupField(QStringLiteral("PatientName"), 80,
                             {&source, {QStringLiteral("EmployeeNo")}, QStringLiteral("FullName"),
                              {QStringLiteral("EmployeeNo")}});
    source.open();
    relatives.open();
    const QString key = write == "insert" ? QStringLiteral("P3") : QStringLiteral("P2");
    if (write == "insert")
        addRelative(key, QStringLiteral("Cid's aunt"));
    QVERIFY(relatives.locate({QStringLiteral("EmployeeNo")}, {key}));
    QCOMPARE(relatives.text(QStringLiteral("PatientName")),
             write == "insert" ? QString() : QStringLiteral("Bob"));  // read into the cache

    QSignalSpy changed(&relatives, &RecordSet::fieldChanged);
    writer.setTableName(QStringLiteral("dbo.Employee"));
    writer.setIndexFieldNames({QStringLiteral("EmployeeNo")});
    writer.open();
    if (write == "insert") {
        writer.insert();
        writer.setValue(QStringLiteral("EmployeeNo"), key);
        writer.setValue(QStringLiteral("FullName"), shownName);
        writer.post();
    } else {
        QVERIFY(writer.findKey({key}));
        if (write == "update") {
            writer.edit();
            writer.setValue(QStringLiteral("FullName"), shownName);
            writer.post();
        } else {
            writer.remove();
        }
    }
    QCOMPARE(relatives.text(QStringLiteral("PatientName")), shownName);
    QVERIFY(changed.contains(QVariantList{relatives.fieldIndex(QStringLiteral("PatientName"))}));
}

// Neither a record being edited nor a row being typed below a browsing record is written or
// overwritten because another record set wrote the table.
void RecordSetWritesTest::anEditInProgressIsNotOverwrittenByANotice()
{
    RecordSet mine(conn()), family(conn()), theirs(conn());
    openPatients(mine, family);
    theirs.setTableName(QStringLiteral("dbo.Employee"));
    theirs.setIndexFieldNames({QStringLiteral("EmployeeNo")});
    theirs.open();
    const auto theyAdd = [&](const char *code) {
        theirs.insert();
        theirs.setValue(QStringLiteral("EmployeeNo"), QLatin1String(code));
        theirs.post();
    };
    family.insert();
    family.setValue(QStringLiteral("FullName"), QStringLiteral("typed relative"));
    theyAdd("P0");
    QCOMPARE(family.state(), State::Insert);
    QCOMPARE(relativesOf(QStringLiteral("P1")), QStringList{QStringLiteral("Ann's mother")});
    family.cancel();

    mine.edit();
    mine.setValue(QStringLiteral("FullName"), QStringLiteral("typed here"));
    theyAdd("P00");
    QCOMPARE(mine.state(), State::Edit);
    QCOMPARE(mine.value(QStringLiteral("FullName")).toString(), QStringLiteral("typed here"));
    mine.post();
    QCOMPARE(nameOf(QStringLiteral("P1")), QStringLiteral("typed here"));
}

// The delete question comes before anything else: answered No, the edit and the detail row
// being typed are still there, unwritten.
void RecordSetWritesTest::refusedDeleteLeavesPendingEditsAsTheyWere()
{
    RecordSet patients(conn()), family(conn());
    openPatients(patients, family);
    patients.hooks.beforeDelete += [](RecordSet &) { throw db::Abort{}; };
    patients.edit();
    patients.setValue(QStringLiteral("FullName"), QStringLiteral("not yet"));
    family.insert();
    family.setValue(QStringLiteral("FullName"), QStringLiteral("typed relative"));
    QVERIFY_THROWS_EXCEPTION(db::Abort, patients.remove());
    QCOMPARE(patients.state(), State::Edit);
    QVERIFY(patients.isModified());
    QCOMPARE(patients.value(QStringLiteral("FullName")).toString(), QStringLiteral("not yet"));
    QCOMPARE(family.state(), State::Insert);
    QCOMPARE(family.value(QStringLiteral("FullName")).toString(), QStringLiteral("typed relative"));
    QCOMPARE(nameOf(QStringLiteral("P1")), QStringLiteral("Ann"));
    QCOMPARE(relativesOf(QStringLiteral("P1")), QStringList{QStringLiteral("Ann's mother")});
}

void RecordSetWritesTest::agreedDeleteDropsWhatWasTypedIntoTheRecord()
{
    RecordSet patients(conn()), family(conn());
    openPatients(patients, family);
    patients.edit();
    patients.setValue(QStringLiteral("FullName"), QStringLiteral("about to go"));
    family.insert();
    family.setValue(QStringLiteral("FullName"), QStringLiteral("typed relative"));
    patients.remove();
    QCOMPARE(patients.state(), State::Browse);
    QCOMPARE(patients.value(QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P2"));
    QVERIFY(nameOf(QStringLiteral("P1")).isEmpty());
    QCOMPARE(relativesOf(QStringLiteral("P1")), QStringList{QStringLiteral("Ann's mother")});
}

// What the inWrite hook writes commits with the row; when it fails, neither is stored and the
// record stays in edit with the typed values.
void RecordSetWritesTest::inWriteIsStoredWithTheRowOrNotAtAll()
{
    RecordSet patients(conn());
    patients.setTableName(QStringLiteral("dbo.Employee"));
    patients.setIndexFieldNames({QStringLiteral("EmployeeNo")});
    bool fail = true;
    patients.hooks.inWrite += [&](RecordSet &rs) {
        QCOMPARE(rs.oldValue(QStringLiteral("FullName")).toString(), QStringLiteral("Ann"));
        conn().exec(QStringLiteral("UPDATE %1 SET \"FullName\" = ? WHERE \"EmployeeNo\" = ?")
                        .arg(table(QStringLiteral("KIVOFamilyHistory"))),
                    {QStringLiteral("carried"), QStringLiteral("P1")});
        if (fail)
            throw db::DbError(QStringLiteral("refused"));
    };
    patients.open();
    patients.edit();
    patients.setValue(QStringLiteral("FullName"), QStringLiteral("Ann Smith"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, patients.post());
    QCOMPARE(patients.state(), State::Edit);
    QCOMPARE(patients.value(QStringLiteral("FullName")).toString(), QStringLiteral("Ann Smith"));
    QCOMPARE(nameOf(QStringLiteral("P1")), QStringLiteral("Ann"));
    QCOMPARE(relativesOf(QStringLiteral("P1")), QStringList{QStringLiteral("Ann's mother")});
    fail = false;
    patients.post();
    QCOMPARE(nameOf(QStringLiteral("P1")), QStringLiteral("Ann Smith"));
    QCOMPARE(relativesOf(QStringLiteral("P1")), QStringList{QStringLiteral("carried")});
}

// Two workstations with the same patient open: the second post finds the row changed since it
// was read and stores nothing until the user chose; the typed values stay meanwhile. What the
// other one stored is the row read from then on.
void RecordSetWritesTest::aRowChangedElsewhereIsNotOverwritten_data()
{
    QTest::addColumn<QString>("otherField");  // what the other workstation changed
    QTest::addColumn<QString>("otherValue");
    QTest::newRow("the same field") << "FullName" << "Ann Other";
    QTest::newRow("another field") << "HomePhone" << "555 0101";
    QTest::newRow("only the letter case") << "FullName" << "ANN";
    QTest::newRow("a value emptied") << "HomePhone" << "";
}

void RecordSetWritesTest::aRowChangedElsewhereIsNotOverwritten()
{
    QFETCH(QString, otherField);
    QFETCH(QString, otherValue);
    addPatient(QStringLiteral("X1"), QStringLiteral("Ann"));
    conn().exec(QStringLiteral("UPDATE %1 SET \"HomePhone\" = '555 0100'").arg(table("Employee")));
    std::unique_ptr<db::Connection> otherStation = m_db->openAnother();
    RecordSet mine(conn()), theirs(*otherStation);
    for (RecordSet *rs : {&mine, &theirs}) {
        rs->setTableName(QStringLiteral("Employee"));
        rs->open();
        QVERIFY(rs->findKey({QStringLiteral("X1")}));
    }
    mine.edit();
    mine.setValue(QStringLiteral("FullName"), QStringLiteral("Ann Mine"));
    theirs.edit();
    theirs.setValue(otherField, otherValue);
    theirs.post();

    try {
        mine.post();
        QFAIL("the other workstation's change was overwritten");
    } catch (const db::DbError &e) {
        QCOMPARE(e.kind(), db::DbError::Kind::Conflict);
        QCOMPARE(e.source(), &mine);
    }
    QCOMPARE(mine.state(), State::Edit);
    QCOMPARE(mine.value("FullName").toString(), QStringLiteral("Ann Mine"));
    const QVariantList stored = mine.conflictingRow();
    QCOMPARE(stored.value(mine.fieldIndex(otherField)).toString(), otherValue);
    QCOMPARE(nameOf(QStringLiteral("X1")), otherField == "FullName" ? otherValue : QStringLiteral("Ann"));

    // Merged: the user's name, the other workstation's telephone.
    QVariantList merged = stored;
    merged[mine.fieldIndex("FullName")] = QStringLiteral("Ann Mine");
    mine.resolveConflict(merged);
    mine.post();
    QCOMPARE(mine.state(), State::Browse);
    QCOMPARE(nameOf(QStringLiteral("X1")), QStringLiteral("Ann Mine"));
    QCOMPARE(conn().scalar(QStringLiteral("SELECT \"HomePhone\" FROM %1 WHERE \"EmployeeNo\" = 'X1'")
                               .arg(table("Employee"))).toString(),
             otherField == "HomePhone" ? otherValue : QStringLiteral("555 0100"));
}

// The engines refuse in their own words; the error also says which foreseen cause it is and
// where, so the screens can word it for the user. The record stays in edit with its values.
void RecordSetWritesTest::engineRefusalsSayWhatTheyAreAbout_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("duplicate key") << "duplicate";
    QTest::newRow("connection lost") << "lost";
}

void RecordSetWritesTest::engineRefusalsSayWhatTheyAreAbout()
{
    QFETCH(QString, cause);
    if (cause == "lost" && testsupport::engine() != db::Engine::Postgres)
        QSKIP("an embedded database has no connection to lose");
    addPatient(QStringLiteral("X1"), QStringLiteral("Ann"));
    RecordSet patients(conn());
    patients.setTableName(QStringLiteral("Employee"));
    patients.open();
    patients.insert();
    patients.setValue(QStringLiteral("EmployeeNo"), cause == "duplicate" ? QStringLiteral("x1") : QStringLiteral("X2"));
    patients.setValue(QStringLiteral("FullName"), QStringLiteral("Bob"));
    if (cause == "lost") {
        // The server ends this session, as a restart would; the post is the first to know.
        const QVariant session = conn().scalar(QStringLiteral("SELECT pg_backend_pid()"));
        m_db->openAnother()->exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {session});
    }
    try {
        patients.post();
        QFAIL("stored");
    } catch (const db::DbError &e) {
        if (cause == "duplicate") {
            QCOMPARE(e.kind(), db::DbError::Kind::DuplicateKey);
            QCOMPARE(e.field(), QStringLiteral("EmployeeNo"));
            QCOMPARE(e.value(), QStringLiteral("x1"));
        } else {
            QCOMPARE(e.kind(), db::DbError::Kind::ConnectionLost);
        }
        QCOMPARE(e.source(), &patients);
        QVERIFY(!e.text().isEmpty());
    }
    QCOMPARE(patients.state(), State::Insert);
    QCOMPARE(patients.value(QStringLiteral("FullName")).toString(), QStringLiteral("Bob"));
    if (cause == "lost") {
        // Repeated, the post opens the connection again and goes through.
        patients.post();
        QCOMPARE(nameOf(QStringLiteral("X2")), QStringLiteral("Bob"));
    }
}

QTEST_GUILESS_MAIN(RecordSetWritesTest)
#include "tst_recordsetwrites.moc"
