/*
 * Qt Test suite checking that the data-aware editors and the command bar drive a db::RecordSet:
 * typing starts an edit through the beforeEdit hook, refused edits put the shown value back, and
 * text width and number parsing are enforced. It also checks that a blank date takes typing and
 * that the bar's buttons follow the record set's state. init gives each test a fresh test database
 * filled with the disease rows and a record set opened on it. A scripted prompter answers every
 * message box. cleanup fails the test on any prompt that was not scripted, or any scripted prompt
 * that never came.
 */
#include "CommandBar.h"
#include "DbError.h"
#include "DiseaseFixture.h"
#include "Editors.h"
#include "RunCommand.h"
#include "ScriptedPrompter.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QToolTip>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using ui::ScriptedPrompter;

// Each private slot runs as one test, with init before it and cleanup after it; slots ending in
// _data supply the rows for the slot of the same name.
class EditorsTest : public QObject {
    Q_OBJECT

private slots:
    // The prompter is installed before anything opens, so even a prompt raised while the record
    // set opens is checked against the script. The tests rely on the set opening on the row with
    // ID 1, Asthma.
    void init();
    void cleanup();

    void typingStartsAnEditThatPostStores();
    void refusedEditRestoresTheShownValue_data();
    void refusedEditRestoresTheShownValue();
    void editorsFollowTheRecordSet();
    void textEditorKeepsToTheFieldWidth_data();
    void textEditorKeepsToTheFieldWidth();
    void numberEditorKeepsTextThatIsNoNumber_data();
    void numberEditorKeepsTextThatIsNoNumber();
    void dateEditorTakesTypingWhenBlank();
    void commandBarFollowsTheState_data();
    void commandBarFollowsTheState();
    void deleteButtonRunsTheHooks();

private:
    // Owns the database; the record set below is opened on its connection and must be released
    // first.
    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<db::RecordSet> m_rs;
    // Not owned: install returns a reference to the prompter it put in place.
    ScriptedPrompter *m_prompter = nullptr;
};

void EditorsTest::init()
{
    m_prompter = &ScriptedPrompter::install();
    m_db = std::make_unique<testsupport::TestDatabase>();
    insertDiseases(m_db->connection());
    m_rs = openDiseases(m_db->connection());
}

void EditorsTest::cleanup()
{
    // unexpected() lists prompts that no expect call scripted, and pendingCount() counts scripted
    // prompts that were never raised, so a mismatch in either direction fails the test.
    QVERIFY2(m_prompter->unexpected().isEmpty(), qPrintable(m_prompter->unexpected().join('\n')));
    QCOMPARE(m_prompter->pendingCount(), 0);
    // The record set was opened on the database's connection, so it is dropped before the
    // database.
    m_rs.reset();
    m_db.reset();
}

void EditorsTest::typingStartsAnEditThatPostStores()
{
    int beforeEdit = 0;
    m_rs->hooks.beforeEdit += [&](db::RecordSet &) { ++beforeEdit; };
    QWidget form;
    QLineEdit *edit = ui::createTextEditor(m_rs.get(), QStringLiteral("Description"), &form);
    ui::CommandBar bar(m_rs.get());
    QCOMPARE(edit->text(), QStringLiteral("Asthma"));
    // Eleven key clicks, yet the hook counts one: only the first keystroke moves the set from
    // Browse to Edit, and later ones change the buffer in place.
    QTest::keyClicks(edit, " bronchiale");
    QCOMPARE(beforeEdit, 1);
    QCOMPARE(m_rs->state(), db::State::Edit);
    QCOMPARE(edit->text(), QStringLiteral("Asthma bronchiale"));
    // Each keystroke is already in the record buffer before any post.
    QCOMPARE(m_rs->value("Description").toString(), QStringLiteral("Asthma bronchiale"));
    QTest::mouseClick(bar.postButton(), Qt::LeftButton);
    QCOMPARE(m_rs->state(), db::State::Browse);
    // storedDescription reads the table itself, so this proves the Post button wrote row 1 and did
    // not only change the buffer.
    QCOMPARE(storedDescription(m_db->connection(), 1), QStringLiteral("Asthma bronchiale"));
}

