/*
 * Qt Test suite for DataGrid over the disease record set: header sorting done by the record set,
 * column-menu, custom and filter-builder filters and their files, incremental search, and the
 * cursor and selection moving together. It also covers in-place edits through the record set's
 * hooks, grouping with group headers and footers, footer summaries, the field chooser, and menu
 * texts taken from a message table. init shows a 600 by 300 grid with four columns over the five
 * fixture rows. The helpers read whatever model the view shows, which includes group rows once a
 * column is grouped. cleanup checks the scripted prompts and puts the toolkit texts back, so a
 * translation made by one test does not carry into the next.
 */
#include "CustomFilterDialog.h"
#include "DataGrid.h"
#include "DiseaseFixture.h"
#include "FieldChooser.h"
#include "FilterBuilderDialog.h"
#include "GroupingModel.h"
#include "MessageTable.h"
#include "RecordSetModel.h"
#include "ScriptedPrompter.h"
#include "ToolkitTexts.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using ui::FilterNode;
using ui::FilterOperator;
using ui::ScriptedPrompter;

// Registering these types lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(ui::FilterNode)
Q_DECLARE_METATYPE(db::Aggregate)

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
    void selectionHiddenWithoutFocus();
    void inPlaceEditGoesThroughTheHooks();
    void insertAndDeleteKeysUseTheRecordSet();
    void menuTextsFollowTheMessageTable();
    void groupingShowsGroupRows_data();
    void groupingShowsGroupRows();
    void groupsCollapseAndFollowTheCursor();
    void columnsThatCannotBeGrouped();
    void footerSummaries_data();
    void footerSummaries();
    void groupFootersSumEachGroup();
    void fieldChooserHidesAndShowsColumns();
    void filterBuilderFilters_data();
    void filterBuilderFilters();
    void savedFilterFileOpensToTheSameFilter();
    void noDataTextWhenEmpty();
    void newMenuTextsFollowTheMessageTable_data();
    void newMenuTextsFollowTheMessageTable();

private:
    // Helpers: the displayed text of one column, the rows tagged by kind, a menu action found by
    // its text, and a filter applied through the scripted builder dialog.
    QStringList column(int c) const;
    QStringList groupedRows() const;
    QAction *action(QMenu *menu, const QString &text) const;
    void applyThroughBuilder(const FilterNode &filter);

    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<db::RecordSet> m_rs;
    std::unique_ptr<ui::DataGrid> m_grid;
    ScriptedPrompter *m_prompter = nullptr;
};

void GridTest::selectionHiddenWithoutFocus()
{
    // A second top-level widget to take activation and focus away from the grid.
    QLineEdit elsewhere;
    elsewhere.show();
    QTableView *view = m_grid->view();
    // Read again on each call, since the grid changes the view's palette as focus moves.
    const auto highlight = [view] { return view->palette().color(QPalette::Active, QPalette::Highlight); };
    const QColor base = view->palette().color(QPalette::Active, QPalette::Base);
    m_grid->setHideSelectionWhenInactive(true);
    QApplication::setActiveWindow(m_grid.get());
    view->setFocus();
    // Focus changes arrive through the event loop, so the check retries.
    QTRY_VERIFY(view->hasFocus());
    QVERIFY(highlight() != base);
    QApplication::setActiveWindow(&elsewhere);
    elsewhere.setFocus();
    QTRY_COMPARE(highlight(), base);  // drawn as a plain row while another control has the focus
    QApplication::setActiveWindow(m_grid.get());
    view->setFocus();
    QTRY_VERIFY(highlight() != base);
}

void GridTest::init()
{
    m_prompter = &ScriptedPrompter::install();
    m_db = std::make_unique<testsupport::TestDatabase>();
    insertDiseases(m_db->connection());
    m_rs = openDiseases(m_db->connection());
    m_grid = std::make_unique<ui::DataGrid>(m_rs.get());
    // Entries give field, caption and then flags; with these flags the ID column's menu is
    // expected to offer no filter items.
    m_grid->setColumns({{"ID", "ID", false, false},
                        {"Description", "Disease"},
                        {"IDC10Code", "IDC10 Code"},
                        {"Common", "Common", true}});
    // Sized and shown so header sections have positions to click and the view can take focus.
    m_grid->resize(600, 300);
    m_grid->show();
}

