// A clinic's day played through the real main window on the demo clinic: its navigation, its
// sub-window activation and the hand-offs between the registers, then what the database holds,
// row by row. Beside it, the workflow rules one at a time.
#include "AppFixture.h"
#include "CommandBar.h"
#include "DataGrid.h"
#include "DemoData.h"
#include "ExaminationForm.h"
#include "MainForm.h"
#include "NavigationBar.h"
#include "PatientForm.h"
#include "PrescriptionForm.h"
#include "Session.h"
#include "TestRecordsForm.h"

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryFile>

using app::ScreenKind;
using Kind = ui::ScriptedPrompter::Kind;
using Answer = ui::Prompter::Answer;

namespace {

// The patient number the desk types for the new patient. The examination's EmployeeNo and the
// stored Employee row are both checked against this same text.
const char kNewPatient[] = "T-100";

// The scripted answer to a pick-list: the row `row` double-clicked, as a user chooses one.
ui::ScriptedPrompter::DialogHandler chooseRow(int row)
{
    // Captures `row` by value because the handler runs later, when the prompter meets the dialog,
    // after chooseRow has returned. The dialog is shown first so the view has geometry and
    // visualRect gives a real point. The click selects the row and the double click chooses it.
    // The dialog's result is what the handler answers.
    return [row](QDialog *dialog) {
        dialog->show();
        auto *view = dialog->findChild<QTableView *>(QStringLiteral("GridView"));
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        return dialog->result();
    };
}

// Types into a grid cell as a user does: select it, F2, type, Enter.
void typeIntoCell(QTableView *view, int row, int column, const QString &text)
{
    // Focus first, so that F2 reaches the view and the editor it opens becomes the focus widget
    // looked up below.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, column));
    QTest::keyClick(view, Qt::Key_F2);
    // When nothing has focus, or the cell's editor is not a QLineEdit, the cast gives null.
    // QVERIFY then fails the test and returns from this helper only, so the caller carries on.
    auto *editor = view->focusWidget() ? qobject_cast<QLineEdit *>(view->focusWidget()) : nullptr;
    QVERIFY(editor);
    // Selecting all makes the typed text replace the cell's old content instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Return commits the editor's text to the model and ends the edit.
    QTest::keyClick(editor, Qt::Key_Return);
}

void click(QAbstractButton *button)
{
    // A button that findChild did not find arrives here as null. QVERIFY fails the test and
    // returns from this helper only, without clicking.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace

// Each test gets a fresh workstation with the demo data, logged in as Admin, and a new main window
// (see init). cleanup checks that the scripted prompter met no prompt it was not told of and has
// no scripted answer left unused.
class ClinicDayTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aDayAtTheClinic();
    // Each _data function feeds its rows to the test of the same name, which reads them with
    // QFETCH.
    void handOffIsTakenUpOnce_data();
    void handOffIsTakenUpOnce();
    void handOffToABusyScreenIsDroppedWithAWord();
    void bringingAScreenToTheFrontStartsNothing();
    void closeLeavesNoEmptyWindow_data();
    void closeLeavesNoEmptyWindow();
    void closingWithUnwrittenChangesAsks_data();
    void closingWithUnwrittenChangesAsks();
    void activationRereadsWhatAnotherWorkstationWrote();

private:
    // Builds and shows a new main window. It is called from init, and again in aDayAtTheClinic to
    // play a restart.
    void openMain();
    void navigate(const char *entry);
    template <typename Screen>
    Screen *screen(ScreenKind kind) const
    {
        // Null when no sub-window of that kind is open, or when its widget is not a `Screen`,
        // since qobject_cast gives null on a type mismatch.
        QMdiSubWindow *window = m_main->screenWindow(kind);
        return window ? qobject_cast<Screen *>(window->widget()) : nullptr;
    }
    TPatientForm *patients() const { return screen<TPatientForm>(ScreenKind::Patient); }
    TExaminationForm *examinations() const { return screen<TExaminationForm>(ScreenKind::Examination); }
    TPrescriptionForm *prescriptions() const
    {
        return screen<TPrescriptionForm>(ScreenKind::Prescription);
    }
    TTestRecordsForm *testRecords() const { return screen<TTestRecordsForm>(ScreenKind::TestRecords); }
    // Opens the patient register on a demo patient found by keyword.
    void showPatient(const QString &keyword, const QString &code);
    // Clicks the patient form's examination button from the past-medical-history page, where a
    // user reaches it.
    void newExaminationFor(TPatientForm *screen);
    // `page` and `button` are object names looked up on the examination form; the page is made
    // current before the click.
    void handOffFromExamination(const char *page, const char *button);

    // `where` is appended only when it is not empty. `params` bind in order to its ? marks.
    int count(const QString &table, const QString &where = {}, const QVariantList &params = {});
    QVariant valueOf(const QString &sql, const QVariantList &params = {});
    // A column of the row whose `key` column holds `keyValue`.
    QVariant stored(const char *table, const char *column, const char *key,
                    const QVariant &keyValue)
    {
        // Column and key are quoted identifiers, the table goes through the dialect, and only the
        // key value is bound. Example: stored("KIVOPrescription", "Pharmacy", "ID", 7) asks SELECT
        // "Pharmacy" FROM <dialect's KIVOPrescription> WHERE "ID" = ? with 7 bound.
        return valueOf(QStringLiteral("SELECT \"%1\" FROM %2 WHERE \"%3\" = ?")
                           .arg(QLatin1String(column), t(QLatin1String(table)),
                                QLatin1String(key)),
                       {keyValue});
    }
    // Every raw query in these tests names its tables through the connection's dialect, so the
    // same checks run on each engine.
    QString t(const QString &name) { return db().dialect().table(name); }
    db::Connection &db() { return m_station->database.connection(); }

    // Declared before m_main, so on destruction the main window goes before the workstation that
    // holds its database.
    std::unique_ptr<apptest::Workstation> m_station;
    std::unique_ptr<app::TMainForm> m_main;
};

void ClinicDayTest::init()
{
    // The workstation brings a new database, working folder and scripted prompter. The demo data
    // must be loaded before the login and the main window read it.
    m_station = std::make_unique<apptest::Workstation>();
    schema::loadDemoData(db());
    // An empty password makes logIn script "Later" for the set-password form. A failed login fails
    // init, and the test does not run.
    QVERIFY(apptest::logIn(QStringLiteral("Admin"), QString()));
    openMain();
}

void ClinicDayTest::cleanup()
{
    // The main window is destroyed before the prompter is checked, so anything it asks while
    // closing is counted. The workstation goes last.
    m_main.reset();
    // unexpected() lists prompts that no expectation answered, joined one per line into the
    // failure message.
    QVERIFY2(m_station->prompter->unexpected().isEmpty(),
             qPrintable(m_station->prompter->unexpected().join('\n')));
    // A scripted answer still pending means the test expected a prompt that never came.
    QCOMPARE(m_station->prompter->pendingCount(), 0);
    // The hand-off is held on session::Session through static calls, not on the workstation. It is
    // cleared here so the next test starts without it.
    session::Session::clearHandOff();
    m_station.reset();
}

void ClinicDayTest::openMain()
{
    m_main = std::make_unique<app::TMainForm>();
    m_main->show();
    // Clicks and grabs that follow need a window that is mapped on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
}

void ClinicDayTest::navigate(const char *entry)
{
    // The entry is found by object name; a missing entry reaches click as null and fails the test
    // there.
    click(m_main->navigationBar()->entry(QString::fromLatin1(entry)));
}

int ClinicDayTest::count(const QString &table, const QString &where, const QVariantList &params)
{
    // Example: count("KIVOExaminationTestValue", "\"TestID\" = ?", {testID}) runs SELECT COUNT(*)
    // FROM <table> WHERE "TestID" = ?. A null result gives 0 through toInt.
    return valueOf(QStringLiteral("SELECT COUNT(*) FROM ") + t(table)
                       + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                   params)
        .toInt();
}

QVariant ClinicDayTest::valueOf(const QString &sql, const QVariantList &params)
{
    // All of the checks' SQL runs on the workstation's own connection.
    return db().scalar(sql, params);
}

void ClinicDayTest::showPatient(const QString &keyword, const QString &code)
{
    navigate("dxNavBar1PatientRegister");
    TPatientForm *form = patients();
    QVERIFY(form);
    // The query page is made current so the keyword edit, the find button and the result grid are
    // the ones a user would see.
    form->pages()->setCurrentWidget(form->queryPage());
    form->keywordEdit()->clear();
    QTest::keyClicks(form->keywordEdit(), keyword);
    click(form->findButton());
    QTableView *results = form->resultGrid()->view();
    // A keyword that finds nothing fails here, before the double click.
    QVERIFY(results->model()->rowCount() >= 1);
    const QPoint at = results->visualRect(results->model()->index(0, 1)).center();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, at);
    // Double-clicking the first result loads it into the form. The check below catches a keyword
    // whose first match is a different patient.
    QTest::mouseDClick(results->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(form->EmployeeTable.text(QStringLiteral("EmployeeNo")), code);
}

void ClinicDayTest::newExaminationFor(TPatientForm *form)
{
    form->historyPages()->setCurrentWidget(
        form->findChild<QWidget *>(QStringLiteral("PagePastMedicalStory")));
    click(form->examinationButton());
}

void ClinicDayTest::handOffFromExamination(const char *page, const char *button)
{
    TExaminationForm *form = examinations();
    QVERIFY(form);
    form->detailPages()->setCurrentWidget(form->findChild<QWidget *>(QLatin1String(page)));
    click(form->findChild<QToolButton *>(QLatin1String(button)));
}

// Everything a physician and the desk do in a morning, then a restart, then the database.
void ClinicDayTest::aDayAtTheClinic()
{
    // The demo data already holds rows, so every later count is checked against these totals plus
    // one.
    const int examinationsBefore = count(QStringLiteral("KIVOExamination"));
    const int prescriptionsBefore = count(QStringLiteral("KIVOPrescription"));
    const int testsBefore = count(QStringLiteral("KIVOExaminationTest"));

    // The examination register is open before the patient is registered.
    navigate("dxNavBar1ExaminationRecords");
    // Opening the examination register before the patient exists shows that the name it displays
    // later is read after registration, not at opening.
    QVERIFY(examinations());
    showPatient(QStringLiteral("Laurent"), QStringLiteral("P0006"));

    // The desk registers a new patient.
    TPatientForm *desk = patients();
    click(desk->commandBar()->newButton());
    QTest::keyClicks(desk->findChild<QLineEdit *>(QStringLiteral("EmployeeNo")), kNewPatient);
    QTest::keyClicks(desk->findChild<QLineEdit *>(QStringLiteral("FullName")), "Tess Tester");
    click(desk->commandBar()->postButton());
    // Browse after Post means the new patient row was written.
    QCOMPARE(desk->EmployeeTable.state(), db::State::Browse);
    // A patient registered a moment ago has no examinations yet.
    QVERIFY(desk->findChild<QTableView *>(QStringLiteral("ExaminationRecordsGridView"))
                ->model()->rowCount() == 0);

    // "New Examination" with the examination register open: it comes to the front with the
    // new examination, and the patient registered a moment ago has a name there.
    newExaminationFor(desk);
    TExaminationForm *physician = examinations();
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), m_main->screenWindow(ScreenKind::Examination));
    // The hand-off writes the examination row at once, before any Post on the examination screen.
    QCOMPARE(count(QStringLiteral("KIVOExamination")), examinationsBefore + 1);
    QCOMPARE(physician->ExaminationTable.text(QStringLiteral("EmployeeNo")), QString(kNewPatient));
    QCOMPARE(physician->findChild<QLineEdit *>(QStringLiteral("PatientName"))->text(),
             QStringLiteral("Tess Tester"));
    // The ID is kept to check the prescription, the test record and the stored findings after the
    // restart.
    const int examinationID = physician->ExaminationTable.value(QStringLiteral("ID")).toInt();

    // The physician records the findings and posts.
    physician->detailPages()->setCurrentWidget(
        physician->findChild<QWidget *>(QStringLiteral("PagePhysicalExamination")));
    QTest::keyClicks(physician->findChild<QPlainTextEdit *>(QStringLiteral("PhysicalExamination")),
                     "No findings");
    click(physician->commandBar()->postButton());
    QCOMPARE(physician->ExaminationTable.state(), db::State::Browse);

    // A prescription with two lines, the prescriptions screen not open yet.
    QVERIFY(!prescriptions());
    // The prescriptions screen is closed here, so this hand-off has to open it as well as start
    // the record.
    handOffFromExamination("PageMedication", "AddPrescriptionButton");
    TPrescriptionForm *rx = prescriptions();
    QVERIFY(rx);
    QCOMPARE(count(QStringLiteral("KIVOPrescription")), prescriptionsBefore + 1);
    QCOMPARE(rx->PrescriptionTable.value(QStringLiteral("ExaminationID")).toInt(), examinationID);
    QCOMPARE(rx->findChild<QLineEdit *>(QStringLiteral("PatientName"))->text(),
             QStringLiteral("Tess Tester"));
    const int prescriptionID = rx->PrescriptionTable.value(QStringLiteral("ID")).toInt();
    auto *lines = rx->findChild<QTableView *>(QStringLiteral("LinesGridView"));
    for (int line = 0; line < 2; ++line) {
        m_station->prompter->expectDialog(chooseRow(line));
        click(rx->findChild<QToolButton *>(QStringLiteral("AddLineButton")));
        typeIntoCell(lines, line, 1, QStringLiteral("%1 tablet").arg(line + 1));
    }
    // Delete answered No keeps the typed pharmacy and writes nothing.
    QTest::keyClicks(rx->findChild<QLineEdit *>(QStringLiteral("Pharmacy")), "Corner");
    // The delete question is answered No. The record must stay in Edit with the typed pharmacy,
    // and nothing may reach the database.
    m_station->prompter->expectQuestion(Answer::No);
    click(rx->commandBar()->deleteButton());
    QCOMPARE(rx->PrescriptionTable.state(), db::State::Edit);
    QCOMPARE(rx->PrescriptionTable.text(QStringLiteral("Pharmacy")), QStringLiteral("Corner"));
    // The stored Pharmacy is still null, because "Corner" has not been posted yet.
    QVERIFY(stored("KIVOPrescription", "Pharmacy", "ID", prescriptionID).isNull());
    // This Post is what writes "Corner", which is checked after the restart.
    click(rx->commandBar()->postButton());

    // Test values from a group, one typed in place, and a file attached; the test records
    // screen is open when the examination hands over.
    navigate("dxNavBar1TestRecords");
    QVERIFY(testRecords());
    navigate("dxNavBar1ExaminationRecords");
    handOffFromExamination("PageTests", "AddTestButton");
    TTestRecordsForm *lab = testRecords();
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), m_main->screenWindow(ScreenKind::TestRecords));
    QCOMPARE(count(QStringLiteral("KIVOExaminationTest")), testsBefore + 1);
    // Back on the examination, its medication page lists the two lines prescribed.
    navigate("dxNavBar1ExaminationRecords");
    QCOMPARE(physician->findChild<QTableView *>(QStringLiteral("PrescriptionsGridView"))
                 ->model()->rowCount(),
             2);
    navigate("dxNavBar1TestRecords");
    // TestID is the key of the test record this hand-off started; it is used for every value and
    // file check.
    const int testID = lab->ExaminationTestTable.value(QStringLiteral("TestID")).toInt();
    // The group pick-list's answer is its first row; filling from it must write at least three
    // values.
    m_station->prompter->expectDialog(chooseRow(0));
    click(lab->findChild<QToolButton *>(QStringLiteral("FillFromGroupButton")));
    const int groupItems = count(QStringLiteral("KIVOExaminationTestValue"), "\"TestID\" = ?", {testID});
    QVERIFY(groupItems >= 3);
    auto *values = lab->findChild<QTableView *>(QStringLiteral("ValuesGridView"));
    typeIntoCell(values, 0, 1, QStringLiteral("5.5"));
    // A real file with content is created, and the scripted open-file dialog returns its full
    // path.
    QTemporaryFile attachment;
    QVERIFY(attachment.open());
    attachment.write("lab report");
    attachment.close();
    m_station->prompter->expectFileName(Kind::OpenFile, attachment.fileName());
    click(lab->findChild<QToolButton *>(QStringLiteral("AttachFileButton")));
    click(lab->commandBar()->postButton());

    // One more value typed into the stored record: "Post" writes it on its own.
    typeIntoCell(values, 2, 1, QStringLiteral("8"));
    QCOMPARE(lab->ExaminationTestTable.state(), db::State::Browse);
    click(lab->commandBar()->postButton());
    QCOMPARE(count(QStringLiteral("KIVOExaminationTestValue"), "\"TestID\" = ? AND \"Value\" = ?",
                   {testID, QStringLiteral("8")}),
             1);
    QVERIFY(!lab->commandBar()->postButton()->isEnabled());

    // One more value typed and left unwritten: closing the program asks, and Save stores it.
    typeIntoCell(values, 1, 1, QStringLiteral("7"));
    // Cancel keeps the program open, so close() returns false and the window stays visible. Yes
    // then saves and lets it close.
    m_station->prompter->expectSaveChanges(Answer::Cancel);
    QVERIFY(!m_main->close());
    QVERIFY(m_main->isVisible());
    m_station->prompter->expectSaveChanges(Answer::Yes);
    QVERIFY(m_main->close());

    // Restart: opening every register starts nothing.
    m_main.reset();
    openMain();
    for (const char *entry : {"dxNavBar1ExaminationRecords", "dxNavBar1Prescriptions",
                              "dxNavBar1TestRecords", "dxNavBar1PatientRegister",
                              "dxNavBar1ExaminationRecords"})
        navigate(entry);

    // What the database holds.
    QCOMPARE(stored("Employee", "FullName", "EmployeeNo", QString(kNewPatient)).toString(),
             QStringLiteral("Tess Tester"));
    QCOMPARE(count(QStringLiteral("KIVOExamination")), examinationsBefore + 1);
    QCOMPARE(stored("KIVOExamination", "PhysicalExamination", "ID", examinationID).toString(),
             QStringLiteral("No findings"));
    QCOMPARE(count(QStringLiteral("KIVOPrescription")), prescriptionsBefore + 1);
    QCOMPARE(stored("KIVOPrescription", "Pharmacy", "ID", prescriptionID).toString(),
             QStringLiteral("Corner"));
    // ORDER BY makes the comparison independent of row order; "1 tablet" sorts before "2 tablet".
    QSqlQuery rxLines = db().exec(
        QStringLiteral("SELECT \"Intake\" FROM %1 WHERE \"PrescriptionID\" = ? ORDER BY \"Intake\"")
            .arg(t(QStringLiteral("KIVOPrescriptionDetail"))),
        {prescriptionID});
    QStringList intakes;
    while (rxLines.next())
        intakes << rxLines.value(0).toString();
    QCOMPARE(intakes, (QStringList{QStringLiteral("1 tablet"), QStringLiteral("2 tablet")}));
    QCOMPARE(count(QStringLiteral("KIVOExaminationTest")), testsBefore + 1);
    QCOMPARE(stored("KIVOExaminationTest", "ExaminationID", "TestID", testID).toInt(),
             examinationID);
    // The three typed values (5.5, 8, 7) went into rows that already existed, so the count is
    // still what filling from the group gave.
    QCOMPARE(count(QStringLiteral("KIVOExaminationTestValue"), "\"TestID\" = ?", {testID}),
             groupItems);
    QCOMPARE(count(QStringLiteral("KIVOExaminationTestValue"), "\"TestID\" = ? AND \"Value\" = ?",
                   {testID, QStringLiteral("5.5")}),
             1);
    QCOMPARE(count(QStringLiteral("KIVOExaminationTestValue"), "\"TestID\" = ? AND \"Value\" = ?",
                   {testID, QStringLiteral("7")}),
             1);
    // Only the file's name, without its folder, is expected in the stored row.
    QCOMPARE(stored("KIVOExaminationTestFile", "FileName", "TestID", testID).toString(),
             QFileInfo(attachment.fileName()).fileName());
}

