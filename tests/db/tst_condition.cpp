#include "Condition.h"
#include "DbError.h"
#include "Dialect.h"

#include <QTest>

class TestCondition : public QObject {
    Q_OBJECT

private slots:
    void parsesFilterTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("tree level") << "(PARENT_ID = 0)" << "\"PARENT_ID\" = ?" << QVariantList{0LL};
        QTest::newRow("outer filter and level") << "(Category <> '') AND (PARENT_ID = 3)"
                                                << "(\"Category\" <> ?) AND (\"PARENT_ID\" = ?)"
                                                << QVariantList{QString(""), 3LL};
        QTest::newRow("doubled quote") << "Category = 'O''Brien'" << "\"Category\" = ?"
                                       << QVariantList{QStringLiteral("O'Brien")};
        QTest::newRow("or, not, null") << "NOT (A IS NULL) OR B >= 2.5" << "(NOT ((\"A\" IS NULL))) OR (\"B\" >= ?)"
                                       << QVariantList{2.5};
        QTest::newRow("nested as deep as allowed")
            << QString(99, '(') + "A = 1" + QString(99, ')') << "\"A\" = ?" << QVariantList{1LL};
    }
    void parsesFilterTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const auto dialect = db::makeDialect(db::Engine::Sqlite);
        QVariantList bound;
        const QString out = db::conditionSql(db::parseFilterText(text), *dialect,
                                             [&](const QString &f) { return dialect->quote(f); }, bound);
        QCOMPARE(out, sql);
        QCOMPARE(bound, params);
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("statement after") << "A = 1; DROP TABLE x";
        QTest::newRow("comment") << "A = 1 -- x";
        QTest::newRow("open string") << "A = 'x";
        QTest::newRow("function") << "A = lower('x')";
        QTest::newRow("dangling and") << "A = 1 AND";
        // Deep enough to exhaust the stack of a recursive reader.
        QTest::newRow("brackets 7,500 deep") << QString(7500, '(') + "A = 1" + QString(7500, ')');
        QTest::newRow("NOT 7,500 deep") << QString("NOT ").repeated(7500) + "A = 1";
        QTest::newRow("just past the depth") << QString(101, '(') + "A = 1" + QString(101, ')');
    }
    void refusesWhatItCannotRead()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::parseFilterText(text));
    }
};

QTEST_GUILESS_MAIN(TestCondition)
#include "tst_condition.moc"
