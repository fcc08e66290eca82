/*
 * Drives the patient register screen through its widgets the way a user would, against a fixture
 * database filled fresh for each test, and checks both what the screen shows and what the tables
 * hold afterwards. Each test gets a new ScreenFixture from init, may add rows, opens the screen
 * with openScreen, then clicks, types and compares. Any message box or dialog a test expects is
 * scripted on the fixture's prompter before the click that raises it. cleanup fails the test if
 * the prompter saw an unscripted message or still holds an unused answer. Helpers read the list,
 * the editors and the current patient row, and build direct SQL through the fixture's table and
 * quote helpers.
 */
#include "CategoryPicker.h"
#include "CommandBar.h"
#include "DBTreeView.h"
#include "DataGrid.h"
#include "PatientForm.h"
#include "Condition.h"
#include "RowSource.h"
#include "ScreenFixture.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace screentest;
namespace demo = testsupport::demo;

namespace {

// The shared demo rows (categories, P001 Anna Zed linked to everything, P002 Mark O'Neil) and
// three patients of its own, written first: P003 Abel Ash of Staff with Dr. Adams and Mutual,
// whose name sorts before P001's, so that neither the order written nor the names' order is
// the list's order by code; C001 who works nights; N001 with no category, physician, insurer
// or department at all.
const testsupport::Tables kOwnRows{
    {"Employee",
     {"EmployeeNo", "FullName", "PatientCategoryID", "PhysicianID", "InsuranceCompanyID", "HealthCareNo"},
     {{"P003", "Abel Ash", 1, 1, 1, {}},
      {"C001", "Carl Night", 3, {}, {}, {}},
      {"N001", "Nobody Linked", {}, {}, {}, "C:\\hc\\x"}}},
};

// Names whose letters fold in ways ASCII does not, and values holding the characters a keyword
// index query or a LIKE pattern could trip on.
const testsupport::Tables kLetterRows{
    {"Employee",
     {"EmployeeNo", "FullName", "HealthCareNo"},
     {{"L001", QString::fromUtf8("ĐORĐEVIĆ Ana"), {}},
      {"L002", QString::fromUtf8("élodie Brun"), QString::fromUtf8("HC-ÉÈ")},
      {"L003", QString::fromUtf8("Groß Karl"), {}},
      {"L004", QString::fromUtf8("İLKER Yılmaz"), {}},
      {"L005", "D'Arcy \"Doc\" Lee", {}},
      {"L006", "Sale 50% Off", "a_b"}}},
};

// One value per user action the read-only test tries; readOnlyUserIsDenied switches on it, so a
// new value needs both a case there and a data row.
enum class Denied { Typing, New, DeleteYes, CategoryButton, PhysicianButton, InsuranceButton };

}  // namespace

// Registered at global scope so QTest::addColumn<Denied> and QFETCH can carry the enum in data
// rows.
Q_DECLARE_METATYPE(Denied)

class PatientFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Each _data slot feeds rows to the slot of the same name without the suffix; QTest runs that
    // slot once per row, with init and cleanup around each run.
    void listShowsTheSelectedCategoryByCode_data();
    void listShowsTheSelectedCategoryByCode();
    void focusingAListRowShowsThatPatient();
    void newPatientTakesTheCategoryAndLocksThePanel_data();
    void newPatientTakesTheCategoryAndLocksThePanel();
    void failedPostKeepsTheNewPatient_data();
    void failedPostKeepsTheNewPatient();
    void readOnlyUserIsDenied_data();
    void readOnlyUserIsDenied();
    void pickButtonsStoreTheDialogResult_data();
    void pickButtonsStoreTheDialogResult();
    void deleteAsksThenRefillsTheList_data();
    void deleteAsksThenRefillsTheList();
    void findMatchesKeywordsSafely_data();
    void findMatchesKeywordsSafely();
    void keywordIndexFindsWhatLikeFinds_data();
    void keywordIndexFindsWhatLikeFinds();
    void keywordIndexFollowsEveryWrite();
    void doubleClickedResultIsShown();
    void ageStandsBesideTheBirthDate();
    void categoryDeletionAsksTheFixedQuestion();
    void newCodeCarriesThePatientsRecords_data();
    void newCodeCarriesThePatientsRecords();

