#include "DbError.h"
#include "Schema.h"
#include "TestDatabase.h"

#include <QSqlRecord>
#include <QTest>

using testsupport::TestDatabase;

namespace {

// One column as the engine reports it, filled by sqliteColumns or postgresColumns so that
// columns() can compare either engine the same way.
struct LiveColumn {
    QString name;
    QString type;  // SQLite: declared type; PostgreSQL: domain name or data type
    bool notNull = false;
    bool identity = false;  // PostgreSQL only: SQLite makes every integer key a row id
};

// table_info returns one row per column in declared order, with the name in field 1, the declared
// type in field 2 and the not-null flag in field 3. The type is lower-cased to match expectedType,
// and identity stays false.
QList<LiveColumn> sqliteColumns(db::Connection &c, const QString &table)
{
    QList<LiveColumn> out;
    QSqlQuery q = c.exec(QStringLiteral("PRAGMA table_info(%1)").arg(c.dialect().quote(table)));
    while (q.next())
        out.append({q.value(1).toString(), q.value(2).toString().toLower(), q.value(3).toBool()});
    return out;
}

// Reads dbo columns in ordinal order. A column whose type is a domain reports the domain name, so
// a width-40 text column reports citext_40 rather than its base type.
QList<LiveColumn> postgresColumns(db::Connection &c, const QString &table)
{
    QList<LiveColumn> out;
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT column_name, COALESCE(domain_name, udt_name), is_nullable, "
                       "is_identity FROM information_schema.columns "
                       "WHERE table_schema = 'dbo' AND table_name = ? ORDER BY ordinal_position"),
        {table});
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString(),
                    q.value(2).toString() == QLatin1String("NO"),
                    q.value(3).toString() == QLatin1String("YES")});
    return out;
}

// What the engine must report for a column of the definition.
QString expectedType(const db::ColumnDef &c, db::Engine engine)
{
    // Identity and Integer map to the same name. A Text column of width 40 is citext_40 on
    // PostgreSQL and varchar(40) on SQLite.
    const bool pg = engine == db::Engine::Postgres;
    switch (c.type) {
    case db::ColumnType::Text:
        return pg ? QStringLiteral("citext_%1").arg(c.width)
                  : QStringLiteral("varchar(%1)").arg(c.width);
    case db::ColumnType::Memo: return pg ? QStringLiteral("citext") : QStringLiteral("text");
    case db::ColumnType::Integer:
    case db::ColumnType::Identity: return pg ? QStringLiteral("int4") : QStringLiteral("integer");
    case db::ColumnType::SmallInt: return pg ? QStringLiteral("int2") : QStringLiteral("smallint");
    case db::ColumnType::Bit: return pg ? QStringLiteral("bool") : QStringLiteral("bit");
    case db::ColumnType::DateTime:
        return pg ? QStringLiteral("timestamp") : QStringLiteral("datetime");
    case db::ColumnType::Float:
        return pg ? QStringLiteral("float8") : QStringLiteral("double precision");
    case db::ColumnType::Binary: return pg ? QStringLiteral("bytea") : QStringLiteral("blob");
    }
    // Reached only for a type the switch does not list; the empty name matches no live column.
    return {};
}

QStringList livePrimaryKey(db::Connection &c, const QString &table)
{
    QStringList key;
    if (testsupport::engine() == db::Engine::Sqlite) {
        // Field 5 of table_info is the column's 1-based position in the primary key, and 0 for
        // other columns. The map sorts by that position, so values() returns the key in order:
        // positions 2 and 1 give the column at position 1 first.
        QMap<int, QString> byPosition;
        QSqlQuery q =
            c.exec(QStringLiteral("PRAGMA table_info(%1)").arg(c.dialect().quote(table)));
        while (q.next())
            if (q.value(5).toInt() > 0)
                byPosition.insert(q.value(5).toInt(), q.value(1).toString());
        return byPosition.values();
    }
    // On PostgreSQL, key columns are joined to their constraint by name and schema, then ordered
    // by their position in the key.
    QSqlQuery q =
        c.exec(QStringLiteral("SELECT k.column_name FROM information_schema.table_constraints t "
                              "JOIN information_schema.key_column_usage k "
                              "ON k.constraint_name = t.constraint_name "
                              "AND k.table_schema = t.table_schema "
                              "WHERE t.table_schema = 'dbo' AND t.table_name = ? "
                              "AND t.constraint_type = 'PRIMARY KEY' ORDER BY k.ordinal_position"),
               {table});
    while (q.next())
        key << q.value(0).toString();
    return key;
}

