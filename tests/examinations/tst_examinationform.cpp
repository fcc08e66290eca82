/*
 * Drives the examination register screen with Qt Test mouse clicks and key presses, then checks
 * the screen's table state, its editors and the rows stored in the database. Each test gets a
 * fresh ScreenFixture in init, filled with the demo rows plus kOwnRows, and the process-wide
 * pending hand-off values are reset. Cleanup fails the test if the scripted prompter saw an
 * unexpected message or still holds expectations, then deletes the screen before the fixture.
 * Tests open the screen through openScreen and read results through the small helpers. Any message
 * box, question or dialog must be scripted on the prompter before the click that shows it.
 */
#include "CategoryPicker.h"
#include "CommandBar.h"
#include "DBTreeView.h"
#include "DataGrid.h"
#include "ExaminationForm.h"
#include "ScreenFixture.h"
#include "Session.h"

#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace screentest;
using session::Session;
namespace demo = testsupport::demo;

namespace {

// The shared catalogues, examination categories, patients and examinations 1 (P001) and
// 2 (P002), both Routine; and three examinations of its own, numbered on: 3 Night (P001),
// 4 Routine without a patient, 5 without a category and with a patient number of nobody's.
const testsupport::Tables kOwnRows{
    {"KIVOExamination", {"CategoryID", "EmployeeNo"},
     {{3, "P001"},
      {1, {}},
      {{}, "X999"}}},
};

// One value for each action the read-only test tries; each must end in the single "Access denied!"
// message.
enum class Denied { Typing, New, DeleteYes, CategoryButton, PatientButton, PhysicianButton,
                    DiagnosisButton };

}  // namespace

// Registers Denied with Qt's meta-type system so QTest::addColumn<Denied> and QFETCH can carry it.
// The macro stands at file scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Denied)

class ExaminationFormTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init before every test function and before every data row, so no row sees
    // another's screen, rows or pending values.
    void init();
    void cleanup();

    void listShowsTheSelectedCategoryNewestFirst_data();
    void listShowsTheSelectedCategoryNewestFirst();
    void focusingAListRowShowsThatExamination();
    void newExaminationIsStoredAtOnceInTheCategory_data();
    void newExaminationIsStoredAtOnceInTheCategory();
    void newExaminationWithoutCategoriesGetsCategoryZero();
    void failedPostKeepsTheChangeInEdit();
    void activationTakesUpThePendingPatient_data();
    void activationTakesUpThePendingPatient();
    void readOnlyUserIsDenied_data();
    void readOnlyUserIsDenied();
    void pickButtonsStoreTheDialogResult_data();
    void pickButtonsStoreTheDialogResult();
    void deleteAsksThenRefillsTheList_data();
    void deleteAsksThenRefillsTheList();
    void findMatchesKeywordsSafely_data();
    void findMatchesKeywordsSafely();
    void doubleClickedResultIsShown();
    void handOffSetsBothValuesAndOpensTheRegister_data();
    void handOffSetsBothValuesAndOpensTheRegister();

private:
    void openScreen(screens::ScreenContext context);
    // Opens with the fixture's plain register context; the hand-off test passes its own context to
    // catch the register it opens.
    void openScreen() { openScreen(m_f->context(screens::ScreenGroup::ExaminationRegister)); }
    void selectCategory(int id);
    void clickListRow(int row);
    // IDs in column 0 in list order, which is newest first, so position 0 is the highest ID shown.
    QStringList listIDs() const { return columnTexts(m_screen->examinationList()->view(), 0); }
    QLineEdit *editor(const QString &field) const
    {
        return m_screen->findChild<QLineEdit *>(field);
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Reads the screen's examination table, not the list, so it also shows a row that is being
    // edited or was reached by keyboard search.
    int currentID() const { return m_screen->ExaminationTable.value("ID").toInt(); }
    QVariant stored(int id, const QString &column);
    int examinationCount();

    // Replaced in every init, so each test starts with its own database rows and prompter.
    std::unique_ptr<ScreenFixture> m_f;
    // A QPointer nulls itself when the screen is destroyed elsewhere, so the delete in cleanup is
    // a no-op after the hand-off test has already deleted it.
    QPointer<TExaminationForm> m_screen;
};