private:
    // Tests that change m_f->level set it before calling this, since the screen takes its context
    // from the fixture when it is built.
    void openScreen();
    void selectCategory(int id);
    // Column 0 of the patient list holds the patient code, so this is the list's order as shown.
    QStringList listCodes() const { return columnTexts(m_screen->patientList()->view(), 0); }
    QLineEdit *editor(const QString &field) const
    {
        // Editors are found by object name, which matches the field they edit.
        return m_screen->findChild<QLineEdit *>(field);
    }
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Reads the dataset's current row rather than an editor, so it reports the row the screen has
    // actually moved to.
    QString employeeNo() const { return m_screen->EmployeeTable.text("EmployeeNo"); }
    int patientCount(const QString &no);
    QStringList foundCodes(const QString &keyword);
    QStringList likeCodes(const QString &keyword);

    // Recreated in init for every test run, so no rows or scripted answers carry over between
    // runs.
    std::unique_ptr<ScreenFixture> m_f;
    // A QPointer reads null once the screen is destroyed, and deleting null does nothing, so
    // cleanup also works for a test that never opened the screen.
    QPointer<TPatientForm> m_screen;
};

// Own rows go in before the demo rows; rows a test inserts before openScreen are already there
// when the screen first loads.
void PatientFormTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    m_f->insert(kOwnRows);
    m_f->insert(demo::catalogues() + demo::patientCategories() + demo::patients());
}

void PatientFormTest::cleanup()
{
    // Checked before the screen is deleted, so a message raised while the test ran is reported
    // against that test.
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    // The screen is deleted before the fixture is reset, so it never outlives the context it was
    // built from.
    delete m_screen;
    m_f.reset();
}

void PatientFormTest::openScreen()
{
    m_screen = new TPatientForm(m_f->context(screens::ScreenGroup::PatientRegister));
    // A fixed size gives every widget real geometry, which the mouse clicks at visual rectangles
    // below rely on.
    m_screen->resize(1100, 700);
    m_screen->show();
    // The side panel and the pages sit inside the screen, not in a hidden window of their own.
    QCOMPARE(m_screen->categoryTree()->window(), m_screen.data());
    QVERIFY(m_screen->categoryTree()->isVisible());
    QVERIFY(m_screen->patientList()->isVisible());
}

void PatientFormTest::selectCategory(int id)
{
    TDBTreeView *tree = m_screen->categoryTree();
    // findNode looks the node up by category ID; a failing QVERIFY returns only from this helper,
    // with the test already marked failed.
    QTreeWidgetItem *node = tree->findNode(id);
    QVERIFY(node);
    // Scrolled into view first so the node's visual rectangle lies inside the viewport and the
    // click lands on it.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    // Clicking, rather than setting the current item, runs the screen's own selection path; the
    // tree's dataset must then sit on the clicked ID.
    QCOMPARE(m_screen->TreeTable->value("ID").toInt(), id);
}

int PatientFormTest::patientCount(const QString &no)
{
    // Counts straight from the table, bypassing the screen's datasets, so it sees only what posts
    // and deletes wrote.
    return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                           .arg(m_f->table("Employee"), m_f->quote("EmployeeNo")),
                       {no})
        .toInt();
}

QStringList PatientFormTest::foundCodes(const QString &keyword)
{
    // Sets the keyword directly instead of typing, then presses Find; the results are sorted so
    // only the set of codes is compared.
    m_screen->pages()->setCurrentWidget(m_screen->queryPage());
    m_screen->keywordEdit()->setText(keyword);
    click(m_screen->findButton());
    QStringList found = columnTexts(m_screen->resultGrid()->view(), 0);
    found.sort();
    return found;
}

// The patients a plain LIKE over the whole table matches, with no index to help it.
QStringList PatientFormTest::likeCodes(const QString &keyword)
{
    const db::Dialect &d = m_f->database.connection().dialect();
    QStringList matches;
    // Each of the three columns gets the engine's case-insensitive LIKE with backslash declared as
    // the escape character, joined with OR below.
    for (const char *column : {"EmployeeNo", "FullName", "HealthCareNo"})
        matches << d.likeNoCase(m_f->quote(column), QStringLiteral("?")) + QStringLiteral(" ESCAPE '\\'");
    auto rows = db::RowSource::run(m_f->database.connection(),
                                   QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                                       .arg(m_f->quote("EmployeeNo"), m_f->table("Employee"), matches.join(" OR ")),
                                   QVariantList(3, db::keywordPattern(keyword)));
    QStringList codes;
    while (rows->next())
        codes << rows->value(0).toString();
    return codes;
}

