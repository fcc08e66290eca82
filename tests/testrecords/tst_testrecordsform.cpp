/*
 * Drives the medical test records screen through its widgets the way a user does. Each test
 * function gets a fresh database filled with the shared demo rows plus this file's own groups,
 * records, values and attachment rows. Every prompt the screen raises goes through the scripted
 * prompter: each test queues the answers it expects before acting. Cleanup fails the test if a
 * prompt arrived unannounced or a queued one was never used. Results are checked both on screen
 * and by querying the tables directly; tests that touch files redirect TMPDIR, and cleanup
 * restores it.
 */
#include "CommandBar.h"
#include "DataGrid.h"
#include "DetailPages.h"
#include "LookupDialog.h"
#include "PrivateFiles.h"
#include "ResultFlag.h"
#include "ScreenFixture.h"
#include "Session.h"
#include "TestRecordsForm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace screentest;
using session::Session;
namespace demo = testsupport::demo;

namespace {

// The shared catalogues (test items 10 Glucose, 11 Leukocytes, 12 Haemoglobin), patients
// P001 Anna Zed and P002 Mark O'Neil and their examinations 1 and 2; its own group 1 "Blood"
// listing 11 then 10 and group 2 "Spare" listing nothing, test record 1 (examination 1)
// holding Glucose 5.1 and test record 2 (examination 2) holding nothing.
const testsupport::Tables kOwnRows{
    {"KIVOMedicalTest", {"TestDescription"}, {{"Blood"}, {"Spare"}}},
    {"KIVOMedicalTestDetail", {"ID", "ItemID"}, {{1, 11}, {1, 10}}},
    {"KIVOExaminationTest", {"ExaminationID", "Date", "Explanation"},
     {{1, QDateTime(QDate(2024, 3, 1), QTime(0, 0)), "fasting"},
      {2, QDateTime(QDate(2024, 3, 2), QTime(0, 0)), {}}}},
    {"KIVOExaminationTestValue", {"TestID", "TestItemsID", "Value"}, {{1, 10, "5.1"}}},
};

// Chooses the group whose description starts with `prefix`; an empty prefix closes the
// dialog without a choice.
ui::ScriptedPrompter::DialogHandler chooseGroup(const QString &prefix)
{
    // The handler's return value becomes the dialog's result, so Rejected for an empty prefix
    // means nothing was chosen. Otherwise, the prefix is typed into the focused grid to pick the
    // group before Select is clicked.
    return [prefix](QDialog *dialog) {
        if (prefix.isEmpty())
            return int(QDialog::Rejected);
        // The dialog is shown so that the key clicks and the mouse click reach visible widgets.
        dialog->show();
        auto *view = dialog->findChild<QTableView *>("GridView");
        view->setFocus();
        QTest::keyClicks(view, prefix);
        QTest::mouseClick(dialog->findChild<QPushButton *>("SelectButton"), Qt::LeftButton);
        return dialog->result();
    };
}

// Chooses the first row of a pick-list (the newest examination), or closes it.
ui::ScriptedPrompter::DialogHandler chooseFirstRow(bool choose)
{
    // Nothing is typed, so Select takes whichever row is current when the dialog opens; the tests
    // expect that to be the first row.
    return [choose](QDialog *dialog) {
        if (!choose)
            return int(QDialog::Rejected);
        dialog->show();
        QTest::mouseClick(dialog->findChild<QPushButton *>("SelectButton"), Qt::LeftButton);
        return dialog->result();
    };
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as an empty array, so a comparison against expected bytes
    // simply fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created first, so nested paths such as scans/2024/scan 1.pdf need no
    // setup. A failing QVERIFY returns from this helper only; the test is marked failed but the
    // caller carries on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// There is one entry per action a read-only user is refused. The metatype declaration below lets
// QTest carry it as a data column.
enum class Denied { New, Typing, ChooseExamination, FillFromGroup, RemoveValueYes, AttachFile };

}  // namespace

Q_DECLARE_METATYPE(Denied)

class TestRecordsFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void partsSitVisiblyInsideTheScreen();
    void newRecordIsStoredAtOnceDatedToday_data();
    void newRecordIsStoredAtOnceDatedToday();
    void failedPostKeepsTheChangeInEdit();
    void activationTakesUpThePendingExamination_data();
    void activationTakesUpThePendingExamination();
    void chooseExaminationStoresTheDialogResult_data();
    void chooseExaminationStoresTheDialogResult();
    void fillFromGroupAddsOneValuePerItem_data();
    void fillFromGroupAddsOneValuePerItem();
    void removeValueAsksFirst();
    void typedValueIsFlaggedAgainstTheNormalRange_data();
    void typedValueIsFlaggedAgainstTheNormalRange();
    void attachFileStoresItsBytesAndName_data();
    void attachFileStoresItsBytesAndName();
    void viewWritesTheCopyIntoTheTemporaryFolderOnly_data();
    void viewWritesTheCopyIntoTheTemporaryFolderOnly();
    void viewNeverWritesThroughAPlantedLink();
    void readOnlyUserIsDenied_data();
    void readOnlyUserIsDenied();

private:
    void openScreen();
    void selectRecord(int row);
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    QLineEdit *editor(const QString &field) const
    {
        return m_screen->findChild<QLineEdit *>(field);
    }
    // This is the screen's main record set; tests read its state, record number and field values
    // through it.
    db::RecordSet &records() const { return m_screen->ExaminationTestTable; }
    int count(const char *table);
    QStringList storedValues(int testID);
    // A temporary folder two levels below a folder of the test's own, so that a name that
    // climbs out of it would land where the test can see it.
    QString useTemporaryFolder();

