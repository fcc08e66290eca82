/*
 * Opens the examination screen over a fixture database seeded with shared demo rows and this
 * file's own rows, then drives it as a user would: clicking a row in the side list, switching
 * detail pages, typing into grids and memos, and pressing add, post and print. Each test then
 * checks what the grids, memos and patient-side record sets show, and counts stored rows with
 * bound SQL. init builds a fresh fixture and clears the pending session values before each test.
 * cleanup fails the test if a message was shown that was not expected, or if an expected one never
 * came, and deletes the screen before the fixture. Helpers look up grids, buttons and memos by
 * object name, and return null when a name is not found.
 */
#include "CommandBar.h"
#include "DBTreeView.h"
#include "DataGrid.h"
#include "Field.h"
#include "ExaminationForm.h"
#include "RunCommand.h"
#include "ScreenFixture.h"
#include "Session.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QPlainTextEdit>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

using namespace screentest;
using session::Session;
namespace demo = testsupport::demo;

namespace {

// The shared catalogues, categories, patients (P001 with the notes "allergic"), examinations
// 1 (P001) and 2 (P002) and prescription 1 of examination 1 with two lines; and its own rows:
// Quinn O'Neil, whose patient number holds a quote; examinations 3 (P001), 4 (no patient) and
// 5 (the quoted number), all Routine and listed 5, 4, 3, 2, 1; a symptom of examination 1 out
// of two; a one-line prescription of examination 3; a Haemoglobin result of examination 1;
// P001's habits, a family member and two weights.
const QString kQuoted = QStringLiteral("P'Q");

// Gives the first day of the given month in 2024 with a default time, so day(3) is 1 March 2024;
// examinations 3, 4 and 5 get March, April and May, which puts them ahead of the shared rows in a
// newest-first list.
QDateTime day(int month)
{
    return QDateTime(QDate(2024, month, 1), {});
}

// Built once and reused by every test. Its IDs continue after the shared rows: the prescription
// row {3} becomes prescription 2, so its detail {2, 2} refers back to it, and the empty patient of
// the April examination is stored as no patient.
const testsupport::Tables &ownRows()
{
    static const testsupport::Tables tables{
        {"Employee", {"EmployeeNo", "FullName"}, {{kQuoted, "Quinn O'Neil"}}},
        {"KIVOExamination", {"CategoryID", "EmployeeNo", "Date"},
         {{1, "P001", day(3)},
          {1, {}, day(4)},
          {1, kQuoted, day(5)}}},
        {"KIVOSymptom", {"SymptomDescription"}, {{"Fever"}, {"Cough"}}},
        {"KIVOExaminationSymptom", {"ExaminationID", "SymptomID", "Remarks"}, {{1, 1, "high"}}},
        {"KIVOPrescription", {"ExaminationID"}, {{3}}},
        {"KIVOPrescriptionDetail", {"PrescriptionID", "MedicationID"}, {{2, 2}}},
        {"KIVOExaminationTest", {"ExaminationID", "Date"},
         {{1, QDateTime(QDate(2024, 1, 11), {})}}},
        {"KIVOExaminationTestValue", {"TestID", "TestItemsID", "Value"}, {{1, 12, "135"}}},
        {"KIVOPersonalHabits", {"EmployeeNo", "Smoking"}, {{"P001", "High"}}},
        {"KIVOFamilyHistory", {"EmployeeNo", "FullName"}, {{"P001", "Ben Zed"}}},
        {"KIVOWeightHistory", {"EmployeeNo", "Weight"}, {{"P001", 70}, {"P001", 72}}},
    };
    return tables;
}

// One value for each action a read-only user tries in readOnlyUserIsDenied; the data function
// passes it as a column.
enum class Denied { AddFamily, DeleteWeight, TypeNotes, AddSymptom };

}  // namespace

// Needed so QTest::addColumn<Denied> and QFETCH can carry the enum as a QVariant.
Q_DECLARE_METATYPE(Denied)

class ExaminationDetailsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void detailsFollowTheExamination_data();
    void detailsFollowTheExamination();
    void patientHistoryIsSharedByTheirExaminations();
    void printedReportIsWhatIsStored();
    void newRowsTakeTheExaminationKeys();
    void pendingChangeIsPostedBeforeTheExaminationChanges();
    void familyRowIsPostedWithTheExamination();
    void rowsWithoutTheirKeyStayInInsert_data();
    void rowsWithoutTheirKeyStayInInsert();
    void medicationFollowsPageSwitches();
    void patientSideFollowsTheTypedPatientNumber();
    void readOnlyUserIsDenied_data();
    void readOnlyUserIsDenied();

private:
    void openScreen();
    void showExamination(int id);
    void showPage(const char *page, const char *vitalSignPage = nullptr);
    ui::DataGrid *grid(const char *name) const
    {
        return m_screen->findChild<ui::DataGrid *>(QLatin1String(name));
    }
    QStringList texts(const char *gridName, int column) const
    {
        return columnTexts(grid(gridName)->view(), column);
    }
    // The symptom descriptions as the grid shows them.
    QStringList shownSymptoms() const
    {
        QTableView *view = grid("SymptomsGrid")->view();
        // Column 0 holds symptom IDs, so each one goes through the column's delegate to get the
        // description the user sees; for example, ID 1 shows as "Fever".
        auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForColumn(0));
        QStringList shown;
        for (const QString &id : columnTexts(view, 0))
            shown << delegate->displayText(id, QLocale());
        return shown;
    }
    // The new row of a grid is its current row.
    int currentRow(const char *gridName) const
    {
        return grid(gridName)->view()->currentIndex().row();
    }
    QPushButton *button(const char *name) const
    {
        return m_screen->findChild<QPushButton *>(QLatin1String(name));
    }
    QPlainTextEdit *memo(const char *name) const
    {
        return m_screen->findChild<QPlainTextEdit *>(QLatin1String(name));
    }
    void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    void chooseSymptom(int row, const QString &description);
    int count(const QString &table, const QString &column, const QVariant &value);

    // Created anew in init and reset in cleanup, so no rows or messages carry over from one test
    // to the next.
    std::unique_ptr<ScreenFixture> m_f;
    // A QPointer, so cleanup can delete it even when a test never opened the screen, because
    // deleting null does nothing.
    QPointer<TExaminationForm> m_screen;
};

void ExaminationDetailsTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    // Cleared before each test so that no patient number or examination ID set by an earlier test
    // reaches a newly opened screen.
    Session::setPendingEmployeeNo(QString());
    Session::setPendingExaminationID(0);
    // Catalogues and categories come before the rows that refer to them, and ownRows comes last
    // because its references assume the shared rows already have their IDs.
    m_f->insert(demo::catalogues() + demo::examinationCategories() + demo::patients()
                + demo::examinations() + demo::prescription() + ownRows());
}

void ExaminationDetailsTest::cleanup()
{
    // Fails on any message that appeared without a matching expect(), listing all of them in the
    // failure text.
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    // An expected message that never appeared is still pending here, and that fails the test as
    // well.
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    // The screen goes before the fixture because the screen was built from the fixture's context.
    delete m_screen;
    m_f.reset();
}

void ExaminationDetailsTest::openScreen()
{
    m_screen = new TExaminationForm(m_f->context(screens::ScreenGroup::ExaminationRegister));
    m_screen->resize(1200, 900);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    // Every test starts on the first detail page; the page helpers change it from there.
    QCOMPARE(m_screen->detailPages()->currentIndex(), 0);
}