void GridTest::cleanup()
{
    QVERIFY2(m_prompter->unexpected().isEmpty(), qPrintable(m_prompter->unexpected().join('\n')));
    QCOMPARE(m_prompter->pendingCount(), 0);
    // Undoes any translateToolkitTexts call the test made.
    i18n::resetToolkitTexts();
    m_grid.reset();
    m_rs.reset();
    m_db.reset();
}

QStringList GridTest::column(int c) const
{
    QStringList out;
    // The view's model, not the grid's own: when grouped, this includes header and footer rows.
    const QAbstractItemModel *m = m_grid->view()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// Header rows by their text, footer rows as "=" and their ID summary, data rows by disease.
QStringList GridTest::groupedRows() const
{
    QStringList out;
    const QAbstractItemModel *m = m_grid->view()->model();
    // qobject_cast returns null when the view shows the plain model, so every row is then read as
    // data.
    auto *grouping = qobject_cast<const ui::GroupingModel *>(m);
    for (int r = 0; r < m->rowCount(); ++r) {
        const auto kind = grouping ? grouping->rowKind(r) : ui::GroupingModel::RowKind::Data;
        if (kind == ui::GroupingModel::RowKind::Header)
            out << m->index(r, 0).data().toString();
        else if (kind == ui::GroupingModel::RowKind::Footer)
            out << "=" + m->index(r, 0).data().toString();
        else
            out << m->index(r, 1).data().toString();
    }
    return out;
}

// Depth-first through submenus, returning the first action whose text matches exactly, or null
// when none does.
QAction *GridTest::action(QMenu *menu, const QString &text) const
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction *inner = action(a->menu(), text))
                return inner;
    }
    return nullptr;
}

void GridTest::applyThroughBuilder(const FilterNode &filter)
{
    // The callback runs in place of the dialog's exec: it loads the tree, clicks OK and returns
    // the dialog's result, as a user accepting would.
    m_prompter->expectDialog([filter](QDialog *d) {
        auto *dialog = qobject_cast<ui::FilterBuilderDialog *>(d);
        dialog->setFilter(filter);
        dialog->findChild<QPushButton *>("StrcxSFilterControlDialogActionOkCaption")->click();
        return dialog->result();
    });
    QVERIFY(m_grid->runFilterBuilder());
}