    std::unique_ptr<ScreenFixture> m_f;
    // QPointer turns null if the screen is deleted elsewhere. Cleanup's delete then does nothing,
    // as it also does in tests that never open the screen.
    QPointer<TTestRecordsForm> m_screen;
    std::unique_ptr<QTemporaryDir> m_files;
    // Holds TMPDIR as it was before the test. useTemporaryFolder changes it for the whole process,
    // so cleanup puts it back.
    QByteArray m_savedTmpDir;
};

// The pending hand-off values live in Session through static setters, so they are cleared here;
// otherwise values left by an earlier test would carry over. Rows go in as catalogues, patients,
// examinations and then this file's rows, so every reference points at a row already present.
void TestRecordsFormTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    m_f->level = QStringLiteral("Insert/Delete");
    Session::setPendingExaminationID(0);
    Session::setPendingEmployeeNo(QString());
    m_f->insert(demo::catalogues() + demo::patients() + demo::examinations() + kOwnRows);
    m_files = std::make_unique<QTemporaryDir>();
    m_savedTmpDir = qgetenv("TMPDIR");
}

void TestRecordsFormTest::cleanup()
{
    // These checks run before the screen is deleted.
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    // The screen is deleted before the fixture, because the screen's context was built from the
    // fixture's connection and message table.
    delete m_screen;
    qputenv("TMPDIR", m_savedTmpDir);
    m_files.reset();
    m_f.reset();
}

void TestRecordsFormTest::openScreen()
{
    // The authority lambda grants m_f->level to the TestRecords group only, and reads level at
    // each check. Tests therefore set level before opening the screen.
    m_screen = new TTestRecordsForm(m_f->context(screens::ScreenGroup::TestRecords));
    m_screen->resize(1000, 700);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
    // The screen must open on its grid page.
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->gridPage());
}

void TestRecordsFormTest::selectRecord(int row)
{
    // Clicks the centre of the row's first cell. recNo counts from 1, so grid row 0 is record 1.
    QTableView *view = m_screen->grid()->view();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 0)).center());
    QCOMPARE(records().recNo(), row + 1);
}

int TestRecordsFormTest::count(const char *table)
{
    // The table name goes through the dialect, so the same query runs on SQLite and PostgreSQL.
    return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_f->table(table))).toInt();
}

// "item=value" per stored row of a test record, in the order they were written.
QStringList TestRecordsFormTest::storedValues(int testID)
{
    QStringList out;
    // Ordering by RowKey yields the rows in the order they were written. That is what lets the
    // fill tests expect item 11 before item 10.
    QSqlQuery q = m_f->database.connection().exec(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %5")
            .arg(m_f->quote("TestItemsID"), m_f->quote("Value"),
                 m_f->table("KIVOExaminationTestValue"), m_f->quote("TestID"),
                 m_f->quote("RowKey")),
        {testID});
    while (q.next())
        out << q.value(0).toString() + '=' + q.value(1).toString();
    return out;
}

QString TestRecordsFormTest::useTemporaryFolder()
{
    // The folder is two levels down (a/b), so a name climbing one or two levels would land in a or
    // in the test's root, both of which the view tests list.
    const QString folder = m_files->filePath("a/b");
    QDir().mkpath(folder);
    // Changing TMPDIR redirects the program's temporary folder for this process; the tests then
    // expect ui::privateFolder to lie directly under it.
    qputenv("TMPDIR", QFile::encodeName(folder));
    return folder;
}

