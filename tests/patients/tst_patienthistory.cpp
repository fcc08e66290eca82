/*
 * Qt Test cases that drive the patient register screen through its widgets and then check what
 * reaches the database. init builds a fresh ScreenFixture for each test, clears the session's
 * pending hand-off values and inserts the demo sets plus ownRows. openScreen opens the form on
 * P001, with openRegister hooked so that requested registers and the handed patient are recorded.
 * Tests switch patients by clicking the side panel's list, as a user does. They check that history
 * grids and summaries follow the patient, that a pending history row locks the side panel until it
 * is posted or cancelled, and that denied edits leave nothing stored. cleanup fails the test if
 * the scripted prompter saw an unexpected prompt or still holds an expected one.
 */
#include "CommandBar.h"
#include "DataGrid.h"
#include "DetailPages.h"
#include "PatientForm.h"
#include "RunCommand.h"
#include "ScreenFixture.h"
#include "Session.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace screentest;
namespace demo = testsupport::demo;

namespace {

// Builds a timestamp on the given day with the time fixed at 09:00, so every fixture row has the
// same time of day.
QDateTime date(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(9, 0));
}

// The shared catalogues, categories and patients P001 and P002 (both Staff), and its own
// records: Q'01 of Staff, whose code holds a quote; three examinations of P001 (dates out of
// order, one without a physician) and one of Q'01, P002 having none; medication lines on
// P001's first examination and on Q'01's; a test record of P001 with one measured item and
// one of Q'01 without results; weights of P001 and Q'01; a family member of P002.
const testsupport::Tables &ownRows()
{
    // A function-local static, built once on the first call and reused by every test; init inserts
    // it into each new database. P001's examinations 1, 3 and 2 fall on January, February and
    // March, so a newest-first grid lists IDs 2, 3, 1.
    static const testsupport::Tables tables{
        {"Employee", {"EmployeeNo", "FullName", "PatientCategoryID"}, {{"Q'01", "Quinn", 1}}},
        {"KIVOExamination",
         {"ID", "Date", "EmployeeNo", "DiagnosisID", "PhysicianID", "Treatment"},
         {{1, date(2024, 1, 10), "P001", 1, 1, "Rest"},
          {2, date(2024, 3, 10), "P001", 2, {}, "Tea"},
          {3, date(2024, 2, 10), "P001", {}, 1, "None"},
          {4, date(2024, 5, 5), "Q'01", 1, 1, "Quote cure"}}},
        {"KIVOPrescription", {"ID", "ExaminationID"}, {{1, 1}, {2, 4}}},
        {"KIVOPrescriptionDetail", {"PrescriptionID", "MedicationID", "Intake"},
         {{1, 1, "1 tablet"}, {1, 2, "2 tablets"}, {2, 2, "3 tablets"}}},
        {"KIVOExaminationTest", {"ExaminationID", "TestID", "TestDescription", "Date"},
         {{1, 1, "Blood count", date(2024, 1, 11)}, {4, 2, "Urine", date(2024, 5, 6)}}},
        {"KIVOExaminationTestValue", {"TestID", "TestItemsID", "Value"}, {{1, 12, "171"}}},
        {"KIVOWeightHistory", {"EmployeeNo", "Date", "Weight"},
         {{"P001", date(2024, 1, 1), 80.5},
          {"P001", date(2024, 2, 1), 79.0},
          {"Q'01", date(2024, 1, 1), 61.0}}},
        {"KIVOFamilyHistory", {"EmployeeNo", "FullName", "Relation"},
         {{"P002", "Old Father", "Father"}}},
    };
    return tables;
}

// The four edits deniedWithoutTheLevel tries on the weight grid and organ-donor checkboxes; each
// must be refused.
enum class Edit { Insert, Type, Delete, OrganTick };

}  // namespace

// Both types are carried in QTest data columns, which needs them declared as metatypes at global
// scope.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(screens::Register)

class PatientHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void historyRowsFollowThePatient();
    void newRowTakesThePatientAndLocksThePanel_data();
    void newRowTakesThePatientAndLocksThePanel();
    void habitsInsertTheRowWithoutLocking();
    void pendingChangeIsPostedWhenThePatientChanges();
    void unfinishedRowKeepsThePanelLocked();
    void historyPostLeavesAnEditedPatientLocked();
    void summariesShowThePatientsRecords_data();
    void summariesShowThePatientsRecords();
    void patientShownOnOpeningHasItsSummaries();
    void newPatientShowsEmptyHistory();
    void handOffButtonsSetTheValuesAndOpenTheRegister_data();
    void handOffButtonsSetTheValuesAndOpenTheRegister();
    void deniedWithoutTheLevel_data();
    void deniedWithoutTheLevel();
    void deleteAsksNothing();

