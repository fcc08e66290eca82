#include "CustomFilterDialog.h"
#include "DataGrid.h"
#include "DiseaseFixture.h"
#include "MessageTable.h"
#include "RecordSetModel.h"
#include "ScriptedPrompter.h"
#include "ToolkitTexts.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QTest>

using ui::ScriptedPrompter;

class GridTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headerClicksSortInTheDatabase();
    void filterMenuItems_data();
    void filterMenuItems();
    void customFilterBuildsACondition();
    void incrementalSearchFollowsTyping();
    void selectionAndCursorMoveTogether();
    void inPlaceEditGoesThroughTheHooks();
    void insertAndDeleteKeysUseTheRecordSet();
    void menuTextsFollowTheMessageTable();

private:
    QStringList column(int c) const;
    QAction *action(QMenu *menu, const QString &text) const;

    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<db::RecordSet> m_rs;
    std::unique_ptr<ui::DataGrid> m_grid;
    ScriptedPrompter *m_prompter = nullptr;
};

void GridTest::init()
{
    m_prompter = &ScriptedPrompter::install();
    m_db = std::make_unique<testsupport::TestDatabase>();
    insertDiseases(m_db->connection());
    m_rs = openDiseases(m_db->connection());
    m_grid = std::make_unique<ui::DataGrid>(m_rs.get());
    m_grid->setColumns({{"ID", "ID", false, false},
                        {"Description", "Disease"},
                        {"IDC10Code", "IDC10 Code"},
                        {"Common", "Common", true}});
    m_grid->resize(600, 300);
    m_grid->show();
}

void GridTest::cleanup()
{
    QVERIFY2(m_prompter->unexpected().isEmpty(), qPrintable(m_prompter->unexpected().join('\n')));
    QCOMPARE(m_prompter->pendingCount(), 0);
    i18n::resetToolkitTexts();
    m_grid.reset();
    m_rs.reset();
    m_db.reset();
}

QStringList GridTest::column(int c) const
{
    QStringList out;
    const QAbstractItemModel *m = m_grid->view()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

QAction *GridTest::action(QMenu *menu, const QString &text) const
{
    for (QAction *a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void GridTest::headerClicksSortInTheDatabase()
{
    QHeaderView *header = m_grid->view()->horizontalHeader();
    const int x = header->sectionViewportPosition(1) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(column(1), QStringList({"Angina", "Asthma", "Bronchitis", "Cholera", "Diabetes"}));
    QCOMPARE(m_rs->order().value(0).field, QStringLiteral("Description"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(column(1), QStringList({"Diabetes", "Cholera", "Bronchitis", "Asthma", "Angina"}));
    QCOMPARE(m_grid->view()->currentIndex().row(), 0);
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Diabetes"));
}

void GridTest::filterMenuItems_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("value") << 2 << "J40" << QStringList{"Bronchitis"};
    QTest::newRow("blanks") << 3 << "(Blanks)" << QStringList{"Cholera"};
    QTest::newRow("non-blanks") << 3 << "(NonBlanks)"
                                << QStringList{"Asthma", "Bronchitis", "Angina", "Diabetes"};
    QTest::newRow("checked value") << 3 << "True" << QStringList{"Asthma", "Angina"};
}

void GridTest::filterMenuItems()
{
    QFETCH(int, column);
    QFETCH(QString, item);
    QFETCH(QStringList, rows);
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(column));
    QAction *a = action(menu.get(), item);
    QVERIFY2(a, qPrintable(item));
    a->trigger();
    QCOMPARE(this->column(1), rows);
    QVERIFY(m_grid->isColumnFiltered(column));
    // "All" gives every row back.
    std::unique_ptr<QMenu> again(m_grid->createColumnMenu(column));
    action(again.get(), i18n::toolkitText("StrcxSFilterBoxAllCaption"))->trigger();
    QCOMPARE(m_grid->model()->rowCount(), 5);
}

void GridTest::customFilterBuildsACondition()
{
    m_prompter->expectDialog([](QDialog *d) {
        auto *dialog = qobject_cast<ui::CustomFilterDialog *>(d);
        dialog->setRow(0, ui::FilterOperator::BeginsWith, QStringLiteral("a"));
        dialog->setRow(1, ui::FilterOperator::Equal, QStringLiteral("Cholera"));
        dialog->setJoinedByOr(true);
        return int(QDialog::Accepted);
    });
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(1));
    action(menu.get(), QStringLiteral("(Custom...)"))->trigger();
    QCOMPARE(m_prompter->prompts().first().title, QStringLiteral("Filter builder"));
    QCOMPARE(column(1), QStringList({"Asthma", "Cholera", "Angina"}));
    // A cancelled dialog keeps the filter.
    m_prompter->expectDialog();
    QVERIFY(!m_grid->runCustomFilter(1));
    QCOMPARE(m_grid->model()->rowCount(), 3);
}

void GridTest::incrementalSearchFollowsTyping()
{
    m_grid->sortBy(1, Qt::AscendingOrder);
    m_grid->setSearchField(QStringLiteral("Description"));
    m_grid->setEditable(true);
    QTest::keyClicks(m_grid->view(), "bR");
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Bronchitis"));
    QCOMPARE(m_grid->view()->currentIndex().row(), 2);
    QCOMPARE(m_rs->state(), db::State::Browse);  // typing searched, it did not edit
    QTest::keyClicks(m_grid->view(), "x");  // no row begins with "brx"
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Bronchitis"));
    QCOMPARE(m_grid->searchText(), QStringLiteral("bR"));
    QTest::keyClick(m_grid->view(), Qt::Key_Escape);
    QTest::keyClicks(m_grid->view(), "an");
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Angina"));
}

void GridTest::selectionAndCursorMoveTogether()
{
    QTableView *view = m_grid->view();
    QCOMPARE(view->currentIndex().row(), 0);
    view->setCurrentIndex(view->model()->index(3, 1));
    QCOMPARE(m_rs->recNo(), 4);
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Angina"));
    m_rs->last();
    QCOMPARE(view->currentIndex().row(), 4);
    QVERIFY(view->selectionModel()->isRowSelected(4, {}));
    m_rs->first();
    QCOMPARE(view->currentIndex().row(), 0);
}

void GridTest::inPlaceEditGoesThroughTheHooks()
{
    int beforeEdit = 0, beforePost = 0;
    m_rs->hooks.beforeEdit += [&](db::RecordSet &) { ++beforeEdit; };
    m_rs->hooks.beforePost += [&](db::RecordSet &) { ++beforePost; };
    QTableView *view = m_grid->view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 1));
    QTest::keyClick(view, Qt::Key_F2);
    auto *editor = view->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Acute bronchitis");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(beforeEdit, 1);  // the delegate commits from the event loop
    QCOMPARE(m_rs->state(), db::State::Edit);
    QCOMPARE(beforePost, 0);
    QTest::keyClick(view, Qt::Key_Down);  // leaving the row posts it
    QCOMPARE(beforePost, 1);
    QCOMPARE(m_rs->state(), db::State::Browse);
    QCOMPARE(storedDescription(m_db->connection(), 2), QStringLiteral("Acute bronchitis"));

    m_rs->hooks.beforeEdit += [](db::RecordSet &) { throw db::Abort(); };
    view->setCurrentIndex(view->model()->index(0, 1));
    QVERIFY(!view->model()->setData(view->model()->index(0, 1), "Refused"));
    QCOMPARE(m_rs->state(), db::State::Browse);
    QCOMPARE(storedDescription(m_db->connection(), 1), QStringLiteral("Asthma"));
}

