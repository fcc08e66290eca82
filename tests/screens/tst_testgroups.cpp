/*
 * Screen tests for the medical test group form, run against a ScreenFixture seeded with two test
 * items, one group and one detail row that links item 10 to that group. The parameterised
 * authority test crosses each access level string with four item actions. For each case it scripts
 * the prompter with the question, message or dialog the case should raise, acts through the form's
 * buttons and grid, then checks the shown texts, the detail row count and both record-set states.
 * Two more tests check that a new group is written as soon as it is started, and that closing the
 * item dialog without a choice leaves an empty inserted item.
 */
#include "CommandBar.h"
#include "DataGrid.h"
#include "MedicalTestGroupForm.h"
#include "ScreenFixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace screentest;

namespace {

// RemoveNo and RemoveYes both press the remove button and differ only in the answer given to the
// delete question.
enum class ItemAction { Add, TypeRemark, RemoveNo, RemoveYes };

// Expected outcome of a case, with levels matched exactly and case-sensitively, so "" and "INSERT"
// permit nothing. For example, "Update" permits only TypeRemark, while "Insert/Delete" permits all
// but RemoveNo.
bool allowed(const QString &level, ItemAction action)
{
    switch (action) {
    case ItemAction::Add: return level == "Insert" || level == "Insert/Delete";
    case ItemAction::TypeRemark:
        return level == "Update" || level == "Insert" || level == "Insert/Delete";
    // Answering No keeps the row at every level, so this case never counts as a permitted change.
    case ItemAction::RemoveNo: return false;
    case ItemAction::RemoveYes: return level == "Insert/Delete";
    }
    return false;
}

// Picks the test item whose description begins with `prefix` in the item dialog.
ui::ScriptedPrompter::DialogHandler chooseItem(const QString &prefix)
{
    // The dialog is shown so that the typed keys reach its grid. Typing the prefix into the
    // focused view is expected to move to the matching row before Select is pressed, and the
    // dialog's result becomes the handler's result.
    return [prefix](QDialog *dialog) {
        dialog->show();
        auto *view = dialog->findChild<QTableView *>("GridView");
        view->setFocus();
        QTest::keyClicks(view, prefix);
        QTest::mouseClick(dialog->findChild<QPushButton *>("SelectButton"), Qt::LeftButton);
        return dialog->result();
    };
}

}  // namespace

// Lets ItemAction serve as a QTest data column.
Q_DECLARE_METATYPE(ItemAction)

class TestGroupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void authorityOnTheItems_data();
    void authorityOnTheItems();
    void newGroupIsStoredAtOnceAndReopened();
    void itemDialogClosedLeavesAnEmptyItem();

private:
    int count(const QString &table);
    void open();

    // A fresh fixture per test; the screen is held by QPointer, so the delete in cleanup does
    // nothing when a test never opened it.
    std::unique_ptr<ScreenFixture> m_f;
    QPointer<TMedicalTestGroupForm> m_screen;
};

void TestGroupTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    m_f->insert("KIVOMedicalTestItem", {"ItemID", "TestItemDescription"}, {10, "Hemoglobin"});
    m_f->insert("KIVOMedicalTestItem", {"ItemID", "TestItemDescription"}, {11, "Leukocytes"});
    m_f->insert("KIVOMedicalTest", {"TestDescription"}, {"Blood count"});
    // The group's ID is read back as the largest ID because its insert supplies none; the detail
    // row then ties item 10 to it, so the form opens with one item.
    const int group = m_f->scalar(QStringLiteral("SELECT MAX(%1) FROM %2")
                                      .arg(m_f->quote("ID"), m_f->table("KIVOMedicalTest")))
                          .toInt();
    m_f->insert("KIVOMedicalTestDetail", {"ID", "ItemID", "Remarks"}, {group, 10, "g/dL"});
}

void TestGroupTest::cleanup()
{
    // A test fails here if the screen raised a prompt that was not scripted, or if a scripted
    // prompt never came.
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    // The screen is destroyed before the fixture whose context it was built from.
    delete m_screen;
    m_f.reset();
}

int TestGroupTest::count(const QString &table)
{
    return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_f->table(table))).toInt();
}

void TestGroupTest::open()
{
    // The access level is taken from the fixture when the form is built, so m_f->level must be set
    // before open().
    m_screen = new TMedicalTestGroupForm(m_f->context());
    m_screen->show();
    // The item grid and the add and remove buttons are on the form page.
    m_screen->pages()->setCurrentWidget(m_screen->formPage());
}

void TestGroupTest::authorityOnTheItems_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<ItemAction>("action");
    // "" and "INSERT" check that an unknown or differently cased level denies everything.
    const QStringList levels{"None", "Read only", "Update", "Insert", "Insert/Delete", "",
                             "INSERT"};
    const QList<QPair<const char *, ItemAction>> actions{{"add", ItemAction::Add},
                                                         {"type remark", ItemAction::TypeRemark},
                                                         {"remove, No", ItemAction::RemoveNo},
                                                         {"remove, Yes", ItemAction::RemoveYes}};
    // 7 levels times 4 actions gives 28 rows, named like "Update / add" or "(empty) / remove,
    // Yes".
    for (const QString &level : levels)
        for (const auto &[name, action] : actions)
            QTest::addRow("%s / %s", level.isEmpty() ? "(empty)" : qPrintable(level), name)
                << level << action;
}