// As the user does: a click on the examination's row in the side list.
void ExaminationDetailsTest::showExamination(int id)
{
    QTableView *list = m_screen->examinationList()->view();
    // Finds the row by the ID text in column 0, so it works whatever the list's order is (5, 4, 3,
    // 2, 1 for the seeded rows).
    const int row = columnTexts(list, 0).indexOf(QString::number(id));
    QVERIFY(row >= 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
    // Confirms that the click really moved the screen's examination record set to the requested
    // examination.
    QCOMPARE(m_screen->ExaminationTable.value("ID").toInt(), id);
}

// Brings a detail page (and a vital-sign page inside it) to the front, as a click on its tab.
void ExaminationDetailsTest::showPage(const char *page, const char *vitalSignPage)
{
    // Sets the page directly instead of clicking its tab; the page is looked up by object name.
    m_screen->detailPages()->setCurrentWidget(m_screen->findChild<QWidget *>(page));
    if (vitalSignPage)
        m_screen->findChild<QTabWidget *>("VitalSignPages")
            ->setCurrentWidget(m_screen->findChild<QWidget *>(vitalSignPage));
}

// Opens the symptom drop-down of a row, picks a description and commits with Enter.
void ExaminationDetailsTest::chooseSymptom(int row, const QString &description)
{
    QTableView *view = grid("SymptomsGrid")->view();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, 0));
    // F2 opens the row's editor, and the combo box is found by its object name; its two entries
    // are the two seeded symptoms.
    QTest::keyClick(view, Qt::Key_F2);
    auto *combo = view->findChild<QComboBox *>("SymptomEditor");
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    combo->setCurrentIndex(combo->findText(description));
    QTest::keyClick(combo, Qt::Key_Return);
    // Gives the committed choice a short time to reach the record set before the caller goes on.
    QTest::qWait(20);
}

// Examination 5 belongs to P'Q. Typing P001 over it shows P001's history at once; a number
// nobody has shows none and refuses to start one; nothing lands under the wrong patient.
void ExaminationDetailsTest::patientSideFollowsTheTypedPatientNumber()
{
    openScreen();
    showExamination(5);
    showPage("PageHabitsFamily");
    // Examination 5 belongs to P'Q, who has no family rows.
    QVERIFY(texts("FamilyHistoryGrid", 0).isEmpty());
    QLineEdit *patient = m_screen->findChild<QLineEdit *>("EmployeeNo");
    patient->selectAll();
    // The typing replaces the selected number, so the field now reads P001 and the patient side
    // reloads for P001.
    QTest::keyClicks(patient, "P001");
    QCOMPARE(texts("FamilyHistoryGrid", 0), QStringList{"Ben Zed"});
    QCOMPARE(m_screen->HabitsTable->text("Smoking"), QString("High"));
    QCOMPARE(m_screen->findChild<QLineEdit *>("PatientName")->text(), QString("Anna Zed"));
    // P001 has examinations 1 and 3.
    QCOMPARE(columnTexts(m_screen->findChild<QTableView *>("ExaminationRecordsGridView"), 0).size(),
             2);

    QTest::keyClicks(patient, "9");  // "P0019": nobody
    QVERIFY(texts("FamilyHistoryGrid", 0).isEmpty());
    // The message must be expected before the click, otherwise cleanup counts it as unexpected.
    m_f->prompter->expect(Kind::Information);
    click(button("FamilyHistoryAddButton"));
    QCOMPARE(m_f->shownTexts(Kind::Information),
             QStringList{m_f->messages.text("StrPatientUnknown")});
    // Still in Browse, so no family row was started for the unknown number.
    QCOMPARE(m_screen->FamilyDetailTable->state(), db::State::Browse);

    // Backspace removes the 9, and the number is back to P001.
    QTest::keyClick(patient, Qt::Key_Backspace);
    click(button("FamilyHistoryAddButton"));
    typeIntoCell(grid("FamilyHistoryGrid")->view(), currentRow("FamilyHistoryGrid"), 0, "Cy Zed");
    click(m_screen->commandBar()->postButton());
    // Ben Zed plus Cy Zed gives 2 rows under P001. Posting also stored P001 as examination 5's
    // patient, so P001 now has examinations 1, 3 and 5, which is 3.
    QCOMPARE(count("KIVOFamilyHistory", "EmployeeNo", "P001"), 2);
    QCOMPARE(count("KIVOFamilyHistory", "EmployeeNo", kQuoted), 0);
    QCOMPARE(count("KIVOExamination", "EmployeeNo", "P001"), 3);
}

int ExaminationDetailsTest::count(const QString &table, const QString &column,
                                  const QVariant &value)
{
    // The value is passed as a bound parameter, and the table and column names go through the
    // fixture's quoting, so a number with a quote such as P'Q is compared as plain text.
    return m_f
        ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                     .arg(m_f->table(table), m_f->quote(column)),
                 {value})
        .toInt();
}

