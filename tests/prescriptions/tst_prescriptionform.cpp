/*
 * Qt Test cases for the prescription register screen. init builds a fresh ScreenFixture with the
 * demo catalogues, patients, examinations and prescription 1, plus prescription 2 from kOwnRows,
 * and clears the session's pending hand-off in both init and cleanup. Tests open the screen on its
 * grid page, go to a prescription with findKey and showFormPage, and act through the command bar,
 * editors, lines grid and pick buttons. Results are read back with fixture queries. Pick-lists are
 * answered by pickRow handlers and prompts are declared on the scripted prompter before the action
 * that raises them; cleanup fails on leftover or unexpected ones.
 */
#include "CommandBar.h"
#include "DataGrid.h"
#include "Field.h"
#include "LookupDialog.h"
#include "PrescriptionForm.h"
#include "ScreenFixture.h"
#include "Session.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace screentest;
using session::Session;
namespace demo = testsupport::demo;

namespace {

// The shared catalogues, patients, examinations 1 (Anna Zed, Flu_A) and 2 (Mark O'Neil, no
// diagnosis) and prescription 1 of examination 1 with two lines; its own prescription 2 was
// started without an examination.
const testsupport::Tables kOwnRows{
    {"KIVOPrescription", {"ExaminationID"}, {{0}}},
};

// The actions a read-only user tries; DeleteYes and RemoveLineYes first answer Yes to the delete
// question.
enum class Denied { Typing, New, DeleteYes, ExaminationButton, TypingInLine, RemoveLineYes };

// Chooses the row whose `field` is `value` in a pick-list and presses "Select"; a null value
// closes the dialog without a choice.
ui::ScriptedPrompter::DialogHandler pickRow(const QString &field, const QVariant &value)
{
    // Field and value are captured by copy because the handler runs later, when the prompter meets
    // the dialog.
    return [field, value](QDialog *dialog) {
        auto *lookup = qobject_cast<TLookupDialog *>(dialog);
        if (!lookup || value.isNull())
            return int(QDialog::Rejected);
        lookup->show();
        // locate moves the lookup's query onto the matching row; if none matches, the dialog is
        // rejected without a choice.
        if (!lookup->query().locate({field}, {value}))
            return int(QDialog::Rejected);
        QTest::mouseClick(lookup->selectButton(), Qt::LeftButton);
        // The result after the Select click is what the screen sees as the pick-list's outcome.
        return lookup->result();
    };
}

}  // namespace

Q_DECLARE_METATYPE(Denied)

class PrescriptionFormTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gridAndLinesShowTheExaminationsPatient();
    void newPrescriptionIsStoredAtOnce_data();
    void newPrescriptionIsStoredAtOnce();
    void linesFollowThePrescriptionAndTakeItsKey();
    void postStoresALineStillBeingTyped();
    void failedPostKeepsTheChangeInEdit();
    void failedStoreOfANewPrescriptionStaysInInsert();
    void activationTakesUpTheHandOff_data();
    void activationTakesUpTheHandOff();
    void readOnlyUserIsDenied_data();
    void readOnlyUserIsDenied();
    void pickButtonsStoreTheDialogResult_data();
    void pickButtonsStoreTheDialogResult();
    void deleteAsksAndKeepsTheLines_data();
    void deleteAsksAndKeepsTheLines();
    void printedPrescriptionIsWhatIsStored();

private:
    void openScreen();
    void click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }
    QLineEdit *editor(const QString &field) const
    {
        return m_screen->findChild<QLineEdit *>(field);
    }
    QTableView *linesView() const { return m_screen->linesGrid()->view(); }
    // The lines record set of the prescription currently shown.
    db::RecordSet &lines() const { return *m_screen->PrescriptionDetailTable; }
    void showPrescription(int id);
    // Counts every row of the table, with no filter.
    int count(const char *table);
    // Reads one column of one prescription by ID, through a bound parameter.
    QVariant stored(int id, const QString &column);
    // The stored lines of a prescription as "MedicationID:Intake", in entry order.
    QStringList storedLines(int prescription);

    std::unique_ptr<ScreenFixture> m_f;
    QPointer<TPrescriptionForm> m_screen;
};

void PrescriptionFormTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    Session::setPendingExaminationID(0);
    Session::setPendingEmployeeNo(QString());
    m_f->insert(demo::catalogues() + demo::patients() + demo::examinations()
                + demo::prescription() + kOwnRows);
}

void PrescriptionFormTest::cleanup()
{
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    delete m_screen;
    m_f.reset();
    // Cleared again after the screen is gone, so no hand-off set during a test carries into the
    // next one.
    Session::setPendingExaminationID(0);
    Session::setPendingEmployeeNo(QString());
}

void PrescriptionFormTest::openScreen()
{
    m_screen = new TPrescriptionForm(m_f->context(screens::ScreenGroup::Prescriptions));
    m_screen->resize(1000, 700);
    m_screen->show();
    // The screen must open on its grid page with its register title.
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->gridPage());
    QCOMPARE(m_screen->windowTitle(), QString("Prescription Register"));
}

void PrescriptionFormTest::showPrescription(int id)
{
    QVERIFY(m_screen->PrescriptionTable.findKey({id}));
    // Moving the record alone keeps the grid page; the form page is shown explicitly.
    m_screen->showFormPage();
}

int PrescriptionFormTest::count(const char *table)
{
    return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_f->table(table))).toInt();
}

QVariant PrescriptionFormTest::stored(int id, const QString &column)
{
    return m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(m_f->quote(column), m_f->table("KIVOPrescription"),
                                m_f->quote("ID")),
                       {id});
}

QStringList PrescriptionFormTest::storedLines(int prescription)
{
    // Ordered by RowKey, so lines come back in the order they were stored.
    QSqlQuery rows = m_f->database.connection().exec(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? ORDER BY %5")
            .arg(m_f->quote("MedicationID"), m_f->quote("Intake"),
                 m_f->table("KIVOPrescriptionDetail"), m_f->quote("PrescriptionID"),
                 m_f->quote("RowKey")),
        {prescription});
    QStringList out;
    while (rows.next())
        out << rows.value(0).toString() + ':' + rows.value(1).toString();
    return out;
}

// The patient and the diagnosis come through the examination; a prescription without one
// shows neither. The lines follow the prescription shown.
void PrescriptionFormTest::gridAndLinesShowTheExaminationsPatient()
{
    openScreen();
    QTableView *view = m_screen->grid()->view();
    QCOMPARE(columnTexts(view, 0), (QStringList{"1", "2"}));
    // Column 2 is the examination ID: prescription 2 has 0, so its patient and diagnosis columns
    // are empty.
    QCOMPARE(columnTexts(view, 2), (QStringList{"1", "0"}));
    QCOMPARE(columnTexts(view, 3), (QStringList{"Anna Zed", ""}));
    QCOMPARE(columnTexts(view, 4), (QStringList{"Flu_A", ""}));

    showPrescription(1);
    // The form page's parts sit visibly inside the screen.
    for (QWidget *w : QList<QWidget *>{editor("ExaminationID"), editor("Pharmacy"),
                                       m_screen->findChild<QDateEdit *>("Date"),
                                       m_screen->examinationButton(), m_screen->linesGrid(),
                                       m_screen->addLineButton(), m_screen->removeLineButton()}) {
        QVERIFY(w);
        // Each part's window is the screen itself, so none sits in a separate top-level window.
        QCOMPARE(w->window(), m_screen.data());
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    }
    QVERIFY(editor("PatientName")->isReadOnly());
    QCOMPARE(editor("PatientName")->text(), QString("Anna Zed"));
    QCOMPARE(editor("DiagnosisName")->text(), QString("Flu_A"));
    QCOMPARE(editor("Pharmacy")->text(), QString("Central"));
    QCOMPARE(columnTexts(linesView(), 0), (QStringList{"Aspirin", "Ibuprofen"}));
    QCOMPARE(columnTexts(linesView(), 1), (QStringList{"1 tablet", "2 tablets"}));

    showPrescription(2);
    QCOMPARE(editor("PatientName")->text(), QString());
    QCOMPARE(linesView()->model()->rowCount(), 0);
}