// A beforeEdit hook can refuse in two ways: db::Abort, which the test expects to end quietly, or
// db::DbError, which it expects to show one Error prompt for each refusal.
void EditorsTest::refusedEditRestoresTheShownValue_data()
{
    QTest::addColumn<bool>("withError");
    QTest::newRow("silent refusal") << false;
    QTest::newRow("database error") << true;
}

void EditorsTest::refusedEditRestoresTheShownValue()
{
    QFETCH(bool, withError);
    m_rs->hooks.beforeEdit += [&](db::RecordSet &) {
        if (withError)
            throw db::DbError(QStringLiteral("Access denied!"));
        throw db::Abort();
    };
    // One error for the refused keystroke; a second one is scripted before the refused click
    // below.
    if (withError)
        m_prompter->expect(ScriptedPrompter::Kind::Error);
    // Neither editor has a parent, so the unique_ptr owners delete them when the test returns.
    QLineEdit *edit = ui::createTextEditor(m_rs.get(), QStringLiteral("Description"));
    std::unique_ptr<QLineEdit> owner(edit);
    QCheckBox *check = ui::createCheckEditor(m_rs.get(), QStringLiteral("Common"), "Common");
    std::unique_ptr<QCheckBox> checkOwner(check);
    QTest::keyClicks(edit, "X");
    // The edit never began, so the typed X is thrown away and the stored text shows again.
    QCOMPARE(edit->text(), QStringLiteral("Asthma"));
    QCOMPARE(m_rs->state(), db::State::Browse);
    if (withError)
        m_prompter->expect(ScriptedPrompter::Kind::Error);
    check->click();
    QVERIFY(check->isChecked());  // Asthma is common; the refused click leaves it checked
    // Two errors, one for the keystroke and one for the click, or none when the refusal is silent.
    QCOMPARE(m_prompter->promptsOf(ScriptedPrompter::Kind::Error).size(), withError ? 2 : 0);
}