void PatientFormTest::listShowsTheSelectedCategoryByCode_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("shown");
    // Staff's subcategory patient is not listed; an empty category keeps the patient shown.
    QTest::newRow("Staff") << 1 << QStringList{"P001", "P002", "P003"} << "P001";
    QTest::newRow("Night shift") << 3 << QStringList{"C001"} << "C001";
    // Category 4 has no patients, so after selecting it the form keeps C001 from the previous
    // selection.
    QTest::newRow("Empty") << 4 << QStringList{} << "C001";
}

void PatientFormTest::listShowsTheSelectedCategoryByCode()
{
    QFETCH(int, category);
    QFETCH(QStringList, codes);
    QFETCH(QString, shown);
    openScreen();
    // Opening selects the first category and shows its first patient.
    QCOMPARE(listCodes(), (QStringList{"P001", "P002", "P003"}));
    QCOMPARE(employeeNo(), QString("P001"));
    // Selecting Night shift first makes every row start from C001: reselecting Staff must move
    // back to P001, while the empty category must leave C001 in place.
    selectCategory(3);
    selectCategory(category);
    QCOMPARE(listCodes(), codes);
    QCOMPARE(employeeNo(), shown);
    QCOMPARE(editor("EmployeeNo")->text(), shown);
}

void PatientFormTest::focusingAListRowShowsThatPatient()
{
    openScreen();
    QTableView *list = m_screen->patientList()->view();
    // Row 2 is P003 in code order; clicking column 1 shows any cell of a row selects that patient.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 1)).center());
    QCOMPARE(employeeNo(), QString("P003"));
    QCOMPARE(editor("FullName")->text(), QString("Abel Ash"));
    QCOMPARE(editor("PhysicianName")->text(), QString("Dr. Adams"));
    QCOMPARE(editor("PatientCategoryName")->text(), QString("Staff"));
    // Typing a code's beginning moves to that patient.
    list->setFocus();
    // Keyboard search in the list moves to the first code starting with the typed text and must
    // not put the row into editing.
    QTest::keyClicks(list, "P002");
    QCOMPARE(employeeNo(), QString("P002"));
    QCOMPARE(m_screen->EmployeeTable.state(), db::State::Browse);
}

void PatientFormTest::newPatientTakesTheCategoryAndLocksThePanel_data()
{
    QTest::addColumn<bool>("post");
    QTest::newRow("post") << true;
    QTest::newRow("cancel") << false;
}

void PatientFormTest::newPatientTakesTheCategoryAndLocksThePanel()
{
    QFETCH(bool, post);
    openScreen();
    selectCategory(3);
    // New is pressed with Night shift selected, so the inserted row takes category 3 and its name
    // without the user choosing it.
    click(m_screen->commandBar()->newButton());
    QCOMPARE(m_screen->EmployeeTable.state(), db::State::Insert);
    QCOMPARE(m_screen->EmployeeTable.value("PatientCategoryID").toInt(), 3);
    QCOMPARE(editor("PatientCategoryName")->text(), QString("Night shift"));
    QVERIFY(m_screen->isSidePanelLocked());
    // With the tree and list disabled the current category and patient cannot change while the row
    // is being inserted.
    QVERIFY(!m_screen->categoryTree()->isEnabled());
    QVERIFY(!m_screen->patientList()->isEnabled());
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->patientPage());

    QTest::keyClicks(editor("EmployeeNo"), "N777");
    QTest::keyClicks(editor("FullName"), "New Hire");
    // Post and Cancel both return the dataset to Browse and unlock the panel; only Post leaves a
    // row in the table.
    click(post ? m_screen->commandBar()->postButton() : m_screen->commandBar()->cancelButton());
    QCOMPARE(m_screen->EmployeeTable.state(), db::State::Browse);
    QVERIFY(!m_screen->isSidePanelLocked());
    QCOMPARE(patientCount("N777"), post ? 1 : 0);
    if (post) {
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                 .arg(m_f->quote("PatientCategoryID"), m_f->table("Employee"),
                                      m_f->quote("EmployeeNo")),
                             {"N777"})
                     .toInt(),
                 3);
        // The list is not refilled by a post.
        QCOMPARE(listCodes(), QStringList{"C001"});
    }
}