// Every part of both detail pages must belong to the screen's own window and be visible while its
// page is current. The attachment parts are checked only after switching to page 1, because the
// tab widget hides the pages that are not current.
void TestRecordsFormTest::partsSitVisiblyInsideTheScreen()
{
    openScreen();
    QCOMPARE(m_screen->windowTitle(), QString("Medical Test Records"));
    // Column 2 holds patient names in record order: record 1 is Anna Zed's examination 1, and
    // record 2 is Mark O'Neil's examination 2.
    QCOMPARE(columnTexts(m_screen->grid()->view(), 2), (QStringList{"Anna Zed", "Mark O'Neil"}));
    m_screen->showFormPage();
    const QList<QWidget *> valueParts{m_screen->examinationButton(), editor("PatientName"),
                                      m_screen->detailPages(), m_screen->valuesGrid(),
                                      m_screen->fillFromGroupButton(),
                                      m_screen->removeValueButton()};
    for (QWidget *w : valueParts) {
        QCOMPARE(w->window(), m_screen.data());
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    }
    m_screen->detailPages()->setCurrentIndex(1);
    const QList<QWidget *> fileParts{m_screen->attachmentsGrid(), m_screen->viewButton(),
                                     m_screen->attachFileButton(), m_screen->removeFileButton()};
    for (QWidget *w : fileParts) {
        QCOMPARE(w->window(), m_screen.data());
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    }
    QVERIFY(!m_screen->valuesGrid()->isGroupByBoxVisible());
    QVERIFY(!m_screen->attachmentsGrid()->isGroupByBoxVisible());
}

void TestRecordsFormTest::newRecordIsStoredAtOnceDatedToday_data()
{
    QTest::addColumn<bool>("post");
    QTest::newRow("post") << true;
    QTest::newRow("cancel") << false;
}

// The record has its TestID before the user types anything; Cancel drops only what was typed
// afterwards, and its values take that TestID.
void TestRecordsFormTest::newRecordIsStoredAtOnceDatedToday()
{
    QFETCH(bool, post);
    openScreen();
    click(m_screen->commandBar()->newButton());
    QCOMPARE(records().state(), db::State::Edit);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
    // Two records already exist, so the new record is stored at once as TestID 3, and the table
    // count is 3 before anything is posted.
    QCOMPARE(records().value("TestID").toInt(), 3);
    QCOMPARE(editor("TestID")->text(), QString("3"));
    // A new record has no examination yet, so the value reads as 0.
    QCOMPARE(records().value("ExaminationID").toInt(), 0);
    QCOMPARE(records().value("Date").toDateTime(),
             QDateTime(QDate::currentDate(), QTime(0, 0)));
    QCOMPARE(count("KIVOExaminationTest"), 3);
    QCOMPARE(m_screen->valuesGrid()->view()->model()->rowCount(), 0);

    QTest::keyClicks(editor("Explanation"), "urgent");
    // In both cases the row stays. Cancel drops only the typed explanation, which the query below
    // then reads as empty.
    click(post ? m_screen->commandBar()->postButton() : m_screen->commandBar()->cancelButton());
    QCOMPARE(records().state(), db::State::Browse);
    QCOMPARE(count("KIVOExaminationTest"), 3);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 3")
                             .arg(m_f->quote("Explanation"), m_f->table("KIVOExaminationTest"),
                                  m_f->quote("TestID")))
                 .toString(),
             post ? QString("urgent") : QString());
}

// Another workstation deleted the record while it was being edited: the error is shown and
// the typed text waits in edit.
void TestRecordsFormTest::failedPostKeepsTheChangeInEdit()
{
    openScreen();
    // Grid row 1 is test record 2, the record deleted below from outside the screen.
    selectRecord(1);
    m_screen->showFormPage();
    QTest::keyClicks(editor("Explanation"), "late");
    QCOMPARE(records().state(), db::State::Edit);
    // Deleting through the fixture's own connection plays the part of the other workstation.
    m_f->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 2")
                  .arg(m_f->table("KIVOExaminationTest"), m_f->quote("TestID")));
    // Exactly one error prompt is queued. After it, the record must still be in edit, with the
    // typed text in both the record set and the editor.
    m_f->prompter->expect(Kind::Error);
    click(m_screen->commandBar()->postButton());
    QCOMPARE(m_f->shownTexts(Kind::Error).size(), 1);
    QCOMPARE(records().state(), db::State::Edit);
    QCOMPARE(records().value("Explanation").toString(), QString("late"));
    QCOMPARE(editor("Explanation")->text(), QString("late"));
}

void TestRecordsFormTest::activationTakesUpThePendingExamination_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("pending");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("started");
    // Examination 3 is written after the screen opened, as the examination register does.
    QTest::newRow("handed an examination") << "Insert" << 3 << false << true;
    QTest::newRow("handed nothing") << "Insert" << 0 << false << false;
    // Refused or busy: the values are dropped, never left to act at a later activation.
    QTest::newRow("Read only") << "Read only" << 3 << false << false;
    QTest::newRow("while editing") << "Update" << 3 << true << false;
}