private:
    void openScreen();
    void showPatient(const QString &code);
    // Looks up a named grid among the screen's children; returns null if none has that object
    // name.
    ui::DataGrid *grid(const char *name) const
    {
        return m_screen->findChild<ui::DataGrid *>(QLatin1String(name));
    }
    QPushButton *button(const char *name) const
    {
        return m_screen->findChild<QPushButton *>(QLatin1String(name));
    }
    void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Counts a table's rows for one patient. The table and column names pass through the fixture's
    // table and quote helpers, and the code is bound as a parameter, so a code holding a quote
    // such as Q'01 needs no escaping.
    int count(const char *table, const QString &code)
    {
        return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                               .arg(m_f->table(QLatin1String(table)), m_f->quote("EmployeeNo")),
                           {code})
            .toInt();
    }

    // Owned per test: init creates it and cleanup resets it after deleting the screen.
    std::unique_ptr<ScreenFixture> m_f;
    // A QPointer becomes null if the form is destroyed elsewhere, and deleting null does nothing,
    // so cleanup can always delete it, including after tests that never opened the screen.
    QPointer<TPatientForm> m_screen;
    QList<int> m_opened;  // the registers asked for
    QString m_handedPatient;  // as the register asked for found it
};

// Session's pending employee number and examination ID are set through static calls, so one test's
// hand-off would otherwise still be pending in the next test.
void PatientHistoryTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    m_opened.clear();
    session::Session::setPendingEmployeeNo(QString());
    session::Session::setPendingExaminationID(0);
    // The demo catalogues, categories and patients are concatenated with this file's own rows into
    // one Tables list and inserted in one call.
    m_f->insert(demo::catalogues() + demo::patientCategories() + demo::patients() + ownRows());
}

void PatientHistoryTest::cleanup()
{
    // Any prompt the test did not declare fails here, with all unexpected texts joined one per
    // line.
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    // An expected prompt that never appeared is a failure too.
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    delete m_screen;
    m_f.reset();
}

void PatientHistoryTest::openScreen()
{
    // The context is taken from the fixture, so a level set on m_f before this call governs what
    // the screen allows.
    screens::ScreenContext context = m_f->context(screens::ScreenGroup::PatientRegister);
    // Replaces the register opener with a recorder: each request appends the register's int value
    // and captures the session's pending employee number at the moment of the call.
    context.openRegister = [this](screens::Register r) {
        m_opened << int(r);
        m_handedPatient = session::Session::pendingEmployeeNo();
    };
    m_screen = new TPatientForm(context);
    m_screen->resize(1100, 800);
    m_screen->show();
    // P001 is the first patient, and the screen must open on it; tests rely on starting there.
    QCOMPARE(m_screen->EmployeeTable.text("EmployeeNo"), QString("P001"));
}

// Clicks the patient's row in the side panel's list, as a user does.
void PatientHistoryTest::showPatient(const QString &code)
{
    QTableView *list = m_screen->patientList()->view();
    // Finds the row by the code in column 0; the click then lands at the centre of column 1 of
    // that row.
    const int row = columnTexts(list, 0).indexOf(code);
    QVERIFY(row >= 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 1)).center());
    // The click only counts if it moved the register's current record to that patient.
    QCOMPARE(m_screen->EmployeeTable.text("EmployeeNo"), code);
}

// P001 has two weights and no family rows, P002 no weights and one family member, and Q'01 one
// weight. Each switch must reload both grids for the new patient.
void PatientHistoryTest::historyRowsFollowThePatient()
{
    openScreen();
    QTableView *weights = grid("WeightGrid")->view();
    QTableView *family = grid("FamilyHistoryGrid")->view();
    QCOMPARE(weights->model()->rowCount(), 2);
    QCOMPARE(family->model()->rowCount(), 0);
    showPatient("P002");
    QCOMPARE(weights->model()->rowCount(), 0);
    QCOMPARE(columnTexts(family, 0), QStringList{"Old Father"});
    showPatient("Q'01");
    QCOMPARE(weights->model()->rowCount(), 1);
    QCOMPARE(family->model()->rowCount(), 0);
}

