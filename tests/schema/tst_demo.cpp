/*
 * Loads the demo data set once into a shared database and checks what a demo user sees. It covers
 * the authority levels of three demo users on five screen groups, their stored passwords, and that
 * no reference is orphaned. It also checks minimum row counts for a working clinic,
 * case-insensitive search on a non-ASCII name, and that inserting after the load gets the next
 * identity value. Slots run in declaration order against the same database, and the key test,
 * which inserts rows, comes last.
 */
#include "DemoData.h"
#include "References.h"
#include "Schema.h"
#include "TestDatabase.h"

#include <QTest>
#include <memory>

class DemoDataTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void authority_data();
    void authority();
    void passwords_data();
    void passwords();
    void references_data() { references::addRows(); }
    void references();
    void holdsAClinic_data();
    void holdsAClinic();
    void nonAsciiNamesAreFoundIgnoringCase();
    void newRowsFollowTheLoadedKeys_data();
    void newRowsFollowTheLoadedKeys();

private:
    // Table and column names are wrapped by the connection's dialect, so the same SQL text works
    // on each engine.
    QString table(const char *name) const
    {
        return m_db->connection().dialect().table(QLatin1String(name));
    }
    QString quote(const char *name) const
    {
        return m_db->connection().dialect().quote(QLatin1String(name));
    }

    std::unique_ptr<testsupport::TestDatabase> m_db;
};

void DemoDataTest::initTestCase()
{
    m_db = std::make_unique<testsupport::TestDatabase>();
    schema::loadDemoData(m_db->connection());
}

// Each row lists a user's level for the five screen groups, in the order authority() pairs them
// with. Reception, for example, may insert in the patient register and only read everything else.
void DemoDataTest::authority_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("levels");  // in the order of the five screen groups
    const QString all = QStringLiteral("Insert/Delete");
    QTest::newRow("Admin") << QStringLiteral("Admin") << QStringList{all, all, all, all, all};
    QTest::newRow("nurse") << QStringLiteral("nurse")
                           << QStringList{QStringLiteral("Update"), QStringLiteral("Update"),
                                          QStringLiteral("Read only"), QStringLiteral("Update"),
                                          QStringLiteral("Read only")};
    const QString readOnly = QStringLiteral("Read only");
    QTest::newRow("reception") << QStringLiteral("reception")
                               << QStringList{QStringLiteral("Insert"), readOnly, readOnly,
                                              readOnly, readOnly};
}

void DemoDataTest::authority()
{
    QFETCH(QString, user);
    QFETCH(QStringList, levels);
    const QStringList groups{QStringLiteral("Patient Register"),
                             QStringLiteral("Examination Register"),
                             QStringLiteral("Prescriptions"), QStringLiteral("Test Records"),
                             QStringLiteral("Descriptions")};
    // Reads every authority row of the user. A second row for the same screen group fails at once,
    // and the map comparison also fails on a missing or extra group.
    QSqlQuery q = m_db->connection().exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                              .arg(quote("ScreenName"), quote("Authority"),
                                                   table("KIVOAuthority"), quote("UserName")),
                                          {user});
    QMap<QString, QString> stored;
    while (q.next()) {
        QVERIFY2(!stored.contains(q.value(0).toString()), "one row per screen group");
        stored.insert(q.value(0).toString(), q.value(1).toString());
    }
    QMap<QString, QString> expected;
    for (int i = 0; i < groups.size(); ++i)
        expected.insert(groups.at(i), levels.at(i));
    QCOMPARE(stored, expected);
}

void DemoDataTest::passwords_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("Admin has none") << QStringLiteral("Admin") << QString();
    QTest::newRow("nurse") << QStringLiteral("nurse") << QStringLiteral("care2025");
    QTest::newRow("reception") << QStringLiteral("reception") << QStringLiteral("desk#17");
}

void DemoDataTest::passwords()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    const QVariant stored =
        m_db->connection().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                      .arg(quote("Password"), table("User"), quote("UserName")),
                                  {user});
    // toString turns a NULL password into an empty string, which compares equal to the null
    // QString expected for Admin, so either form of "no password" passes.
    QCOMPARE(stored.toString(), password);
}

void DemoDataTest::references()
{
    QCOMPARE(references::orphans(m_db->connection()), 0);
}