void TestRecordsFormTest::activationTakesUpThePendingExamination()
{
    QFETCH(QString, level);
    QFETCH(int, pending);
    QFETCH(bool, editing);
    QFETCH(bool, started);
    m_f->level = level;
    openScreen();
    // The examination is inserted after the screen opened. With two demo examinations already
    // present, it gets ID 3, the ID handed off.
    m_f->insert("KIVOExamination", {"EmployeeNo"}, {"P002"});
    if (editing)
        QTest::keyClicks(editor("Explanation"), "x");
    // Read-only users and users in the middle of an edit each get one information prompt; in the
    // other cases no prompt is expected.
    if (level == "Read only" || editing)
        m_f->prompter->expect(Kind::Information);

    // handOff sets the target, examination and employee that handleActivation consumes. The checks
    // below show all three are cleared in every row, whether or not the hand-off was taken up.
    Session::handOff(session::HandOffTarget::TestRecords, pending, "P002");
    m_screen->handleActivation();
    // A hand-off that is taken up creates test record 3, so the count grows from 2 to 3; otherwise
    // it stays at 2.
    QCOMPARE(count("KIVOExaminationTest"), started ? 3 : 2);
    QCOMPARE(Session::pendingTarget(), session::HandOffTarget::None);
    QCOMPARE(Session::pendingExaminationID(), 0);
    QCOMPARE(Session::pendingEmployeeNo(), QString());
    if (level == "Read only")
        QCOMPARE(m_f->shownTexts(Kind::Information), QStringList{"Access denied!"});
    if (editing)
        QCOMPARE(m_f->shownTexts(Kind::Information),
                 QStringList{m_f->messages.text("StrHandOffBusy")});
    if (!started)
        return;
    QCOMPARE(records().state(), db::State::Edit);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
    QCOMPARE(records().value("TestID").toInt(), 3);
    QCOMPARE(records().value("Date").toDateTime(),
             QDateTime(QDate::currentDate(), QTime(0, 0)));
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 3")
                             .arg(m_f->quote("ExaminationID"), m_f->table("KIVOExaminationTest"),
                                  m_f->quote("TestID")))
                 .toInt(),
             3);
    // The patient name follows the handed-off examination: examination 3 belongs to P002.
    QCOMPARE(editor("PatientName")->text(), QString("Mark O'Neil"));
}

void TestRecordsFormTest::chooseExaminationStoresTheDialogResult_data()
{
    QTest::addColumn<bool>("choose");
    QTest::addColumn<int>("examination");
    QTest::addColumn<QString>("patient");
    // The newest examination, written after the screen opened, is listed first.
    QTest::newRow("chosen") << true << 3 << "Mark O'Neil";
    // Closed without a choice (-1 here): the record keeps its examination and patient.
    QTest::newRow("closed") << false << -1 << "";
}

void TestRecordsFormTest::chooseExaminationStoresTheDialogResult()
{
    QFETCH(bool, choose);
    QFETCH(int, examination);
    QFETCH(QString, patient);
    openScreen();
    m_f->insert("KIVOExamination", {"EmployeeNo"}, {"P002"});
    m_screen->showFormPage();
    QCOMPARE(editor("PatientName")->text(), QString("Anna Zed"));
    // In the closed case, the expected values are read from the record before the click, so the
    // test then checks that nothing changed.
    if (examination < 0) {
        examination = records().value("ExaminationID").toInt();
        patient = editor("PatientName")->text();
    }
    m_f->prompter->expectDialog(chooseFirstRow(choose));
    click(m_screen->examinationButton());
    // Clicking the button puts the record into edit even when the dialog is closed without a
    // choice.
    QCOMPARE(records().state(), db::State::Edit);
    QCOMPARE(records().value("ExaminationID").toInt(), examination);
    QCOMPARE(editor("ExaminationID")->text(), QString::number(examination));
    QCOMPARE(editor("PatientName")->text(), patient);
}