void GridTest::headerClicksSortInTheDatabase()
{
    QHeaderView *header = m_grid->view()->horizontalHeader();
    // 5 pixels into section 1, which is the Description column.
    const int x = header->sectionViewportPosition(1) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    QCOMPARE(column(1), QStringList({"Angina", "Asthma", "Bronchitis", "Cholera", "Diabetes"}));
    QCOMPARE(m_rs->order().value(0).field, QStringLiteral("Description"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    // The second click on the same header reverses the order.
    QCOMPARE(column(1), QStringList({"Diabetes", "Cholera", "Bronchitis", "Asthma", "Angina"}));
    // After the re-sort the cursor is on the first row, and the record set follows it to Diabetes.
    QCOMPARE(m_grid->view()->currentIndex().row(), 0);
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Diabetes"));
}

void GridTest::filterMenuItems_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("rows");
    // Each row gives the column, the menu item to trigger, and the descriptions expected to remain
    // in record set order.
    QTest::newRow("value") << 2 << "J40" << QStringList{"Bronchitis"};
    // Cholera is the only row whose Common value is null.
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
    // The All item is found by its toolkit text, so the test works under any translation.
    action(again.get(), i18n::toolkitText("StrcxSFilterBoxAllCaption"))->trigger();
    QCOMPARE(m_grid->model()->rowCount(), 5);
}

void GridTest::customFilterBuildsACondition()
{
    m_prompter->expectDialog([](QDialog *d) {
        auto *dialog = qobject_cast<ui::CustomFilterDialog *>(d);
        // Begins with a matches Asthma and Angina regardless of case; joined by OR with Cholera,
        // that gives three rows.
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
    // Ascending: Angina, Asthma, Bronchitis, Cholera, Diabetes, so Bronchitis is row 2.
    m_grid->sortBy(1, Qt::AscendingOrder);
    m_grid->setSearchField(QStringLiteral("Description"));
    // Editable on purpose: typed letters must search, not start an in-place edit.
    m_grid->setEditable(true);
    QTest::keyClicks(m_grid->view(), "bR");
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Bronchitis"));
    QCOMPARE(m_grid->view()->currentIndex().row(), 2);
    QCOMPARE(m_rs->state(), db::State::Browse);  // typing searched, it did not edit
    QTest::keyClicks(m_grid->view(), "x");  // no row begins with "brx"
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Bronchitis"));
    // The failed letter is dropped from the search text, so the next letter extends bR.
    QCOMPARE(m_grid->searchText(), QStringLiteral("bR"));
    // Escape clears the search text, so the next letters start a new search.
    QTest::keyClick(m_grid->view(), Qt::Key_Escape);
    QTest::keyClicks(m_grid->view(), "an");
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Angina"));
}

void GridTest::selectionAndCursorMoveTogether()
{
    QTableView *view = m_grid->view();
    QCOMPARE(view->currentIndex().row(), 0);
    view->setCurrentIndex(view->model()->index(3, 1));
    // recNo counts from 1, so view row 3 is record 4.
    QCOMPARE(m_rs->recNo(), 4);
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Angina"));
    m_rs->last();
    QCOMPARE(view->currentIndex().row(), 4);
    // Moving the record set moves both the current index and the selected row.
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
    // The delegate's editor is the only QLineEdit under the view.
    auto *editor = view->findChild<QLineEdit *>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, "Acute bronchitis");
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(beforeEdit, 1);  // the delegate commits from the event loop
    QCOMPARE(m_rs->state(), db::State::Edit);
    QCOMPARE(beforePost, 0);
    // The edit is posted only when the cursor leaves the row, not when the editor closes.
    QTest::keyClick(view, Qt::Key_Down);  // leaving the row posts it
    QCOMPARE(beforePost, 1);
    QCOMPARE(m_rs->state(), db::State::Browse);
    QCOMPARE(storedDescription(m_db->connection(), 2), QStringLiteral("Acute bronchitis"));

    // Added after the counting hook; throwing Abort makes the next edit fail.
    m_rs->hooks.beforeEdit += [](db::RecordSet &) { throw db::Abort(); };
    view->setCurrentIndex(view->model()->index(0, 1));
    // setData reports false when the hook refuses, and row 1 in the table keeps Asthma.
    QVERIFY(!view->model()->setData(view->model()->index(0, 1), "Refused"));
    QCOMPARE(m_rs->state(), db::State::Browse);
    QCOMPARE(storedDescription(m_db->connection(), 1), QStringLiteral("Asthma"));
}

void GridTest::insertAndDeleteKeysUseTheRecordSet()
{
    // Gives each new record ID 6, since no other step in this test sets the key.
    m_rs->hooks.onNewRecord += [](db::RecordSet &rs) { rs.setValue("ID", 6); };
    m_rs->hooks.beforeDelete += [](db::RecordSet &) {
        if (ui::prompter().question(nullptr, "Delete", "Sure?") != ui::Prompter::Answer::Yes)
            throw db::Abort();
    };
    QTableView *view = m_grid->view();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Insert);
    QCOMPARE(m_rs->state(), db::State::Insert);
    // The inserted row is appended as a sixth row, and the cursor moves onto it.
    QCOMPARE(view->model()->rowCount(), 6);
    QCOMPARE(view->currentIndex().row(), 5);
    QVERIFY(view->model()->setData(view->model()->index(5, 1), "Eczema"));
    // Common is a check column, so it is set through the check state role.
    QVERIFY(view->model()->setData(view->model()->index(5, 3), Qt::Checked, Qt::CheckStateRole));
    // Moving to another row posts the insert.
    view->setCurrentIndex(view->model()->index(0, 1));
    QCOMPARE(m_rs->state(), db::State::Browse);
    QCOMPARE(storedDescription(m_db->connection(), 6), QStringLiteral("Eczema"));
    QCOMPARE(view->model()->rowCount(), 6);

    view->setCurrentIndex(view->model()->index(5, 1));
    QCOMPARE(m_rs->value("ID").toInt(), 6);
    m_prompter->expectQuestion(ui::Prompter::Answer::Yes);
    // Ctrl+Delete goes through the beforeDelete hook, answered Yes here, and removes row 6 from
    // the table.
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
    // Only three keys are changed, so Sort Descending keeps its default English text.
    i18n::translateToolkitTexts(table);
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(1));
    QVERIFY(action(menu.get(), QStringLiteral("Artan sırala")));
    QVERIFY(action(menu.get(), QStringLiteral("Tümü")));
    QVERIFY(action(menu.get(), QStringLiteral("Sort Descending")));
    // A grid created after the translation shows the translated group-by text.
    ui::DataGrid fresh(m_rs.get());
    fresh.show();
    QCOMPARE(fresh.groupByBox()->text(), QStringLiteral("Gruplamak için sürükleyin"));
    // A column that cannot be filtered offers no filter items.
    std::unique_ptr<QMenu> idMenu(m_grid->createColumnMenu(0));
    // The ID column's menu offers no filter items, so not even the translated All appears there.
    QVERIFY(!action(idMenu.get(), QStringLiteral("Tümü")));
}