void PatientHistoryTest::newRowTakesThePatientAndLocksThePanel_data()
{
    QTest::addColumn<bool>("post");
    QTest::newRow("post") << true;
    QTest::newRow("cancel") << false;
}

// A blood pressure row stores the patient's code and a database-assigned ID; the patient's
// category stays.
void PatientHistoryTest::newRowTakesThePatientAndLocksThePanel()
{
    // Run twice: once posting the new row and once cancelling it; the panel must unlock either
    // way.
    QFETCH(bool, post);
    openScreen();
    showPatient("Q'01");
    click(button("BloodPressureAddButton"));
    QCOMPARE(m_screen->BloodPressTable->state(), db::State::Insert);
    QCOMPARE(m_screen->BloodPressTable->text("EmployeeNo"), QString("Q'01"));
    QVERIFY(m_screen->isSidePanelLocked());
    QTableView *view = grid("BloodPressureGrid")->view();
    // Column 1 is systolic and column 2 diastolic; 120 is later read back from the Systolic
    // column.
    typeIntoCell(view, 0, 1, "120");
    typeIntoCell(view, 0, 2, "80");
    if (post)
        m_screen->BloodPressTable->post();
    else
        m_screen->BloodPressTable->cancel();
    QVERIFY(!m_screen->isSidePanelLocked());
    // Post stores one row for Q'01; Cancel stores none.
    QCOMPARE(count("KIVOBloodPressureHistory", "Q'01"), post ? 1 : 0);
    if (post) {
        // A positive ID read back proves the database assigned a key that the screen did not
        // supply.
        QVERIFY(m_f->scalar(QStringLiteral("SELECT %1 FROM %2")
                                .arg(m_f->quote("ID"), m_f->table("KIVOBloodPressureHistory")))
                    .toInt()
                > 0);
        QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2")
                                 .arg(m_f->quote("Systolic"),
                                      m_f->table("KIVOBloodPressureHistory")))
                     .toDouble(),
                 120.0);
    }
    // The patient's category is still 1 after the history change, as in the fixture.
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(m_f->quote("PatientCategoryID"), m_f->table("Employee"),
                                  m_f->quote("EmployeeNo")),
                         {"Q'01"})
                 .toInt(),
             1);
}

// The first choice on the habits group inserts the patient's row; habits never lock.
void PatientHistoryTest::habitsInsertTheRowWithoutLocking()
{
    openScreen();
    auto *stress = m_screen->findChild<QComboBox *>("Stress");
    QVERIFY(stress);
    // P001 has no habits row, so the combo starts empty.
    QCOMPARE(stress->currentText(), QString());
    // Typing into the editable combo's line edit is the first choice, and it must start an insert
    // on HabitsTable.
    QTest::keyClicks(stress->lineEdit(), "High");
    QCOMPARE(m_screen->HabitsTable->state(), db::State::Insert);
    QVERIFY(!m_screen->isSidePanelLocked());
    m_screen->HabitsTable->post();
    // After the explicit post, exactly one habits row exists for P001, holding the typed text.
    QCOMPARE(count("KIVOPersonalHabits", "P001"), 1);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2")
                             .arg(m_f->quote("Stress"), m_f->table("KIVOPersonalHabits")))
                 .toString(),
             QString("High"));
}

// A change still pending on a history record set is written before the register moves on.
void PatientHistoryTest::pendingChangeIsPostedWhenThePatientChanges()
{
    openScreen();
    showPatient("P002");
    // An organ-donor tick for a patient without a row creates it.
    auto *kidneys = m_screen->findChild<QCheckBox *>("Kidneys");
    QVERIFY(kidneys);
    QVERIFY(!kidneys->isChecked());
    click(kidneys);
    QCOMPARE(m_screen->OrganDonorTable->state(), db::State::Insert);
    QVERIFY(m_screen->isSidePanelLocked());
    // Before the move, the inserted organ-donor row exists only in the record set, not in the
    // table.
    QCOMPARE(count("KIVOOrganDonor", "P002"), 0);
    // The panel is locked for the user; the register can still be moved, as the search page's
    // double click does, and that posts first.
    QVERIFY(m_screen->EmployeeTable.findKey({"Q'01"}));
    QCOMPARE(count("KIVOOrganDonor", "P002"), 1);
    QCOMPARE(m_screen->OrganDonorTable->state(), db::State::Browse);
    // Q'01 has no organ-donor row, so the set is empty in Browse and the checkbox is clear.
    QVERIFY(m_screen->OrganDonorTable->isEmpty());
    QVERIFY(!kidneys->isChecked());
    QVERIFY(!m_screen->isSidePanelLocked());
    QVERIFY(m_screen->EmployeeTable.findKey({"P002"}));
    // Returning to P002 shows the stored tick, proving the posted row holds Kidneys.
    QVERIFY(kidneys->isChecked());
}