void TestRecordsFormTest::fillFromGroupAddsOneValuePerItem_data()
{
    QTest::addColumn<QStringList>("groups");  // one fill per entry; "" closes the dialog
    QTest::addColumn<bool>("uniqueItems");    // the database refuses an item twice per record
    QTest::addColumn<QStringList>("values");  // stored for test record 2
    // Group Blood lists item 11 before item 10. The new rows store a single space as their value,
    // so each reads as "item= ".
    QTest::newRow("group") << QStringList{"Blood"} << false << QStringList{"11= ", "10= "};
    QTest::newRow("dialog closed") << QStringList{""} << false << QStringList{};
    QTest::newRow("group without items") << QStringList{"Spare"} << false << QStringList{};
    QTest::newRow("twice") << QStringList{"Blood", "Blood"} << false
                           << QStringList{"11= ", "10= ", "11= ", "10= "};
    // Refused rows are dropped without a message and the fill goes on.
    QTest::newRow("twice, refused by the database")
        << QStringList{"Blood", "Blood"} << true << QStringList{"11= ", "10= "};
}

// The rows take the record's TestID, show the item's catalogue entry, and follow the record:
// another record shows only its own values.
void TestRecordsFormTest::fillFromGroupAddsOneValuePerItem()
{
    QFETCH(QStringList, groups);
    QFETCH(bool, uniqueItems);
    QFETCH(QStringList, values);
    // The unique index exists before the screen opens, so the second fill of the same group is
    // refused for both items.
    if (uniqueItems)
        m_f->exec(QStringLiteral("CREATE UNIQUE INDEX UX_TestValueItem ON %1 (%2, %3)")
                      .arg(m_f->table("KIVOExaminationTestValue"), m_f->quote("TestID"),
                           m_f->quote("TestItemsID")));
    openScreen();
    // Test record 2 starts with no values, so every stored row comes from the fills.
    selectRecord(1);
    m_screen->showFormPage();
    QTableView *view = m_screen->valuesGrid()->view();
    QCOMPARE(view->model()->rowCount(), 0);
    for (const QString &group : groups) {
        m_f->prompter->expectDialog(chooseGroup(group));
        click(m_screen->fillFromGroupButton());
    }
    QCOMPARE(storedValues(2), values);
    QCOMPARE(view->model()->rowCount(), values.size());
    if (!values.isEmpty()) {
        // Column 0 shows each item's catalogue description, and column 3 the unit of the first row
        // (Leukocytes). Columns 4 and 5 show the normal range of the last row, which is Glucose,
        // 3.9 to 5.6, in every non-empty case.
        QCOMPARE(columnTexts(view, 0).mid(0, 2), (QStringList{"Leukocytes", "Glucose"}));
        QCOMPARE(columnTexts(view, 1).first(), QString(" "));
        QCOMPARE(columnTexts(view, 3).first(), QString("10^9/L"));
        QCOMPARE(columnTexts(view, 4).last().toDouble(), 3.9);
        QCOMPARE(columnTexts(view, 5).last().toDouble(), 5.6);
    }
    // After each fill, the value table must be back in browse and record 1's stored value
    // untouched.
    QCOMPARE(m_screen->TestValueTable->state(), db::State::Browse);
    QCOMPARE(storedValues(1), QStringList{"10=5.1"});

    // Selecting record 1 must replace the grid's rows with that record's single Glucose value.
    m_screen->pages()->setCurrentWidget(m_screen->gridPage());
    selectRecord(0);
    QCOMPARE(columnTexts(view, 0), QStringList{"Glucose"});
    QCOMPARE(columnTexts(view, 1), QStringList{"5.1"});
}

void TestRecordsFormTest::typedValueIsFlaggedAgainstTheNormalRange_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("flag");  // Glucose is normal from 3.9 to 5.6
    QTest::addColumn<QColor>("colour");
    QTest::newRow("low") << "3.1" << "Low" << ui::flagColour(ui::ResultFlag::Low);
    QTest::newRow("at the maximum") << "5.6" << "" << QColor();
    QTest::newRow("high") << "12" << "High" << ui::flagColour(ui::ResultFlag::High);
    QTest::newRow("text") << "haemolysed" << "" << QColor();
}