void ClinicDayTest::handOffIsTakenUpOnce_data()
{
    // Six rows: each of the three hand-offs, with its target register closed and open.
    QTest::addColumn<QString>("handOff");
    QTest::addColumn<bool>("targetOpen");
    for (const char *handOff : {"examination", "prescription", "test record"})
        for (bool open : {false, true})
            QTest::addRow("%s, register %s", handOff, open ? "open" : "closed")
                << QString::fromLatin1(handOff) << open;
}

// The record is started once, for what was handed over; activating every register again starts
// nothing more. An examination is handed from a patient, a prescription and a test record from
// the examination shown.
void ClinicDayTest::handOffIsTakenUpOnce()
{
    QFETCH(QString, handOff);
    QFETCH(bool, targetOpen);
    // `key` is the column that identifies the started row, and `value` is the column that must
    // hold what was handed. Example: for "prescription", the new KIVOPrescription row, found by
    // ID, must hold the examination's ID in ExaminationID.
    struct Target {
        const char *entry, *table, *key, *value;
        ScreenKind kind;
    };
    const Target target =
        handOff == "examination"
            ? Target{"dxNavBar1ExaminationRecords", "KIVOExamination", "ID", "EmployeeNo",
                     ScreenKind::Examination}
        : handOff == "prescription"
            ? Target{"dxNavBar1Prescriptions", "KIVOPrescription", "ID", "ExaminationID",
                     ScreenKind::Prescription}
            : Target{"dxNavBar1TestRecords", "KIVOExaminationTest", "TestID", "ExaminationID",
                     ScreenKind::TestRecords};
    const QString table = QLatin1String(target.table);
    const int before = count(table);
    QVariant handed;
    // An examination is handed from the patient register, so only this branch opens a patient. The
    // target, when it should be open, is opened first and left behind the patient register.
    if (handOff == "examination") {
        if (targetOpen)
            navigate(target.entry);
        showPatient(QStringLiteral("Laurent"), QStringLiteral("P0006"));
        handed = QStringLiteral("P0006");
        newExaminationFor(patients());
    } else {
        // With the target open, it is opened and then left behind the examination register, the
        // screen that hands over.
        navigate("dxNavBar1ExaminationRecords");
        if (targetOpen) {
            navigate(target.entry);
            navigate("dxNavBar1ExaminationRecords");
        }
        // The ID of the examination being shown is what the new record must point to.
        handed = examinations()->ExaminationTable.value(QStringLiteral("ID"));
        QVERIFY(!handed.isNull());
        handOffFromExamination(handOff == "prescription" ? "PageMedication" : "PageTests",
                               handOff == "prescription" ? "AddPrescriptionButton"
                                                         : "AddTestButton");
    }
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), m_main->screenWindow(target.kind));
    QCOMPARE(count(table), before + 1);
    // Every target is handled through the shared RecordScreen type, using its main table and
    // command bar.
    auto *screen = qobject_cast<RecordScreen *>(m_main->screenWindow(target.kind)->widget());
    const QVariant started = screen->mainTable().value(QLatin1String(target.key));
    QCOMPARE(stored(target.table, target.value, target.key, started).toString(), handed.toString());
    // None here means the hand-off was used up when the record started, not kept for a later
    // activation.
    QCOMPARE(session::Session::pendingTarget(), session::HandOffTarget::None);
    // The started record is posted so the activations below meet a stored record; a second start
    // would still show in the count.
    click(screen->commandBar()->postButton());
    for (const char *entry : {"dxNavBar1PatientRegister", "dxNavBar1ExaminationRecords",
                              "dxNavBar1Prescriptions", "dxNavBar1TestRecords",
                              "dxNavBar1ExaminationRecords"})
        navigate(entry);
    QCOMPARE(count(table), before + 1);
}