void GridTest::groupingShowsGroupRows_data()
{
    QTest::addColumn<bool>("byDrag");
    QTest::newRow("dragged into the box") << true;
    QTest::newRow("from the column menu") << false;
}

void GridTest::groupingShowsGroupRows()
{
    QFETCH(bool, byDrag);
    if (byDrag) {
        QMimeData mime;
        // The drag carries the column index as text; the events are sent straight to the panel
        // without a real drag.
        mime.setData("application/x-clinara-grid-column", "3");
        QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_grid->groupPanel(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(m_grid->groupPanel(), &drop);
    } else {
        std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(3));
        action(menu.get(), "Group By This Field")->trigger();
    }
    // Both ways must give the same result: column 3, Common, as the only grouped column.
    QCOMPARE(m_grid->groupedColumns(), QList<int>{3});
    // The titles stay, though the first row is a group's and stands for no record.
    const QAbstractItemModel *shown = m_grid->view()->model();
    for (int c = 0; c < shown->columnCount(); ++c)
        QCOMPARE(shown->headerData(c, Qt::Horizontal).toString(), m_grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    QCOMPARE(shown->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Common"));
    // Nulls first, then the groups in order; in each group the rows in the grid's order.
    QCOMPARE(groupedRows(), QStringList({"Common :  (1)", "Cholera", "Common : False (2)",
                                         "Bronchitis", "Diabetes", "Common : True (2)",
                                         "Asthma", "Angina"}));
    // Grouping sorts the record set by Common first, so the groups come from the database order.
    QCOMPARE(m_rs->order().value(0).field, QStringLiteral("Common"));
    // The group-by placeholder hides once a column is grouped.
    QVERIFY(!m_grid->groupByBox()->isVisibleTo(m_grid.get()));

    // Removing the column from the box ungroups.
    auto *chip = m_grid->groupPanel()->findChild<QToolButton *>("groupChip_Common");
    QVERIFY(chip);
    // Delete on the chip ungroups it, possibly later from the event loop, so the check retries.
    QTest::keyClick(chip, Qt::Key_Delete);
    QTRY_VERIFY(m_grid->groupedColumns().isEmpty());
    // Ungrouped rows return to the record set's own order.
    QCOMPARE(column(1), QStringList({"Asthma", "Bronchitis", "Cholera", "Angina", "Diabetes"}));
    QVERIFY(m_grid->groupByBox()->isVisibleTo(m_grid.get()));
}

void GridTest::groupsCollapseAndFollowTheCursor()
{
    m_grid->groupBy(3);
    m_grid->sortBy(1, Qt::DescendingOrder);  // within the groups
    // Rows 0 to 7: null header, Cholera, False header, Diabetes, Bronchitis, True header, Asthma,
    // Angina.
    QCOMPARE(groupedRows(), QStringList({"Common :  (1)", "Cholera", "Common : False (2)",
                                         "Diabetes", "Bronchitis", "Common : True (2)",
                                         "Asthma", "Angina"}));
    QTableView *view = m_grid->view();
    view->setCurrentIndex(view->model()->index(4, 1));
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Bronchitis"));
    // A header row is no record: selecting it leaves the cursor.
    view->setCurrentIndex(view->model()->index(5, 1));
    QCOMPARE(m_rs->text("Description"), QStringLiteral("Bronchitis"));
    view->setFocus();
    // Left on the True header collapses that group, so only its header remains from row 5 on.
    QTest::keyClick(view, Qt::Key_Left);
    QCOMPARE(groupedRows().mid(5), QStringList({"Common : True (2)"}));
    // The cursor moving into a collapsed group opens it.
    QVERIFY(m_rs->locate({"Description"}, {"Angina"}));
    // Locating Angina expands the group again and puts the cursor on row 7, with all 8 rows back.
    QCOMPARE(view->currentIndex().row(), 7);
    QCOMPARE(groupedRows().size(), 8);
}

void GridTest::columnsThatCannotBeGrouped()
{
    // With these flags the ID column cannot be grouped: its menu lacks Group By This Field and
    // groupBy(0) is ignored.
    m_grid->setColumns({{"ID", "ID", false, false, false}, {"Description", "Disease"}});
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(0));
    QVERIFY(!action(menu.get(), "Group By This Field"));
    QVERIFY(action(menu.get(), "Group By Box"));
    m_grid->groupBy(0);
    QVERIFY(m_grid->groupedColumns().isEmpty());
    QCOMPARE(m_grid->model()->rowCount(), 5);
    // Group By Box toggles the panel; it was showing, so this hides it.
    action(menu.get(), "Group By Box")->trigger();
    QVERIFY(!m_grid->groupPanel()->isVisibleTo(m_grid.get()));
}

void GridTest::footerSummaries_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("all");
    // The filter keeps codes at or above J: Asthma (ID 1) and Bronchitis (ID 2).
    QTest::addColumn<QString>("filtered");  // IDC10 codes beginning with J
    // IDs 1 to 5 give sum 15, average 3.00 and max 5; the filtered IDs 1 and 2 give 3, 1.50 and 2.
    QTest::newRow("sum") << 0 << "Sum" << "15" << "3";
    // Common has 4 non-null values, 2 of them in the filtered rows.
    QTest::newRow("count skips nulls") << 3 << "Count" << "4" << "2";
    QTest::newRow("average") << 0 << "Average" << "3.00" << "1.50";
    // Angina is the lowest description overall, and Asthma the lowest among the two filtered rows.
    QTest::newRow("min text") << 1 << "Min" << "Angina" << "Asthma";
    QTest::newRow("max") << 0 << "Max" << "5" << "2";
}