void TestGroupTest::authorityOnTheItems()
{
    QFETCH(QString, level);
    QFETCH(ItemAction, action);
    m_f->level = level;
    open();
    db::RecordSet &items = m_screen->medicalTestDetailTable();
    const bool ok = allowed(level, action);
    const bool asks = action == ItemAction::RemoveNo || action == ItemAction::RemoveYes;
    // Both removals ask the delete question whatever the level, so the question is scripted even
    // where permission is then refused.
    if (asks)
        m_f->prompter->expectQuestion(action == ItemAction::RemoveYes ? ui::Prompter::Answer::Yes
                                                                      : ui::Prompter::Answer::No);
    // A refused action shows "Access denied!", except RemoveNo, where the No answer ends the
    // removal before any permission message.
    if (!ok && action != ItemAction::RemoveNo)
        m_f->prompter->expect(Kind::Information);
    // Only a permitted Add opens the item dialog, and its handler picks "Leukocytes" by typing
    // "leu".
    if (ok && action == ItemAction::Add)
        m_f->prompter->expectDialog(chooseItem("leu"));

    switch (action) {
    case ItemAction::Add: QTest::mouseClick(m_screen->addItemButton(), Qt::LeftButton); break;
    case ItemAction::TypeRemark:
        // Row 0 is the seeded detail row.
        typeIntoCell(m_screen->itemsGrid()->view(), 0, 1, "fasting");
        break;
    case ItemAction::RemoveNo:
    case ItemAction::RemoveYes:
        QTest::mouseClick(m_screen->removeItemButton(), Qt::LeftButton);
        break;
    }

    QCOMPARE(m_f->shownTexts(Kind::Information),
             ok || action == ItemAction::RemoveNo ? QStringList() : QStringList{"Access denied!"});
    if (asks)
        QCOMPARE(m_f->shownTexts(Kind::Question),
                 QStringList{"This record will be deleted, are you sure?"});
    // Only "Insert/Delete / remove, Yes" deletes the seeded row; every other case keeps it.
    QCOMPARE(count("KIVOMedicalTestDetail"), ok && action == ItemAction::RemoveYes ? 0 : 1);
    // No item action may put the group record itself into editing.
    QCOMPARE(m_screen->mainTable().state(), db::State::Browse);
    // A denied action or a question leaves the items in Browse; a permitted Add leaves an unposted
    // Insert, and a permitted remark leaves Edit.
    const db::State expected = !ok || asks ? db::State::Browse
        : action == ItemAction::Add        ? db::State::Insert
                                           : db::State::Edit;
    QCOMPARE(items.state(), expected);
    if (ok && action == ItemAction::Add) {
        // The new row carries item 11, chosen in the dialog, with its description looked up from
        // the item table.
        QCOMPARE(items.value("ItemID").toInt(), 11);
        QCOMPARE(items.text("ItemDescription"), QString("Leukocytes"));
        QTest::keyClick(m_screen->itemsGrid()->view(), Qt::Key_Up);  // leaving the row stores it
        QCOMPARE(items.state(), db::State::Browse);
        // The seeded row plus the one just posted.
        QCOMPARE(count("KIVOMedicalTestDetail"), 2);
    }
}

// The group exists from the moment it is started; "Cancel" drops only what followed.
void TestGroupTest::newGroupIsStoredAtOnceAndReopened()
{
    open();
    m_screen->pages()->setCurrentWidget(m_screen->gridPage());
    // New is pressed on the grid page, and the form page must come forward by itself.
    QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
    db::RecordSet &groups = m_screen->mainTable();
    // Edit rather than Insert, because the new group row is already stored.
    QCOMPARE(groups.state(), db::State::Edit);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
    auto *id = m_screen->findChild<QLineEdit *>("ID");
    auto *name = m_screen->findChild<QLineEdit *>("TestDescription");
    QCOMPARE(name->text(), QString("..."));
    QVERIFY(id->text().toInt() > 0);
    // The seeded group plus the one New just wrote.
    QCOMPARE(count("KIVOMedicalTest"), 2);
    name->selectAll();
    QTest::keyClicks(name, "Lipids");
    QTest::mouseClick(m_screen->commandBar()->cancelButton(), Qt::LeftButton);
    QCOMPARE(groups.state(), db::State::Browse);
    // The stored description is still the placeholder, so Cancel undid the typed "Lipids" but kept
    // the row.
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(m_f->quote("TestDescription"), m_f->table("KIVOMedicalTest"),
                                  m_f->quote("ID")),
                         {id->text().toInt()})
                 .toString(),
             QString("..."));
}

void TestGroupTest::itemDialogClosedLeavesAnEmptyItem()
{
    open();
    m_f->prompter->expectDialog();  // closed without a choice
    QTest::mouseClick(m_screen->addItemButton(), Qt::LeftButton);
    db::RecordSet &items = m_screen->medicalTestDetailTable();
    // With no item chosen, the row stays unposted in Insert with ItemID 0 and no description.
    QCOMPARE(items.state(), db::State::Insert);
    QCOMPARE(items.value("ItemID").toInt(), 0);
    QCOMPARE(items.text("ItemDescription"), QString());
}

QTEST_MAIN(TestGroupTest)
#include "tst_testgroups.moc"
