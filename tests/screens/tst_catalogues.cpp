/*
 * Qt Test cases that drive the disease and symptom catalogue screens through their command bar,
 * grid and form editors, then check the record-set state, the visible page, the stored rows and
 * the prompts shown. Each test builds a fresh ScreenFixture in init, and cleanup fails the test if
 * any prompt appeared that was not expected or if an expected prompt never came. Tests therefore
 * announce their prompts (expect, expectQuestion, expectSaveChanges) ahead of the click that
 * raises them. The screen is held through a QPointer, so cleanup's delete is harmless when closing
 * has already destroyed it. The authority test runs every level against every action, and allowed
 * gives the outcome each row should see.
 */
#include "CommandBar.h"
#include "DataGrid.h"
#include "DiseaseForm.h"
#include "MessageKeys.h"
#include "ScreenFixture.h"
#include "Session.h"
#include "SymptomForm.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace screentest;

namespace {

// The five user steps checked at each authority level; DeleteNo and DeleteYes both press Delete
// and differ only in the answer given to the confirmation question.
enum class Action { New, Edit, TypeIntoGrid, DeleteNo, DeleteYes };

// Which levels allow which action, from the user's side: "Update" edits, "Insert" also
// inserts, only "Insert/Delete" deletes; any other text, empty or differently cased, nothing.
bool allowed(const QString &level, Action action)
{
    switch (action) {
    case Action::New: return level == "Insert" || level == "Insert/Delete";
    case Action::Edit:
    case Action::TypeIntoGrid:
        return level == "Update" || level == "Insert" || level == "Insert/Delete";
    // Counted as refused at every level so the checks expect an unchanged row count and Browse
    // state; the Information check exempts DeleteNo separately, so no "Access denied!" is expected
    // for it.
    case Action::DeleteNo: return false;
    case Action::DeleteYes: return level == "Insert/Delete";
    }
    // Reached only for a value outside the enumerators, such as a cast integer.
    return false;
}

// A hand-off screen that counts the activations it was given.
class TProbeForm final : public RecordScreen {
public:
    // Gives the probe a real KIVOSymptom record set with one grid column and opened record sets,
    // so the activation test can put it into Insert, and marks it as taking Prescriptions
    // hand-offs.
    explicit TProbeForm(const screens::ScreenContext &context)
        : RecordScreen(context, screens::ScreenGroup::Descriptions,
                       {"TProbeForm", "Probe", "Probe Register", "ProbeTable"})
    {
        mainTable().setTableName("KIVOSymptom");
        grid()->setColumns({{"SymptomDescription", "Symptom Description"}});
        openRecordSets();
        takeHandOffsAs(screens::Register::Prescriptions);
    }
    // Read directly by the activation test; activated and takeHandOff below only increment them.
    int activations = 0;
    int handOffs = 0;

protected:
    void activated() override { ++activations; }
    void takeHandOff(int, const QString &) override { ++handOffs; }
};

}  // namespace

// Lets QTest::addColumn<Action> and QFETCH carry Action values inside QVariant.
Q_DECLARE_METATYPE(Action)

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void authorityOnTheRecordCommands_data();
    void authorityOnTheRecordCommands();
    void doubleClickShowsTheFormPage();
    void diseaseWithoutIdIsRefusedNamingTheField();
    void duplicateIdIsRefusedByTheDatabase();
    void symptomIdIsShownAfterPost();
    void diseasesListUncommonFirst();
    void closingDropsTheRecordBeingEdited();
    void activationIsIgnoredWhileEditing();

private:
    void insertDiseases();
    int diseaseCount();
    QTableView *view() const { return m_screen->grid()->view(); }
    // Looks editors up by object name, which these tests take to be the field name; findChild
    // gives null when no such child exists.
    QLineEdit *editor(const QString &field) const
    {
        return m_screen->findChild<QLineEdit *>(field);
    }

    // Recreated for every test by init and dropped by cleanup.
    std::unique_ptr<ScreenFixture> m_f;
    // Becomes null when the screen is destroyed, for example after a close in
    // closingDropsTheRecordBeingEdited.
    QPointer<RecordScreen> m_screen;
};

void CatalogueTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
}

void CatalogueTest::cleanup()
{
    // On failure, the message lists every unexpected prompt, one per line. The screen is deleted
    // before the fixture is reset, so it is torn down while the fixture whose context built it
    // still exists.
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    delete m_screen;
    m_f.reset();
}