// A prescription being typed is not pushed aside: the user is told, nothing is started, and
// the hand-off does not wait for a later activation.
void ClinicDayTest::handOffToABusyScreenIsDroppedWithAWord()
{
    const int before = count(QStringLiteral("KIVOPrescription"));
    navigate("dxNavBar1Prescriptions");
    TPrescriptionForm *rx = prescriptions();
    // Typing puts the prescription into Edit, which is what makes the screen busy for the
    // hand-off.
    QTest::keyClicks(rx->findChild<QLineEdit *>(QStringLiteral("Pharmacy")), "typed");
    navigate("dxNavBar1ExaminationRecords");
    // The scripted answer to the notice has to be in place before the click that raises it. Its
    // text is then compared with the StrHandOffBusy message.
    m_station->prompter->expect(Kind::Information);
    handOffFromExamination("PageMedication", "AddPrescriptionButton");
    QCOMPARE(m_station->prompter->promptsOf(Kind::Information).last().text,
             m_main->messages().text("StrHandOffBusy"));
    // endsWith is used because keyClicks appends to whatever the field already held.
    QVERIFY(rx->PrescriptionTable.text(QStringLiteral("Pharmacy")).endsWith(u"typed"));
    QCOMPARE(rx->PrescriptionTable.state(), db::State::Edit);
    // After Cancel, leaving and reactivating the prescriptions screen must not start the dropped
    // hand-off either; the count is unchanged.
    click(rx->commandBar()->cancelButton());
    navigate("dxNavBar1ExaminationRecords");
    navigate("dxNavBar1Prescriptions");
    QCOMPARE(count(QStringLiteral("KIVOPrescription")), before);
}