// A family member without a name cannot be stored: the row stays new and the panel locked.
void PatientHistoryTest::unfinishedRowKeepsThePanelLocked()
{
    openScreen();
    click(button("FamilyHistoryAddButton"));
    // Only the relation column (1) gets a value; the name column (0) stays empty, so the post must
    // fail.
    typeIntoCell(grid("FamilyHistoryGrid")->view(), 0, 1, "Mother");
    // Exactly one Error prompt is declared before the post that raises it.
    m_f->prompter->expect(Kind::Error);
    // The post runs inside ui::runCommand; the only result checked is the single Error prompt the
    // prompter records.
    ui::runCommand(m_screen, [&] { m_screen->FamilyDetailTable->post(); });
    // Named as the grid's column is.
    QCOMPARE(m_f->shownTexts(Kind::Error), QStringList{"Name must have a value."});
    QCOMPARE(m_screen->FamilyDetailTable->state(), db::State::Insert);
    QVERIFY(m_screen->isSidePanelLocked());
    // The lock is visible as the patient list being disabled, not only as the isSidePanelLocked
    // flag.
    QVERIFY(!m_screen->patientList()->isEnabled());
    typeIntoCell(grid("FamilyHistoryGrid")->view(), 0, 0, "Ann O'Hara");
    m_screen->FamilyDetailTable->post();
    QVERIFY(!m_screen->isSidePanelLocked());
    // With the name filled in, the second post stores the row and P001 has one family member.
    QCOMPARE(count("KIVOFamilyHistory", "P001"), 1);
}

// The panel opens only when nothing is pending: a history row posted while the patient is
// being edited leaves it locked until the patient is posted too.
void PatientHistoryTest::historyPostLeavesAnEditedPatientLocked()
{
    openScreen();
    // A single typed character puts the patient record itself into Edit.
    QTest::keyClicks(m_screen->findChild<QLineEdit *>("FullName"), "x");
    QCOMPARE(m_screen->EmployeeTable.state(), db::State::Edit);
    click(button("WeightAddButton"));
    QTableView *weights = grid("WeightGrid")->view();
    // The new weight row's position depends on the grid's sorting, so the view's current row is
    // used rather than a fixed row 0.
    typeIntoCell(weights, weights->currentIndex().row(), 1, "77");
    m_screen->WeightTable->post();
    // P001's two fixture weights plus the new one make 3: the history post went through while the
    // patient was still in Edit.
    QCOMPARE(count("KIVOWeightHistory", "P001"), 3);
    QVERIFY(m_screen->isSidePanelLocked());
    m_screen->EmployeeTable.post();
    QVERIFY(!m_screen->isSidePanelLocked());
}

void PatientHistoryTest::summariesShowThePatientsRecords_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("treatments");
    QTest::addColumn<QStringList>("diagnoses");
    QTest::addColumn<QStringList>("physicians");
    QTest::addColumn<QStringList>("medications");
    QTest::addColumn<QStringList>("medicationDiagnoses");
    QTest::addColumn<QStringList>("tests");
    QTest::addColumn<QStringList>("values");
    // Haemoglobin's 171 is above 160, so P001's flag is High; Q'01's test has no measured item, so
    // value and flag are both empty.
    QTest::addColumn<QStringList>("flags");  // against Haemoglobin's 120 to 160
    // Newest first gives March (Tea, diagnosis Cold, no physician), February (None, no diagnosis)
    // and January (Rest, Flu_A). The two medication lines are on January's examination, so both
    // show Flu_A.
    QTest::newRow("three examinations, newest first")
        << "P001" << QStringList{"Tea", "None", "Rest"} << QStringList{"Cold", "", "Flu_A"}
        << QStringList{"", "Dr. Adams", "Dr. Adams"} << QStringList{"Aspirin", "Ibuprofen"}
        << QStringList{"Flu_A", "Flu_A"} << QStringList{"Haemoglobin"} << QStringList{"171"}
        << QStringList{"High"};
    QTest::newRow("none") << "P002" << QStringList{} << QStringList{} << QStringList{}
                          << QStringList{} << QStringList{} << QStringList{} << QStringList{}
                          << QStringList{};
    QTest::newRow("code with a quote")
        << "Q'01" << QStringList{"Quote cure"} << QStringList{"Flu_A"} << QStringList{"Dr. Adams"}
        << QStringList{"Ibuprofen"} << QStringList{"Flu_A"} << QStringList{"Urine"}
        << QStringList{""} << QStringList{""};
}