void GridTest::footerSummaries()
{
    QFETCH(int, column);
    QFETCH(QString, item);
    QFETCH(QString, all);
    QFETCH(QString, filtered);
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(column));
    // Footer switches the footer row on; the item then picks the summary for this column.
    action(menu.get(), "Footer")->trigger();
    action(menu.get(), item)->trigger();
    QVERIFY(m_grid->isFooterVisible());
    QCOMPARE(m_grid->footerText(column), all);
    m_grid->setColumnFilter(2, db::Condition::compare("IDC10Code", ">=", "J"));
    QCOMPARE(m_grid->footerText(column), filtered);
    std::unique_ptr<QMenu> again(m_grid->createColumnMenu(column));
    // A menu built again shows the active summary checked.
    QVERIFY(action(again.get(), item)->isChecked());
    QList<QAction *> nones;
    for (QAction *a : again->actions())
        if (a->text() == QStringLiteral("None"))
            nones << a;
    nones.last()->trigger();  // the summary's "None" comes after the sort's
    QCOMPARE(m_grid->footerText(column), QString());
}

void GridTest::groupFootersSumEachGroup()
{
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(0));
    // ID has no summary yet, and a text column cannot be summed.
    QVERIFY(!action(menu.get(), "Sum")->isChecked());
    std::unique_ptr<QMenu> textMenu(m_grid->createColumnMenu(1));
    QVERIFY(!action(textMenu.get(), "Sum")->isEnabled());  // not a number
    action(menu.get(), "Sum")->trigger();
    action(menu.get(), "Group Footers")->trigger();
    m_grid->groupBy(3);
    // Group sums of ID: Cholera 3; Bronchitis 2 plus Diabetes 5 is 7; Asthma 1 plus Angina 4 is 5.
    QCOMPARE(groupedRows(), QStringList({"Common :  (1)", "Cholera", "=3", "Common : False (2)",
                                         "Bronchitis", "Diabetes", "=7", "Common : True (2)",
                                         "Asthma", "Angina", "=5"}));
    // Nested groups add up their subgroups.
    m_grid->groupBy(2, 0);
    const QStringList rows = groupedRows();
    QCOMPARE(rows.first(), QStringLiteral("IDC10 Code : A00 (1)"));
    // The test expects 10 footer rows across both levels.
    QCOMPARE(rows.filter("=").size(), 10);
}