QStringList liveIndexColumns(db::Connection &c, const QString &index)
{
    QStringList columns;
    // Lists an index's columns in index order. SQLite orders by seqno; PostgreSQL expands indkey
    // with its ordinal and maps each number to its attribute name, limited to indexes in dbo.
    const QString sql =
        testsupport::engine() == db::Engine::Sqlite
            ? QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno")
            : QStringLiteral(
                "SELECT a.attname FROM pg_index i JOIN pg_class x ON x.oid = i.indexrelid "
                "JOIN pg_namespace n ON n.oid = x.relnamespace "
                "CROSS JOIN LATERAL unnest(i.indkey) WITH ORDINALITY AS k(attnum, pos) "
                "JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = k.attnum "
                "WHERE n.nspname = 'dbo' AND x.relname = ? ORDER BY k.pos");
    QSqlQuery q = c.exec(sql, {index});
    while (q.next())
        columns << q.value(0).toString();
    return columns;
}

// A value of the column's type that every engine accepts.
// Texts differ from row to row, so a unique index never refuses a sample row.
QVariant sampleValue(const db::ColumnDef &c)
{
    // Shared by every call in the process, so texts run x1, x2 and so on across tests and rows.
    static int rows = 0;
    switch (c.type) {
    case db::ColumnType::Text:
    case db::ColumnType::Memo: return QStringLiteral("x%1").arg(++rows);
    case db::ColumnType::Bit: return true;
    case db::ColumnType::DateTime: return QDateTime(QDate(2025, 6, 2), QTime(9, 30));
    case db::ColumnType::Float: return 1.5;
    case db::ColumnType::Binary: return QByteArray("\x01\x02", 2);
    // The remaining types, Integer, SmallInt and Identity, get 1.
    default: return 1;
    }
}

// Inserts a row holding the required columns (or the first column when none is required),
// plus the identity when a key is given; returns the key the database reports.
int insertRow(db::Connection &c, const db::TableDef &t, const QVariant &key = {})
{
    // The table must have an identity column, since its name is dereferenced below to return the
    // new key.
    const db::ColumnDef *identity = t.identityColumn();
    QList<const db::ColumnDef *> columns;
    for (const db::ColumnDef &col : t.columns)
        if (col.required && &col != identity)
            columns << &col;
    // When no column is required, one column is still filled: the second when the first is the
    // identity, otherwise the first.
    if (columns.isEmpty())
        columns << (&t.columns.first() == identity ? &t.columns.at(1) : &t.columns.first());
    QStringList names;
    QVariantList values;
    for (const db::ColumnDef *col : columns) {
        names << c.dialect().quote(col->name);
        values << sampleValue(*col);
    }
    // A given key is written into the identity column explicitly, as
    // identityContinuesAfterExplicitKeys needs.
    if (key.isValid()) {
        names << c.dialect().quote(identity->name);
        values << key;
    }
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(c.dialect().table(t.name), names.join(QStringLiteral(", ")),
                 QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    QSqlQuery q = c.exec(c.dialect().insertReturning(insert, identity->name), values);
    // Returns -1 when the insert hands back no row, which identitiesAreAssigned then reports as a
    // bad first key.
    return q.next() ? q.value(0).toInt() : -1;
}

const db::TableDef &table(const char *name)
{
    // The name must be registered; the result of find is dereferenced without a check.
    return *db::Catalog::find(QLatin1String(name));
}

}  // namespace

class TablesTest : public QObject {
    Q_OBJECT

private slots:
    // Registers the definitions so that Catalog::find resolves names in every test.
    void initTestCase() { schema::registerTables(); }

    void columns_data();
    void columns();
    void identitiesAreAssigned_data();
    void identitiesAreAssigned();
    void identityContinuesAfterExplicitKeys_data();
    void identityContinuesAfterExplicitKeys();
    void deletedKeysAreNotReused_data() { identitiesAreAssigned_data(); }
    void deletedKeysAreNotReused();
    void examinationOfTestRecordDefaultsToZero();
    void textKeyIgnoresCase_data();
    void textKeyIgnoresCase();
    void comparisonsIgnoreCase_data();
    void comparisonsIgnoreCase();
    void distinctLettersStayDistinct_data();
    void distinctLettersStayDistinct();
    void widthIsEnforcedOnServer();
};

void TablesTest::columns_data()
{
    QTest::addColumn<QString>("table");
    for (const db::TableDef &t : schema::tables())
        QTest::newRow(qPrintable(t.name)) << t.name;
}