// Four rows with IDs 1 to 4; Common is true, false, NULL and true, so Bronchitis and Cholera are
// the two that are not common.
void CatalogueTest::insertDiseases()
{
    const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                            .arg(m_f->table("KIVODisease"), m_f->quote("ID"),
                                 m_f->quote("Description"), m_f->quote("Common"));
    m_f->exec(sql, {1, "Asthma", m_f->bit(true)});
    m_f->exec(sql, {2, "Bronchitis", m_f->bit(false)});
    m_f->exec(sql, {3, "Cholera", QVariant()});
    m_f->exec(sql, {4, "Angina", m_f->bit(true)});
}

// Counts rows straight from the database, so posts and deletes are judged by what was stored
// rather than by what the grid shows.
int CatalogueTest::diseaseCount()
{
    return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_f->table("KIVODisease")))
        .toInt();
}

// Seven levels times five actions gives 35 rows named like "Update / Edit"; the empty level is
// printed as "(empty)". The empty text and the lowercase "insert/delete" check that only the exact
// texts grant anything.
void CatalogueTest::authorityOnTheRecordCommands_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<Action>("action");
    const QStringList levels{"None", "Read only", "Update", "Insert", "Insert/Delete", "",
                             "insert/delete"};
    const QList<QPair<const char *, Action>> actions{{"New", Action::New},
                                                     {"Edit", Action::Edit},
                                                     {"type into grid", Action::TypeIntoGrid},
                                                     {"Delete, No", Action::DeleteNo},
                                                     {"Delete, Yes", Action::DeleteYes}};
    for (const QString &level : levels)
        for (const auto &[name, action] : actions)
            QTest::addRow("%s / %s", level.isEmpty() ? "(empty)" : qPrintable(level), name)
                << level << action;
}

// Each check runs against the level when the action happens; a refusal says "Access denied!"
// once and leaves the record set browsing on the page it was on. Delete asks first.
void CatalogueTest::authorityOnTheRecordCommands()
{
    QFETCH(QString, level);
    QFETCH(Action, action);
    insertDiseases();
    m_f->level = level;
    m_screen = new TDiseaseForm(m_f->context());
    m_screen->show();
    ui::CommandBar *bar = m_screen->commandBar();
    db::RecordSet &table = m_screen->mainTable();
    // Both values are captured before acting. shownFirst is the first grid row's column 1 text,
    // which the record must still hold when typing is refused.
    const int before = diseaseCount();
    const QString shownFirst = columnTexts(view(), 1).value(0);
    const bool ok = allowed(level, action);
    // Both delete actions expect the question, even at levels that refuse the delete. Example:
    // "Update" with DeleteYes expects the question answered Yes and then one Information prompt;
    // the count stays at before, "Access denied!" is shown, and the screen stays in Browse on the
    // grid page.
    if (action == Action::DeleteNo || action == Action::DeleteYes)
        m_f->prompter->expectQuestion(action == Action::DeleteYes ? ui::Prompter::Answer::Yes
                                                                  : ui::Prompter::Answer::No);
    if (!ok && action != Action::DeleteNo)
        m_f->prompter->expect(Kind::Information);

    switch (action) {
    case Action::New: QTest::mouseClick(bar->newButton(), Qt::LeftButton); break;
    case Action::Edit: QTest::mouseClick(bar->editButton(), Qt::LeftButton); break;
    case Action::TypeIntoGrid: typeIntoCell(view(), 0, 1, "Flu"); break;
    case Action::DeleteNo:
    case Action::DeleteYes: QTest::mouseClick(bar->deleteButton(), Qt::LeftButton); break;
    }

    if (action == Action::DeleteNo || action == Action::DeleteYes) {
        QCOMPARE(m_f->shownTexts(Kind::Question),
                 QStringList{"This record will be deleted, are you sure?"});
        QCOMPARE(diseaseCount(), ok ? before - 1 : before);
    }
    QCOMPARE(m_f->shownTexts(Kind::Information),
             ok || action == Action::DeleteNo ? QStringList() : QStringList{"Access denied!"});
    // Only an allowed New, Edit or TypeIntoGrid leaves a record open. Example: "Insert" with New
    // expects Insert on the form page, and "Update" with TypeIntoGrid expects Edit on the form
    // page. An allowed DeleteYes ends in Browse on the grid page.
    const bool editing = ok && action != Action::DeleteYes;
    const db::State expected = !editing ? db::State::Browse
        : action == Action::New         ? db::State::Insert
                                        : db::State::Edit;
    QCOMPARE(table.state(), expected);
    QCOMPARE(m_screen->pages()->currentWidget(),
             editing ? m_screen->formPage() : m_screen->gridPage());
    // If typing was refused, the record keeps the text shown before typing, so nothing typed
    // reached it.
    if (action == Action::TypeIntoGrid)
        QCOMPARE(table.text("Description"), ok ? QString("Flu") : shownFirst);
}