void ExaminationDetailsTest::detailsFollowTheExamination_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("symptoms");
    QTest::addColumn<QStringList>("prescriptions");
    QTest::addColumn<QStringList>("dosages");
    QTest::addColumn<QStringList>("tests");
    QTest::addColumn<int>("weights");
    QTest::addColumn<QString>("smoking");
    // History newest first, the examination shown included; one medication row per line.
    QTest::newRow("P001, first") << 1 << QStringList{"", "Flu_A"} << "allergic"
                                 << QStringList{"Fever"} << QStringList{"1", "1"}
                                 << QStringList{"1 tablet", "2 tablets"}
                                 << QStringList{"135"} << 2 << "High";
    // Examination 3 has prescription 2 with a single line and no intake, so its dosage shows
    // empty; the patient side is the same as for examination 1.
    QTest::newRow("P001, second") << 3 << QStringList{"", "Flu_A"} << "allergic" << QStringList{}
                                  << QStringList{"2"} << QStringList{""} << QStringList{} << 2
                                  << "High";
    // The quote in the patient number is plain text in a bound value.
    QTest::newRow("quoted number") << 5 << QStringList{""} << "" << QStringList{}
                                   << QStringList{} << QStringList{} << QStringList{} << 0 << "";
    // An examination without a patient has no history rows at all, not even its own.
    QTest::newRow("no patient") << 4 << QStringList{} << "" << QStringList{} << QStringList{}
                                << QStringList{} << QStringList{} << 0 << "";
}

void ExaminationDetailsTest::detailsFollowTheExamination()
{
    QFETCH(int, id);
    QFETCH(QStringList, history);
    QFETCH(QString, notes);
    QFETCH(QStringList, symptoms);
    QFETCH(QStringList, prescriptions);
    QFETCH(QStringList, dosages);
    QFETCH(QStringList, tests);
    QFETCH(int, weights);
    QFETCH(QString, smoking);
    openScreen();
    // Another examination is shown first, so the details have to be reloaded on the switch instead
    // of loaded fresh on opening; for examination 4 the test comes from examination 1.
    showExamination(id == 4 ? 1 : 4);  // come from another examination
    showExamination(id);
    QCOMPARE(texts("ExaminationRecordsGrid", 1), history);
    QCOMPARE(memo("MedicalInformation")->toPlainText(), notes);
    QCOMPARE(shownSymptoms(), symptoms);
    QCOMPARE(texts("PrescriptionsGrid", 0), prescriptions);
    QCOMPARE(texts("PrescriptionsGrid", 4), dosages);
    QCOMPARE(texts("TestGrid", 2), tests);
    QCOMPARE(grid("WeightGrid")->view()->model()->rowCount(), weights);
    QCOMPARE(m_screen->findChild<QComboBox *>("Smoking")->currentText(), smoking);
}

// Habits, family, vital signs and notes belong to the patient: a change made while one
// examination is shown is there for the patient's other examination.
void ExaminationDetailsTest::patientHistoryIsSharedByTheirExaminations()
{
    openScreen();
    showExamination(1);
    QPlainTextEdit *notes = memo("MedicalInformation");
    notes->setFocus();
    notes->moveCursor(QTextCursor::End);
    // The text goes after the existing "allergic".
    QTest::keyClicks(notes, ", asthma");
    showPage("PageVitalSigns", "PageWeight");
    click(button("WeightAddButton"));
    // Column 1 of the weight grid takes the value 75.
    typeIntoCell(grid("WeightGrid")->view(), currentRow("WeightGrid"), 1, "75");
    // Moving to examination 3 of the same patient must keep both the memo change and the new
    // weight, and store them, which the queries below check.
    showExamination(3);
    QCOMPARE(notes->toPlainText(), QString("allergic, asthma"));
    QCOMPARE(grid("WeightGrid")->view()->model()->rowCount(), 3);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(m_f->quote("MedicalInformation"), m_f->table("Employee"),
                                  m_f->quote("EmployeeNo")),
                         {"P001"}),
             QVariant("allergic, asthma"));
    QCOMPARE(count("KIVOWeightHistory", "EmployeeNo", "P001"), 3);
}