// The fixture comes first because the rows go into its database; the pending values are static
// Session state and would otherwise carry over from an earlier test.
void ExaminationFormTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    Session::setPendingEmployeeNo(QString());
    Session::setPendingExaminationID(0);
    // IDs follow insertion order: the demo examinations take 1 and 2, and kOwnRows then takes 3, 4
    // and 5.
    m_f->insert(demo::catalogues() + demo::examinationCategories() + demo::patients()
                + demo::examinations() + kOwnRows);
}

// Checks the prompter before anything is deleted so that a message the test did not script, or a
// scripted one that never came, fails the test that caused it.
void ExaminationFormTest::cleanup()
{
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    // The screen goes before the fixture that supplied its context; this also covers tests that
    // never opened one, since deleting a null QPointer does nothing.
    delete m_screen;
    m_f.reset();
}

// Takes the context by value, so a test can fill in callbacks such as openRegister before the
// screen is built.
void ExaminationFormTest::openScreen(screens::ScreenContext context)
{
    m_screen = new TExaminationForm(context);
    // A fixed size keeps tree nodes and list rows on screen, so the visual rects used for mouse
    // clicks are non-empty.
    m_screen->resize(1200, 800);
    // The screen must be shown for isVisible to hold and for clicks on viewports to reach their
    // items.
    m_screen->show();
    // The side panel and the pages sit inside the screen, not in hidden windows of their own.
    const QList<QWidget *> parts{m_screen->categoryTree(), m_screen->examinationList(),
                                 m_screen->detailPages()};
    // window() equal to the screen means the part is embedded in it; isVisible then rules out a
    // part that was left hidden.
    for (QWidget *w : parts) {
        QCOMPARE(w->window(), m_screen.data());
        QVERIFY(w->isVisible());
    }
    // The screen always opens on its examination page, which the find tests leave and the
    // double-click test expects to return to.
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->examinationPage());
}

// Finds the node by category ID, scrolls it into view so its rect lies inside the viewport, clicks
// its centre, then checks the tree table really moved to that ID.
void ExaminationFormTest::selectCategory(int id)
{
    TDBTreeView *tree = m_screen->categoryTree();
    QTreeWidgetItem *node = tree->findNode(id);
    QVERIFY(node);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QCOMPARE(m_screen->TreeTable->value("ID").toInt(), id);
}

// Row numbers count in list order: with Routine shown, {4, 2, 1}, row 1 is examination 2 and row 2
// is examination 1.
void ExaminationFormTest::clickListRow(int row)
{
    QTableView *list = m_screen->examinationList()->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
}

// Column and table names go through the fixture's quoting, while the ID is bound as a query
// parameter.
QVariant ExaminationFormTest::stored(int id, const QString &column)
{
    return m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(m_f->quote(column), m_f->table("KIVOExamination"),
                                m_f->quote("ID")),
                       {id});
}

// Counts rows in every category, so it stays at 5 after init whatever the list shows.
int ExaminationFormTest::examinationCount()
{
    return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_f->table("KIVOExamination")))
        .toInt();
}

void ExaminationFormTest::listShowsTheSelectedCategoryNewestFirst_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("shown");
    // The subcategory's examination is not listed; an empty category keeps the one shown.
    QTest::newRow("Routine") << 1 << QStringList{"4", "2", "1"} << 4;
    QTest::newRow("Night") << 3 << QStringList{"3"} << 3;
    // The test body selects Night before this category, so examination 3 is the one that must
    // still be shown.
    QTest::newRow("Empty") << 4 << QStringList{} << 3;
}