void PatientFormTest::failedPostKeepsTheNewPatient_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("errorMentions");
    // The duplicate takes a code the demo rows already hold; the empty code leaves a required
    // field blank.
    QTest::newRow("duplicate code") << "P001" << "Another patient already has this code";
    QTest::newRow("missing code") << "" << "Patient Code must have a value.";
}

void PatientFormTest::failedPostKeepsTheNewPatient()
{
    QFETCH(QString, code);
    QFETCH(QString, errorMentions);
    openScreen();
    click(m_screen->commandBar()->newButton());
    QTest::keyClicks(editor("EmployeeNo"), code);
    QTest::keyClicks(editor("FullName"), "Keep Me");
    // A taken code is refused with a word before anything is written.
    const Kind kind = code.isEmpty() ? Kind::Error : Kind::Information;
    m_f->prompter->expect(kind);
    click(m_screen->commandBar()->postButton());
    const QStringList errors = m_f->shownTexts(kind);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(errorMentions), qPrintable(errors.first()));
    // The failed post must leave the row in Insert with both typed values and the panel still
    // locked, so the user can correct and post again.
    QCOMPARE(m_screen->EmployeeTable.state(), db::State::Insert);
    QCOMPARE(editor("FullName")->text(), QString("Keep Me"));
    QCOMPARE(editor("EmployeeNo")->text(), code);
    QVERIFY(m_screen->isSidePanelLocked());
    // Checked by name because the code may be empty or already taken; no row named Keep Me may
    // have been written.
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                             .arg(m_f->table("Employee"), m_f->quote("FullName")),
                         {"Keep Me"})
                 .toInt(),
             0);
}

void PatientFormTest::readOnlyUserIsDenied_data()
{
    QTest::addColumn<Denied>("action");
    QTest::newRow("typing") << Denied::Typing;
    QTest::newRow("New") << Denied::New;
    QTest::newRow("Delete, Yes") << Denied::DeleteYes;
    QTest::newRow("category ?") << Denied::CategoryButton;
    QTest::newRow("physician ?") << Denied::PhysicianButton;
    QTest::newRow("insurance ?") << Denied::InsuranceButton;
}

// Refused before anything opens or changes: no pick-list is shown (the scripted prompter would
// fail on one), and the patient stays as stored.
void PatientFormTest::readOnlyUserIsDenied()
{
    QFETCH(Denied, action);
    // Set before openScreen so the screen is built for a read-only user.
    m_f->level = QStringLiteral("Read only");
    openScreen();
    // Delete asks its question first and only then refuses, so this row scripts a Yes ahead of the
    // denial; every other action shows only the denial.
    if (action == Denied::DeleteYes)
        m_f->prompter->expectQuestion(ui::Prompter::Answer::Yes);
    m_f->prompter->expect(Kind::Information);
    switch (action) {
    case Denied::Typing: QTest::keyClicks(editor("FullName"), "x"); break;
    case Denied::New: click(m_screen->commandBar()->newButton()); break;
    case Denied::DeleteYes: click(m_screen->commandBar()->deleteButton()); break;
    case Denied::CategoryButton: click(m_screen->categoryButton()); break;
    case Denied::PhysicianButton: click(m_screen->physicianButton()); break;
    case Denied::InsuranceButton: click(m_screen->insuranceButton()); break;
    }
    QCOMPARE(m_f->shownTexts(Kind::Information), QStringList{"Access denied!"});
    QCOMPARE(m_screen->EmployeeTable.state(), db::State::Browse);
    QVERIFY(!m_screen->isSidePanelLocked());
    // P001 is the patient shown on opening; its name and its single stored row prove nothing was
    // typed, inserted or deleted.
    QCOMPARE(editor("FullName")->text(), QString("Anna Zed"));
    QCOMPARE(patientCount("P001"), 1);
}

void PatientFormTest::pickButtonsStoreTheDialogResult_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shownIn");
    QTest::addColumn<QString>("shown");
    // Closing a pick-list without a choice (-1 here) leaves the value and the name shown.
    QTest::newRow("physician closed") << "PhysicianButton" << false << "PhysicianID" << -1
                                      << "PhysicianName" << "";
    QTest::newRow("insurance closed") << "InsuranceButton" << false << "InsuranceCompanyID" << -1
                                      << "InsuranceName" << "";
    // The category picker always returns its current category.
    QTest::newRow("category chosen") << "CategoryButton" << true << "PatientCategoryID" << 2
                                     << "PatientCategoryName" << "Contractors";
}