// The patient register's "Prescriptions" and "Test Records" only bring their screen forward;
// no later activation of any register starts a record.
void ClinicDayTest::bringingAScreenToTheFrontStartsNothing()
{
    const int examinations = count(QStringLiteral("KIVOExamination"));
    const int prescriptions = count(QStringLiteral("KIVOPrescription"));
    const int tests = count(QStringLiteral("KIVOExaminationTest"));
    showPatient(QStringLiteral("Laurent"), QStringLiteral("P0006"));
    // Each button should only bring its screen to the front; the counts taken above are compared
    // once every register has been activated again.
    click(patients()->prescriptionsButton());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), m_main->screenWindow(ScreenKind::Prescription));
    navigate("dxNavBar1PatientRegister");
    click(patients()->testsButton());
    QCOMPARE(m_main->mdiArea()->activeSubWindow(), m_main->screenWindow(ScreenKind::TestRecords));
    for (const char *entry : {"dxNavBar1ExaminationRecords", "dxNavBar1PatientRegister",
                              "dxNavBar1ExaminationRecords", "dxNavBar1Prescriptions",
                              "dxNavBar1TestRecords", "dxNavBar1ExaminationRecords"})
        navigate(entry);
    QCOMPARE(count(QStringLiteral("KIVOExamination")), examinations);
    QCOMPARE(count(QStringLiteral("KIVOPrescription")), prescriptions);
    QCOMPARE(count(QStringLiteral("KIVOExaminationTest")), tests);
}