void TablesTest::columns()
{
    QFETCH(QString, table);
    TestDatabase database;
    db::Connection &c = database.connection();
    const db::TableDef &t = *db::Catalog::find(table);
    const db::Engine engine = testsupport::engine();
    const QList<LiveColumn> live =
        engine == db::Engine::Sqlite ? sqliteColumns(c, table) : postgresColumns(c, table);

    QStringList liveNames;
    QStringList defNames;
    for (const LiveColumn &l : live)
        liveNames << l.name;
    for (const db::ColumnDef &d : t.columns)
        defNames << d.name;
    // Column names must match in definition order before types are compared position by position.
    QCOMPARE(liveNames, defNames);

    for (qsizetype i = 0; i < live.size(); ++i) {
        const db::ColumnDef &d = t.columns.at(i);
        const LiveColumn &l = live.at(i);
        QVERIFY2(l.type == expectedType(d, engine),
                 qPrintable(QStringLiteral("%1: %2, expected %3")
                                .arg(d.name, l.type, expectedType(d, engine))));
        const bool identity = d.type == db::ColumnType::Identity;
        // Identity is compared only on PostgreSQL, because sqliteColumns never sets it. Not-null
        // is not compared for the identity column.
        if (engine == db::Engine::Postgres)
            QVERIFY2(l.identity == identity, qPrintable(d.name));
        if (!identity)
            QVERIFY2(l.notNull == d.required, qPrintable(d.name));
    }
    // Key and index columns must match in order, not just as sets.
    QCOMPARE(livePrimaryKey(c, table), t.primaryKey);
    for (const db::IndexDef &index : t.indexes)
        QCOMPARE(liveIndexColumns(c, index.name), index.columns);
}

void TablesTest::identitiesAreAssigned_data()
{
    // Every table with an identity column gets a row, the audit trail included.
    QTest::addColumn<QString>("table");
    for (const db::TableDef &t : schema::tables())
        if (t.identityColumn())
            QTest::newRow(qPrintable(t.name)) << t.name;
}

// The audit trail numbers its entries itself, in the order they are chained.
void TablesTest::identityContinuesAfterExplicitKeys_data()
{
    QTest::addColumn<QString>("table");
    for (const db::TableDef &t : schema::tables())
        if (t.identityColumn() && t.name != QLatin1String("AuditTrail"))
            QTest::newRow(qPrintable(t.name)) << t.name;
}

void TablesTest::identitiesAreAssigned()
{
    QFETCH(QString, table);
    TestDatabase database;
    const db::TableDef &t = *db::Catalog::find(table);
    // Two inserts must get positive, increasing keys, and both keys must find their rows.
    const int first = insertRow(database.connection(), t);
    const int second = insertRow(database.connection(), t);
    QVERIFY2(first > 0, qPrintable(QString::number(first)));
    QVERIFY(second > first);
    const QString count =
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IN (?, ?)")
            .arg(database.connection().dialect().table(t.name),
                 database.connection().dialect().quote(t.identityColumn()->name));
    QCOMPARE(database.connection().scalar(count, {first, second}).toInt(), 2);
}

void TablesTest::identityContinuesAfterExplicitKeys()
{
    QFETCH(QString, table);
    TestDatabase database;
    const db::TableDef &t = *db::Catalog::find(table);
    // An explicit 41 is stored as given. After resetIdentities the next generated key must be 42,
    // so the reset moves the counter past the largest stored key.
    QCOMPARE(insertRow(database.connection(), t, 41), 41);
    schema::resetIdentities(database.connection());
    QCOMPARE(insertRow(database.connection(), t), 42);
}

// Rows that pointed to a deleted examination (prescriptions, test records) stay behind; a
// reused number would hand them to the next examination.
void TablesTest::deletedKeysAreNotReused()
{
    QFETCH(QString, table);
    TestDatabase database;
    db::Connection &c = database.connection();
    const db::TableDef &t = *db::Catalog::find(table);
    // The only row is deleted before the second insert. If 1 was deleted, the next key must be 2
    // or more, never 1 again.
    const int first = insertRow(c, t);
    c.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
               .arg(c.dialect().table(t.name), c.dialect().quote(t.identityColumn()->name)),
           {first});
    QVERIFY(insertRow(c, t) > first);
}

void TablesTest::examinationOfTestRecordDefaultsToZero()
{
    TestDatabase database;
    db::Connection &c = database.connection();
    // insertRow fills only required columns, so ExaminationID is left to its column default, which
    // must be 0.
    const int id = insertRow(c, table("KIVOExaminationTest"));
    QCOMPARE(c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                          .arg(c.dialect().quote(QStringLiteral("ExaminationID")),
                               c.dialect().table(QStringLiteral("KIVOExaminationTest")),
                               c.dialect().quote(QStringLiteral("TestID"))),
                      {id}),
             QVariant(0));
}

void TablesTest::textKeyIgnoresCase_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("duplicate");
    QTest::newRow("ascii") << QStringLiteral("Admin") << QStringLiteral("ADMIN");
    QTest::newRow("serbian") << QStringLiteral("Đorđević") << QStringLiteral("ĐORĐEVIĆ");
    QTest::newRow("german") << QStringLiteral("Müller") << QStringLiteral("müLLER");
}