void PatientFormTest::pickButtonsStoreTheDialogResult()
{
    QFETCH(QString, button);
    QFETCH(bool, choose);
    QFETCH(QString, field);
    QFETCH(int, stored);
    QFETCH(QString, shownIn);
    QFETCH(QString, shown);
    openScreen();
    QTableView *list = m_screen->patientList()->view();
    list->setFocus();
    // P003 has a physician, an insurer and a category, so each name editor starts non-empty and a
    // cleared name would show.
    QTest::keyClicks(list, "P003");
    QCOMPARE(employeeNo(), QString("P003"));
    QVERIFY(!editor(shownIn)->text().isEmpty());
    if (stored < 0) {
        stored = m_screen->EmployeeTable.value(field).toInt();
        shown = editor(shownIn)->text();
    }

    // Stands in for running the dialog: returns Rejected without touching it, or moves the
    // picker's tree table to the wanted category and accepts; only the category row reaches the
    // cast.
    m_f->prompter->expectDialog([&](QDialog *d) {
        if (!choose)
            return int(QDialog::Rejected);
        auto *picker = qobject_cast<TCategoryPicker *>(d);
        picker->treeTable().locate({"ID"}, {stored});
        picker->done(QDialog::Accepted);
        return int(QDialog::Accepted);
    });
    click(m_screen->findChild<QToolButton *>(button));
    // Even a closed pick-list leaves the row in Edit with the panel locked; posting then writes
    // the unchanged ID back.
    QCOMPARE(m_screen->EmployeeTable.state(), db::State::Edit);
    QCOMPARE(m_screen->EmployeeTable.value(field), QVariant(stored));
    QCOMPARE(editor(shownIn)->text(), shown);
    QVERIFY(m_screen->isSidePanelLocked());
    click(m_screen->commandBar()->postButton());
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(m_f->quote(field), m_f->table("Employee"),
                                  m_f->quote("EmployeeNo")),
                         {"P003"})
                 .toInt(),
             stored);
}

void PatientFormTest::deleteAsksThenRefillsTheList_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void PatientFormTest::deleteAsksThenRefillsTheList()
{
    QFETCH(bool, yes);
    openScreen();
    // The answer is scripted before the click because the question is shown during it.
    m_f->prompter->expectQuestion(yes ? ui::Prompter::Answer::Yes : ui::Prompter::Answer::No);
    click(m_screen->commandBar()->deleteButton());
    QCOMPARE(m_f->shownTexts(Kind::Question),
             QStringList{"This record will be deleted, are you sure?"});
    QCOMPARE(patientCount("P001"), yes ? 0 : 1);
    // After Yes the list is refilled from the still-selected Staff category, leaving P002 and
    // P003; after No it is unchanged.
    const QStringList left =
        yes ? QStringList{"P002", "P003"} : QStringList{"P001", "P002", "P003"};
    QCOMPARE(listCodes(), left);
}

void PatientFormTest::findMatchesKeywordsSafely_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("codes");
    // Every patient written by init, own rows and demo rows, in sorted order.
    const QStringList all{"C001", "N001", "P001", "P002", "P003"};
    QTest::newRow("empty lists everyone") << "" << all;
    QTest::newRow("name, other case") << "zED" << QStringList{"P001"};
    QTest::newRow("health care number") << "hc-7" << QStringList{"P001"};
    QTest::newRow("code") << "c00" << QStringList{"C001"};
    QTest::newRow("quote in name") << "o'neil" << QStringList{"P002"};
    // Underscore matches one character and percent any run, so P_0_ matches the three P codes and
    // C%1 matches C001.
    QTest::newRow("underscore wildcard") << "P_0_" << QStringList{"P001", "P002", "P003"};
    QTest::newRow("percent wildcard") << "C%1" << QStringList{"C001"};
    QTest::newRow("percent alone") << "%" << all;
    // A backslash is a backslash on every engine, not an escape on one of them.
    QTest::newRow("backslashes") << "c:\\hc\\x" << QStringList{"N001"};
    // N001's health care number contains backslashes; both rows must match it with each backslash
    // taken literally.
    QTest::newRow("backslash before a letter") << "\\h" << QStringList{"N001"};
    // Pasted into the text, this would end the pattern and match every row.
    QTest::newRow("quote trying to widen") << "' OR '%'='" << QStringList{};
}