// Typed into the grid and stored, the value shows its flag beside it, coloured, and a screen
// reader hears the flag with the value.
void TestRecordsFormTest::typedValueIsFlaggedAgainstTheNormalRange()
{
    QFETCH(QString, typed);
    QFETCH(QString, flag);
    QFETCH(QColor, colour);
    openScreen();
    selectRecord(0);
    m_screen->showFormPage();
    ui::DataGrid *grid = m_screen->valuesGrid();
    QTableView *view = grid->view();
    // Both columns are looked up by name from the grid rather than by fixed position.
    const int value = grid->columnOf(QStringLiteral("Value"));
    const int flagColumn = grid->columnOf(QLatin1String(screens::kResultFlag));
    // Glucose 5.1 lies within 3.9 to 5.6, so the stored row starts with no flag.
    QCOMPARE(columnTexts(view, flagColumn), QStringList{""});  // 5.1 as stored
    typeIntoCell(view, 0, value, typed);
    // The delegate commits through the event loop, so QTRY_COMPARE keeps retrying until the typed
    // text reaches the value table.
    QTRY_COMPARE(m_screen->TestValueTable->text(QStringLiteral("Value")), typed);
    // The flag already follows the typed text before posting. 3.1 is below 3.9, so Low; 5.6 equals
    // the maximum and gets no flag; 12 is above it, so High; text that is not a number gets no
    // flag.
    QCOMPARE(columnTexts(view, flagColumn), QStringList{flag});  // flagged as typed
    QVERIFY(m_screen->commandBar()->postButton()->isEnabled());
    click(m_screen->commandBar()->postButton());
    QCOMPARE(m_screen->TestValueTable->state(), db::State::Browse);
    QCOMPARE(storedValues(1), QStringList{"10=" + typed});
    QCOMPARE(columnTexts(view, flagColumn), QStringList{flag});
    const QModelIndex cell = view->model()->index(0, value);
    // The value and flag cells share the colour. For unflagged rows both give an invalid QColor,
    // which matches the empty expectation.
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), colour);
    QCOMPARE(view->model()->index(0, flagColumn).data(Qt::ForegroundRole).value<QColor>(), colour);
    if (!flag.isEmpty())
        QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(), typed + " " + flag);
    QCOMPARE(view->model()->headerData(flagColumn, Qt::Horizontal).toString(), QString("Flag"));
}

void TestRecordsFormTest::removeValueAsksFirst()
{
    // The screen opens on record 1, whose single Glucose value is current in the values grid. No
    // keeps the value; Yes removes it from the table and from the grid.
    openScreen();
    m_screen->showFormPage();
    m_f->prompter->expectQuestion(ui::Prompter::Answer::No);
    click(m_screen->removeValueButton());
    QCOMPARE(storedValues(1), QStringList{"10=5.1"});
    m_f->prompter->expectQuestion(ui::Prompter::Answer::Yes);
    click(m_screen->removeValueButton());
    QCOMPARE(storedValues(1), QStringList{});
    QCOMPARE(m_screen->valuesGrid()->view()->model()->rowCount(), 0);
}

void TestRecordsFormTest::attachFileStoresItsBytesAndName_data()
{
    QTest::addColumn<QString>("chosen");  // below the test's folder; "" cancels the dialog
    QTest::addColumn<bool>("readable");
    QTest::newRow("file") << "scans/2024/scan 1.pdf" << true;
    QTest::newRow("cancelled") << "" << true;
    // Reported; the new row stays in insert for the user to cancel.
    QTest::newRow("unreadable") << "scans/missing.pdf" << false;
}

// The stored row holds every byte and the name without its folder; "View" then writes that
// copy into the temporary folder, replacing an earlier one, and asks the shell to open it.
void TestRecordsFormTest::attachFileStoresItsBytesAndName()
{
    QFETCH(QString, chosen);
    QFETCH(bool, readable);
    // Uses 300 KiB of random bytes, so any copy that is altered or cut short between the file, the
    // database and the viewed copy is caught.
    QByteArray bytes(300 * 1024, '\0');
    for (char &b : bytes)
        b = char(QRandomGenerator::global()->bounded(256));
    // An empty path stands for the cancelled dialog; in the unreadable case, the named file is
    // never written.
    const QString path = chosen.isEmpty() ? QString() : m_files->filePath(chosen);
    if (readable && !path.isEmpty())
        writeFile(path, bytes);
    openScreen();
    m_screen->showFormPage();
    m_screen->detailPages()->setCurrentIndex(1);

    // The scripted file dialog returns path, which is empty in the cancelled case.
    m_f->prompter->expectFileName(Kind::OpenFile, path);
    if (!readable)
        m_f->prompter->expect(Kind::Error);
    click(m_screen->attachFileButton());
    db::RecordSet &files = *m_screen->TestFileTable;
    if (!readable) {
        QVERIFY(m_f->shownTexts(Kind::Error).first().contains("missing.pdf"));
        // After the error, the new attachment row stays in insert, yet no row reaches the table.
        QCOMPARE(files.state(), db::State::Insert);
    }
    if (path.isEmpty() || !readable) {
        QCOMPARE(count("KIVOExaminationTestFile"), 0);
        return;
    }
    QCOMPARE(files.state(), db::State::Browse);
    QCOMPARE(count("KIVOExaminationTestFile"), 1);
    QSqlQuery row = m_f->database.connection().exec(
        QStringLiteral("SELECT %1, %2, %3, %4 FROM %5")
            .arg(m_f->quote("TestID"), m_f->quote("Description"), m_f->quote("FileName"),
                 m_f->quote("ElectronicFile"), m_f->table("KIVOExaminationTestFile")));
    QVERIFY(row.next());
    // The file row belongs to record 1, the current record. The description defaults to "...", and
    // the name keeps only its last component.
    QCOMPARE(row.value(0).toInt(), 1);
    QCOMPARE(row.value(1).toString(), QString("..."));
    QCOMPARE(row.value(2).toString(), QString("scan 1.pdf"));
    QCOMPARE(row.value(3).toByteArray(), bytes);
    QTableView *view = m_screen->attachmentsGrid()->view();
    QCOMPARE(columnTexts(view, 0), QStringList{"..."});
    QCOMPARE(columnTexts(view, 1), QStringList{"scan 1.pdf"});
    // Browsing holds none of the file's bytes; they are read when viewed, and a change of the
    // description leaves them as stored.
    QVERIFY(files.value("ElectronicFile").isNull());
    // Editing and posting only the description must leave the stored bytes exactly as they were.
    files.edit();
    files.setValue("Description", "Blood count");
    files.post();
    QCOMPARE(m_f->database.connection()
                 .scalar(QStringLiteral("SELECT %1 FROM %2").arg(m_f->quote("ElectronicFile"), m_f->table("KIVOExaminationTestFile")))
                 .toByteArray(),
             bytes);

    // TMPDIR is redirected only now, and ui::privateFolder is resolved after the change, so only
    // View's copy goes into the new folder.
    useTemporaryFolder();
    const QString target = QDir(ui::privateFolder()).filePath("scan 1.pdf");
    // A copy planted earlier under the same name must be wholly replaced by the stored bytes.
    writeFile(target, "an earlier copy");
    // The scripted shell records the path View asks to open instead of opening it.
    m_f->prompter->expectShell();
    click(m_screen->viewButton());
    QCOMPARE(m_f->shownTexts(Kind::Shell), QStringList{target});
    QCOMPARE(readFile(target), bytes);
}