void ExaminationDetailsTest::newRowsTakeTheExaminationKeys()
{
    openScreen();
    showExamination(3);
    showPage("PageSymptoms");
    click(button("SymptomsAddButton"));
    // "Cough" is symptom 2, which is why the stored SymptomID checked below is 2 for examination
    // 3.
    chooseSymptom(currentRow("SymptomsGrid"), "Cough");
    typeIntoCell(grid("SymptomsGrid")->view(), currentRow("SymptomsGrid"), 1, "dry");
    m_screen->SymptomTable->post();
    QCOMPARE(shownSymptoms(), QStringList{"Cough"});
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(m_f->quote("SymptomID"), m_f->table("KIVOExaminationSymptom"),
                                  m_f->quote("ExaminationID")),
                         {3}),
             QVariant(2));
    showPage("PageHabitsFamily");
    click(button("FamilyHistoryAddButton"));
    typeIntoCell(grid("FamilyHistoryGrid")->view(), currentRow("FamilyHistoryGrid"), 0,
                 "Cleo O'Hara");
    m_screen->FamilyDetailTable->post();
    // Examination 3 belongs to P001, so the new member joins Ben Zed under P001, giving 2.
    QCOMPARE(count("KIVOFamilyHistory", "EmployeeNo", "P001"), 2);
    // The symptom stays with its examination; the family member with the patient.
    showExamination(1);
    QCOMPARE(shownSymptoms(), QStringList{"Fever"});
    QCOMPARE(grid("FamilyHistoryGrid")->view()->model()->rowCount(), 2);
}

// A row typed into and left unposted is written when another examination is shown.
void ExaminationDetailsTest::pendingChangeIsPostedBeforeTheExaminationChanges()
{
    openScreen();
    showExamination(1);
    showPage("PageSymptoms");
    // Row 0 is examination 1's Fever symptom, and column 1 holds its remarks, seeded as "high".
    typeIntoCell(grid("SymptomsGrid")->view(), 0, 1, "very high");
    QCOMPARE(m_screen->SymptomTable->state(), db::State::Edit);
    showExamination(2);
    QCOMPARE(m_screen->SymptomTable->state(), db::State::Browse);
    QCOMPARE(count("KIVOExaminationSymptom", "Remarks", "very high"), 1);
    // Examination 2 has no symptoms, so the grid is empty after the switch.
    QVERIFY(texts("SymptomsGrid", 1).isEmpty());
}

void ExaminationDetailsTest::familyRowIsPostedWithTheExamination()
{
    openScreen();
    showExamination(1);
    showPage("PageHabitsFamily");
    // Column 1 of the family grid is the Relation that the count below looks up.
    typeIntoCell(grid("FamilyHistoryGrid")->view(), 0, 1, "Father");
    showPage("PagePhysicalExamination");
    QPlainTextEdit *treatment = memo("Treatment");
    treatment->setFocus();
    QTest::keyClicks(treatment, "rest");
    // The side list stays locked while changes are unposted; posting the examination must post the
    // family row too and then unlock it.
    QVERIFY(m_screen->isSidePanelLocked());
    m_screen->ExaminationTable.post();
    QCOMPARE(m_screen->FamilyDetailTable->state(), db::State::Browse);
    QCOMPARE(count("KIVOFamilyHistory", "Relation", "Father"), 1);
    QVERIFY(!m_screen->isSidePanelLocked());
    // The history shows the written examination as stored.
    QCOMPARE(texts("ExaminationRecordsGrid", 4), (QStringList{"", "rest"}));
}

void ExaminationDetailsTest::rowsWithoutTheirKeyStayInInsert_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("missing");
    // Column 1 is filled and column 0, the row's key, is left empty; the expected message names
    // the missing field.
    QTest::newRow("family row without a name") << 1 << "PageHabitsFamily" << "FamilyHistory" << 1 << "Name must have a value.";
    QTest::newRow("symptom without a symptom") << 1 << "PageSymptoms" << "Symptoms" << 1 << "Symptoms Description must have a value.";
}