void ClinicDayTest::closeLeavesNoEmptyWindow_data()
{
    QTest::addColumn<QString>("entry");
    // The screen kind is stored as an int and cast back to ScreenKind in the test.
    QTest::addColumn<int>("kind");
    QTest::newRow("patient register") << "dxNavBar1PatientRegister" << int(ScreenKind::Patient);
    QTest::newRow("examination register")
        << "dxNavBar1ExaminationRecords" << int(ScreenKind::Examination);
}

// "Close" takes the window with it, and the navigation bar opens the register again.
void ClinicDayTest::closeLeavesNoEmptyWindow()
{
    QFETCH(QString, entry);
    QFETCH(int, kind);
    // The count includes windows already open before this test's register, so after Close it must
    // return to exactly this number.
    const int windowsBefore = m_main->mdiArea()->subWindowList().size();
    navigate(entry.toLatin1().constData());
    auto *screen = qobject_cast<RecordScreen *>(m_main->screenWindow(ScreenKind(kind))->widget());
    click(screen->findChild<QPushButton *>(QStringLiteral("btnClose")));
    // qWait(0) lets queued events run. Sending DeferredDelete then destroys what was deleted
    // later, so the window is really gone before the count.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_main->mdiArea()->subWindowList().size(), windowsBefore);
    QVERIFY(!m_main->screenWindow(ScreenKind(kind)));
    // Reopening must give a window with a screen inside, not an empty frame.
    navigate(entry.toLatin1().constData());
    QVERIFY(m_main->screenWindow(ScreenKind(kind)));
    QVERIFY(m_main->screenWindow(ScreenKind(kind))->widget());
}