void PatientHistoryTest::summariesShowThePatientsRecords()
{
    // QTEST compares each grid column against the same-named column of the current data row.
    QFETCH(QString, code);
    openScreen();
    showPatient(code);
    // Looks a column up by field name through columnOf, so the checks do not depend on column
    // order.
    const auto texts = [&](const char *gridName, const char *field) {
        ui::DataGrid *g = grid(gridName);
        return columnTexts(g->view(), g->columnOf(QLatin1String(field)));
    };
    QTEST(texts("ExaminationRecordsGrid", "Treatment"), "treatments");
    QTEST(texts("ExaminationRecordsGrid", "Description"), "diagnoses");
    QTEST(texts("ExaminationRecordsGrid", "PhysicianName"), "physicians");
    QStringList medications = texts("PrescriptionsGrid", "MedicationName");
    // The grid's order of the two medication lines is not what is being checked, so they are
    // sorted before comparing.
    medications.sort();
    QTEST(medications, "medications");
    QTEST(texts("PrescriptionsGrid", "Description"), "medicationDiagnoses");
    QTEST(texts("TestGrid", "TestDescription"), "tests");
    QTEST(texts("TestGrid", "Value"), "values");
    QTEST(texts("TestGrid", screens::kResultFlag), "flags");
    // Switching patients and filling the summaries must raise no prompt at all.
    QCOMPARE(m_f->prompter->prompts().size(), 0);

    // A new examination posted elsewhere appears when the user turns to another page.
    m_f->insert("KIVOExamination", {"ID", "Date", "EmployeeNo", "Treatment"},
                {99, date(2025, 1, 1), code, "Latest"});
    // Changing the history page is what refreshes the summaries; the row must then be first.
    m_screen->historyPages()->setCurrentIndex(2);
    QCOMPARE(texts("ExaminationRecordsGrid", "Treatment").value(0), QString("Latest"));
}

// With an empty first category the list focuses nobody, and the register shows the first
// patient by code: its summaries are those of that patient, not empty.
void PatientHistoryTest::patientShownOnOpeningHasItsSummaries()
{
    // Removing every patient's category leaves the first category empty, so the side list selects
    // nobody.
    m_f->exec(QStringLiteral("UPDATE %1 SET %2 = NULL")
                  .arg(m_f->table("Employee"), m_f->quote("PatientCategoryID")));
    openScreen();
    QCOMPARE(m_screen->EmployeeTable.text("EmployeeNo"), QString("P001"));
    ui::DataGrid *g = grid("ExaminationRecordsGrid");
    QCOMPARE(columnTexts(g->view(), g->columnOf(QStringLiteral("Treatment"))),
             (QStringList{"Tea", "None", "Rest"}));
}

// "New" on P001, who has examinations, medications, tests and history: the new patient's
// pages are all empty, and Cancel brings P001's back.
void PatientHistoryTest::newPatientShowsEmptyHistory()
{
    openScreen();
    showPatient("P001");
    const QStringList grids{"ExaminationRecordsGrid", "PrescriptionsGrid", "TestGrid",
                            "FamilyHistoryGrid", "WeightGrid"};
    const auto rowCounts = [&] {
        QList<int> counts;
        for (const QString &name : grids)
            counts << grid(qPrintable(name))->view()->model()->rowCount();
        return counts;
    };
    const QList<int> shown = rowCounts();
    // At least one grid must have rows for P001, otherwise the all-zero check after New would
    // prove nothing.
    QVERIFY(shown.count(0) < grids.size());
    QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
    // After New, every listed grid must show zero rows.
    QCOMPARE(rowCounts(), QList<int>(grids.size(), 0));
    QTest::mouseClick(m_screen->commandBar()->cancelButton(), Qt::LeftButton);
    // Cancel must restore exactly the row counts shown before New.
    QCOMPARE(rowCounts(), shown);
}