void PrescriptionFormTest::newPrescriptionIsStoredAtOnce_data()
{
    QTest::addColumn<bool>("post");
    QTest::newRow("Post") << true;
    QTest::newRow("Cancel") << false;
}

// Opened from the navigation bar: "New" stores a prescription without an examination, dated
// today without a time of day; Cancel afterwards drops only what was typed since.
void PrescriptionFormTest::newPrescriptionIsStoredAtOnce()
{
    QFETCH(bool, post);
    openScreen();
    click(m_screen->commandBar()->newButton());
    // Edit rather than Insert: New has already stored the row, so later typing edits a stored
    // prescription.
    QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Edit);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
    // The new prescription gets ID 3, after prescriptions 1 and 2.
    QCOMPARE(editor("ID")->text(), QString("3"));
    QCOMPARE(stored(3, "ExaminationID").toInt(), 0);
    // The stored date is today's date built with a null time, so it carries no time of day.
    QCOMPARE(stored(3, "Date").toDateTime(), QDateTime(QDate::currentDate(), {}));
    QCOMPARE(m_screen->findChild<QDateEdit *>("Date")->date(), QDate::currentDate());
    QCOMPARE(editor("PatientName")->text(), QString());
    QCOMPARE(Session::pendingExaminationID(), 0);

    QTest::keyClicks(editor("Pharmacy"), "North's");
    click(post ? m_screen->commandBar()->postButton() : m_screen->commandBar()->cancelButton());
    QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Browse);
    // The row stays after Cancel; only the typed pharmacy is dropped, leaving it empty.
    QCOMPARE(count("KIVOPrescription"), 3);
    QCOMPARE(stored(3, "Pharmacy").toString(), post ? QString("North's") : QString());
    QCOMPARE(m_screen->PrescriptionTable.value("ID").toInt(), 3);
}

// Lines added to a new prescription carry its key and leave the other prescriptions' lines
// alone; leaving the line stores it.
void PrescriptionFormTest::linesFollowThePrescriptionAndTakeItsKey()
{
    openScreen();
    click(m_screen->commandBar()->newButton());
    QCOMPARE(linesView()->model()->rowCount(), 0);
    // Declared before the click: the add-line pick-list is answered with medication 2, which shows
    // as Ibuprofen.
    m_f->prompter->expectDialog(pickRow("ID", 2));
    click(m_screen->addLineButton());
    QCOMPARE(lines().state(), db::State::Insert);
    // The new line already carries the new prescription's key, 3.
    QCOMPARE(lines().value("PrescriptionID").toInt(), 3);
    QCOMPARE(columnTexts(linesView(), 0), QStringList{"Ibuprofen"});
    typeIntoCell(linesView(), 0, 1, "twice daily");
    QCOMPARE(lines().value("Intake").toString(), QString("twice daily"));

    click(m_screen->commandBar()->postButton());
    // Moving the register to prescription 1 stores the pending line.
    QVERIFY(m_screen->PrescriptionTable.findKey({1}));  // leaving the prescription
    QCOMPARE(storedLines(3), QStringList{"2:twice daily"});
    // Prescription 1's two lines are unchanged by the new prescription's line.
    QCOMPARE(storedLines(1), (QStringList{"1:1 tablet", "2:2 tablets"}));
    QCOMPARE(columnTexts(linesView(), 0), (QStringList{"Aspirin", "Ibuprofen"}));
    QVERIFY(m_screen->PrescriptionTable.findKey({3}));
    QCOMPARE(columnTexts(linesView(), 1), QStringList{"twice daily"});
}