void DemoDataTest::holdsAClinic_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("patients") << QStringLiteral("Employee") << 50;
    QTest::newRow("patient categories") << QStringLiteral("KIVOPatientCategory") << 10;
    QTest::newRow("examination categories") << QStringLiteral("KIVOExaminationCategory") << 8;
    QTest::newRow("examinations") << QStringLiteral("KIVOExamination") << 100;
    QTest::newRow("symptoms of examinations") << QStringLiteral("KIVOExaminationSymptom") << 100;
    QTest::newRow("family history") << QStringLiteral("KIVOFamilyHistory") << 20;
    QTest::newRow("habits") << QStringLiteral("KIVOPersonalHabits") << 20;
    QTest::newRow("organ donors") << QStringLiteral("KIVOOrganDonor") << 10;
    QTest::newRow("blood pressure") << QStringLiteral("KIVOBloodPressureHistory") << 60;
    QTest::newRow("weight") << QStringLiteral("KIVOWeightHistory") << 40;
    QTest::newRow("diseases") << QStringLiteral("KIVODisease") << 40;
    QTest::newRow("symptoms") << QStringLiteral("KIVOSymptom") << 30;
    QTest::newRow("medications") << QStringLiteral("KIVOMedication") << 30;
    QTest::newRow("test items") << QStringLiteral("KIVOMedicalTestItem") << 30;
    QTest::newRow("test group items") << QStringLiteral("KIVOMedicalTestDetail") << 30;
    QTest::newRow("prescription lines") << QStringLiteral("KIVOPrescriptionDetail") << 40;
    QTest::newRow("test values") << QStringLiteral("KIVOExaminationTestValue") << 100;
    QTest::newRow("attachments") << QStringLiteral("KIVOExaminationTestFile") << 1;
    QTest::newRow("diary") << QStringLiteral("GLDiary") << 1;
    QTest::newRow("clinic") << QStringLiteral("MyCompany") << 1;
    QTest::newRow("document") << QStringLiteral("Document") << 1;
}

// Checks minimums, not exact counts, so the demo set can grow without breaking this test.
void DemoDataTest::holdsAClinic()
{
    QFETCH(QString, table);
    QFETCH(int, atLeast);
    const int rows = m_db->connection()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                                     .arg(m_db->connection().dialect().table(table)))
                         .toInt();
    QVERIFY2(rows >= atLeast, qPrintable(QString::number(rows)));
}

// The pattern is lower case while the stored name begins with the capital form of that letter.
// Only a case-insensitive LIKE that folds the letter finds it, and exactly one patient may match.
void DemoDataTest::nonAsciiNamesAreFoundIgnoringCase()
{
    const db::Dialect &d = m_db->connection().dialect();
    QSqlQuery q =
        m_db->connection().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                                    .arg(quote("FullName"), table("Employee"),
                                         d.likeNoCase(quote("FullName"), QStringLiteral("?"))),
                                {QStringLiteral("%đorđević%")});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Milan Đorđević"));
    QVERIFY(!q.next());
}

// Adds one row per table with an identity column, naming that table's first optional text column
// other than the identity. Tables without such a column are not tested.
void DemoDataTest::newRowsFollowTheLoadedKeys_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    for (const db::TableDef &t : schema::tables()) {
        const db::ColumnDef *id = t.identityColumn();
        if (!id || t.name == QLatin1String("AuditTrail"))  // numbered by its own trigger
            continue;
        for (const db::ColumnDef &c : t.columns)
            if (&c != id && c.type == db::ColumnType::Text && !c.required) {
                QTest::newRow(qPrintable(t.name)) << t.name << c.name;
                break;
            }
    }
}

// Reads the largest loaded key, or 0 on an empty table, then inserts a row with the chosen column
// set to "new" plus a value for every required column. The new key must be the largest plus one:
// with 100 loaded rows keyed 1 to 100, the insert must return 101.
void DemoDataTest::newRowsFollowTheLoadedKeys()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    db::Connection &c = m_db->connection();
    const db::Dialect &d = c.dialect();
    const db::TableDef &t = *db::Catalog::find(table);
    const QString id = d.quote(t.identityColumn()->name);
    const int largest =
        c.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(id, d.table(table)))
            .toInt();
    QStringList columns{d.quote(column)};
    QVariantList values{QStringLiteral("new")};
    for (const db::ColumnDef &col : t.columns)
        if (col.required) {
            columns << d.quote(col.name);
            // Required columns get a fixed timestamp, a short text or 1, by type. The chosen
            // column is optional, so it never appears twice in the column list.
            if (col.type == db::ColumnType::DateTime)
                values << QDateTime(QDate(2025, 6, 2), QTime(10, 0));
            else if (col.type == db::ColumnType::Text)
                values << QStringLiteral("P0001");
            else
                values << 1;
        }
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(d.table(table), columns.join(QStringLiteral(", ")),
                 QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    // The statement is wrapped by insertReturning so that the new identity comes back as the first
    // value of a result row.
    QSqlQuery q = c.exec(d.insertReturning(insert, t.identityColumn()->name), values);
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), largest + 1);
}

QTEST_GUILESS_MAIN(DemoDataTest)
#include "tst_demo.moc"