// (A history row without a patient is refused before it starts; see
// patientSideFollowsTheTypedPatientNumber.)
void ExaminationDetailsTest::rowsWithoutTheirKeyStayInInsert()
{
    QFETCH(int, id);
    QFETCH(QString, page);
    QFETCH(QString, gridName);
    QFETCH(int, column);
    QFETCH(QString, missing);
    openScreen();
    showExamination(id);
    if (page == "PageWeight")
        showPage("PageVitalSigns", "PageWeight");
    else
        showPage(qPrintable(page));
    // Each grid and its add button share a stem, for example FamilyHistory gives FamilyHistoryGrid
    // and FamilyHistoryAddButton.
    db::RecordSet *rs = grid(qPrintable(gridName + "Grid"))->recordSet();
    const int before = rs->recordCount();
    click(button(qPrintable(gridName + "AddButton")));
    typeIntoCell(grid(qPrintable(gridName + "Grid"))->view(),
                 currentRow(qPrintable(gridName + "Grid")), column, "Some text");
    m_f->prompter->expect(Kind::Error);
    // The post runs through ui::runCommand, and the test expects exactly one Error message whose
    // first text names the missing field.
    ui::runCommand(m_screen, [rs] { rs->post(); });
    QVERIFY2(m_f->shownTexts(Kind::Error).value(0).contains(missing),
             qPrintable(m_f->shownTexts(Kind::Error).value(0)));
    // The refused row stays in Insert with the typed text kept; cancel then drops it, and the row
    // count is back to where it was.
    QCOMPARE(rs->state(), db::State::Insert);
    const QString typedField = grid(qPrintable(gridName + "Grid"))->columns().at(column).field;
    QCOMPARE(rs->text(typedField), QString("Some text"));
    rs->cancel();
    QCOMPARE(rs->recordCount(), before);
}

// A prescription written elsewhere shows once the user switches pages.
void ExaminationDetailsTest::medicationFollowsPageSwitches()
{
    openScreen();
    showExamination(3);
    // The line is written straight into the database, behind the screen's back, as another
    // workstation would; at first the grid still shows only the old line.
    m_f->insert("KIVOPrescriptionDetail", {"PrescriptionID", "MedicationID", "Intake"},
                {2, 1, "half"});
    QCOMPARE(texts("PrescriptionsGrid", 4), QStringList{""});
    // Switching to the medication page is what brings the new line into the grid.
    m_screen->detailPages()->setCurrentWidget(
        m_screen->findChild<QWidget *>("PageMedication"));
    // Column 3 shows the medication names and column 4 their intake.
    QCOMPARE(texts("PrescriptionsGrid", 3), (QStringList{"Ibuprofen", "Aspirin"}));
    QCOMPARE(texts("PrescriptionsGrid", 4), (QStringList{"", "half"}));
    // "Remarks" shows the focused line's remarks.
    showExamination(1);
    // On examination 1 the focused line is the first line of the shared prescription, and the memo
    // shows that line's remarks.
    QCOMPARE(memo("MedicationRemarks")->toPlainText(), QString("after meals"));
}

void ExaminationDetailsTest::readOnlyUserIsDenied_data()
{
    QTest::addColumn<Denied>("action");
    QTest::newRow("add family member") << Denied::AddFamily;
    QTest::newRow("delete weight") << Denied::DeleteWeight;
    QTest::newRow("type patient notes") << Denied::TypeNotes;
    QTest::newRow("add symptom") << Denied::AddSymptom;
}

void ExaminationDetailsTest::readOnlyUserIsDenied()
{
    QFETCH(Denied, action);
    // Set before openScreen so the screen opens with read-only rights.
    m_f->level = QStringLiteral("Read only");
    openScreen();
    showExamination(1);
    // Each action's page is chosen here; weights sit on a page inside the vital-signs tabs.
    showPage(action == Denied::AddFamily      ? "PageHabitsFamily"
             : action == Denied::AddSymptom ? "PageSymptoms"
             : action == Denied::TypeNotes  ? "PagePastMedicalStory"
                                            : "PageVitalSigns",
             action == Denied::DeleteWeight ? "PageWeight" : nullptr);
    m_f->prompter->expect(Kind::Information);
    switch (action) {
    case Denied::AddFamily: click(button("FamilyHistoryAddButton")); break;
    case Denied::DeleteWeight: click(button("WeightDeleteButton")); break;
    case Denied::TypeNotes:
        memo("MedicalInformation")->setFocus();
        QTest::keyClicks(memo("MedicalInformation"), "x");
        break;
    case Denied::AddSymptom: click(button("SymptomsAddButton")); break;
    }
    // Each attempt shows exactly one message, and that message is the denial.
    QCOMPARE(m_f->shownTexts(Kind::Information), QStringList{"Access denied!"});
    // None of the four record sets left Browse, whichever action was tried.
    for (db::RecordSet *rs : {m_screen->FamilyDetailTable, m_screen->WeightTable,
                              m_screen->EmployeeTable, m_screen->SymptomTable})
        QCOMPARE(rs->state(), db::State::Browse);
    // The memo and the counts below are still the seeded values: 1 family row, 2 weights and 1
    // symptom.
    QCOMPARE(memo("MedicalInformation")->toPlainText(), QString("allergic"));
    QCOMPARE(count("KIVOFamilyHistory", "EmployeeNo", "P001"), 1);
    QCOMPARE(count("KIVOWeightHistory", "EmployeeNo", "P001"), 2);
    QCOMPARE(count("KIVOExaminationSymptom", "ExaminationID", 1), 1);
}