void TablesTest::textKeyIgnoresCase()
{
    QFETCH(QString, stored);
    QFETCH(QString, duplicate);
    TestDatabase database;
    db::Connection &c = database.connection();
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                               .arg(c.dialect().table(QStringLiteral("User")),
                                    c.dialect().quote(QStringLiteral("UserName")));
    // The second insert differs only in case. The User key must refuse it and leave just the one
    // stored row.
    c.exec(insert, {stored});
    QVERIFY_THROWS_EXCEPTION(db::DbError, c.exec(insert, {duplicate}));
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                          .arg(c.dialect().table(QStringLiteral("User"))))
                 .toInt(),
             1);
}

void TablesTest::comparisonsIgnoreCase_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("equal");
    QTest::addColumn<QString>("pattern");
    // Each row gives a stored name, an equal spelling in another case, and a LIKE pattern in
    // another case that must match it. In the Turkish pattern, _ stands for the single letter i.
    QTest::newRow("ascii") << QStringLiteral("Admin") << QStringLiteral("admin")
                           << QStringLiteral("%DMI%");
    QTest::newRow("serbian") << QStringLiteral("Milan Đorđević")
                             << QStringLiteral("MILAN ĐORĐEVIĆ") << QStringLiteral("%đorđ%");
    QTest::newRow("turkish") << QStringLiteral("Ayşe Şahin") << QStringLiteral("ayşe şahin")
                             << QStringLiteral("%ŞAH_N");
    // One rule on every engine: the dotted capital I is an i.
    QTest::newRow("dotted capital I") << QStringLiteral("İSTANBUL") << QStringLiteral("istanbul")
                                      << QStringLiteral("%istan%");
}

// Where case rules differ between languages, every engine keeps the letters apart alike: the
// dotless ı is not I, ß is not "ss".
void TablesTest::distinctLettersStayDistinct_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("dotless i") << QStringLiteral("ılık") << QStringLiteral("ILIK");
    QTest::newRow("sharp s") << QStringLiteral("Straße") << QStringLiteral("STRASSE");
}

void TablesTest::distinctLettersStayDistinct()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    TestDatabase database;
    db::Connection &c = database.connection();
    const db::Dialect &d = c.dialect();
    const QString user = d.table(QStringLiteral("User"));
    const QString name = d.quote(QStringLiteral("UserName"));
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(user, name), {stored});
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ").arg(user);
    // Both the equality helper and the LIKE helper must find no row for the typed spelling.
    QCOMPARE(c.scalar(count + d.equalsNoCase(name, QStringLiteral("?")), {typed}).toInt(), 0);
    QCOMPARE(c.scalar(count + d.likeNoCase(name, QStringLiteral("?")), {typed}).toInt(), 0);
}

void TablesTest::comparisonsIgnoreCase()
{
    QFETCH(QString, stored);
    QFETCH(QString, equal);
    QFETCH(QString, pattern);
    TestDatabase database;
    db::Connection &c = database.connection();
    const db::Dialect &d = c.dialect();
    const QString user = d.table(QStringLiteral("User"));
    const QString name = d.quote(QStringLiteral("UserName"));
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(user, name), {stored});
    // A second row, zz, matches none of the conditions, so a condition that matched every row
    // could return it instead of the stored name.
    c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(user, name),
           {QStringLiteral("zz")});
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(name, user);
    QCOMPARE(c.scalar(select + d.equalsNoCase(name, QStringLiteral("?")), {equal}).toString(),
             stored);
    QCOMPARE(c.scalar(select + d.likeNoCase(name, QStringLiteral("?")), {pattern}).toString(),
             stored);
}

void TablesTest::widthIsEnforcedOnServer()
{
    if (testsupport::engine() == db::Engine::Sqlite)
        QSKIP("SQLite stores any length; the client enforces widths there");
    TestDatabase database;
    db::Connection &c = database.connection();
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                               .arg(c.dialect().table(QStringLiteral("Employee")),
                                    c.dialect().quote(QStringLiteral("EmployeeNo")));
    c.exec(insert, {QString(20, QChar(0x0160))});  // 20 letters of two UTF-8 bytes fit
    // 21 one-byte letters must be refused while the 20 two-byte letters, 40 bytes, were accepted.
    // The limit of 20 therefore counts characters, not bytes.
    QVERIFY_THROWS_EXCEPTION(db::DbError, c.exec(insert, {QString(21, QLatin1Char('x'))}));
}

QTEST_GUILESS_MAIN(TablesTest)
#include "tst_tables.moc"