void GridTest::insertAndDeleteKeysUseTheRecordSet()
{
    m_rs->hooks.onNewRecord += [](db::RecordSet &rs) { rs.setValue("ID", 6); };
    m_rs->hooks.beforeDelete += [](db::RecordSet &) {
        if (ui::prompter().question(nullptr, "Delete", "Sure?") != ui::Prompter::Answer::Yes)
            throw db::Abort();
    };
    QTableView *view = m_grid->view();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Insert);
    QCOMPARE(m_rs->state(), db::State::Insert);
    QCOMPARE(view->model()->rowCount(), 6);
    QCOMPARE(view->currentIndex().row(), 5);
    QVERIFY(view->model()->setData(view->model()->index(5, 1), "Eczema"));
    QVERIFY(view->model()->setData(view->model()->index(5, 3), Qt::Checked, Qt::CheckStateRole));
    view->setCurrentIndex(view->model()->index(0, 1));
    QCOMPARE(m_rs->state(), db::State::Browse);
    QCOMPARE(storedDescription(m_db->connection(), 6), QStringLiteral("Eczema"));
    QCOMPARE(view->model()->rowCount(), 6);

    view->setCurrentIndex(view->model()->index(5, 1));
    QCOMPARE(m_rs->value("ID").toInt(), 6);
    m_prompter->expectQuestion(ui::Prompter::Answer::Yes);
    QTest::keyClick(view, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(view->model()->rowCount(), 5);
    QCOMPARE(storedDescription(m_db->connection(), 6), QString());
}

void GridTest::menuTextsFollowTheMessageTable()
{
    i18n::MessageTable table = i18n::MessageTable::mainTable();
    table.setText("StrcxSGridSortColumnAsc", QStringLiteral("Artan sırala"));
    table.setText("StrcxSFilterBoxAllCaption", QStringLiteral("Tümü"));
    table.setText("StrscxGridGroupByBoxCaption", QStringLiteral("Gruplamak için sürükleyin"));
    i18n::translateToolkitTexts(table);
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(1));
    QVERIFY(action(menu.get(), QStringLiteral("Artan sırala")));
    QVERIFY(action(menu.get(), QStringLiteral("Tümü")));
    QVERIFY(action(menu.get(), QStringLiteral("Sort Descending")));
    ui::DataGrid fresh(m_rs.get());
    fresh.show();
    QCOMPARE(fresh.groupByBox()->text(), QStringLiteral("Gruplamak için sürükleyin"));
    // A column that cannot be filtered offers no filter items.
    std::unique_ptr<QMenu> idMenu(m_grid->createColumnMenu(0));
    QVERIFY(!action(idMenu.get(), QStringLiteral("Tümü")));
}

QTEST_MAIN(GridTest)
#include "tst_grid.moc"