// Every row opens on Routine, goes through Night, then selects the row's category.
void ExaminationFormTest::listShowsTheSelectedCategoryNewestFirst()
{
    QFETCH(int, category);
    QFETCH(QStringList, ids);
    QFETCH(int, shown);
    openScreen();
    // Opening selects the first category and shows its newest examination.
    QCOMPARE(listIDs(), (QStringList{"4", "2", "1"}));
    QCOMPARE(currentID(), 4);
    // The first row is examination 4, stored without a patient number, so its column 3 is empty
    // text.
    QCOMPARE(columnTexts(m_screen->examinationList()->view(), 3).first(), QString());
    // Selecting Night first makes examination 3 current, which is what the Empty row checks stays
    // shown.
    selectCategory(3);
    selectCategory(category);
    QCOMPARE(listIDs(), ids);
    QCOMPARE(currentID(), shown);
    QCOMPARE(editor("ID")->text(), QString::number(shown));
}

void ExaminationFormTest::focusingAListRowShowsThatExamination()
{
    openScreen();
    // Row 2 of the Routine list {4, 2, 1} is examination 1, patient P001.
    clickListRow(2);
    QCOMPARE(currentID(), 1);
    // The name, physician, diagnosis and category editors show looked-up texts for the IDs stored
    // with examination 1.
    QCOMPARE(editor("EmployeeNo")->text(), QString("P001"));
    QCOMPARE(editor("PatientName")->text(), QString("Anna Zed"));
    QCOMPARE(editor("DoctorName")->text(), QString("Dr. Adams"));
    QCOMPARE(editor("DiseaseName")->text(), QString("Flu_A"));
    QCOMPARE(editor("CategoryName")->text(), QString("Routine"));
    // Typing a name's beginning moves to that patient's examination.
    QTableView *list = m_screen->examinationList()->view();
    list->setFocus();
    // The list's keyboard search matches regardless of case: "mark" reaches Mark O'Neil, patient
    // P002 of examination 2.
    QTest::keyClicks(list, "mark");
    QCOMPARE(currentID(), 2);
    // Moving by keyboard search only changes the current row; it starts no edit.
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Browse);
}

void ExaminationFormTest::newExaminationIsStoredAtOnceInTheCategory_data()
{
    QTest::addColumn<bool>("post");
    QTest::newRow("post") << true;
    QTest::newRow("cancel") << false;
}

// The new examination has its number before the user types anything; Cancel drops only what
// was typed afterwards.
void ExaminationFormTest::newExaminationIsStoredAtOnceInTheCategory()
{
    QFETCH(bool, post);
    openScreen();
    // Night is category 3, so the new examination must carry 3 and appear above examination 3 in
    // the list.
    selectCategory(3);
    // One second of slack on each side allows for a stored date that is rounded to whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    click(m_screen->commandBar()->newButton());
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Edit);
    // Five examinations exist after init, so the new one gets ID 6.
    QCOMPARE(currentID(), 6);
    QCOMPARE(editor("ID")->text(), QString("6"));
    QCOMPARE(editor("CategoryName")->text(), QString("Night"));
    // The row is already in the database with its category before any Post, even though the table
    // is in Edit.
    QCOMPARE(stored(6, "CategoryID").toInt(), 3);
    const QDateTime date = m_screen->ExaminationTable.value("Date").toDateTime();
    QVERIFY2(date >= before && date <= QDateTime::currentDateTime().addSecs(1),
             qPrintable(date.toString(Qt::ISODate)));
    QVERIFY(!stored(6, "Date").isNull());
    // The list is filled again at once, so the new examination tops the Night list.
    QCOMPARE(listIDs(), (QStringList{"6", "3"}));
    // While the table is in Edit the tree and the list are disabled, so the user cannot move away
    // from the unsaved examination.
    QVERIFY(m_screen->isSidePanelLocked());
    QVERIFY(!m_screen->categoryTree()->isEnabled());
    QVERIFY(!m_screen->examinationList()->isEnabled());

    QTest::keyClicks(editor("EmployeeNo"), "P002");
    click(post ? m_screen->commandBar()->postButton() : m_screen->commandBar()->cancelButton());
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Browse);
    QVERIFY(!m_screen->isSidePanelLocked());
    // Both Post and Cancel leave 6 rows: Cancel drops only what was typed, not the examination
    // stored on New.
    QCOMPARE(examinationCount(), 6);
    QCOMPARE(stored(6, "CategoryID").toInt(), 3);
    // After Cancel the patient number stays as stored on New, which reads back as an empty string.
    QCOMPARE(stored(6, "EmployeeNo").toString(), post ? QString("P002") : QString());
    QCOMPARE(currentID(), 6);
}