// The first click selects column 1 of the second row, then the double click opens it. The form
// page must mirror the current record while the set stays in Browse, since a double click views a
// record and does not start an edit.
void CatalogueTest::doubleClickShowsTheFormPage()
{
    insertDiseases();
    m_screen = new TDiseaseForm(m_f->context());
    m_screen->show();
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->gridPage());
    const QRect cell = view()->visualRect(view()->model()->index(1, 1));
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
    QCOMPARE(editor("Description")->text(), m_screen->mainTable().text("Description"));
    QCOMPARE(m_screen->mainTable().state(), db::State::Browse);
}

// No diseases are seeded, so the count of 0 shows nothing was stored. A missing ID yields exactly
// one error naming the field, and the typed Description survives in Insert.
void CatalogueTest::diseaseWithoutIdIsRefusedNamingTheField()
{
    m_screen = new TDiseaseForm(m_f->context());
    m_screen->show();
    QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
    QTest::keyClicks(editor("Description"), "Measles");
    m_f->prompter->expect(Kind::Error);
    QTest::mouseClick(m_screen->commandBar()->postButton(), Qt::LeftButton);
    const QStringList errors = m_f->shownTexts(Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first(), QString("ID must have a value."));
    QCOMPARE(m_screen->mainTable().state(), db::State::Insert);
    QCOMPARE(editor("Description")->text(), QString("Measles"));
    QCOMPARE(diseaseCount(), 0);
}

// ID 2 collides with the seeded Bronchitis row. The refusal must leave the record in Insert with
// its text, and the count stays at 4.
void CatalogueTest::duplicateIdIsRefusedByTheDatabase()
{
    insertDiseases();
    m_screen = new TDiseaseForm(m_f->context());
    m_screen->show();
    QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
    QTest::keyClicks(editor("ID"), "2");
    QTest::keyClicks(editor("Description"), "Measles");
    m_f->prompter->expect(Kind::Error);
    QTest::mouseClick(m_screen->commandBar()->postButton(), Qt::LeftButton);
    // In the user's words, naming the field as the form does; the engine's own words stay
    // behind the details button.
    const auto errors = m_f->prompter->promptsOf(Kind::Error);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().text, QString("ID \"2\" is already in use: enter another one."));
    QVERIFY2(!errors.first().details.isEmpty(), "no details");
    QCOMPARE(m_screen->mainTable().state(), db::State::Insert);
    QCOMPARE(m_screen->mainTable().text("Description"), QString("Measles"));
    QCOMPARE(diseaseCount(), 4);

    // Corrected, the same record stores.
    editor("ID")->clear();
    QTest::keyClicks(editor("ID"), "9");
    QTest::mouseClick(m_screen->commandBar()->postButton(), Qt::LeftButton);
    QCOMPARE(m_screen->mainTable().state(), db::State::Browse);
    QCOMPARE(diseaseCount(), 5);
}

// One symptom is seeded, so the posted symptom becomes the second row; the last check expects its
// ID above 1. The ID editor is read-only and empty after New, and after Post it must show the ID
// read back from the database by description.
void CatalogueTest::symptomIdIsShownAfterPost()
{
    m_f->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)")
                  .arg(m_f->table("KIVOSymptom"), m_f->quote("SymptomDescription")),
              {"Cough"});
    m_screen = new TSymptomForm(m_f->context());
    m_screen->show();
    QLineEdit *id = editor("ID");
    QVERIFY(id->isReadOnly());
    QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
    QCOMPARE(id->text(), QString());
    QTest::keyClicks(editor("SymptomDescription"), "Fever");
    QTest::mouseClick(m_screen->commandBar()->postButton(), Qt::LeftButton);
    const QVariant stored = m_f->scalar(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
            .arg(m_f->quote("ID"), m_f->table("KIVOSymptom"), m_f->quote("SymptomDescription")),
        {"Fever"});
    QVERIFY(stored.isValid());
    QCOMPARE(id->text(), stored.toString());
    QVERIFY(stored.toInt() > 1);
}