// "Print Report" posts a pending change, then previews the stored examination; saved as PDF it
// reads the clinic, the patient, date, category, physician, diagnosis, complaints and findings
// (markup printed as typed), the symptoms, the day's vital signs and each test result with its
// range and flag.
void ExaminationDetailsTest::printedReportIsWhatIsStored()
{
    // Seeds the clinic name, findings containing markup characters, a glucose result for
    // examination 1, and blood pressure readings on the examination day and on the next day.
    m_f->insert("MyCompany", {"MyCompanyTitle", "Address"}, {"Mill Road Health", "12 Mill Road"});
    m_f->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1")
                  .arg(m_f->table("KIVOExamination"), m_f->quote("PhysicalExamination"), m_f->quote("ID")),
              {"Throat <red> & swollen"});
    m_f->insert("KIVOExaminationTestValue", {"TestID", "TestItemsID", "Value"}, {1, 10, "7.2"});
    m_f->insert("KIVOBloodPressureHistory", {"EmployeeNo", "Date", "Systolic", "Diastolic"},
                {"P001", QDateTime(QDate(2024, 1, 10), QTime(14, 30)), 120, 80});
    m_f->insert("KIVOBloodPressureHistory", {"EmployeeNo", "Date", "Systolic", "Diastolic"},
                {"P001", QDateTime(QDate(2024, 1, 11), QTime(8, 0)), 150, 95});  // another day
    openScreen();
    showExamination(1);
    showPage("PageSymptoms");
    auto *complaints = m_screen->findChild<QPlainTextEdit *>(QStringLiteral("Symptoms"));
    QVERIFY(complaints);
    complaints->setFocus();
    // The complaint is typed but not posted; printing must post it before the report reads the
    // stored examination.
    QTest::keyClicks(complaints, "Headache for two days");

    const QString text =
        printedText(*m_f->prompter, [&] { QTest::mouseClick(m_screen->printReportButton(), Qt::LeftButton); });
    // Back in Browse, which shows that the typed complaint was posted before printing.
    QCOMPARE(m_screen->ExaminationTable.state(), db::State::Browse);
    for (const QString &expected :
         {QStringLiteral("Mill Road Health"), QStringLiteral("Examination Report"), QStringLiteral("Patient Anna Zed (P001)"),
          QStringLiteral("Date ") + QLocale().toString(QDate(2024, 1, 10), db::shortDateFormat()),
          QStringLiteral("Physician Dr. Adams"), QStringLiteral("Diagnosis Flu_A"),
          QStringLiteral("Complaints Headache for two days"), QStringLiteral("Findings Throat <red> & swollen"),
          QStringLiteral("Symptoms Fever: high"), QStringLiteral("Blood pressure 120 / 80 mmHg"),
          QStringLiteral("Haemoglobin 135 g/L 120 – 160"), QStringLiteral("Glucose 7.2 mmol/L 3.9 – 5.6 High")})
        QVERIFY2(text.contains(expected), qPrintable(expected + " not in: " + text));
    // The reading from 11 January is not printed, because only the examination day's vital signs
    // appear.
    QVERIFY2(!text.contains("150 / 95"), qPrintable(text));  // measured another day
}

QTEST_MAIN(ExaminationDetailsTest)
#include "tst_examinationdetails.moc"