void ExaminationFormTest::newExaminationWithoutCategoriesGetsCategoryZero()
{
    // With no categories left, the screen lists examinations of category 0; examination 5, stored
    // without a category, is moved to 0 so that it shows.
    m_f->exec(QStringLiteral("DELETE FROM %1").arg(m_f->table("KIVOExaminationCategory")));
    m_f->exec(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %3 = 5")
                  .arg(m_f->table("KIVOExamination"), m_f->quote("CategoryID"), m_f->quote("ID")));
    openScreen();
    QCOMPARE(listIDs(), QStringList{"5"});
    click(m_screen->commandBar()->newButton());
    // New stores category 0 when there is no category to take one from.
    QCOMPARE(stored(6, "CategoryID").toInt(), 0);
    QCOMPARE(listIDs(), (QStringList{"6", "5"}));
}

// Another workstation deleted the examination while it was being edited: the write fails,
// the error is shown, and the typed value waits in edit for the user to decide.
void ExaminationFormTest::failedPostKeepsTheChangeInEdit()
{
    openScreen();
    // Row 1 of the Routine list is examination 2, patient P002.
    clickListRow(1);
    QCOMPARE(currentID(), 2);
    QLineEdit *patient = editor("EmployeeNo");
    // Selecting first makes the typed P001 replace P002 rather than being appended to it.
    patient->selectAll();
    QTest::keyClicks(patient, "P001");
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Edit);
    // The row is removed behind the screen's back, so the following Post finds nothing to update.
    m_f->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 2")
                  .arg(m_f->table("KIVOExamination"), m_f->quote("ID")));
    // Scripted before the click, since the error box appears during it; cleanup fails the test if
    // it is not consumed.
    m_f->prompter->expect(Kind::Error);
    click(m_screen->commandBar()->postButton());
    QCOMPARE(m_f->shownTexts(Kind::Error).size(), 1);
    // The table stays in Edit with the typed value in both the table and the editor, and the side
    // panel stays locked.
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Edit);
    QCOMPARE(m_screen->ExaminationTable.value("EmployeeNo").toString(), QString("P001"));
    QCOMPARE(editor("EmployeeNo")->text(), QString("P001"));
    QVERIFY(m_screen->isSidePanelLocked());
}

void ExaminationFormTest::activationTakesUpThePendingPatient_data()
{
    // The fixture's access level name; only Insert may take up a pending patient.
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("inserted");
    QTest::newRow("Insert") << "Insert" << false << true;
    // An edit in progress is not interrupted; the user is told and the patient is dropped.
    QTest::newRow("while editing") << "Update" << true << false;
    QTest::newRow("Update may not insert") << "Update" << false << false;
}

void ExaminationFormTest::activationTakesUpThePendingPatient()
{
    QFETCH(QString, level);
    QFETCH(bool, editing);
    QFETCH(bool, inserted);
    // Set before openScreen, since the screen is built from the fixture's context.
    m_f->level = level;
    openScreen();
    m_screen->handleActivation();  // nothing pending: nothing happens
    QCOMPARE(examinationCount(), 5);
    // Typing into the patient editor puts the table in Edit, which makes the hand-off arrive
    // during an edit.
    if (editing)
        QTest::keyClicks(editor("EmployeeNo"), "9");
    // Every refused row shows one Information message, which must be scripted before the
    // activation that shows it.
    if (!inserted)
        m_f->prompter->expect(Kind::Information);

    // Queues P002 for the examination screen with examination ID 0, as another screen's hand-off
    // would.
    Session::handOff(session::HandOffTarget::Examinations, 0, "P002");
    m_screen->handleActivation();
    QCOMPARE(examinationCount(), inserted ? 6 : 5);
    // The pending target and patient are cleared in every row, whether the examination was
    // inserted or refused.
    QCOMPARE(Session::pendingTarget(), session::HandOffTarget::None);
    QCOMPARE(Session::pendingEmployeeNo(), QString());
    if (!inserted)
        QCOMPARE(m_f->shownTexts(Kind::Information),
                 QStringList{editing ? m_f->messages.text("StrHandOffBusy")
                                     : QStringLiteral("Access denied!")});
    if (!inserted)
        return;
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Edit);
    QCOMPARE(currentID(), 6);
    QCOMPARE(stored(6, "EmployeeNo").toString(), QString("P002"));
    // Category 1 is Routine, the category selected when the screen opened.
    QCOMPARE(stored(6, "CategoryID").toInt(), 1);
    // The patient name is looked up from P002 at once, and the new examination is left in Edit
    // with the side panel locked.
    QCOMPARE(editor("PatientName")->text(), QString("Mark O'Neil"));
    QVERIFY(m_screen->isSidePanelLocked());
}

