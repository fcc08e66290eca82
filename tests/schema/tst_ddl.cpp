/*
 * Generates the schema DDL for SQLite, PostgreSQL and SQL Server and checks it three ways. It
 * compares the text with stored golden files line by line, checks the column declarations in the
 * SQL Server CREATE TABLE statements, and checks structural rules each table definition must keep.
 * It also checks that registering the tables twice leaves one catalog entry per table. The data
 * functions call schema::registerTables before the tests look tables up through Catalog::find.
 */
#include "Dialect.h"
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Joins the engine's statements with a semicolon and a blank line and ends with a semicolon and
// newline, the exact text stored in the golden files.
QString ddlText(db::Engine engine)
{
    return schema::ddl(*db::makeDialect(engine)).join(QStringLiteral(";\n\n"))
           + QStringLiteral(";\n");
}

// The data tag names the file, so the row "postgres" reads postgres.sql from the configured golden
// folder.
QString goldenPath(const QString &name)
{
    return QDir(QStringLiteral(CLINARA_GOLDEN_DIR)).filePath(name + QStringLiteral(".sql"));
}

}  // namespace

// The DDL of every engine is compared with a reviewed copy, so that a change to a table or a
// dialect shows up as a diff. CLINARA_UPDATE_GOLDEN=1 rewrites the copies.
class DdlTest : public QObject {
    Q_OBJECT

private slots:
    void golden_data();
    void golden();
    // Shares the table rows of definitions_data, and with them its registerTables call.
    void sqlServerForm_data() { definitions_data(); }
    void sqlServerForm();
    void definitions_data();
    void definitions();
    void registeringTwiceKeepsOneOfEach();
};

void DdlTest::golden_data()
{
    QTest::addColumn<int>("engine");
    QTest::newRow("sqlite") << int(db::Engine::Sqlite);
    QTest::newRow("postgres") << int(db::Engine::Postgres);
    QTest::newRow("sqlserver") << int(db::Engine::SqlServer);
}

void DdlTest::golden()
{
    QFETCH(int, engine);
    const QString text = ddlText(db::Engine(engine));
    QFile file(goldenPath(QString::fromLatin1(QTest::currentDataTag())));
    // In update mode the file is rewritten and the row passes without comparing anything.
    if (qEnvironmentVariable("CLINARA_UPDATE_GOLDEN") == QLatin1String("1")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        qInfo("rewrote %s", qPrintable(file.fileName()));
        return;
    }
    QVERIFY2(file.open(QIODevice::ReadOnly),
             qPrintable(file.fileName()
                        + QStringLiteral(" is missing; run with CLINARA_UPDATE_GOLDEN=1")));
    // Lines are compared one by one up to the shorter length, so a failure reports the first
    // differing line number. The count check afterwards catches a text that only gained or lost
    // lines at the end.
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
        QVERIFY2(actual.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("line %1:\n  got      %2\n  expected %3")
                                .arg(i + 1)
                                .arg(actual.at(i), expected.at(i))));
    QCOMPARE(actual.size(), expected.size());
}

// Finds the CREATE TABLE statement for the row's table and checks the declaration of each identity
// and text column; other column types are not checked here. A text column of width 40, for
// example, must read as nvarchar(40).
void DdlTest::sqlServerForm()
{
    QFETCH(QString, table);
    const db::TableDef &t = *db::Catalog::find(table);
    const QStringList statements = schema::ddl(*db::makeDialect(db::Engine::SqlServer));
    const QString head = QStringLiteral("CREATE TABLE dbo.\"%1\" (").arg(t.name);
    const auto it = std::find_if(statements.begin(), statements.end(),
                                 [&](const QString &s) { return s.startsWith(head); });
    QVERIFY2(it != statements.end(), qPrintable(head));
    for (const db::ColumnDef &c : t.columns) {
        QString type;
        if (c.type == db::ColumnType::Identity)
            type = QStringLiteral("int IDENTITY(1,1) NOT NULL");
        else if (c.type == db::ColumnType::Text)
            type = QStringLiteral("nvarchar(%1)").arg(c.width);
        else
            continue;
        QVERIFY2(it->contains(QStringLiteral("\"%1\" %2").arg(c.name, type)), qPrintable(c.name));
    }
}

void DdlTest::definitions_data()
{
    schema::registerTables();
    QTest::addColumn<QString>("table");
    for (const db::TableDef &t : schema::tables())
        QTest::newRow(qPrintable(t.name)) << t.name;
}

// Rules every definition must keep for the engines and the record sets to work.
void DdlTest::definitions()
{
    QFETCH(QString, table);
    const db::TableDef &t = *db::Catalog::find(table);
    // Record sets edit and delete rows by key.
    QVERIFY(!t.primaryKey.isEmpty());
    int identities = 0;
    for (const db::ColumnDef &c : t.columns) {
        QVERIFY2(c.type != db::ColumnType::Text || c.width > 0, qPrintable(c.name));
        if (c.type == db::ColumnType::Identity)
            ++identities;
    }
    // SQLite assigns keys only to an INTEGER PRIMARY KEY.
    QVERIFY(identities <= 1);
    // An identity column must be the entire primary key, so a table keyed by ID plus another
    // column fails.
    if (const db::ColumnDef *id = t.identityColumn())
        QCOMPARE(t.primaryKey, QStringList{id->name});
    // Key and index columns must each name a defined column, and the found column's name must be
    // spelled exactly as listed. Every index must be named IX_<table>_ followed by more text.
    QStringList named = t.primaryKey;
    for (const db::IndexDef &i : t.indexes) {
        named << i.columns;
        QVERIFY2(i.name.startsWith(QStringLiteral("IX_") + t.name + QLatin1Char('_')),
                 qPrintable(i.name));
    }
    for (const QString &name : named)
        QVERIFY2(t.column(name) && t.column(name)->name == name, qPrintable(name));
    // Trigram columns are limited to text columns.
    for (const QString &name : t.trigramColumns)
        QVERIFY2(t.column(name) && t.column(name)->type == db::ColumnType::Text, qPrintable(name));
}

// Registering again must not add entries, and the catalog must hold exactly one entry per schema
// table. Lookups must also resolve the dbo-qualified forms, quoted or not.
void DdlTest::registeringTwiceKeepsOneOfEach()
{
    schema::registerTables();
    const qsizetype once = db::Catalog::all().size();
    schema::registerTables();
    QCOMPARE(db::Catalog::all().size(), once);
    QCOMPARE(once, schema::tables().size());
    QVERIFY(db::Catalog::find(QStringLiteral("dbo.\"KIVOExamination\"")));
    QVERIFY(db::Catalog::find(QStringLiteral("dbo.User")));
}

QTEST_GUILESS_MAIN(DdlTest)
#include "tst_ddl.moc"