// "Post" on the prescription does not leave a line being typed to be dropped on close.
void PrescriptionFormTest::postStoresALineStillBeingTyped()
{
    openScreen();
    showPrescription(1);
    QTest::keyClicks(editor("Pharmacy"), " West");
    // Medication 1 is picked and no intake is typed, so the stored line reads "1:".
    m_f->prompter->expectDialog(pickRow("ID", 1));
    click(m_screen->addLineButton());
    QCOMPARE(lines().state(), db::State::Insert);
    click(m_screen->commandBar()->postButton());
    QCOMPARE(lines().state(), db::State::Browse);
    QCOMPARE(stored(1, "Pharmacy").toString(), QString("Central West"));
    // The Post button stores both the pharmacy edit and the line still in Insert.
    QCOMPARE(storedLines(1), (QStringList{"1:1 tablet", "2:2 tablets", "1:"}));
    m_screen->close();
    // Closing the screen leaves the three stored lines: prescription 1's two and the new one.
    QCOMPARE(count("KIVOPrescriptionDetail"), 3);
}

// Another workstation deleted the prescription while it was being edited: the error is shown
// and the typed value waits in edit.
void PrescriptionFormTest::failedPostKeepsTheChangeInEdit()
{
    openScreen();
    showPrescription(2);
    QTest::keyClicks(editor("Pharmacy"), "East");
    // Deleted straight in the database while the screen holds the record in Edit.
    m_f->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 2")
                  .arg(m_f->table("KIVOPrescription"), m_f->quote("ID")));
    m_f->prompter->expect(Kind::Error);
    click(m_screen->commandBar()->postButton());
    QCOMPARE(m_f->shownTexts(Kind::Error).size(), 1);
    QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Edit);
    // The typed value stays in both the record set and the editor, so the user can retry or
    // cancel.
    QCOMPARE(m_screen->PrescriptionTable.value("Pharmacy").toString(), QString("East"));
    QCOMPARE(editor("Pharmacy")->text(), QString("East"));
}

// The table went away under the screen: the new prescription cannot get its key, the error is
// shown, and the prescription waits in insert with what it was given.
void PrescriptionFormTest::failedStoreOfANewPrescriptionStaysInInsert()
{
    openScreen();
    // Dropping the table makes storing the new prescription fail when New is clicked.
    m_f->exec(QStringLiteral("DROP TABLE %1").arg(m_f->table("KIVOPrescription")));
    m_f->prompter->expect(Kind::Error);
    click(m_screen->commandBar()->newButton());
    QCOMPARE(m_f->shownTexts(Kind::Error).size(), 1);
    QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Insert);
    // The prescription still holds its examination ID 0 and the form page stays shown.
    QCOMPARE(m_screen->PrescriptionTable.value("ExaminationID").toInt(), 0);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
}

void PrescriptionFormTest::activationTakesUpTheHandOff_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("pending");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("started");
    QTest::newRow("examination handed") << "Insert" << 3 << false << true;
    QTest::newRow("no examination") << "Insert" << 0 << false << false;
    // Refused or busy: the values are dropped, never left to act at a later activation.
    QTest::newRow("Update may not insert") << "Update" << 3 << false << false;
    QTest::newRow("while editing") << "Insert" << 3 << true << false;
}