void PatientFormTest::findMatchesKeywordsSafely()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, codes);
    openScreen();
    m_screen->pages()->setCurrentWidget(m_screen->queryPage());
    QTableView *results = m_screen->resultGrid()->view();
    // The grid is populated only by Find; switching to the query page runs no search.
    QCOMPARE(results->model()->rowCount(), 0);  // empty until Find
    QTest::keyClicks(m_screen->keywordEdit(), keyword);
    click(m_screen->findButton());
    QStringList found = columnTexts(results, 0);
    found.sort();
    QCOMPARE(found, codes);
    if (keyword.isEmpty()) {
        // The grid's own order is not assumed, so P001's row is found by position in column 0.
        const int row = columnTexts(results, 0).indexOf("P001");
        const auto cell = [&](const char *field) {
            return results->model()
                ->index(row, m_screen->resultGrid()->columnOf(field))
                .data()
                .toString();
        };
        // These four values come from the physician, category, department and insurer linked to
        // P001, not from the patient row itself.
        QCOMPARE(cell("Physician"), QString("Dr. Adams"));
        QCOMPARE(cell("Category"), QString("Staff"));
        QCOMPARE(cell("DepartmentName"), QString("Assembly"));
        QCOMPARE(cell("InsuranceCompany"), QString("Mutual"));
    }
    // Searching writes nothing: even the quoted keyword leaves P001 stored once.
    QCOMPARE(patientCount("P001"), 1);
}

void PatientFormTest::keywordIndexFindsWhatLikeFinds_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("accented, other case") << QString::fromUtf8("đorđević") << QStringList{"L001"};
    QTest::newRow("accented capitals") << QString::fromUtf8("ÉLODIE") << QStringList{"L002"};
    QTest::newRow("accented health-care number") << QString::fromUtf8("hc-éè") << QStringList{"L002"};
    QTest::newRow("sharp s stays itself") << QString::fromUtf8("groß") << QStringList{"L003"};
    // Case folding works letter by letter: ß matches itself in either case but never the two
    // letters ss.
    QTest::newRow("sharp s is not ss") << "GROSS" << QStringList{};
    QTest::newRow("dotted capital I is i") << "ilker" << QStringList{"L004"};
    // Capital dotted İ folds to plain i, while dotless ı does not, so yilmaz finds nothing.
    QTest::newRow("dotless i is not i") << "yilmaz" << QStringList{};
    QTest::newRow("across a space") << QString::fromUtf8("vić a") << QStringList{"L001"};
    QTest::newRow("two letters") << QString::fromUtf8("rđ") << QStringList{"L001"};
    QTest::newRow("one letter") << QString::fromUtf8("ć") << QStringList{"L001"};
    QTest::newRow("double quotes") << "\"doc\"" << QStringList{"L005"};
    QTest::newRow("single quote") << "d'arcy" << QStringList{"L005"};
    // Percent stays a wildcard here too, joining the runs on either side of it.
    QTest::newRow("percent between runs") << "sal%off" << QStringList{"L006"};
    QTest::newRow("percent kept a wildcard") << "50%" << QStringList{"L006"};
    QTest::newRow("underscore between short runs") << "a_b" << QStringList{"L006"};
    QTest::newRow("code prefix") << "L00" << QStringList{"L001", "L002", "L003", "L004", "L005", "L006"};
    // Words that look like query syntax are matched as plain text, and no row contains this text.
    QTest::newRow("query syntax as text") << "Ana OR Lee" << QStringList{};
}

// The keyword index only narrows the rows LIKE is asked about: the screen lists exactly what a
// plain LIKE over every patient lists, on each engine.
void PatientFormTest::keywordIndexFindsWhatLikeFinds()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, codes);
    // The letter rows are added before openScreen, so they are present for both searches.
    m_f->insert(kLetterRows);
    openScreen();
    QCOMPARE(foundCodes(keyword), codes);
    QCOMPARE(likeCodes(keyword), codes);
}