void ExaminationFormTest::readOnlyUserIsDenied_data()
{
    QTest::addColumn<Denied>("action");
    QTest::newRow("typing") << Denied::Typing;
    QTest::newRow("New") << Denied::New;
    QTest::newRow("Delete, Yes") << Denied::DeleteYes;
    QTest::newRow("category ?") << Denied::CategoryButton;
    QTest::newRow("patient ?") << Denied::PatientButton;
    QTest::newRow("physician ?") << Denied::PhysicianButton;
    QTest::newRow("diagnosis ?") << Denied::DiagnosisButton;
}

// Refused before anything opens or changes: no pick-list is shown (the scripted prompter would
// fail on one), and the examination stays as stored.
void ExaminationFormTest::readOnlyUserIsDenied()
{
    QFETCH(Denied, action);
    // Set before openScreen so the screen is built with read-only rights.
    m_f->level = QStringLiteral("Read only");
    openScreen();
    // Row 2 is examination 1 with patient P001, which the final checks expect unchanged.
    clickListRow(2);
    // Delete still asks its question first; the Yes answer is scripted ahead of the denial, and
    // cleanup checks both were used.
    if (action == Denied::DeleteYes)
        m_f->prompter->expectQuestion(ui::Prompter::Answer::Yes);
    m_f->prompter->expect(Kind::Information);
    switch (action) {
    case Denied::Typing: QTest::keyClicks(editor("EmployeeNo"), "x"); break;
    case Denied::New: click(m_screen->commandBar()->newButton()); break;
    case Denied::DeleteYes: click(m_screen->commandBar()->deleteButton()); break;
    case Denied::CategoryButton: click(m_screen->categoryButton()); break;
    case Denied::PatientButton: click(m_screen->patientButton()); break;
    case Denied::PhysicianButton: click(m_screen->physicianButton()); break;
    case Denied::DiagnosisButton: click(m_screen->diagnosisButton()); break;
    }
    // Exactly one message: the refusal, shown for every action.
    QCOMPARE(m_f->shownTexts(Kind::Information), QStringList{"Access denied!"});
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Browse);
    QVERIFY(!m_screen->isSidePanelLocked());
    QCOMPARE(editor("EmployeeNo")->text(), QString("P001"));
    // Nothing was written: five examinations remain and the table is back in Browse.
    QCOMPARE(examinationCount(), 5);
}

void ExaminationFormTest::pickButtonsStoreTheDialogResult_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QString>("shown");
    // Closing a pick-list without a choice (an invalid result here) leaves the value and
    // the name shown as they were.
    QTest::newRow("patient closed") << "PatientButton" << "EmployeeNo" << QVariant()
                                    << "PatientName" << "";
    QTest::newRow("physician closed") << "PhysicianButton" << "PhysicianID" << QVariant()
                                      << "DoctorName" << "";
    QTest::newRow("diagnosis closed") << "DiagnosisButton" << "DiagnosisID" << QVariant()
                                      << "DiseaseName" << "";
    // The category picker always returns its current category.
    QTest::newRow("category chosen") << "CategoryButton" << "CategoryID" << QVariant(2)
                                     << "CategoryName" << "Pre-employment";
}