void PatientHistoryTest::handOffButtonsSetTheValuesAndOpenTheRegister_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<screens::Register>("target");
    QTest::addColumn<QString>("handedPatient");
    // Only "New Examination" hands the patient over; the others just bring their register
    // to the front.
    QTest::newRow("New Examination") << "NewExaminationButton"
                                     << screens::Register::Examinations << "Q'01";
    QTest::newRow("Prescriptions") << "PrescriptionsButton" << screens::Register::Prescriptions
                                   << "";
    QTest::newRow("Test Records") << "TestRecordsButton" << screens::Register::TestRecords << "";
}

void PatientHistoryTest::handOffButtonsSetTheValuesAndOpenTheRegister()
{
    QFETCH(QString, button);
    QFETCH(screens::Register, target);
    // handedPatient is the pending employee number the openRegister hook captured, not the one
    // visible on the screen.
    QFETCH(QString, handedPatient);
    openScreen();
    showPatient("Q'01");
    QPushButton *b = this->button(qPrintable(button));
    QVERIFY(b);
    click(b);
    QCOMPARE(m_handedPatient, handedPatient);
    // Each button asks for exactly one register, its own.
    QCOMPARE(m_opened, QList<int>{int(target)});
    // No hand-off target stays pending after the click, whatever the button.
    QCOMPARE(session::Session::pendingTarget(), session::HandOffTarget::None);
}

void PatientHistoryTest::deniedWithoutTheLevel_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<Edit>("edit");
    QTest::newRow("read only, add") << "Read only" << Edit::Insert;
    QTest::newRow("read only, type") << "Read only" << Edit::Type;
    QTest::newRow("read only, delete") << "Read only" << Edit::Delete;
    QTest::newRow("update, delete") << "Update" << Edit::Delete;
    // Creating the organ-donor row is an insert.
    QTest::newRow("update, first organ tick") << "Update" << Edit::OrganTick;
}

void PatientHistoryTest::deniedWithoutTheLevel()
{
    QFETCH(QString, level);
    QFETCH(Edit, edit);
    // Set before openScreen, because the screen takes its rights from the context it is built
    // with.
    m_f->level = level;
    openScreen();
    // Each denied edit shows one Information prompt and nothing else.
    m_f->prompter->expect(Kind::Information);
    QTableView *weights = grid("WeightGrid")->view();
    switch (edit) {
    case Edit::Insert: click(button("WeightAddButton")); break;
    // Typing into the first weight's value cell is an edit of an existing row.
    case Edit::Type: typeIntoCell(weights, 0, 1, "5"); break;
    case Edit::Delete: click(button("WeightDeleteButton")); break;
    case Edit::OrganTick: click(m_screen->findChild<QCheckBox *>("Heart")); break;
    }
    QCOMPARE(m_f->shownTexts(Kind::Information), QStringList{"Access denied!"});
    // Neither record set may be left in Insert or Edit.
    for (db::RecordSet *rs : {m_screen->WeightTable, m_screen->OrganDonorTable})
        QCOMPARE(rs->state(), db::State::Browse);
    QVERIFY(!m_screen->isSidePanelLocked());
    // Nothing reached the database: P001 keeps its two weights and has no organ-donor row.
    QCOMPARE(count("KIVOWeightHistory", "P001"), 2);
    QCOMPARE(count("KIVOOrganDonor", "P001"), 0);
    QCOMPARE(weights->model()->rowCount(), 2);
    // The checkbox did not stay ticked after the refusal.
    QVERIFY(!m_screen->findChild<QCheckBox *>("Heart")->isChecked());
}

// History rows go without a question, by the button and by the grid's own key.
void PatientHistoryTest::deleteAsksNothing()
{
    openScreen();
    // No question is declared, so any confirmation prompt would fail the test in cleanup; one of
    // P001's two weights is gone.
    click(button("WeightDeleteButton"));
    QCOMPARE(count("KIVOWeightHistory", "P001"), 1);
    QTableView *weights = grid("WeightGrid")->view();
    weights->setFocus();
    // Focus and a current cell are needed for the grid to handle the key itself.
    weights->setCurrentIndex(weights->model()->index(0, 1));
    // Ctrl+Delete deletes the remaining row; Q'01's weight is untouched.
    QTest::keyClick(weights, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(count("KIVOWeightHistory", "P001"), 0);
    QCOMPARE(count("KIVOWeightHistory", "Q'01"), 1);
    QCOMPARE(m_f->prompter->prompts().size(), 0);
}

QTEST_MAIN(PatientHistoryTest)
#include "tst_patienthistory.moc"