// Another workstation's statements go past the program: the database keeps the index in step.
void PatientFormTest::keywordIndexFollowsEveryWrite()
{
    m_f->insert(kLetterRows);
    openScreen();
    const QString employee = m_f->table("Employee");
    // Writes go through m_f->exec straight to the table, not through the screen, so only the
    // database can have updated the index.
    m_f->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(employee, m_f->quote("FullName"), m_f->quote("EmployeeNo")),
              {QString::fromUtf8("Zoë Quist"), "L003"});
    QCOMPARE(foundCodes("QUIST"), QStringList{"L003"});
    // After the rename the old name must no longer match.
    QCOMPARE(foundCodes(QString::fromUtf8("groß")), QStringList{});
    // Renaming the code moves the match to Q003; deleting removes it; a plain insert is then found
    // under its own code.
    m_f->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(employee, m_f->quote("EmployeeNo")), {"Q003", "L003"});
    QCOMPARE(foundCodes("quist"), QStringList{"Q003"});
    m_f->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(employee, m_f->quote("EmployeeNo")), {"Q003"});
    QCOMPARE(foundCodes("quist"), QStringList{});
    m_f->insert("Employee", {"EmployeeNo", "FullName"}, {"Q004", "Ann Quist"});
    QCOMPARE(foundCodes("quist"), QStringList{"Q004"});
}

void PatientFormTest::doubleClickedResultIsShown()
{
    openScreen();
    m_screen->pages()->setCurrentWidget(m_screen->queryPage());
    QTest::keyClicks(m_screen->keywordEdit(), "night");
    // Return in the keyword editor runs Find just as the button does.
    QTest::keyClick(m_screen->keywordEdit(), Qt::Key_Return);
    QTableView *results = m_screen->resultGrid()->view();
    QCOMPARE(columnTexts(results, 0), QStringList{"C001"});
    const QPoint at = results->visualRect(results->model()->index(0, 1)).center();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, at);
    // The double-click moves the form to the clicked patient and switches to the patient page.
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(employeeNo(), QString("C001"));
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->patientPage());
    QCOMPARE(editor("FullName")->text(), QString("Carl Night"));
}

// In the search results and on the form, following a birth date the user changes.
void PatientFormTest::ageStandsBesideTheBirthDate()
{
    // Exactly 30 years back at midnight, so the age reads 30 years on any day the test runs.
    const QDate birth = QDate::currentDate().addYears(-30);
    m_f->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 'C001'")
                  .arg(m_f->table("Employee"), m_f->quote("BirthDate"), m_f->quote("EmployeeNo")),
              {QDateTime(birth, QTime(0, 0))});
    openScreen();
    m_screen->pages()->setCurrentWidget(m_screen->queryPage());
    QTest::keyClicks(m_screen->keywordEdit(), "night");
    QTest::keyClick(m_screen->keywordEdit(), Qt::Key_Return);
    ui::DataGrid *results = m_screen->resultGrid();
    const int age = results->columnOf(QStringLiteral("Age"));
    // The age column sits directly after BirthDate in the result grid.
    QCOMPARE(age, results->columnOf(QStringLiteral("BirthDate")) + 1);
    QCOMPARE(columnTexts(results->view(), age), QStringList{"30 years"});
    // The age is worked out on the screen: its title orders nothing.
    const auto sortIndicatorShown = [&] { return results->view()->horizontalHeader()->isSortIndicatorShown(); };
    QVERIFY(!sortIndicatorShown());
    // Clicks 5 pixels into the Age header section; no sort indicator may appear and the single row
    // stays where it was.
    QTest::mouseClick(results->view()->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(results->view()->horizontalHeader()->sectionViewportPosition(age) + 5, 5));
    QVERIFY(!sortIndicatorShown());
    QCOMPARE(columnTexts(results->view(), 0), QStringList{"C001"});

    const QPoint at = results->view()->visualRect(results->view()->model()->index(0, 1)).center();
    QTest::mouseClick(results->view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(results->view()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->patientPage());
    auto *label = m_screen->findChild<QLabel *>(QStringLiteral("BirthDateAge"));
    QVERIFY(label);
    // The label sits on the personal contact page, which is made current so the label can be
    // visible.
    m_screen->historyPages()->setCurrentWidget(m_screen->findChild<QWidget *>(QStringLiteral("PagePersonalContact")));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QString("30 years"));
    // A birth date 5 months back reads 5 months: the label follows the editor before anything is
    // posted.
    m_screen->findChild<QDateEdit *>(QStringLiteral("BirthDate"))->setDate(QDate::currentDate().addMonths(-5));
    QCOMPARE(label->text(), QString("5 months"));
    // Cancel restores the stored date, and the label follows it back to 30 years.
    m_screen->EmployeeTable.cancel();
    QCOMPARE(label->text(), QString("30 years"));
}