void GridTest::fieldChooserHidesAndShowsColumns()
{
    ui::FieldChooser *chooser = m_grid->showFieldChooser();
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Customization"));
    QListWidget *list = chooser->list();
    // One entry per grid column, in column order.
    QCOMPARE(list->count(), 4);
    list->item(1)->setCheckState(Qt::Unchecked);
    QVERIFY(m_grid->view()->isColumnHidden(1));
    list->item(1)->setCheckState(Qt::Checked);
    QVERIFY(!m_grid->view()->isColumnHidden(1));
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(2));
    // Removing a column from the menu hides it and also unchecks it in the chooser.
    action(menu.get(), "Remove This Column")->trigger();
    QVERIFY(m_grid->view()->isColumnHidden(2));
    QCOMPARE(list->item(2)->checkState(), Qt::Unchecked);
    // Grouping switches the view's model; hidden columns stay hidden.
    m_grid->groupBy(3);
    QVERIFY(m_grid->view()->isColumnHidden(2));
    action(menu.get(), "Align Right")->trigger();
    // Read from the grid's plain model, since the alignment belongs to the column, not to the
    // view's rows.
    QCOMPARE(m_grid->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>()
                 & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
}

void GridTest::filterBuilderFilters_data()
{
    using J = FilterNode::Join;
    // Shortens the condition rows below.
    const auto cond = [](const QString &field, FilterOperator op, const QStringList &values) {
        return FilterNode::condition(field, op, values);
    };
    QTest::addColumn<FilterNode>("filter");
    // Expected descriptions are in record set order.
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("and") << FilterNode::group(J::And, {
        cond("Description", FilterOperator::BeginsWith, {"a"}),
        cond("IDC10Code", FilterOperator::BeginsWith, {"J"})}) << QStringList{"Asthma"};
    QTest::newRow("or") << FilterNode::group(J::Or, {
        cond("Description", FilterOperator::Contains, {"it"}),
        cond("IDC10Code", FilterOperator::Equal, {"A00"})})
                        << QStringList{"Bronchitis", "Cholera"};
    // NotAnd negates its group: every row that does not begin with a.
    QTest::newRow("not and") << FilterNode::group(J::NotAnd, {
        cond("Description", FilterOperator::BeginsWith, {"a"})})
                             << QStringList{"Bronchitis", "Cholera", "Diabetes"};
    // Code not E11 drops Diabetes; the NotOr drops rows beginning with a or ending in a in either
    // case, which leaves Bronchitis.
    QTest::newRow("nested not or") << FilterNode::group(J::And, {
        cond("IDC10Code", FilterOperator::NotEqual, {"E11"}),
        FilterNode::group(J::NotOr, {cond("Description", FilterOperator::BeginsWith, {"a"}),
                                     cond("Description", FilterOperator::EndsWith, {"A"})})})
                                   << QStringList{"Bronchitis"};
    // Compared as text with both ends included, so J40 (Bronchitis) is in and J45 (Asthma) is out.
    QTest::newRow("between") << FilterNode::group(J::And, {
        cond("IDC10Code", FilterOperator::Between, {"E00", "J40"})})
                             << QStringList{"Bronchitis", "Angina", "Diabetes"};
    QTest::newRow("in list") << FilterNode::group(J::And, {
        cond("IDC10Code", FilterOperator::InList, {"A00", "J45"})})
                             << QStringList{"Asthma", "Cholera"};
    // Every row has a Description, so an IsNull test leaves no rows.
    QTest::newRow("nothing") << FilterNode::group(J::And, {
        cond("Description", FilterOperator::IsNull, {})}) << QStringList{};
}

