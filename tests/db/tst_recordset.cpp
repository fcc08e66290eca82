#include "DbError.h"
#include "RecordSet.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QSqlError>
#include <QTest>

using db::RecordSet;
using db::State;

namespace {

void addSymptoms(db::Connection &c, int count)
{
    for (int i = 1; i <= count; ++i)
        c.exec(QStringLiteral("INSERT INTO %1 (\"SymptomDescription\") VALUES (?)")
                   .arg(c.dialect().table(QStringLiteral("KIVOSymptom"))),
               {QStringLiteral("Symptom %1").arg(i, 3, 10, QLatin1Char('0'))});
}

void addDisease(db::Connection &c, int id, const QString &description, const QVariant &common = {})
{
    c.exec(QStringLiteral("INSERT INTO %1 (\"ID\", \"Description\", \"Common\") VALUES (?, ?, ?)")
               .arg(c.dialect().table(QStringLiteral("KIVODisease"))),
           {id, description, c.dialect().toDb(db::ColumnType::Bit, common)});
}

QStringList column(RecordSet &rs, const QString &field)
{
    QStringList out;
    for (rs.first(); !rs.eof(); rs.next())
        out << rs.value(field).toString();
    return out;
}

}  // namespace

class TestRecordSet : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_db = std::make_unique<testsupport::TestDatabase>();
    }
    void cleanup() { m_db.reset(); }

    void navigatesInPagesWithoutReadingEverything()
    {
        addSymptoms(conn(), 25);
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("dbo.KIVOSymptom"));
        rs.setPageSize(4);
        rs.open();
        QCOMPARE(rs.recNo(), 1);
        QVERIFY(rs.bof());
        int seen = 0;
        QString lastText;
        for (rs.first(); !rs.eof(); rs.next()) {
            ++seen;
            QVERIFY(rs.text(QStringLiteral("SymptomDescription")) > lastText);
            lastText = rs.text(QStringLiteral("SymptomDescription"));
        }
        QCOMPARE(seen, 25);
        rs.last();
        QCOMPARE(rs.value(QStringLiteral("SymptomDescription")).toString(), QStringLiteral("Symptom 025"));
        QCOMPARE(rs.recNo(), 25);
        QCOMPARE(rs.recordCount(), 25);
        for (int i = 0; i < 24; ++i)
            rs.prior();
        QCOMPARE(rs.value(QStringLiteral("SymptomDescription")).toString(), QStringLiteral("Symptom 001"));
        QVERIFY(!rs.bof());
        rs.prior();
        QVERIFY(rs.bof());
        rs.moveTo(12);
        QCOMPARE(rs.value(QStringLiteral("SymptomDescription")).toString(), QStringLiteral("Symptom 013"));
        rs.setOrder({{QStringLiteral("SymptomDescription"), true}});
        QCOMPARE(column(rs, QStringLiteral("SymptomDescription")).first(), QStringLiteral("Symptom 025"));
        QCOMPARE(column(rs, QStringLiteral("SymptomDescription")).size(), 25);
    }

    void sortsNullsConsistentlyBothWays()
    {
        addDisease(conn(), 1, QStringLiteral("B"), true);
        addDisease(conn(), 2, QStringLiteral("A"));
        addDisease(conn(), 3, QStringLiteral("C"), false);
        addDisease(conn(), 4, QStringLiteral("D"));
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("KIVODisease"));
        rs.setPageSize(2);  // every step crosses a page boundary through the keyset condition
        rs.setOrder({{QStringLiteral("Common"), false}});
        rs.open();
        const QStringList forward = column(rs, QStringLiteral("ID"));
        QCOMPARE(forward.size(), 4);
        QCOMPARE(forward, (QStringList{"2", "4", "3", "1"}));  // never set, then no, then yes, on every engine
        QStringList backward;
        for (rs.last(); !rs.bof(); rs.prior())
            backward.prepend(rs.value(QStringLiteral("ID")).toString());
        QCOMPARE(backward, forward);
    }

    void hookRefusalKeepsState_data()
    {
        QTest::addColumn<QString>("hook");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("expectedState");
        QTest::newRow("before insert") << "beforeInsert" << "insert" << int(State::Browse);
        QTest::newRow("new record") << "onNewRecord" << "insert" << int(State::Browse);
        QTest::newRow("before edit") << "beforeEdit" << "edit" << int(State::Browse);
        QTest::newRow("before post, editing") << "beforePost" << "editpost" << int(State::Edit);
        QTest::newRow("before post, inserting") << "beforePost" << "insertpost" << int(State::Insert);
        QTest::newRow("before cancel") << "beforeCancel" << "editcancel" << int(State::Edit);
        QTest::newRow("before delete") << "beforeDelete" << "delete" << int(State::Browse);
        QTest::newRow("before scroll") << "beforeScroll" << "next" << int(State::Browse);
    }
    void hookRefusalKeepsState()
    {
        QFETCH(QString, hook);
        QFETCH(QString, action);
        QFETCH(int, expectedState);
        addSymptoms(conn(), 3);
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("KIVOSymptom"));
        rs.open();
        bool armed = false;
        auto refuse = [&armed](RecordSet &) {
            if (armed)
                throw db::Abort();
        };
        db::Hooks &h = rs.hooks;
        db::Hook *target = hook == "beforeInsert" ? &h.beforeInsert : hook == "onNewRecord" ? &h.onNewRecord
            : hook == "beforeEdit" ? &h.beforeEdit : hook == "beforePost" ? &h.beforePost
            : hook == "beforeCancel" ? &h.beforeCancel : hook == "beforeDelete" ? &h.beforeDelete
                                                                                 : &h.beforeScroll;
        *target += refuse;
        if (action == "editpost" || action == "editcancel") {
            rs.edit();
            rs.setValue(QStringLiteral("SymptomDescription"), QStringLiteral("typed"));
        } else if (action == "insertpost") {
            rs.insert();
            rs.setValue(QStringLiteral("SymptomDescription"), QStringLiteral("typed"));
        }
        const QVariant idBefore = rs.value(QStringLiteral("ID"));
        armed = true;
        auto act = [&] {
            if (action == "insert") rs.insert();
            else if (action == "edit") rs.edit();
            else if (action.endsWith("post")) rs.post();
            else if (action == "editcancel") rs.cancel();
            else if (action == "delete") rs.remove();
            else rs.next();
        };
        QVERIFY_THROWS_EXCEPTION(db::Abort, act());
        QCOMPARE(int(rs.state()), expectedState);
        QCOMPARE(rs.value(QStringLiteral("ID")), idBefore);
        if (action.contains("post") || action == "editcancel")
            QCOMPARE(rs.value(QStringLiteral("SymptomDescription")).toString(), QStringLiteral("typed"));
        QCOMPARE(conn().scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                   .arg(conn().dialect().table(QStringLiteral("KIVOSymptom")))).toInt(), 3);
    }

    void failedPostKeepsEveryTypedValue_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QString>("error");
        QTest::newRow("required field empty") << QVariant() << "Field 'ID' must have a value.";
        QTest::newRow("duplicate key") << QVariant(7) << "";
    }
    void failedPostKeepsEveryTypedValue()
    {
        QFETCH(QVariant, id);
        QFETCH(QString, error);
        addDisease(conn(), 7, QStringLiteral("Asthma"));
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("KIVODisease"));
        rs.open();
        rs.insert();
        rs.setValue(QStringLiteral("ID"), id);
        rs.setValue(QStringLiteral("Description"), QStringLiteral("Influenza"));
        rs.setValue(QStringLiteral("Common"), true);
        try {
            rs.post();
            QFAIL("the post should fail");
        } catch (const db::DbError &e) {
            if (!error.isEmpty())
                QCOMPARE(e.text(), error);
        }
        QCOMPARE(rs.state(), State::Insert);
        QCOMPARE(rs.value(QStringLiteral("Description")).toString(), QStringLiteral("Influenza"));
        QCOMPARE(rs.value(QStringLiteral("ID")), id.isNull() ? QVariant() : QVariant(7));
        QVERIFY(rs.asBool(QStringLiteral("Common")));
        // The connection is still usable: fixing the value stores the row.
        rs.setValue(QStringLiteral("ID"), 8);
        rs.post();
        QCOMPARE(rs.state(), State::Browse);
        QCOMPARE(rs.recordCount(), 2);
        // Nothing of the failed statement is left behind to keep the connection from closing.
        rs.close();
        conn().close();
        QVERIFY2(!conn().database().lastError().isValid(), qPrintable(conn().database().lastError().text()));
    }

    void twoReadersOfTheSameStatementStayApart()
    {
        // The same SQL text read by two record sets at once, and again after the connection
        // was closed and opened: prepared statements are kept per connection, never shared by
        // two readers, and all let go when it closes.
        addSymptoms(conn(), 9);
        for (int round = 0; round < 2; ++round) {
            RecordSet a(conn()), b(conn());
            for (RecordSet *rs : {&a, &b}) {
                rs->setTableName(QStringLiteral("KIVOSymptom"));
                rs->setPageSize(2);
                rs->open();
            }
            QStringList seenA, seenB;
            for (; !a.eof(); a.next()) {
                seenA << a.text(QStringLiteral("SymptomDescription"));
                if (!b.eof()) {
                    seenB << b.text(QStringLiteral("SymptomDescription"));
                    b.next();
                    b.next();
                }
            }
            QCOMPARE(seenA.size(), 9);
            QCOMPARE(seenB, (QStringList{seenA.at(0), seenA.at(2), seenA.at(4), seenA.at(6), seenA.at(8)}));
            a.close();
            b.close();
            conn().close();
            QVERIFY2(!conn().database().lastError().isValid(), qPrintable(conn().database().lastError().text()));
            conn().open();
        }
    }

    void postReadsBackIdentityAndDefaults()
    {
        RecordSet symptoms(conn());
        symptoms.setTableName(QStringLiteral("KIVOSymptom"));
        symptoms.open();
        QVERIFY(symptoms.isEmpty());
        symptoms.edit();  // editing an empty record set inserts
        QCOMPARE(symptoms.state(), State::Insert);
        symptoms.setValue(QStringLiteral("SymptomDescription"), QStringLiteral("Cough"));
        symptoms.post();
        const int first = symptoms.value(QStringLiteral("ID")).toInt();
        QVERIFY(first > 0);
        symptoms.insert();
        symptoms.setValue(QStringLiteral("SymptomDescription"), QStringLiteral("Fever"));
        symptoms.post();
        QVERIFY(symptoms.value(QStringLiteral("ID")).toInt() > first);

        RecordSet tests(conn());
        tests.setTableName(QStringLiteral("KIVOExaminationTest"));
        tests.open();
        tests.insert();
        tests.setValue(QStringLiteral("Date"), QDate(2026, 3, 1));
        tests.post();
        QCOMPARE(tests.value(QStringLiteral("ExaminationID")).toInt(), 0);  // the database's default
        QVERIFY(tests.value(QStringLiteral("TestID")).toInt() > 0);
    }

    void valuesRoundTripEveryType()
    {
        const QDateTime withTime(QDate(2026, 3, 14), QTime(9, 26, 53));
        const QByteArray blob = [] {
            QByteArray b(3 * 1024 * 1024, Qt::Uninitialized);
            for (int i = 0; i < b.size(); ++i)
                b[i] = char(i * 7 % 251);
            return b;
        }();
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("KIVOExaminationTestFile"));
        rs.open();
        rs.insert();
        rs.setValue(QStringLiteral("TestID"), 5);
        rs.setValue(QStringLiteral("Description"), QStringLiteral("Đorđević ğüş 'quoted'"));
        rs.setValue(QStringLiteral("ElectronicFile"), blob);
        rs.post();
        RecordSet exam(conn());
        exam.setTableName(QStringLiteral("KIVOExamination"));
        exam.open();
        exam.insert();
        exam.setValue(QStringLiteral("Date"), withTime);
        exam.setValue(QStringLiteral("FutherVisit"), QDate(2026, 4, 1));
        exam.setValue(QStringLiteral("Symptoms"), QString(10000, QLatin1Char('m')));
        exam.post();
        RecordSet blood(conn());
        blood.setTableName(QStringLiteral("KIVOBloodPressureHistory"));
        blood.open();
        blood.insert();
        blood.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("E1"));
        blood.setValue(QStringLiteral("Systolic"), 120.25);
        blood.post();
        RecordSet donor(conn());
        donor.setTableName(QStringLiteral("KIVOOrganDonor"));
        donor.open();
        donor.insert();
        donor.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("E1"));
        donor.setValue(QStringLiteral("Kidneys"), true);
        donor.post();

        // Read everything back through fresh record sets on a second connection.
        auto other = m_db->openAnother();
        auto reopen = [&](const QString &table) {
            auto r = std::make_unique<RecordSet>(*other);
            r->setTableName(table);
            r->open();
            return r;
        };
        auto file = reopen(QStringLiteral("KIVOExaminationTestFile"));
        // A file's bytes are read when asked for, not while browsing.
        QVERIFY(file->value(QStringLiteral("ElectronicFile")).isNull());
        QCOMPARE(file->storedValue(QStringLiteral("ElectronicFile")).toByteArray(), blob);
        QCOMPARE(file->value(QStringLiteral("Description")).toString(), QStringLiteral("Đorđević ğüş 'quoted'"));
        auto e = reopen(QStringLiteral("KIVOExamination"));
        QCOMPARE(e->value(QStringLiteral("Date")).toDateTime(), withTime);
        QCOMPARE(e->value(QStringLiteral("FutherVisit")).toDateTime(), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
        QCOMPARE(e->value(QStringLiteral("Symptoms")).toString().size(), 10000);
        auto b = reopen(QStringLiteral("KIVOBloodPressureHistory"));
        QCOMPARE(b->value(QStringLiteral("Systolic")).toDouble(), 120.25);
        QVERIFY(b->isNull(QStringLiteral("Diastolic")));
        auto d = reopen(QStringLiteral("KIVOOrganDonor"));
        QVERIFY(d->asBool(QStringLiteral("Kidneys")));
        QVERIFY(d->isNull(QStringLiteral("Heart")));
        QVERIFY(!d->asBool(QStringLiteral("Heart")));  // null reads as no
    }

    void badValuesAreRefusedBeforeWriting_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text too long") << "Description" << QVariant(QString(256, QLatin1Char('x')));
        QTest::newRow("not a number") << "ID" << QVariant(QStringLiteral("abc"));
    }
    void badValuesAreRefusedBeforeWriting()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("KIVODisease"));
        rs.open();
        rs.insert();
        rs.setValue(QStringLiteral("Description"), QStringLiteral("kept"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs.setValue(field, value));
        QCOMPARE(rs.value(QStringLiteral("Description")).toString(), QStringLiteral("kept"));
        QCOMPARE(rs.state(), State::Insert);
    }

    void cancelRestoresStoredRecord()
    {
        addDisease(conn(), 1, QStringLiteral("Asthma"));
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("KIVODisease"));
        rs.open();
        rs.edit();
        rs.setValue(QStringLiteral("Description"), QStringLiteral("changed"));
        rs.cancel();
        QCOMPARE(rs.value(QStringLiteral("Description")).toString(), QStringLiteral("Asthma"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, rs.setValue(QStringLiteral("Description"), QStringLiteral("x")));
    }

    void locatesAndFindsByKey()
    {
        const QStringList names{"Zeynep Şahin", "Dragan Đorđević", "Anna Müller", "anna Smith", "Bob_Stone"};
        for (int i = 0; i < names.size(); ++i)
            conn().exec(QStringLiteral("INSERT INTO %1 (\"EmployeeNo\", \"FullName\") VALUES (?, ?)")
                            .arg(conn().dialect().table(QStringLiteral("Employee"))),
                        {QStringLiteral("P%1").arg(i + 1), names.at(i)});
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("Employee"));
        rs.setPageSize(2);
        rs.open();
        const QStringList name{QStringLiteral("FullName")};
        QVERIFY(rs.locate(name, {QStringLiteral("anna müller")}, {true, false}));
        QCOMPARE(rs.value(QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P3"));
        QVERIFY(!rs.locate(name, {QStringLiteral("anna müller")}, {false, false}));
        QCOMPARE(rs.value(QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P3"));  // stays
        QVERIFY(rs.locate(name, {QStringLiteral("DRAGAN đ")}, {true, true}));
        QCOMPARE(rs.value(QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P2"));
        QVERIFY(rs.locate(name, {QStringLiteral("anna")}, {false, true}));
        QCOMPARE(rs.value(QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P4"));
        QVERIFY(!rs.locate(name, {QStringLiteral("Bob%")}, {true, true}));  // wildcards are text
        QVERIFY(rs.locate(name, {QStringLiteral("bob_")}, {true, true}));
        QVERIFY(rs.findKey({QStringLiteral("p1")}));  // keys compare as the database does
        QCOMPARE(rs.value(QStringLiteral("FullName")).toString(), names.first());
        rs.next();
        QCOMPARE(rs.value(QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P2"));
        const db::Bookmark mark = rs.bookmark();
        rs.last();
        rs.gotoBookmark(mark);
        QCOMPARE(rs.value(QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P2"));
        QCOMPARE(rs.recNo(), 2);
        // Refresh keeps the record and shows what another workstation wrote.
        auto other = m_db->openAnother();
        other->exec(QStringLiteral("UPDATE %1 SET \"FullName\" = ? WHERE \"EmployeeNo\" = ?")
                        .arg(conn().dialect().table(QStringLiteral("Employee"))),
                    {QStringLiteral("Dragan D."), QStringLiteral("P2")});
        rs.refresh();
        QCOMPARE(rs.value(QStringLiteral("FullName")).toString(), QStringLiteral("Dragan D."));
        other->exec(QStringLiteral("DELETE FROM %1 WHERE \"EmployeeNo\" = ?")
                        .arg(conn().dialect().table(QStringLiteral("Employee"))),
                    {QStringLiteral("P2")});
        rs.refresh();
        QCOMPARE(rs.value(QStringLiteral("EmployeeNo")).toString(), QStringLiteral("P3"));
    }

    void detailFollowsMaster()
    {
        RecordSet groups(conn());
        groups.setTableName(QStringLiteral("KIVOMedicalTest"));
        groups.open();
        for (const char *name : {"Lipids", "Blood count"}) {
            groups.insert();
            groups.setValue(QStringLiteral("TestDescription"), QString::fromLatin1(name));
            groups.post();
        }
        RecordSet items(conn());
        items.setTableName(QStringLiteral("KIVOMedicalTestDetail"));
        items.setMaster(&groups, {QStringLiteral("ID")}, {QStringLiteral("ID")});
        items.open();
        groups.first();
        QVERIFY(items.isEmpty());
        items.insert();
        QCOMPARE(items.value(QStringLiteral("ID")), groups.value(QStringLiteral("ID")));  // master's key
        items.setValue(QStringLiteral("ItemID"), 11);
        groups.next();  // posts the pending line first, then follows
        QCOMPARE(items.state(), State::Browse);
        QVERIFY(items.isEmpty());
        items.insert();
        items.setValue(QStringLiteral("ItemID"), 21);
        items.post();
        items.insert();
        items.setValue(QStringLiteral("ItemID"), 22);
        items.post();
        QCOMPARE(items.recordCount(), 2);
        groups.first();
        QCOMPARE(items.recordCount(), 1);
        QCOMPARE(items.value(QStringLiteral("ItemID")).toInt(), 11);
        // A pending line that cannot be stored stops the master from moving.
        items.insert();
        items.setValue(QStringLiteral("Remarks"), QStringLiteral("no item chosen"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, groups.next());
        QCOMPARE(items.state(), State::Insert);
        QCOMPARE(groups.recNo(), 1);
    }

    void filterTextIsBoundNotSpliced()
    {
        RecordSet tree(conn());
        tree.setTableName(QStringLiteral("KIVOPatientCategory"));
        tree.open();
        const QList<QPair<int, QString>> rows{{0, "Acme"}, {1, "Plant"}, {3, "Night shift"}, {3, ""},
                                              {3, "O'Brien's team"}};
        for (const auto &[parent, name] : rows) {
            tree.insert();
            tree.setValue(QStringLiteral("PARENT_ID"), parent);
            tree.setValue(QStringLiteral("Category"), name);
            tree.post();
        }
        tree.setFilterText(QStringLiteral("(Category <> '') AND (PARENT_ID = 3)"));
        tree.setFiltered(true);
        QCOMPARE(column(tree, QStringLiteral("Category")),
                 (QStringList{QStringLiteral("Night shift"), QStringLiteral("O'Brien's team")}));
        tree.setFilterText(QStringLiteral("(Category = 'O''Brien''s team')"));
        QCOMPARE(tree.recordCount(), 1);
        tree.setFilterText(QStringLiteral("(Category = 'x'' OR ''1''=''1')"));
        QCOMPARE(tree.recordCount(), 0);
        QVERIFY_THROWS_EXCEPTION(db::DbError, tree.setFilterText(QStringLiteral("Category = 'a'; DROP TABLE x")));
        tree.setFiltered(false);
        QCOMPARE(tree.recordCount(), 5);
    }

    void lookupFieldsResolveAndChain()
    {
        conn().exec(QStringLiteral("INSERT INTO %1 (\"EmployeeNo\", \"FullName\", \"PhysicianID\") VALUES ('E1', 'Ann', 1)")
                        .arg(conn().dialect().table(QStringLiteral("Employee"))));
        conn().exec(QStringLiteral("INSERT INTO %1 (\"FullName\") VALUES ('Dr. House')")
                        .arg(conn().dialect().table(QStringLiteral("KIVOPhysician"))));
        RecordSet patients(conn());
        patients.setTableName(QStringLiteral("Employee"));
        patients.setFieldNames({QStringLiteral("EmployeeNo"), QStringLiteral("FullName"), QStringLiteral("PhysicianID")});
        patients.setReadOnly(true);
        patients.open();
        RecordSet physicians(conn());
        physicians.setTableName(QStringLiteral("KIVOPhysician"));
        physicians.open();
        RecordSet exams(conn());
        exams.setTableName(QStringLiteral("KIVOExamination"));
        exams.addLookupField(QStringLiteral("PatientName"), 80,
                             {&patients, {QStringLiteral("EmployeeNo")}, QStringLiteral("FullName"), {QStringLiteral("EmployeeNo")}});
        exams.addLookupField(QStringLiteral("PatientPhysicianID"), 10,
                             {&patients, {QStringLiteral("EmployeeNo")}, QStringLiteral("PhysicianID"), {QStringLiteral("EmployeeNo")}});
        exams.addLookupField(QStringLiteral("PatientPhysician"), 100,
                             {&physicians, {QStringLiteral("ID")}, QStringLiteral("FullName"), {QStringLiteral("PatientPhysicianID")}});
        exams.open();
        exams.insert();
        QSignalSpy changed(&exams, &RecordSet::fieldChanged);
        exams.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("e1"));
        QVERIFY(changed.count() >= 2);  // the field and the lookups that hang on it
        QCOMPARE(exams.value(QStringLiteral("PatientName")).toString(), QStringLiteral("Ann"));
        QCOMPARE(exams.value(QStringLiteral("PatientPhysician")).toString(), QStringLiteral("Dr. House"));
        exams.setValue(QStringLiteral("EmployeeNo"), QStringLiteral("nobody"));
        QVERIFY(exams.value(QStringLiteral("PatientName")).toString().isEmpty());
        QVERIFY_THROWS_EXCEPTION(db::DbError, exams.setValue(QStringLiteral("PatientName"), QStringLiteral("x")));
    }

    void countStatementServesOnlyTheUnnarrowedQuery()
    {
        // The count statement here deliberately counts more rows than the query has, so the
        // figure shows which of the two counted.
        addSymptoms(conn(), 12);
        const QString table = conn().dialect().table(QStringLiteral("KIVOSymptom"));
        RecordSet q(conn());
        q.setSql({QStringLiteral("SELECT \"ID\", \"SymptomDescription\" FROM %1 WHERE \"ID\" > :from").arg(table)});
        q.setCountSql({QStringLiteral("SELECT COUNT(*) + 100 FROM %1 WHERE \"ID\" > :from").arg(table)});
        q.setParam(QStringLiteral("from"), 2);
        q.setPageSize(4);  // more rows than a page: counted by a statement
        q.open();
        QCOMPARE(q.recordCount(), 110);
        q.setExtraCondition(db::Condition::compare(QStringLiteral("ID"), QStringLiteral("<="), QStringLiteral("8")));
        QCOMPARE(q.recordCount(), 6);  // a narrowed query is counted as it is
        q.setSql({QStringLiteral("SELECT \"ID\" FROM %1").arg(table)});
        q.setExtraCondition({});
        q.open();
        QCOMPARE(q.recordCount(), 12);  // new text, no stale count statement
        // A first page that holds the whole result is the count: the statement is not run.
        q.close();
        q.setSql({QStringLiteral("SELECT \"ID\", \"SymptomDescription\" FROM %1 WHERE \"ID\" > :from").arg(table)});
        q.setParam(QStringLiteral("from"), 2);
        q.setPageSize(100);
        q.open();
        QCOMPARE(q.recordCount(), 10);
    }
    void largeLookupSourceIsReadRowByRow()
    {
        // Past 5,000 rows a lookup source is not read whole: each key is asked for.
        const QString table = conn().dialect().table(QStringLiteral("KIVOSymptom"));
        conn().exec(QStringLiteral("INSERT INTO %1 (\"SymptomDescription\") "
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5001) "
                                   "SELECT 'S' || CAST(i AS VARCHAR(10)) FROM n")
                        .arg(table));
        RecordSet source(conn());
        source.setTableName(QStringLiteral("KIVOSymptom"));
        source.setReadOnly(true);
        source.open();
        const auto description = [&](int id) {
            return source.lookup({QStringLiteral("ID")}, {id}, QStringLiteral("SymptomDescription"));
        };
        QCOMPARE(description(4321).toString(), QStringLiteral("S4321"));
        QVERIFY(description(9000).isNull());
        QCOMPARE(description(17).toString(), QStringLiteral("S17"));
        QCOMPARE(description(5001).toString(), QStringLiteral("S5001"));
    }
    void queriesSortFilterAndBindTheirValues()
    {
        addSymptoms(conn(), 12);
        RecordSet q(conn());
        q.setSql({QStringLiteral("SELECT \"ID\", \"SymptomDescription\" FROM %1")
                      .arg(conn().dialect().table(QStringLiteral("KIVOSymptom"))),
                  QStringLiteral("WHERE \"SymptomDescription\" <> :skip")});
        q.setParam(QStringLiteral("skip"), QStringLiteral("Symptom 005"));
        q.setPageSize(3);
        q.open();
        QCOMPARE(q.recordCount(), 11);
        QVERIFY(q.isReadOnly());
        q.setOrder({{QStringLiteral("SymptomDescription"), true}});
        q.setExtraCondition(db::Condition::compare(QStringLiteral("ID"), QStringLiteral("<="), QStringLiteral("8")));
        QCOMPARE(column(q, QStringLiteral("SymptomDescription")),
                 (QStringList{"Symptom 008", "Symptom 007", "Symptom 006", "Symptom 004", "Symptom 003",
                              "Symptom 002", "Symptom 001"}));
        QCOMPARE(q.recordCount(), 7);
        QVERIFY(q.locate({QStringLiteral("SymptomDescription")}, {QStringLiteral("symptom 002")}, {true, false}));
        QCOMPARE(q.recNo(), 6);
        QCOMPARE(q.distinctValues(QStringLiteral("ID")).size(), 7);
        db::Condition like;
        like.kind = db::Condition::Kind::Like;
        like.field = QStringLiteral("SymptomDescription");
        like.values = {db::likePattern(QStringLiteral("100%_"), true, false)};
        q.setExtraCondition(like);  // % and _ of the searched text are text, not wildcards
        QCOMPARE(q.recordCount(), 0);
    }

    void notifiesDataLinks()
    {
        addSymptoms(conn(), 3);
        RecordSet rs(conn());
        rs.setTableName(QStringLiteral("KIVOSymptom"));
        QSignalSpy active(&rs, &RecordSet::activeChanged);
        QSignalSpy moved(&rs, &RecordSet::recordChanged);
        QSignalSpy states(&rs, &RecordSet::stateChanged);
        QSignalSpy reread(&rs, &RecordSet::dataSetChanged);
        rs.open();
        QCOMPARE(active.count(), 1);
        rs.next();
        QCOMPARE(moved.count(), 1);
        rs.edit();
        QCOMPARE(states.last().first().value<State>(), State::Edit);
        rs.cancel();
        rs.disableControls();
        rs.next();
        rs.last();
        QCOMPARE(moved.count(), 2);  // the cancel, not the moves while suspended
        const int before = reread.count();
        rs.enableControls();
        QCOMPARE(reread.count(), before + 1);
        rs.close();
        QCOMPARE(active.count(), 2);
    }

private:
    db::Connection &conn() { return m_db->connection(); }
    std::unique_ptr<testsupport::TestDatabase> m_db;
};

QTEST_GUILESS_MAIN(TestRecordSet)
#include "tst_recordset.moc"