void ExaminationFormTest::pickButtonsStoreTheDialogResult()
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QVariant, result);
    QFETCH(QString, shownIn);
    QFETCH(QString, shown);
    openScreen();
    // Row 2 is examination 1, which has a patient, physician, diagnosis and category, so each
    // shown name starts non-empty.
    clickListRow(2);
    QCOMPARE(currentID(), 1);
    QVERIFY(!editor(shownIn)->text().isEmpty());
    if (!result.isValid()) {
        result = m_screen->ExaminationTable.value(field);
        shown = editor(shownIn)->text();
    }

    // Only the category picker is answered with a choice: it is moved to the wanted ID and
    // accepted. Every other dialog is rejected, the same as closing it without a choice.
    m_f->prompter->expectDialog([&](QDialog *d) {
        auto *picker = qobject_cast<TCategoryPicker *>(d);
        if (!picker)
            return int(QDialog::Rejected);
        // The lambda captures result by reference, so it sees the category ID taken from the row's
        // data.
        picker->treeTable().locate({"ID"}, {result});
        picker->done(QDialog::Accepted);
        return int(QDialog::Accepted);
    });
    click(m_screen->findChild<QToolButton *>(button));
    // Even a closed pick-list leaves the table in Edit with the side panel locked, so the test
    // posts to return to Browse.
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Edit);
    QCOMPARE(m_screen->ExaminationTable.value(field).toString(), result.toString());
    QCOMPARE(editor(shownIn)->text(), shown);
    QVERIFY(m_screen->isSidePanelLocked());
    click(m_screen->commandBar()->postButton());
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Browse);
    QCOMPARE(stored(1, field).toString(), result.toString());
    // The list is read again (an examination moved to another category leaves it), but the
    // written examination stays the one shown.
    QCOMPARE(currentID(), 1);
    // Moving examination 1 to category 2 removes it from the Routine list; the other buttons leave
    // the list as it was.
    const QStringList listed = field == "CategoryID" ? QStringList{"4", "2"}
                                                     : QStringList{"4", "2", "1"};
    QCOMPARE(listIDs(), listed);
}

void ExaminationFormTest::deleteAsksThenRefillsTheList_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void ExaminationFormTest::deleteAsksThenRefillsTheList()
{
    QFETCH(bool, yes);
    // The screen opens on Routine with examination 4 current, so that is the one Delete asks
    // about.
    openScreen();
    m_f->prompter->expectQuestion(yes ? ui::Prompter::Answer::Yes : ui::Prompter::Answer::No);
    click(m_screen->commandBar()->deleteButton());
    // The question text is checked in both rows, so No still shows it.
    QCOMPARE(m_f->shownTexts(Kind::Question),
             QStringList{"This record will be deleted, are you sure?"});
    QCOMPARE(examinationCount(), yes ? 4 : 5);
    // After Yes the list is read again without 4; after No it is unchanged.
    QCOMPARE(listIDs(), (yes ? QStringList{"2", "1"} : QStringList{"4", "2", "1"}));
}

void ExaminationFormTest::findMatchesKeywordsSafely_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("ids");
    // An empty keyword matches every examination, newest first, whatever its category.
    QTest::newRow("empty lists every examination") << "" << QStringList{"5", "4", "3", "2", "1"};
    // Case is ignored: both of Anna Zed's examinations, 1 and 3, match.
    QTest::newRow("patient name, other case") << "zED" << QStringList{"3", "1"};
    // The stored patient number is searched even when no patient has it, as with X999 on
    // examination 5.
    QTest::newRow("patient number not on file") << "x99" << QStringList{"5"};
    QTest::newRow("diagnosis") << "flu" << QStringList{"1"};
    // The quote is matched as a character and the percent sign matches any run, so "o'n%l" finds
    // O'Neil.
    QTest::newRow("quote and percent") << "o'n%l" << QStringList{"2"};
    // The underscore matches any one character, so P001 and P002 match, while X999 and the empty
    // patient number do not.
    QTest::newRow("underscore wildcard") << "P00_" << QStringList{"3", "2", "1"};
    // Pasted into the text, this would end the pattern and match every row.
    QTest::newRow("quote trying to widen") << "' OR '%'='" << QStringList{};
}