void TestRecordsFormTest::viewWritesTheCopyIntoTheTemporaryFolderOnly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("written");  // "" refused with an error, nothing opened
    QTest::newRow("plain") << "report.txt" << "report.txt";
    // Only the last name component is kept, whichever separator is used and wherever the climb
    // sits.
    QTest::newRow("parent folders") << "../../x" << "x";
    QTest::newRow("backslashes") << "..\\..\\x" << "x";
    QTest::newRow("inner climb") << "b/../../x" << "x";
    // Names that leave nothing after folders and climbs are dropped are refused with an error.
    QTest::newRow("only a climb") << ".." << "";
    QTest::newRow("only a folder") << "../" << "";
    QTest::newRow("empty") << "" << "";
}

// Whatever name was stored (the grid lets users type it), the copy lands in the temporary
// folder or nowhere: nothing appears in the folders above it.
void TestRecordsFormTest::viewWritesTheCopyIntoTheTemporaryFolderOnly()
{
    QFETCH(QString, stored);
    QFETCH(QString, written);
    // The attachment row is inserted directly for record 1 with the given name, bypassing the
    // attach dialog.
    m_f->insert("KIVOExaminationTestFile", {"TestID", "Description", "ElectronicFile", "FileName"},
                {1, "...", QByteArray("payload"), stored});
    const QString shared = useTemporaryFolder();
    openScreen();
    m_screen->showFormPage();
    m_screen->detailPages()->setCurrentIndex(1);
    if (written.isEmpty())
        m_f->prompter->expect(Kind::Error);
    else
        m_f->prompter->expectShell();
    click(m_screen->viewButton());
    const QString folder = ui::privateFolder();
    // The private folder sits directly inside the redirected temporary folder, and View writes no
    // file into that shared folder itself.
    QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(shared).absoluteFilePath());
    QCOMPARE(QDir(shared).entryList(QDir::Files), QStringList{});

    QCOMPARE(QDir(folder).entryList(QDir::Files), written.isEmpty() ? QStringList{}
                                                                    : QStringList{written});
    // The test's root still holds only a, and a holds only b, so no name climbed out above the
    // temporary folder.
    QCOMPARE(QDir(m_files->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"a"});
    QCOMPARE(QDir(m_files->filePath("a")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"b"});
    if (written.isEmpty())
        return;
    const QString target = QDir(folder).filePath(written);
    QCOMPARE(readFile(target), QByteArray("payload"));
    QCOMPARE(m_f->shownTexts(Kind::Shell), QStringList{target});
}