// A fixed English question that no authority level changes: a read-only user still decides.
void PatientFormTest::categoryDeletionAsksTheFixedQuestion()
{
    m_f->level = QStringLiteral("Read only");
    openScreen();
    // Category 4 holds no patients, so its deletion touches no patient row.
    selectCategory(4);
    TDBTreeView *tree = m_screen->categoryTree();
    const auto categories = [&] {
        return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1")
                               .arg(m_f->table("KIVOPatientCategory")))
            .toInt();
    };
    m_f->prompter->expectQuestion(ui::Prompter::Answer::No);
    // A No keeps all four categories; the following Yes removes category 4 from the table and from
    // the tree.
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(categories(), 4);
    m_f->prompter->expectQuestion(ui::Prompter::Answer::Yes);
    QTest::keyClick(tree, Qt::Key_Delete);
    QCOMPARE(categories(), 3);
    QCOMPARE(m_f->shownTexts(Kind::Question),
             QStringList(2, "This Category will be deleted, are you sure?"));
    QVERIFY(!tree->findNode(4));
}

void PatientFormTest::newCodeCarriesThePatientsRecords_data()
{
    QTest::addColumn<QString>("newCode");
    QTest::addColumn<bool>("carried");
    QTest::newRow("free code") << "P009" << true;
    QTest::newRow("another patient's code") << "P002" << false;
}

// P001's family row, weight and examination (with its prescription) go with a new code in
// one step; a code another patient has is refused before anything moves, the typed code kept.
void PatientFormTest::newCodeCarriesThePatientsRecords()
{
    QFETCH(QString, newCode);
    QFETCH(bool, carried);
    // Family, weight and examination rows hold the patient code; the prescription refers to
    // examination 1 instead of a code.
    m_f->insert("KIVOFamilyHistory", {"EmployeeNo", "FullName"}, {"P001", "Ben Zed"});
    m_f->insert("KIVOWeightHistory", {"EmployeeNo", "Weight"}, {"P001", 70});
    m_f->insert("KIVOExamination", {"ID", "EmployeeNo"}, {1, "P001"});
    m_f->insert("KIVOPrescription", {"ExaminationID"}, {1});
    openScreen();
    m_screen->pages()->setCurrentWidget(m_screen->queryPage());
    QTest::keyClicks(m_screen->keywordEdit(), "Anna");
    QTest::keyClick(m_screen->keywordEdit(), Qt::Key_Return);
    QTableView *results = m_screen->resultGrid()->view();
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {},
                       results->visualRect(results->model()->index(0, 1)).center());
    QCOMPARE(employeeNo(), QString("P001"));

    // Selecting all first makes the typed code replace P001 rather than extend it.
    editor("EmployeeNo")->selectAll();
    QTest::keyClicks(editor("EmployeeNo"), newCode);
    // Only a taken code raises a message, so only that row scripts one.
    if (!carried)
        m_f->prompter->expect(Kind::Information);
    click(m_screen->commandBar()->postButton());
    const auto rowsOf = [this](const char *table, const QString &code) {
        return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(m_f->table(table), m_f->quote("EmployeeNo")),
                           {code})
            .toInt();
    };
    const QString holder = carried ? newCode : QStringLiteral("P001");
    // Each code-keyed table must hold its one row under the new code when carried, or still under
    // P001 when refused.
    for (const char *table : {"KIVOFamilyHistory", "KIVOWeightHistory", "KIVOExamination"})
        QCOMPARE(rowsOf(table, holder), 1);
    QCOMPARE(patientCount("P001"), carried ? 0 : 1);
    if (carried) {
        QCOMPARE(m_screen->EmployeeTable.state(), db::State::Browse);
        // The family detail shows the moved row after the post, now under the new code.
        QCOMPARE(m_screen->FamilyDetailTable->text("FullName"), QString("Ben Zed"));
        return;
    }
    QCOMPARE(m_f->shownTexts(Kind::Information),
             QStringList{m_f->messages.text("StrPatientCodeTaken")});
    QCOMPARE(m_screen->EmployeeTable.state(), db::State::Edit);
    QCOMPARE(editor("EmployeeNo")->text(), newCode);
    // A refused code moves nothing: P002 gains no examination.
    QCOMPARE(rowsOf("KIVOExamination", "P002"), 0);
}

// QTEST_MAIN creates the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(PatientFormTest)
#include "tst_patientform.moc"