void EditorsTest::editorsFollowTheRecordSet()
{
    QWidget form;
    // All three editors are bound to the same record set, so one cursor move must update each of
    // them.
    QLineEdit *code = ui::createTextEditor(m_rs.get(), QStringLiteral("IDC10Code"), &form);
    QPlainTextEdit *memo = ui::createMemoEditor(m_rs.get(), QStringLiteral("Treatment"), &form);
    QCheckBox *common = ui::createCheckEditor(m_rs.get(), QStringLiteral("Common"), "C", &form);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // IDs follow the fixture's rows: 2 is Cholera, with code A00 and an empty Treatment.
    m_rs->moveTo(2);  // Cholera: no Common flag
    QCOMPARE(code->text(), QStringLiteral("A00"));
    QVERIFY(!common->isChecked());
    m_rs->edit();
    m_rs->setValue("Treatment", QStringLiteral("Fluids"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Fluids"));
    // cancel drops the buffered Fluids, so the memo goes back to the stored Treatment, which is
    // empty for Cholera.
    m_rs->cancel();
    QCOMPARE(memo->toPlainText(), QString());
    m_rs->close();
    // A closed set leaves the editor disabled and blank, not showing the last row.
    QVERIFY(!code->isEnabled());
    QCOMPARE(code->text(), QString());
}

// IDC10Code holds 20 characters; nothing longer gets in, and nothing is cut.
void EditorsTest::textEditorKeepsToTheFieldWidth_data()
{
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString fits = QStringLiteral("A00.1-");
    const QString tooLong = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The 26 letters are cut at the width, so only A to T arrive; typing is never refused as a
    // whole.
    QTest::newRow("typing stops at the width") << false << tooLong << tooLong.left(20);
    QTest::newRow("paste that fits") << true << fits << fits;
    // Pasting all 26 letters into the cleared field is refused, so the field stays empty and gets
    // no partial paste.
    QTest::newRow("paste too long is refused whole") << true << tooLong << QString();
}

void EditorsTest::textEditorKeepsToTheFieldWidth()
{
    QFETCH(bool, pasted);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QWidget form;
    QLineEdit *edit = ui::createTextEditor(m_rs.get(), QStringLiteral("IDC10Code"), &form);
    // The buddy label gives the field its screen name; without the & it reads Disease Code, the
    // name the warning and the tooltip are expected to use.
    auto *label = new QLabel(QStringLiteral("&Disease Code:"), &form);
    label->setBuddy(edit);
    form.show();
    // Cleared first, so the typed or pasted text replaces the stored A00 instead of being added to
    // it.
    edit->clear();
    // Only a paste longer than the field's 20 characters is refused; typing past it only stops.
    const bool refused = pasted && text.size() > 20;
    if (refused)
        m_prompter->expect(ScriptedPrompter::Kind::Warning);
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(edit, QKeySequence::Paste);
    } else {
        QTest::keyClicks(edit, text);
    }
    // Lets queued events from the paste or the key clicks run before the result is read.
    QCoreApplication::processEvents();
    QCOMPARE(edit->text(), shown);
    QCOMPARE(m_rs->value("IDC10Code").toString(), shown);
    // One message for the refused paste, naming the field as the screen does; typing past
    // the width only shows why, without a box per keystroke.
    const auto warnings = m_prompter->promptsOf(ScriptedPrompter::Kind::Warning);
    QCOMPARE(warnings.size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(warnings.first().text, QStringLiteral("Disease Code takes at most 20 characters."));
    if (!pasted)
        QVERIFY(QToolTip::text().contains(QStringLiteral("Disease Code")));
}

// An ID typed with a letter is neither written, nor dropped, nor guessed: the editor keeps the
// text, leaving it or posting says once what is wrong, and the record stays in edit until the
// text reads as a number.
void EditorsTest::numberEditorKeepsTextThatIsNoNumber_data()
{
    QTest::addColumn<bool>("leaveFirst");
    QTest::newRow("posted at once") << false;
    QTest::newRow("left, then posted") << true;
}

// The field holds an integer ID. The editor must keep text that does not parse, and both leaving
// the field and posting must report the problem only once between them.
void EditorsTest::numberEditorKeepsTextThatIsNoNumber()
{
    QFETCH(bool, leaveFirst);
    QWidget form;
    QLineEdit *edit = ui::createTextEditor(m_rs.get(), QStringLiteral("ID"), &form);
    auto *label = new QLabel(QStringLiteral("Disease &ID"), &form);
    label->setBuddy(edit);
    ui::CommandBar bar(m_rs.get());
    form.show();
    QCOMPARE(edit->text(), QStringLiteral("1"));
    // Typed after the shown 1, so the text becomes 12a.
    QTest::keyClicks(edit, "2a");
    QCOMPARE(m_prompter->prompts().size(), 0);  // nothing while typing
    QCOMPARE(edit->text(), QStringLiteral("12a"));
    QCOMPARE(m_rs->state(), db::State::Edit);

    m_prompter->expect(ScriptedPrompter::Kind::Error);
    // Leaving the field first still gives only one error in total, so leaving and then posting
    // does not report twice.
    if (leaveFirst)
        emit edit->editingFinished();
    // Refused: once told, the post ends quietly.
    QVERIFY(!ui::runCommand(&form, [&] { m_rs->post(); }));
    const auto errors = m_prompter->promptsOf(ScriptedPrompter::Kind::Error);
    QCOMPARE(errors.size(), 1);
    // The message is expected to name the field as its label shows it, Disease ID without the &,
    // and to quote the text.
    QVERIFY2(errors.first().text.startsWith(QStringLiteral("Disease ID: \"12a\" is not a whole number")),
             qPrintable(errors.first().text));
    QCOMPARE(m_rs->state(), db::State::Edit);
    QCOMPARE(edit->text(), QStringLiteral("12a"));

    // Backspace removes the a, leaving 12, which parses; the button's post then succeeds and
    // stores 12.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::mouseClick(bar.postButton(), Qt::LeftButton);
    QCOMPARE(m_rs->state(), db::State::Browse);
    QCOMPARE(m_rs->value("ID").toInt(), 12);
}

// A blank date takes typing from today onwards, and Delete on a whole date empties it.
void EditorsTest::dateEditorTakesTypingWhenBlank()
{
    QWidget form;
    // Reopened on the examination table, ordered by ID, because the disease table has no date
    // field.
    m_rs->close();
    m_rs->setTableName(QStringLiteral("dbo.KIVOExamination"));
    m_rs->setIndexFieldNames({QStringLiteral("ID")});
    m_rs->open();
    QDateEdit *edit = ui::createDateEditor(m_rs.get(), QStringLiteral("FutherVisit"), &form);
    form.show();
    // A new row has a null date, which the editor shows as its minimum date.
    m_rs->insert();
    QCOMPARE(edit->date(), edit->minimumDate());  // blank
    // Its calendar opens on this month, not on the blank value's September 1752.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
    QTRY_VERIFY(edit->calendarWidget()->isVisible());
    QCOMPARE(edit->calendarWidget()->yearShown(), QDate::currentDate().year());
    QCOMPARE(edit->calendarWidget()->monthShown(), QDate::currentDate().month());
    edit->calendarWidget()->window()->close();
    QCOMPARE(edit->date(), edit->minimumDate());  // looking is not choosing
    edit->setFocus();
    // Typing into a blank date is expected to give a date in the current year, written straight to
    // the field.
    QTest::keyClick(edit, Qt::Key_1);
    QVERIFY(edit->date() != edit->minimumDate());
    QCOMPARE(edit->date().year(), QDate::currentDate().year());
    QCOMPARE(m_rs->value("FutherVisit").toDate(), edit->date());
    // Delete with the whole date selected makes the field null again, not some default date.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QCOMPARE(edit->date(), edit->minimumDate());
    QVERIFY(m_rs->isNull("FutherVisit"));
}

// Letters stand for New, Edit, Delete, Post and Cancel, always in that order, so each expected
// string lists the enabled buttons in bar order.
void EditorsTest::commandBarFollowsTheState_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("enabled");  // N E D P C
    QTest::newRow("browsing") << "browse" << "NED";
    QTest::newRow("editing") << "edit" << "DPC";
    QTest::newRow("inserting") << "insert" << "DPC";
    QTest::newRow("empty") << "empty" << "NE";
    QTest::newRow("read-only") << "readonly" << "";
    QTest::newRow("closed") << "closed" << "";
}

void EditorsTest::commandBarFollowsTheState()
{
    QFETCH(QString, situation);
    QFETCH(QString, enabled);
    ui::CommandBar bar(m_rs.get());
    if (situation == "edit")
        m_rs->edit();
    else if (situation == "insert")
        m_rs->insert();
    else if (situation == "empty")
        m_rs->setExtraCondition(db::Condition::compare("ID", "=", 99));
    else if (situation == "readonly") {
        // Read-only is set while the set is closed and applies when it opens again.
        m_rs->close();
        m_rs->setReadOnly(true);
        m_rs->open();
    } else if (situation == "closed")
        m_rs->close();
    QString actual;
    const QList<std::pair<QChar, QPushButton *>> buttons{
        {'N', bar.newButton()}, {'E', bar.editButton()}, {'D', bar.deleteButton()},
        {'P', bar.postButton()}, {'C', bar.cancelButton()}};
    // Builds the string in the same N E D P C order as the expected value.
    for (const auto &[letter, button] : buttons)
        if (button->isEnabled())
            actual += letter;
    QCOMPARE(actual, enabled);
    // The Post button must also be reachable by its object name.
    QCOMPARE(bar.findChild<QPushButton *>("btnPost"), bar.postButton());
}

void EditorsTest::deleteButtonRunsTheHooks()
{
    // The hook asks before deleting and aborts on any answer other than Yes.
    m_rs->hooks.beforeDelete += [](db::RecordSet &) {
        if (ui::prompter().question(nullptr, "Delete", "Sure?") != ui::Prompter::Answer::Yes)
            throw db::Abort();
    };
    ui::CommandBar bar(m_rs.get());
    m_prompter->expectQuestion(ui::Prompter::Answer::No);
    // Answered No, so the hook aborts and all 5 rows stay.
    QTest::mouseClick(bar.deleteButton(), Qt::LeftButton);
    QCOMPARE(m_rs->recordCount(), 5);
    m_prompter->expectQuestion(ui::Prompter::Answer::Yes);
    QTest::mouseClick(bar.deleteButton(), Qt::LeftButton);
    QCOMPARE(m_rs->recordCount(), 4);
    // Answered Yes: the current row, ID 1, is gone from the table.
    QCOMPARE(storedDescription(m_db->connection(), 1), QString());
}

QTEST_MAIN(EditorsTest)
#include "tst_editors.moc"