// Examination 3 is written by the examination register after this screen was opened.
void PrescriptionFormTest::activationTakesUpTheHandOff()
{
    QFETCH(QString, level);
    QFETCH(int, pending);
    QFETCH(bool, editing);
    QFETCH(bool, started);
    m_f->level = level;
    openScreen();
    // Inserted after the screen opened, with no ID given; the tests expect it to become
    // examination 3.
    m_f->insert("KIVOExamination", {"EmployeeNo", "DiagnosisID"}, {"P002", 1});
    if (editing)
        QTest::keyClicks(editor("Pharmacy"), "x");
    // Only a refused or busy case with a real examination shows an Information; a pending value of
    // 0 raises no prompt.
    if ((level == "Update" || editing) && pending != 0)
        m_f->prompter->expect(Kind::Information);

    // Sets the target, examination and patient as a hand-off; handleActivation is what takes them
    // up.
    Session::handOff(session::HandOffTarget::Prescriptions, pending, "P002");
    m_screen->handleActivation();
    // A started hand-off stores a third prescription; every other case keeps two.
    QCOMPARE(count("KIVOPrescription"), started ? 3 : 2);
    // All three pending values are cleared in every case, including refused ones, so none acts at
    // a later activation.
    QCOMPARE(Session::pendingTarget(), session::HandOffTarget::None);
    QCOMPARE(Session::pendingExaminationID(), 0);
    QCOMPARE(Session::pendingEmployeeNo(), QString());
    if (level == "Update")
        QCOMPARE(m_f->shownTexts(Kind::Information), QStringList{"Access denied!"});
    if (editing)
        QCOMPARE(m_f->shownTexts(Kind::Information),
                 QStringList{m_f->messages.text("StrHandOffBusy")});
    if (!started) {
        // Without a start the state is unchanged: Edit while typing, otherwise Browse.
        QCOMPARE(m_screen->PrescriptionTable.state(), editing ? db::State::Edit : db::State::Browse);
        return;
    }
    QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Edit);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
    // The started prescription holds examination 3, and its patient and diagnosis come through
    // that examination.
    QCOMPARE(stored(3, "ExaminationID").toInt(), 3);
    QCOMPARE(stored(3, "Date").toDateTime(), QDateTime(QDate::currentDate(), {}));
    QCOMPARE(editor("ExaminationID")->text(), QString("3"));
    QCOMPARE(editor("PatientName")->text(), QString("Mark O'Neil"));
    QCOMPARE(editor("DiagnosisName")->text(), QString("Flu_A"));
}

void PrescriptionFormTest::readOnlyUserIsDenied_data()
{
    QTest::addColumn<Denied>("action");
    QTest::newRow("typing") << Denied::Typing;
    QTest::newRow("New") << Denied::New;
    QTest::newRow("Delete, Yes") << Denied::DeleteYes;
    QTest::newRow("examination ?") << Denied::ExaminationButton;
    QTest::newRow("typing in a line") << Denied::TypingInLine;
    QTest::newRow("remove line, Yes") << Denied::RemoveLineYes;
}

// Refused before any pick-list opens (the scripted prompter would fail on one); nothing changes.
void PrescriptionFormTest::readOnlyUserIsDenied()
{
    QFETCH(Denied, action);
    m_f->level = QStringLiteral("Read only");
    openScreen();
    showPrescription(1);
    // Delete and Remove line ask their question first; Yes is given, and the refusal must still
    // follow.
    if (action == Denied::DeleteYes || action == Denied::RemoveLineYes)
        m_f->prompter->expectQuestion(ui::Prompter::Answer::Yes);
    // One Information prompt is expected whatever the action.
    m_f->prompter->expect(Kind::Information);
    switch (action) {
    case Denied::Typing: QTest::keyClicks(editor("Pharmacy"), "x"); break;
    case Denied::New: click(m_screen->commandBar()->newButton()); break;
    case Denied::DeleteYes: click(m_screen->commandBar()->deleteButton()); break;
    case Denied::ExaminationButton: click(m_screen->examinationButton()); break;
    case Denied::TypingInLine: typeIntoCell(linesView(), 0, 1, "x"); break;
    case Denied::RemoveLineYes: click(m_screen->removeLineButton()); break;
    }
    QCOMPARE(m_f->shownTexts(Kind::Information), QStringList{"Access denied!"});
    QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Browse);
    QCOMPARE(lines().state(), db::State::Browse);
    // The editor still shows the stored pharmacy, so the typed character was refused.
    QCOMPARE(editor("Pharmacy")->text(), QString("Central"));
    QCOMPARE(count("KIVOPrescription"), 2);
    // Prescription 1's lines are the same two, with nothing removed or changed.
    QCOMPARE(storedLines(1), (QStringList{"1:1 tablet", "2:2 tablets"}));
}