void ExaminationFormTest::findMatchesKeywordsSafely()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, ids);
    openScreen();
    m_screen->pages()->setCurrentWidget(m_screen->queryPage());
    QTableView *results = m_screen->resultGrid()->view();
    // The result grid stays empty until Find is used.
    QCOMPARE(results->model()->rowCount(), 0);  // empty until Find
    QTest::keyClicks(m_screen->keywordEdit(), keyword);
    click(m_screen->findButton());
    QCOMPARE(columnTexts(results, 0), ids);
    if (keyword.isEmpty()) {
        // Reads row 4 of the full result, examination 1, in the column the grid maps to the given
        // field name.
        const auto cell = [&](const char *field) {
            return results->model()
                ->index(4, m_screen->resultGrid()->columnOf(field))
                .data()
                .toString();
        };
        QCOMPARE(cell("FullName"), QString("Anna Zed"));
        QCOMPARE(cell("DiseaseName"), QString("Flu_A"));
        QCOMPARE(cell("PhysicianName"), QString("Dr. Adams"));
        QCOMPARE(cell("Category"), QString("Routine"));
        QCOMPARE(cell("CompanyTitle"), QString("Mutual"));
    }
    // Finding writes nothing, so the count stays at five.
    QCOMPARE(examinationCount(), 5);
}

void ExaminationFormTest::doubleClickedResultIsShown()
{
    openScreen();
    m_screen->pages()->setCurrentWidget(m_screen->queryPage());
    QTest::keyClicks(m_screen->keywordEdit(), "o'neil");
    // Return in the keyword editor runs the same search as the Find button.
    QTest::keyClick(m_screen->keywordEdit(), Qt::Key_Return);
    QTableView *results = m_screen->resultGrid()->view();
    QCOMPARE(columnTexts(results, 0), QStringList{"2"});
    const QPoint at = results->visualRect(results->model()->index(0, 1)).center();
    // A single click first makes the row current, then the double click opens it.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(currentID(), 2);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->examinationPage());
    QCOMPARE(editor("PatientName")->text(), QString("Mark O'Neil"));
    // The list keeps showing the selected category even though the shown examination came from the
    // result grid.
    QCOMPARE(listIDs(), (QStringList{"4", "2", "1"}));  // the category list stays
}

void ExaminationFormTest::handOffSetsBothValuesAndOpensTheRegister_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("target");
    QTest::newRow("prescription") << "AddPrescriptionButton"
                                  << int(screens::Register::Prescriptions);
    QTest::newRow("test") << "AddTestButton" << int(screens::Register::TestRecords);
}

void ExaminationFormTest::handOffSetsBothValuesAndOpensTheRegister()
{
    QFETCH(QString, button);
    QFETCH(int, target);
    QList<int> opened;
    screens::ScreenContext context = m_f->context(screens::ScreenGroup::ExaminationRegister);
    struct {
        int examinationID = 0;
        QString employeeNo;
    } handed;
    // Records which register is opened and copies the pending values at the moment of the call,
    // because they are cleared afterwards.
    context.openRegister = [&](screens::Register r) {
        opened << int(r);
        handed = {Session::pendingExaminationID(), Session::pendingEmployeeNo()};
    };
    openScreen(context);
    clickListRow(1);
    QCOMPARE(currentID(), 2);
    // The button sits on one of the detail pages; making its page current shows it so the click
    // reaches it.
    m_screen->detailPages()->setCurrentWidget(
        m_screen->findChild<QWidget *>(button)->parentWidget());
    click(m_screen->findChild<QToolButton *>(button));
    // Exactly one register was opened, the one for the button.
    QCOMPARE(opened, QList<int>{target});
    QCOMPARE(handed.examinationID, 2);
    QCOMPARE(handed.employeeNo, QString("P002"));
    // Nothing of this screen was written or started, and nothing stays pending.
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Browse);
    QCOMPARE(Session::pendingTarget(), session::HandOffTarget::None);
    // Deleting here nulls m_screen, so the delete in cleanup does nothing.
    delete m_screen;
}

// QTEST_MAIN creates the application object and runs every private slot; the .moc include is
// needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(ExaminationFormTest)
#include "tst_examinationform.moc"