void ClinicDayTest::closingWithUnwrittenChangesAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("stored");
    // An empty "stored" means no KIVOFamilyHistory row with the typed name may exist; only Save
    // writes it.
    QTest::newRow("save") << int(Answer::Yes) << true << "Head of night shift";
    QTest::newRow("discard") << int(Answer::No) << true << "";
    QTest::newRow("cancel") << int(Answer::Cancel) << false << "";
}

// A family row typed on the patient's history and not posted: closing the register asks.
void ClinicDayTest::closingWithUnwrittenChangesAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QString, stored);
    showPatient(QStringLiteral("Laurent"), QStringLiteral("P0006"));
    TPatientForm *form = patients();
    form->historyPages()->setCurrentWidget(
        form->findChild<QWidget *>(QStringLiteral("PageHabitsFamily")));
    click(form->findChild<QPushButton *>(QStringLiteral("FamilyHistoryAddButton")));
    auto *family = form->findChild<QTableView *>(QStringLiteral("FamilyHistoryGridView"));
    QVERIFY(family);
    // The cell is still being typed in when the user closes.
    family->setFocus();
    // The row the Add button made current is kept, and column 0 is opened for editing.
    family->setCurrentIndex(family->model()->index(family->currentIndex().row(), 0));
    QTest::keyClick(family, Qt::Key_F2);
    auto *cell = qobject_cast<QLineEdit *>(family->focusWidget());
    QVERIFY(cell);
    // The editor is left open. The typed name is still only in the editor when Close is clicked.
    QTest::keyClicks(cell, "Head of night shift");
    m_station->prompter->expectSaveChanges(Answer(answer));
    click(form->findChild<QPushButton *>(QStringLiteral("btnClose")));
    // Deferred deletes are run so that a closed register has no window left when it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A closed register leaves no window of its kind; Cancel keeps it.
    QCOMPARE(!m_main->screenWindow(ScreenKind::Patient), closed);
    QCOMPARE(count(QStringLiteral("KIVOFamilyHistory"), "\"FullName\" = ?",
                   {QStringLiteral("Head of night shift")}),
             stored.isEmpty() ? 0 : 1);
    // `form` is read only when the register stayed open, since otherwise it was deleted above. The
    // typed name has reached its detail table.
    if (!closed)
        QCOMPARE(form->FamilyDetailTable->text(QStringLiteral("FullName")),
                 QStringLiteral("Head of night shift"));
}