// A link planted in the shared temporary folder under the attachment's name, pointing to a
// file of the user's, is not followed: the copy goes to the program's own folder, which only
// its owner can enter, and is neither readable by others nor executable, even when the stored
// bytes are a program.
void TestRecordsFormTest::viewNeverWritesThroughAPlantedLink()
{
    // The stored bytes are a shell script, so the check below shows the copy gets no execute bit
    // even though its content could run.
    const QByteArray program("#!/bin/sh\necho started\n");
    m_f->insert("KIVOExaminationTestFile", {"TestID", "Description", "ElectronicFile", "FileName"},
                {1, "...", program, "run.sh"});
    const QString shared = useTemporaryFolder();
    const QString victim = m_files->filePath("victim.txt");
    writeFile(victim, "the user's own file");
    // The link is planted in the shared folder, under the attachment's name, before the screen
    // opens.
    QVERIFY(QFile::link(victim, QDir(shared).filePath("run.sh")));
    openScreen();
    m_screen->showFormPage();
    m_screen->detailPages()->setCurrentIndex(1);
    m_f->prompter->expectShell();
    click(m_screen->viewButton());

    // The victim file is unchanged, so the write did not go through the link.
    QCOMPARE(readFile(victim), QByteArray("the user's own file"));
    const QString target = m_f->shownTexts(Kind::Shell).value(0);
    QCOMPARE(QFileInfo(target).absolutePath(), ui::privateFolder());
    QCOMPARE(readFile(target), program);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // The copy has no group or other permissions and no owner execute bit; the private folder
    // grants nothing to group or others.
    QCOMPARE(QFileInfo(target).permissions() & (others | QFile::ExeOwner), QFile::Permissions{});
    QCOMPARE(QFileInfo(ui::privateFolder()).permissions() & others, QFile::Permissions{});
    QVERIFY(!QFileInfo(target).isExecutable());
}

void TestRecordsFormTest::readOnlyUserIsDenied_data()
{
    QTest::addColumn<Denied>("action");
    QTest::newRow("New") << Denied::New;
    QTest::newRow("typing") << Denied::Typing;
    QTest::newRow("examination ?") << Denied::ChooseExamination;
    QTest::newRow("fill from group") << Denied::FillFromGroup;
    QTest::newRow("remove value, Yes") << Denied::RemoveValueYes;
    QTest::newRow("attach file") << Denied::AttachFile;
}

// "Access denied!" once, and nothing stored changes.
void TestRecordsFormTest::readOnlyUserIsDenied()
{
    QFETCH(Denied, action);
    m_f->level = QStringLiteral("Read only");
    // A real file exists, so the attach case is refused on authority rather than on reading.
    const QString file = m_files->filePath("scan.pdf");
    writeFile(file, "bytes");
    openScreen();
    m_screen->showFormPage();
    // Fill, remove and attach raise their dialog, question or file name first, so those answers
    // are queued before the denial. Cleanup fails if any queued prompt goes unused.
    switch (action) {
    case Denied::FillFromGroup: m_f->prompter->expectDialog(chooseGroup("Blood")); break;
    case Denied::RemoveValueYes:
        m_f->prompter->expectQuestion(ui::Prompter::Answer::Yes);
        break;
    case Denied::AttachFile: m_f->prompter->expectFileName(Kind::OpenFile, file); break;
    default: break;
    }
    m_f->prompter->expect(Kind::Information);
    switch (action) {
    case Denied::New: click(m_screen->commandBar()->newButton()); break;
    case Denied::Typing: QTest::keyClicks(editor("Explanation"), "x"); break;
    case Denied::ChooseExamination: click(m_screen->examinationButton()); break;
    case Denied::FillFromGroup: click(m_screen->fillFromGroupButton()); break;
    case Denied::RemoveValueYes: click(m_screen->removeValueButton()); break;
    case Denied::AttachFile:
        m_screen->detailPages()->setCurrentIndex(1);
        click(m_screen->attachFileButton());
        break;
    }
    QCOMPARE(m_f->shownTexts(Kind::Information), QStringList{"Access denied!"});
    // Every record set stays in browse, and the database still holds exactly what init wrote: two
    // records, the single 5.1 value and no files.
    QCOMPARE(records().state(), db::State::Browse);
    QCOMPARE(m_screen->TestValueTable->state(), db::State::Browse);
    QCOMPARE(m_screen->TestFileTable->state(), db::State::Browse);
    QCOMPARE(editor("Explanation")->text(), QString("fasting"));
    QCOMPARE(count("KIVOExaminationTest"), 2);
    QCOMPARE(storedValues(1), QStringList{"10=5.1"});
    QCOMPARE(count("KIVOExaminationTestFile"), 0);
}

QTEST_MAIN(TestRecordsFormTest)
#include "tst_testrecordsform.moc"