void GridTest::filterBuilderFilters()
{
    QFETCH(FilterNode, filter);
    QFETCH(QStringList, rows);
    // Set first so the test can see the builder's filter replace the column filter.
    m_grid->setColumnFilter(1, db::Condition::compare("Description", "<>", "x"));
    applyThroughBuilder(filter);
    QCOMPARE(m_prompter->prompts().first().title, QStringLiteral("Filter builder"));
    QCOMPARE(column(1), rows);
    // Setting the tree into the dialog's widgets and reading it back must give an equal tree.
    QCOMPARE(m_grid->filter(), filter);  // the tree came back whole through the widgets
    QVERIFY(!m_grid->isColumnFiltered(1));  // the builder's filter replaced the column's
    QVERIFY(m_grid->filterPanel()->isVisibleTo(m_grid.get()));
    QVERIFY(!m_grid->filterPanelText().isEmpty());
    auto *customize = m_grid->filterPanel()->findChild<QPushButton *>("filterCustomizeButton");
    QCOMPARE(customize->text(), QStringLiteral("Customize..."));
    // Customize opens the builder on the active filter; clearing it gives every row back.
    m_prompter->expectDialog([filter](QDialog *d) {
        auto *dialog = qobject_cast<ui::FilterBuilderDialog *>(d);
        if (!(dialog->filter() == filter))
            return int(QDialog::Rejected);
        dialog->findChild<QPushButton *>("StrcxSFilterClearAll")->click();
        dialog->findChild<QPushButton *>("StrcxSFilterControlDialogActionOkCaption")->click();
        return dialog->result();
    });
    customize->click();
    QCOMPARE(m_grid->model()->rowCount(), 5);
    QVERIFY(!m_grid->filterPanel()->isVisibleTo(m_grid.get()));
}