// Another workstation renames the patient of the examination shown: coming back to the
// register shows the new name.
void ClinicDayTest::activationRereadsWhatAnotherWorkstationWrote()
{
    navigate("dxNavBar1ExaminationRecords");
    TExaminationForm *form = examinations();
    const QString patient = form->ExaminationTable.text(QStringLiteral("EmployeeNo"));
    QVERIFY(!patient.isEmpty());
    auto *name = form->findChild<QLineEdit *>(QStringLiteral("PatientName"));
    QVERIFY(!name->text().isEmpty());
    // A second connection to the same database stands for another workstation; its update is
    // written behind the main window's back.
    const std::unique_ptr<db::Connection> other = m_station->database.openAnother();
    other->exec(QStringLiteral("UPDATE %1 SET \"FullName\" = ? WHERE \"EmployeeNo\" = ?")
                    .arg(t(QStringLiteral("Employee"))),
                {QStringLiteral("Renamed Elsewhere"), patient});
    // Right after the update, the shown name is still the old one; only reactivation reads it
    // again.
    QCOMPARE(name->text() == QStringLiteral("Renamed Elsewhere"), false);
    // Leaving the register and returning activates it again, and that is when the new name must
    // appear.
    navigate("dxNavBar1PatientRegister");
    navigate("dxNavBar1ExaminationRecords");
    QCOMPARE(name->text(), QStringLiteral("Renamed Elsewhere"));
}

QTEST_MAIN(ClinicDayTest)
#include "tst_clinicday.moc"