void PrescriptionFormTest::pickButtonsStoreTheDialogResult_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<bool>("line");
    QTest::addColumn<QVariant>("choice");
    QTest::addColumn<QString>("shown");
    // Examination 2 shows the patient of examination 2 in the PatientName editor.
    QTest::newRow("examination chosen") << "Update" << false << QVariant(2) << "Mark O'Neil";
    QTest::newRow("examination closed") << "Update" << false << QVariant() << "";
    // Adding a line is not checked: a read-only user may add one.
    QTest::newRow("medication chosen") << "Read only" << true << QVariant(2) << "Ibuprofen";
    QTest::newRow("medication closed") << "Read only" << true << QVariant() << "";
}

void PrescriptionFormTest::pickButtonsStoreTheDialogResult()
{
    QFETCH(QString, level);
    QFETCH(bool, line);
    QFETCH(QVariant, choice);
    QFETCH(QString, shown);
    m_f->level = level;
    openScreen();
    showPrescription(1);
    // An examination pick-list closed without a choice leaves the prescription's examination.
    const bool keeps = !line && choice.isNull();
    const int before = m_screen->PrescriptionTable.value("ExaminationID").toInt();
    const QString diagnosis = keeps ? editor("DiagnosisName")->text() : QString();
    if (keeps)
        shown = editor("PatientName")->text();
    m_f->prompter->expectDialog(pickRow("ID", choice));
    click(line ? m_screen->addLineButton() : m_screen->examinationButton());
    // stored is the ID expected afterwards: the old one when kept, 0 for a closed medication
    // pick-list, otherwise the chosen ID.
    const int stored = keeps ? before : choice.isNull() ? 0 : choice.toInt();
    if (line) {
        QCOMPARE(lines().state(), db::State::Insert);
        QCOMPARE(lines().value("MedicationID").toInt(), stored);
        QCOMPARE(lines().value("PrescriptionID").toInt(), 1);
        // The new line is the grid's last row; a closed pick-list leaves its medication text
        // empty.
        QCOMPARE(columnTexts(linesView(), 0).last(), shown);
        QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Browse);
        // Moving to prescription 2 stores the line, so a closed medication pick-list leaves a
        // stored line reading "0:".
        QVERIFY(m_screen->PrescriptionTable.findKey({2}));  // leaving stores the line
        QCOMPARE(storedLines(1).last(), QString::number(stored) + ':');
        return;
    }
    // Picking an examination puts the prescription in Edit; the Post that follows stores the ID.
    QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Edit);
    QCOMPARE(editor("ExaminationID")->text(), QString::number(stored));
    QCOMPARE(editor("PatientName")->text(), shown);
    QCOMPARE(editor("DiagnosisName")->text(), diagnosis);
    click(m_screen->commandBar()->postButton());
    QCOMPARE(this->stored(1, "ExaminationID").toInt(), stored);
}

void PrescriptionFormTest::deleteAsksAndKeepsTheLines_data()
{
    QTest::addColumn<bool>("line");
    QTest::addColumn<bool>("yes");
    QTest::newRow("prescription, Yes") << false << true;
    QTest::newRow("prescription, No") << false << false;
    QTest::newRow("line, Yes") << true << true;
    QTest::newRow("line, No") << true << false;
}