void GridTest::savedFilterFileOpensToTheSameFilter()
{
    QTemporaryDir dir;
    // Quotes and an apostrophe test escaping in the file; the nested NotAnd checks that groups
    // round-trip.
    const FilterNode filter = FilterNode::group(FilterNode::Join::Or, {
        FilterNode::condition("Description", FilterOperator::BeginsWith, {"it's \"x\""}),
        FilterNode::group(FilterNode::Join::NotAnd, {
            FilterNode::condition("IDC10Code", FilterOperator::IsNull, {}),
            FilterNode::condition("IDC10Code", FilterOperator::Between, {"A", "B"})})});
    const QList<ui::GridColumn> columns{{"Description", "Disease"}, {"IDC10Code", "Code"}};
    const QList<db::FieldDef> fields{m_rs->fieldDef("Description"), m_rs->fieldDef("IDC10Code")};
    ui::FilterBuilderDialog saving(columns, fields, filter);
    m_prompter->expectFileName(ScriptedPrompter::Kind::SaveFile, dir.filePath("mine"));
    QVERIFY(saving.saveToFile());
    QCOMPARE(m_prompter->prompts().last().title, QStringLiteral("Save the active filter to file"));
    // The dialog adds the .flt extension to the chosen name.
    QVERIFY(QFile::exists(dir.filePath("mine.flt")));

    ui::FilterBuilderDialog opening(columns, fields, {});
    m_prompter->expectFileName(ScriptedPrompter::Kind::OpenFile, dir.filePath("mine.flt"));
    QVERIFY(opening.openFromFile());
    QCOMPARE(opening.filter(), filter);

    QFile broken(dir.filePath("broken.flt"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // A well-formed file with an unknown join, which the reader must refuse.
    broken.write("{\"clinaraFilter\": 1, \"root\": {\"join\": \"XOR\", \"items\": []}}");
    broken.close();
    m_prompter->expectFileName(ScriptedPrompter::Kind::OpenFile, broken.fileName());
    m_prompter->expect(ScriptedPrompter::Kind::Error);
    QVERIFY(!opening.openFromFile());
    QCOMPARE(m_prompter->prompts().last().text, QStringLiteral("Can't build filter from source"));
    // A file that cannot be read leaves the dialog's filter as it was.
    QCOMPARE(opening.filter(), filter);  // a file that cannot be read changes nothing
}

void GridTest::noDataTextWhenEmpty()
{
    QVERIFY(!m_grid->noDataLabel()->isVisible());
    // A filter that matches no row shows the label.
    m_grid->setColumnFilter(1, db::Condition::compare("Description", "=", "Nothing"));
    QVERIFY(m_grid->noDataLabel()->isVisible());
    QCOMPARE(m_grid->noDataLabel()->text(), QStringLiteral("<No data to display>"));
    m_grid->clearFilters();
    QVERIFY(!m_grid->noDataLabel()->isVisible());
}

void GridTest::newMenuTextsFollowTheMessageTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    // Each row translates one key to its own text, so the menu search proves that exact key is
    // used.
    for (const char *key : {"StrcxSGridGroupByThisField", "StrcxSGridGroupByBox",
                            "StrcxSGridAlignCenter", "StrcxSGridRemoveColumn",
                            "StrcxSGridFieldChooser", "StrcxSGridShowFooter",
                            "StrcxSGridShowGroupFooter", "StrcxSGridAvgMenuItem",
                            "StrcxSGridNoneMenuItem"})
        QTest::newRow(key) << QString(key) << QStringLiteral("Çeviri ") + key;
}

void GridTest::newMenuTextsFollowTheMessageTable()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    i18n::MessageTable table = i18n::MessageTable::mainTable();
    // The keys are plain ASCII, so toLatin1 keeps them as they are.
    table.setText(key.toLatin1(), text);
    table.setText("StrscxGridNoDataInfoText", QStringLiteral("Veri yok"));
    table.setText("StrscxGridCustomizationFormCaption", QStringLiteral("Özelleştir"));
    i18n::translateToolkitTexts(table);
    std::unique_ptr<QMenu> menu(m_grid->createColumnMenu(0));
    QVERIFY2(action(menu.get(), text), qPrintable(key));
    QCOMPARE(m_grid->showFieldChooser()->windowTitle(), QStringLiteral("Özelleştir"));
    // An empty result makes the translated no-data text visible.
    m_grid->setColumnFilter(1, db::Condition::compare("Description", "=", "Nothing"));
    QCOMPARE(m_grid->noDataLabel()->text(), QStringLiteral("Veri yok"));
}

QTEST_MAIN(GridTest)
#include "tst_grid.moc"
