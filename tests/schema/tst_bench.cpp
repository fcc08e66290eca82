/*
 * Loads a small seeded benchmark data set once into a shared test database. The tests then check
 * the row count per table, the tenth of examinations held by category 1, that references::orphans
 * finds none, and that every patient column holds some value. A second database loaded with the
 * same seed must give identical per-table SHA-256 digests of all rows in primary-key order, while
 * another seed must change the patients. The slots share one database and run in declaration
 * order, so the test that inserts an examination comes last and cannot disturb the counts or
 * digests before it.
 */
#include "DemoData.h"
#include "References.h"
#include "Schema.h"
#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QSqlRecord>
#include <QTest>
#include <memory>

namespace {

// Sizes small enough to load quickly. With these numbers the other tests expect 2000 examinations,
// 200 of them in category 1, and 2001 as the next examination key.
schema::BenchSize tinySize(quint32 seed)
{
    schema::BenchSize s;
    s.patients = 300;
    s.patientCategories = 40;
    s.examinations = 2000;
    s.vitalSigns = 1000;
    s.prescriptions = 200;
    s.examinationCategories = 12;
    s.seed = seed;
    return s;
}

// Every row of the table in key order, reduced to one hash.
QByteArray digest(db::Connection &c, const db::TableDef &t)
{
    QStringList key;
    for (const QString &k : t.primaryKey)
        key << c.dialect().quote(k);
    // Ordering by the full primary key makes the digest independent of the order the rows were
    // inserted in, so two loads compare equal when they hold the same rows.
    QSqlQuery q = c.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                             .arg(c.dialect().table(t.name), key.join(QStringLiteral(", "))));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Each value is followed by a separator character, so a row holding "ab","c" and one holding
    // "a","bc" feed different bytes into the hash.
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            hash.addData((q.value(i).toString() + QChar(0x1f)).toUtf8());
    return hash.result().toHex();
}

// The where text is appended verbatim after the table name, so it must be empty or a complete
// WHERE clause.
int count(db::Connection &c, const QString &table, const QString &where = {})
{
    return c
        .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(c.dialect().table(table), where))
        .toInt();
}

}  // namespace

class BenchDataTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sizes_data();
    void sizes();
    void largeCategoryHoldsATenth();
    void references_data() { references::addRows(); }
    void references();
    void patientsFillEveryColumn();
    void sameSeedGivesSameRows();
    void otherSeedGivesOtherPatients();
    void newExaminationFollowsTheLoadedKeys();

private:
    std::unique_ptr<testsupport::TestDatabase> m_db;
};

void BenchDataTest::initTestCase()
{
    m_db = std::make_unique<testsupport::TestDatabase>();
    schema::loadBenchData(m_db->connection(), tinySize(7));
}

void BenchDataTest::sizes_data()
{
    const schema::BenchSize s = tinySize(7);
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<int>("rows");
    QTest::newRow("patients") << QStringList{QStringLiteral("Employee")} << s.patients;
    QTest::newRow("patient categories")
        << QStringList{QStringLiteral("KIVOPatientCategory")} << s.patientCategories;
    QTest::newRow("examination categories")
        << QStringList{QStringLiteral("KIVOExaminationCategory")} << s.examinationCategories;
    QTest::newRow("examinations") << QStringList{QStringLiteral("KIVOExamination")}
                                  << s.examinations;
    QTest::newRow("prescriptions")
        << QStringList{QStringLiteral("KIVOPrescription")} << s.prescriptions;
    QTest::newRow("vital signs") << QStringList{QStringLiteral("KIVOBloodPressureHistory"),
                                                QStringLiteral("KIVOGlucoseHistory"),
                                                QStringLiteral("KIVOTemperatureHistory"),
                                                QStringLiteral("KIVORespiratoryRateHistory"),
                                                QStringLiteral("KIVOWeightHistory")}
                                 << s.vitalSigns;
}

// The vital-sign row spans five tables. Each must hold at least one row, and together they must
// hold exactly the requested 1000, so the loader may split the total any way it likes.
void BenchDataTest::sizes()
{
    QFETCH(QStringList, tables);
    QFETCH(int, rows);
    int stored = 0;
    for (const QString &t : tables) {
        const int n = count(m_db->connection(), t);
        QVERIFY2(n > 0, qPrintable(t));
        stored += n;
    }
    QCOMPARE(stored, rows);
}

// With 2000 examinations, the category with ID 1 must hold exactly 200, the integer tenth.
void BenchDataTest::largeCategoryHoldsATenth()
{
    db::Connection &c = m_db->connection();
    const QString where =
        QStringLiteral("WHERE %1 = 1").arg(c.dialect().quote(QStringLiteral("CategoryID")));
    QCOMPARE(count(c, QStringLiteral("KIVOExamination"), where), tinySize(7).examinations / 10);
}

void BenchDataTest::references()
{
    QCOMPARE(references::orphans(m_db->connection()), 0);
}

void BenchDataTest::patientsFillEveryColumn()
{
    db::Connection &c = m_db->connection();
    QStringList empty;
    for (const db::ColumnDef &col : db::Catalog::find(QStringLiteral("Employee"))->columns) {
        const QString where =
            QStringLiteral("WHERE %1 IS NOT NULL").arg(c.dialect().quote(col.name));
        if (count(c, QStringLiteral("Employee"), where) == 0)
            empty << col.name;
    }
    QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QStringLiteral(", "))));
}

// The second database gets the same seed 7, so every table compared must digest identically.
// QVERIFY2 stops at the first differing table and names it.
void BenchDataTest::sameSeedGivesSameRows()
{
    testsupport::TestDatabase again;
    schema::loadBenchData(again.connection(), tinySize(7));
    for (const db::TableDef &t : schema::tables())
        if (t.name != QLatin1String("AuditTrail"))  // holds when each row was written
            QVERIFY2(digest(m_db->connection(), t) == digest(again.connection(), t),
                 qPrintable(t.name));
}

// Only the patient table is compared; seed 8 must change at least one of its values.
void BenchDataTest::otherSeedGivesOtherPatients()
{
    testsupport::TestDatabase other;
    schema::loadBenchData(other.connection(), tinySize(8));
    const db::TableDef &employee = *db::Catalog::find(QStringLiteral("Employee"));
    QVERIFY(digest(m_db->connection(), employee) != digest(other.connection(), employee));
}

// The loader must leave the identity counter past the 2000 loaded keys, so a plain insert gets
// 2001. This slot is declared last because it adds a row to the shared database.
void BenchDataTest::newExaminationFollowsTheLoadedKeys()
{
    db::Connection &c = m_db->connection();
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                               .arg(c.dialect().table(QStringLiteral("KIVOExamination")),
                                    c.dialect().quote(QStringLiteral("CategoryID")));
    QSqlQuery q = c.exec(c.dialect().insertReturning(insert, QStringLiteral("ID")), {1});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), tinySize(7).examinations + 1);
}

QTEST_GUILESS_MAIN(BenchDataTest)
#include "tst_bench.moc"