// Deleting a prescription leaves its lines in the table; a line is deleted on its own.
void PrescriptionFormTest::deleteAsksAndKeepsTheLines()
{
    QFETCH(bool, line);
    QFETCH(bool, yes);
    openScreen();
    showPrescription(1);
    m_f->prompter->expectQuestion(yes ? ui::Prompter::Answer::Yes : ui::Prompter::Answer::No);
    // The two buttons have different types, so one is cast to make the conditional expression
    // valid.
    click(line ? static_cast<QAbstractButton *>(m_screen->removeLineButton())
               : m_screen->commandBar()->deleteButton());
    // Both deletes ask the same single question.
    QCOMPARE(m_f->shownTexts(Kind::Question),
             QStringList{"This record will be deleted, are you sure?"});
    // Only Yes on the prescription removes it, leaving 1 of 2; its lines stay in the table in
    // every case.
    QCOMPARE(count("KIVOPrescription"), !line && yes ? 1 : 2);
    // Removing a line with Yes deletes the current line, the first, so only "2:2 tablets" remains.
    const QStringList kept = line && yes ? QStringList{"2:2 tablets"}
                                         : QStringList{"1:1 tablet", "2:2 tablets"};
    QCOMPARE(storedLines(1), kept);
}

// "Print Prescription" posts what is pending, then previews the stored prescription; saved as
// PDF it reads, as text, the clinic, the patient, the physician, the date and each medicine
// with its dosage, usage and quantity. Markup in a value is printed as typed.
void PrescriptionFormTest::printedPrescriptionIsWhatIsStored()
{
    // The clinic's title holds angle brackets and an ampersand, which must print as typed.
    m_f->insert("MyCompany", {"MyCompanyTitle", "Address"},
                {"Mill <Road> Health & Safety", "12 Mill Road, Leipzig"});
    // Fills route, frequency, duration and quantity only on the "1 tablet" line, so just the
    // Aspirin line prints them.
    m_f->exec(QStringLiteral("UPDATE %1 SET %2 = 'by mouth', %3 = 'twice a day', %4 = '5 days', %5 = 20 "
                             "WHERE %6 = '1 tablet'")
                  .arg(m_f->table("KIVOPrescriptionDetail"), m_f->quote("Route"), m_f->quote("Frequency"),
                       m_f->quote("Duration"), m_f->quote("Quantity"), m_f->quote("Intake")));
    openScreen();
    showPrescription(1);
    QLineEdit *pharmacy = editor("Pharmacy");
    // Selecting all first makes the typed text replace the stored pharmacy instead of adding to
    // it.
    pharmacy->selectAll();
    QTest::keyClicks(pharmacy, "North & Sons");

    // printedText runs the click and returns the text of the output taken through the prompter.
    const QString text =
        printedText(*m_f->prompter, [&] { QTest::mouseClick(m_screen->printButton(), Qt::LeftButton); });
    // Browse and the stored pharmacy show that printing posted the edit before the preview.
    QCOMPARE(m_screen->PrescriptionTable.state(), db::State::Browse);
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1")
                             .arg(m_f->quote("Pharmacy"), m_f->table("KIVOPrescription"), m_f->quote("ID")))
                 .toString(),
             QString("North & Sons"));
    for (const QString &expected :
         {QStringLiteral("Mill <Road> Health & Safety"), QStringLiteral("12 Mill Road, Leipzig"),
          QStringLiteral("Prescription"), QStringLiteral("Patient Anna Zed (P001)"), QStringLiteral("Physician Dr. Adams"),
          QStringLiteral("Date ") + QLocale().toString(QDate(2024, 3, 1), db::shortDateFormat()),
          QStringLiteral("Pharmacy North & Sons"), QStringLiteral("Aspirin 1 tablet by mouth, twice a day, 5 days 20"),
          QStringLiteral("Ibuprofen 2 tablets")})
        QVERIFY2(text.contains(expected), qPrintable(expected + " not in: " + text));
}

QTEST_MAIN(PrescriptionFormTest)
#include "tst_prescriptionform.moc"