// Column 4 checks read false, false, true, true, so both uncommon rows lead, and Cholera's NULL
// counts as unchecked. The order between the first two names is not fixed, so they are compared as
// a set.
void CatalogueTest::diseasesListUncommonFirst()
{
    insertDiseases();
    m_screen = new TDiseaseForm(m_f->context());
    m_screen->show();
    QCOMPARE(columnChecks(view(), 4), QVariantList({false, false, true, true}));
    const QStringList names = columnTexts(view(), 1);
    QCOMPARE(QSet<QString>(names.begin(), names.begin() + 2),
             QSet<QString>({"Bronchitis", "Cholera"}));
}

// Closing with a typed change asks first; Discard drops it.
void CatalogueTest::closingDropsTheRecordBeingEdited()
{
    // Edit, replace the Description with "Changed", then answer No to the save-changes question.
    // QTRY_VERIFY processes events until the QPointer reads null, and afterwards no stored row
    // holds "Changed".
    insertDiseases();
    m_screen = new TDiseaseForm(m_f->context());
    m_screen->show();
    QTest::mouseClick(m_screen->commandBar()->editButton(), Qt::LeftButton);
    QLineEdit *description = editor("Description");
    description->selectAll();
    QTest::keyClicks(description, "Changed");
    m_f->prompter->expectSaveChanges(ui::Prompter::Answer::No);
    QVERIFY(m_screen->close());
    QTRY_VERIFY(m_screen.isNull());
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                             .arg(m_f->table("KIVODisease"), m_f->quote("Description")),
                         {"Changed"})
                 .toInt(),
             0);
}

// As an MDI child the frame hears of its activation through its sub-window. A hand-off meant
// for the screen is taken up once; while it edits a record it is dropped with a word; one meant
// for another register is not its own.
void CatalogueTest::activationIsIgnoredWhileEditing()
{
    QMdiArea area;
    area.resize(800, 600);
    auto *probe = new TProbeForm(m_f->context());
    m_screen = probe;
    QMdiSubWindow *sub = area.addSubWindow(probe);
    auto *other = area.addSubWindow(new QWidget);
    area.show();
    sub->show();
    other->show();
    // The activation reaches the probe through the event loop, so the test polls for it and then
    // keeps the count as a baseline.
    area.setActiveSubWindow(sub);
    QTRY_VERIFY(probe->activations >= 1);
    const int activations = probe->activations;
    // The probe is made inactive and put into Insert, so the hand-off below is pending when it is
    // activated again.
    area.setActiveSubWindow(other);
    QTest::mouseClick(probe->commandBar()->newButton(), Qt::LeftButton);
    QCOMPARE(probe->mainTable().state(), db::State::Insert);
    // One Information prompt is expected on reactivation. Afterwards there is one more activation,
    // no hand-off taken, the record is still in Insert, and no target is pending, so the hand-off
    // was dropped rather than kept for later.
    session::Session::handOff(session::HandOffTarget::Prescriptions, 7, "P1");
    m_f->prompter->expect(Kind::Information);
    area.setActiveSubWindow(sub);
    QCOMPARE(probe->activations, activations + 1);
    QCOMPARE(probe->handOffs, 0);
    QCOMPARE(probe->mainTable().state(), db::State::Insert);
    QCOMPARE(session::Session::pendingTarget(), session::HandOffTarget::None);
    // Cancelling leaves Insert so the loop below can take hand-offs again.
    QTest::mouseClick(probe->commandBar()->cancelButton(), Qt::LeftButton);

    // The first round, Prescriptions, is taken and makes handOffs 1. The second round,
    // TestRecords, is for another register, so handOffs must still be 1.
    for (auto target : {session::HandOffTarget::Prescriptions, session::HandOffTarget::TestRecords}) {
        area.setActiveSubWindow(other);
        session::Session::handOff(target, 7, "P1");
        area.setActiveSubWindow(sub);
        QCOMPARE(probe->handOffs, 1);
    }
    // Called directly on Session, so no hand-off set here is left pending in the session after
    // this test.
    session::Session::clearHandOff();
}

QTEST_MAIN(CatalogueTest)
#include "tst_catalogues.moc"
