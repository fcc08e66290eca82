/*
 * Exercises the user authentication screen against a fixture database that init seeds afresh with
 * four users. Admin has no authority rows, Neil one, O five Insert rows and O'Neil five
 * Insert/Delete rows, eleven rows in all. Each test opens the screen and drives it with clicks and
 * keystrokes on the command bar, the user grid, the form editors and the authority grid. It then
 * reads the User and KIVOAuthority tables back through SQL. cleanup fails a test that left a
 * scripted prompt unexpected or an expectation unused, then deletes the screen and the fixture.
 * Tests that need more users add them before open, so that the screen lists them.
 */
#include "AuthenticationForm.h"
#include "CommandBar.h"
#include "DataGrid.h"
#include "MessageKeys.h"
#include "Passwords.h"
#include "ScreenFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace screentest;

namespace {

namespace k = i18n::key;

// groupKeys and groups are parallel lists, as are levelKeys and levels: entry i of the text list
// is the English text for key i, which translate and addUser rely on.
const QStringList groupKeys{k::StrAuthPatientRegister, k::StrAuthExaminationRegister,
                            k::StrAuthPrescription, k::StrAuthTestRecords,
                            k::StrAuthDescriptions};
const QStringList levelKeys{k::StrAuthNone, k::StrAuthReadonly, k::StrAuthInsert,
                            k::StrAuthUpdate, k::StrAuthInsertDelete};
const QStringList groups{"Patient Register", "Examination Register", "Prescriptions",
                         "Test Records", "Descriptions"};
const QStringList levels{"None", "Read only", "Insert", "Update", "Insert/Delete"};

// Gives the texts expected after translate, which stores each English text in upper case.
QStringList upper(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts)
        out << t.toUpper();
    return out;
}

// For example, repeated("Insert", 5) gives the five rows O is seeded with.
QStringList repeated(const QString &text, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << text;
    return out;
}

}  // namespace

class UsersScreenTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newUserGetsReadOnlyRowsBeforeItIsStored_data();
    void newUserGetsReadOnlyRowsBeforeItIsStored();
    void userThatCannotBeStoredKeepsTheRowsWrittenFirst_data();
    void userThatCannotBeStoredKeepsTheRowsWrittenFirst();
    void userWithoutRowsIsCompletedWhenTheListMovesOntoIt();
    void userWithoutRowsIsCompletedWhenItIsShownAgain_data();
    void userWithoutRowsIsCompletedWhenItIsShownAgain();
    void deletingAUser_data();
    void deletingAUser();
    void failedDeleteStatementKeepsTheUser();
    void nameLongerThanTheRowsGetsNoRows_data();
    void nameLongerThanTheRowsGetsNoRows();
    void levelTypedAndNotLeftIsWrittenOnClose();
    void passwordBoxStoresThePassword();
    void unlockEndsALockAtOnce();
    void levelDropDown_data();
    void levelDropDown();

private:
    void addUser(const QString &name, const QStringList &rights);
    // The authority rows of a user name as stored, in the order they were written.
    QStringList rowsOf(const QString &name, const QString &column);
    bool userExists(const QString &name);
    int authorityRowCount();
    // The main message table in an upper-case "language".
    void translate();
    void open();
    void clickUser(const QString &name);
    QLineEdit *editor(const char *name) const;

    std::unique_ptr<ScreenFixture> m_f;
    QPointer<TAuthenticationForm> m_screen;
};

void UsersScreenTest::init()
{
    m_f = std::make_unique<ScreenFixture>();
    m_f->level.clear();  // the screen asks no level: a user without rights changes everything
    // The seeding gives 0 + 1 + 5 + 5 = 11 authority rows, the figure the tests count from.
    addUser("Admin", {});
    addUser("Neil", {"Update"});
    addUser("O", repeated("Insert", 5));
    addUser("O'Neil", repeated("Insert/Delete", 5));
}

void UsersScreenTest::cleanup()
{
    // Joined into the failure message, so a failure lists every prompt that nothing expected.
    QVERIFY2(m_f->prompter->unexpected().isEmpty(),
             qPrintable(m_f->prompter->unexpected().join('\n')));
    QCOMPARE(m_f->prompter->pendingCount(), 0);
    // The guarded pointer is null once the screen is destroyed, so this delete does nothing in
    // that case.
    delete m_screen;
    m_f.reset();
}

void UsersScreenTest::addUser(const QString &name, const QStringList &rights)
{
    // Right g goes to group g, so rights may hold at most five entries; a user given {"Update"}
    // gets only a Patient Register row.
    m_f->insert("User", {"UserName"}, {name});
    for (int g = 0; g < rights.size(); ++g)
        m_f->insert("KIVOAuthority", {"UserName", "ScreenName", "Authority"},
                    {name, groups.at(g), rights.at(g)});
}

QStringList UsersScreenTest::rowsOf(const QString &name, const QString &column)
{
    // Column and table names go through the fixture's quoting, while the user name is bound as a
    // parameter, so names such as O'Neil and D'Arcy need no escaping.
    QSqlQuery q = m_f->database.connection().exec(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
            .arg(m_f->quote(column), m_f->table("KIVOAuthority"), m_f->quote("UserName"),
                 m_f->quote("RowKey")),
        {name});
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool UsersScreenTest::userExists(const QString &name)
{
    // Only a count of exactly one counts as existing, so a user name stored twice would read as
    // false.
    return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                           .arg(m_f->table("User"), m_f->quote("UserName")),
                       {name})
               .toInt()
        == 1;
}

int UsersScreenTest::authorityRowCount()
{
    return m_f->scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_f->table("KIVOAuthority")))
        .toInt();
}

void UsersScreenTest::translate()
{
    // After this the screen reads group names such as "PATIENT REGISTER" and levels such as "READ
    // ONLY" from the message table.
    for (int i = 0; i < groupKeys.size(); ++i)
        m_f->messages.setText(groupKeys.at(i), groups.at(i).toUpper());
    for (int i = 0; i < levelKeys.size(); ++i)
        m_f->messages.setText(levelKeys.at(i), levels.at(i).toUpper());
}

void UsersScreenTest::open()
{
    // Built after the seeding, so the screen sees every user added before open.
    m_screen = new TAuthenticationForm(m_f->context());
    m_screen->resize(800, 600);
    m_screen->show();
    // Waiting until the window is exposed lets the clicks that follow reach a laid-out view.
    QVERIFY(QTest::qWaitForWindowExposed(m_screen));
}

// Clicks the user's row in the user list, on the grid page.
void UsersScreenTest::clickUser(const QString &name)
{
    // The grid page has to be current for the view to have cells on screen that a click can hit.
    m_screen->pages()->setCurrentWidget(m_screen->gridPage());
    QTableView *view = m_screen->grid()->view();
    // Looks the name up in the view's first column; -1 fails the test with the name in the
    // message.
    const int row = columnTexts(view, 0).indexOf(name);
    QVERIFY2(row >= 0, qPrintable(name));
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // Confirms that the click moved the screen's main table onto that user.
    QCOMPARE(m_screen->mainTable().text("UserName"), name);
}

QLineEdit *UsersScreenTest::editor(const char *name) const
{
    // Looked up by object name on the form page, so the names passed must be those of the screen's
    // editors.
    return m_screen->formPage()->findChild<QLineEdit *>(name);
}

void UsersScreenTest::newUserGetsReadOnlyRowsBeforeItIsStored_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("owner");  // the name the rows are stored under
    QTest::addColumn<bool>("translated");
    QTest::newRow("plain") << "Zoe" << "Zoe" << false;
    QTest::newRow("with a quote") << "D'Arcy" << "D'Arcy" << false;
    // In this row the stored group names come out in upper case and each level as "READ ONLY".
    QTest::newRow("texts of the language in use") << "Zoe" << "Zoe" << true;
}

void UsersScreenTest::newUserGetsReadOnlyRowsBeforeItIsStored()
{
    QFETCH(QString, name);
    QFETCH(QString, owner);
    QFETCH(bool, translated);
    if (translated)
        translate();
    open();
    QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
    QTest::keyClicks(editor("UserName"), name);
    QTest::keyClicks(editor("Password"), "pw");
    QTest::mouseClick(m_screen->commandBar()->postButton(), Qt::LeftButton);

    // Back in Browse after posting, with the user row stored as the next check confirms.
    QCOMPARE(m_screen->mainTable().state(), db::State::Browse);
    QVERIFY(userExists(name));
    QCOMPARE(rowsOf(owner, "ScreenName"), translated ? upper(groups) : groups);
    // Every row is at Read only; with the 11 seeded rows the table then holds 11 + 5 = 16.
    QCOMPARE(rowsOf(owner, "Authority"),
             repeated(translated ? "READ ONLY" : "Read only", groups.size()));
    // The other users keep what they had; "Admin" was never shown as another user.
    QCOMPARE(authorityRowCount(), 11 + groups.size());
}

void UsersScreenTest::userThatCannotBeStoredKeepsTheRowsWrittenFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("errorMentions");
    QTest::addColumn<int>("rowsWritten");
    // Rows without a user name are refused one by one, silently; the user row then fails,
    // named as the screen names it.
    QTest::newRow("no name") << "" << "User Name must have a value." << 0;
    // The rows the name already holds are not written twice; the key refuses the user row.
    QTest::newRow("name already used") << "O" << "User Name \"O\" is already in use" << 0;
}

void UsersScreenTest::userThatCannotBeStoredKeepsTheRowsWrittenFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, errorMentions);
    QFETCH(int, rowsWritten);
    open();
    // Counted after open, so the difference covers only what posting writes.
    const int before = authorityRowCount();
    QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
    QTest::keyClicks(editor("UserName"), name);
    // The post below shows exactly one error box, so the expectation must be queued before the
    // click.
    m_f->prompter->expect(Kind::Error);
    QTest::mouseClick(m_screen->commandBar()->postButton(), Qt::LeftButton);

    const QStringList errors = m_f->shownTexts(Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(errorMentions), qPrintable(errors.first()));
    // The screen stays in Insert with the typed name kept, so the user can correct it and post
    // again.
    QCOMPARE(m_screen->mainTable().state(), db::State::Insert);
    QCOMPARE(editor("UserName")->text(), name);
    QCOMPARE(authorityRowCount(), before + rowsWritten);
    const QString users = QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_f->table("User"));
    // Still the four users seeded in init: no User row was added.
    QCOMPARE(m_f->scalar(users).toInt(), 4);
}

void UsersScreenTest::userWithoutRowsIsCompletedWhenTheListMovesOntoIt()
{
    open();
    // The first user shown while the screen opens is left as it is.
    QCOMPARE(m_screen->mainTable().text("UserName"), QString("Admin"));
    QCOMPARE(rowsOf("Admin", "ScreenName"), QStringList());

    clickUser("Neil");  // one row is enough: nothing is added
    QCOMPARE(rowsOf("Neil", "Authority"), QStringList{"Update"});
    clickUser("Admin");
    // Moving onto Admin writes one row per group, in group order, each at Read only.
    QCOMPARE(rowsOf("Admin", "ScreenName"), groups);
    QCOMPARE(rowsOf("Admin", "Authority"), repeated("Read only", groups.size()));
    QTableView *rights = m_screen->authorityGrid()->view();
    QCOMPARE(columnTexts(rights, 0), groups);

    // Rows deleted in the authority grid go without a question; the set comes back the next
    // time the user becomes the current one.
    m_screen->pages()->setCurrentWidget(m_screen->formPage());
    rights->setFocus();
    // Ctrl+Delete five times removes all five rows; no question is queued, so a confirmation here
    // would be reported as unexpected in cleanup.
    for (int i = 0; i < groups.size(); ++i)
        QTest::keyClick(rights, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(rowsOf("Admin", "ScreenName"), QStringList());
    // Going to O and back makes Admin current again, which writes the full set a second time.
    clickUser("O");
    clickUser("Admin");
    QCOMPARE(rowsOf("Admin", "ScreenName"), groups);
}

// The list can come back to a user without moving: a new user is cancelled, or the user
// before it is deleted.
void UsersScreenTest::userWithoutRowsIsCompletedWhenItIsShownAgain_data()
{
    QTest::addColumn<bool>("deleteNeil");
    QTest::addColumn<QString>("shown");
    QTest::newRow("new user cancelled") << false << "Admin";
    QTest::newRow("user before it deleted") << true << "Nick";
}

void UsersScreenTest::userWithoutRowsIsCompletedWhenItIsShownAgain()
{
    QFETCH(bool, deleteNeil);
    QFETCH(QString, shown);
    // Nick and Zed start without rows, so whichever of them becomes current must be completed.
    addUser("Nick", {});
    addUser("Zed", {});
    open();
    if (deleteNeil) {
        clickUser("Neil");
        // The delete asks for confirmation first; answered Yes, it removes Neil, and the data row
        // expects Nick to be current afterwards.
        m_f->prompter->expectQuestion(ui::Prompter::Answer::Yes);
        QTest::mouseClick(m_screen->commandBar()->deleteButton(), Qt::LeftButton);
    } else {
        // New followed by Cancel brings the list back to Admin without a move.
        QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
        QTest::mouseClick(m_screen->commandBar()->cancelButton(), Qt::LeftButton);
    }
    const QString current = m_screen->mainTable().text("UserName");
    QCOMPARE(current, shown);
    QCOMPARE(rowsOf(current, "ScreenName"), groups);
    // Column 1 of the authority grid shows the levels written for the current user.
    QCOMPARE(columnTexts(m_screen->authorityGrid()->view(), 1),
             repeated("Read only", groups.size()));
}

void UsersScreenTest::deletingAUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    // For Admin no question is queued, so asked is false and the yes value is never used.
    QTest::newRow("Admin: nothing happens, nothing is said") << "Admin" << false << true;
    QTest::newRow("O'Neil, answered No") << "O'Neil" << true << false;
    QTest::newRow("O'Neil, answered Yes") << "O'Neil" << true << true;
    QTest::newRow("O, answered Yes") << "O" << true << true;
}

void UsersScreenTest::deletingAUser()
{
    QFETCH(QString, name);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    open();
    clickUser(name);
    // Taken after clickUser, because making a user current can write rows; when Admin is clicked,
    // its five Read only rows are part of the snapshot.
    QMap<QString, QStringList> before;
    for (const QString &user : QStringList{"Admin", "Neil", "O", "O'Neil"})
        before[user] = rowsOf(user, "Authority");
    if (asked)
        m_f->prompter->expectQuestion(yes ? ui::Prompter::Answer::Yes : ui::Prompter::Answer::No);
    QTest::mouseClick(m_screen->commandBar()->deleteButton(), Qt::LeftButton);

    QCOMPARE(m_f->shownTexts(Kind::Question),
             asked ? QStringList{"This record will be deleted, are you sure?"} : QStringList());
    // Traced for "O'Neil, answered No": asked is true and yes false, so deleted is false, O'Neil
    // stays and every user keeps its rows; for "O, answered Yes" only O's rows are gone.
    const bool deleted = asked && yes;
    QCOMPARE(userExists(name), !deleted);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QCOMPARE(rowsOf(it.key(), "Authority"),
                 deleted && it.key() == name ? QStringList() : it.value());
    // Whatever the answer, the screen ends in Browse.
    QCOMPARE(m_screen->mainTable().state(), db::State::Browse);
}

void UsersScreenTest::failedDeleteStatementKeepsTheUser()
{
    open();
    clickUser("Neil");
    // With the authority table dropped, the delete fails: the question is still asked and answered
    // Yes, then exactly one error box follows.
    m_f->exec(QStringLiteral("DROP TABLE %1").arg(m_f->table("KIVOAuthority")));
    m_f->prompter->expectQuestion(ui::Prompter::Answer::Yes);
    m_f->prompter->expect(Kind::Error);
    QTest::mouseClick(m_screen->commandBar()->deleteButton(), Qt::LeftButton);
    QCOMPARE(m_f->shownTexts(Kind::Error).size(), 1);
    QVERIFY(userExists("Neil"));
    // The user stays in the table and remains the current one.
    QCOMPARE(m_screen->mainTable().text("UserName"), QString("Neil"));
}

// Typing into the masked box edits the user; storing an edited user writes nothing else.
void UsersScreenTest::passwordBoxStoresThePassword()
{
    open();
    clickUser("Neil");
    QTableView *users = m_screen->grid()->view();
    const QModelIndex cell = users->model()->index(columnTexts(users, 0).indexOf("Neil"), 0);
    // A double click on the user's cell opens the form page for that user.
    QTest::mouseDClick(users->viewport(), Qt::LeftButton, {}, users->visualRect(cell).center());
    QCOMPARE(m_screen->pages()->currentWidget(), m_screen->formPage());
    QLineEdit *password = editor("Password");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // Every typed character shows as "*".
    QCOMPARE(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password),
             int('*'));
    password->setFocus();
    // The quote in the password checks that such text reaches the hash as typed; typing alone puts
    // the table into Edit.
    QTest::keyClicks(password, "s3cr'et");
    QCOMPARE(m_screen->mainTable().state(), db::State::Edit);
    QTest::mouseClick(m_screen->commandBar()->postButton(), Qt::LeftButton);

    // Stored as its hash, never as typed; the box keeps nothing once the user is stored.
    const QString stored = m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                           .arg(m_f->quote("Password"), m_f->table("User"), m_f->quote("UserName")),
                                       {"Neil"})
                               .toString();
    // The stored value must be a hash, and matching is case-sensitive, as the "S3cr'et" check
    // shows.
    QVERIFY2(session::isPasswordHash(stored), qPrintable(stored));
    QVERIFY(session::passwordMatches("s3cr'et", stored));
    QVERIFY(!session::passwordMatches("S3cr'et", stored));
    QVERIFY(password->text().isEmpty());
    // Storing the edited user leaves Neil's single Update row as it was.
    QCOMPARE(rowsOf("Neil", "Authority"), QStringList{"Update"});
    // Showing the user again shows no trace of it, and storing without typing keeps it.
    clickUser("Neil");
    QVERIFY(password->text().isEmpty());
    // Posting with an empty box must keep the stored hash, which the comparison below checks.
    m_screen->mainTable().edit();
    m_screen->mainTable().post();
    QCOMPARE(m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                             .arg(m_f->quote("Password"), m_f->table("User"), m_f->quote("UserName")),
                         {"Neil"})
                 .toString(),
             stored);
}

// "Unlock" ends the lock five failed logins set, and the count with it, whatever another
// workstation counted meanwhile; the user shown stays as it was otherwise.
void UsersScreenTest::unlockEndsALockAtOnce()
{
    // Reads one column of Neil's User row directly from the database.
    const auto column = [&](const char *name) {
        return m_f->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(m_f->quote(name), m_f->table("User"), m_f->quote("UserName")),
                           {"Neil"});
    };
    open();
    clickUser("Neil");
    // Written behind the screen's back after Neil is current: three failures and a lock ending 240
    // seconds from now, converted by the dialect into the form this database stores date-times in.
    m_f->database.connection().exec(
        QStringLiteral("UPDATE %1 SET %2 = 3, %3 = ? WHERE %4 = ?")
            .arg(m_f->table("User"), m_f->quote("FailedLogins"), m_f->quote("LockedUntil"), m_f->quote("UserName")),
        {m_f->database.connection().dialect().toDb(db::ColumnType::DateTime, QDateTime::currentDateTime().addSecs(240)),
         "Neil"});
    QTest::mouseClick(m_screen->findChild<QPushButton *>("UnlockUserButton"), Qt::LeftButton);
    // One click clears both the count and the lock.
    QCOMPARE(column("FailedLogins").toInt(), 0);
    QVERIFY(column("LockedUntil").isNull());
    QCOMPARE(m_screen->mainTable().value("UserName").toString(), QString("Neil"));
    QCOMPARE(m_screen->mainTable().state(), db::State::Browse);
}

// The rows hold 25 characters of a name: cut short, they would belong to nobody, or to a user
// whose name begins the same way. A new user with a longer name is refused before any row is
// written; one stored by an older version is shown without ever being given rows.
void UsersScreenTest::nameLongerThanTheRowsGetsNoRows_data()
{
    QTest::addColumn<bool>("typedNew");
    QTest::newRow("typed for a new user") << true;
    QTest::newRow("stored by an older version") << false;
}

void UsersScreenTest::nameLongerThanTheRowsGetsNoRows()
{
    QFETCH(bool, typedNew);
    // The name has 30 characters, so left(25) gives "Bartholomew Fitzwilliam-S", the user created
    // next with five Insert rows.
    const QString name = QStringLiteral("Bartholomew Fitzwilliam-Smythe");
    const QString sharedStart = name.left(25);
    addUser(sharedStart, repeated("Insert", groups.size()));
    // In the second data row the long name already exists, without authority rows.
    if (!typedNew)
        addUser(name, {});
    open();
    // Counted after open, so the final check covers only what the steps below write.
    const int before = authorityRowCount();
    if (typedNew) {
        QTest::mouseClick(m_screen->commandBar()->newButton(), Qt::LeftButton);
        QTest::keyClicks(editor("UserName"), name);
        // Posting shows one warning about the 25-character limit, and the user is not stored.
        m_f->prompter->expect(Kind::Warning);
        QTest::mouseClick(m_screen->commandBar()->postButton(), Qt::LeftButton);
        QCOMPARE(m_f->shownTexts(Kind::Warning),
                 QStringList{"User Name takes at most 25 characters: \"" + name + "\" is too long."});
        QCOMPARE(m_screen->mainTable().state(), db::State::Insert);
        QCOMPARE(editor("UserName")->text(), name);
        QVERIFY(!userExists(name));
    } else {
        // Two visits, with a move to Neil after each, make the long name current twice without it
        // gaining rows.
        for (int visit = 0; visit < 2; ++visit) {
            clickUser(name);
            clickUser("Neil");
        }
    }
    QCOMPARE(authorityRowCount(), before);
    // The shorter user's five Insert rows stay exactly as seeded, so nothing was written under the
    // cut name.
    QCOMPARE(rowsOf(sharedStart, "Authority"), repeated("Insert", groups.size()));
}

// A level typed into the grid and not moved off is part of what closing the screen saves.
void UsersScreenTest::levelTypedAndNotLeftIsWrittenOnClose()
{
    open();
    clickUser("Neil");
    m_screen->pages()->setCurrentWidget(m_screen->formPage());
    QTableView *rights = m_screen->authorityGrid()->view();
    // Row 0, column 1 is the level of Neil's only row, Update.
    const QModelIndex level = rights->model()->index(0, 1);
    rights->setCurrentIndex(level);
    rights->edit(level);
    // The grid's editor is a combo box created inside the view's viewport.
    auto *combo = rights->viewport()->findChild<QComboBox *>();
    QVERIFY(combo);
    // Only the edit text changes and the cell is never left, so the value is still in the editor
    // when the screen closes.
    combo->setEditText(QStringLiteral("Insert"));
    // Closing asks whether to save the changes; answered Yes, close returns true.
    m_f->prompter->expectSaveChanges(ui::Prompter::Answer::Yes);
    QVERIFY(m_screen->close());
    QCOMPARE(rowsOf("Neil", "Authority"), QStringList{"Insert"});
}

void UsersScreenTest::levelDropDown_data()
{
    QTest::addColumn<bool>("translated");
    QTest::addColumn<int>("pick");       // the list entry clicked, or -1
    QTest::addColumn<QString>("typed");  // typed instead of picking
    QTest::addColumn<QString>("stored");
    QTest::newRow("picked") << false << 4 << "" << "Insert/Delete";
    QTest::newRow("picked, language in use") << true << 3 << "" << "UPDATE";
    QTest::newRow("typed, not a level") << false << -1 << "insert/delete" << "insert/delete";
    QTest::newRow("typed, free text") << false << -1 << "Night shift only" << "Night shift only";
}

void UsersScreenTest::levelDropDown()
{
    QFETCH(bool, translated);
    QFETCH(int, pick);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    if (translated)
        translate();
    open();
    clickUser("O");
    m_screen->pages()->setCurrentWidget(m_screen->formPage());
    QTableView *rights = m_screen->authorityGrid()->view();
    rights->setFocus();
    rights->setCurrentIndex(rights->model()->index(0, 1));
    // F2 opens the level editor on the first of O's five Insert rows.
    QTest::keyClick(rights, Qt::Key_F2);
    auto *combo = rights->findChild<QComboBox *>();
    QVERIFY(combo);
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    // The drop-down offers the five levels in order, in upper case when translated.
    QCOMPARE(offered, translated ? upper(levels) : levels);
    // The editor starts with the cell's current value.
    QCOMPARE(combo->currentText(), QString("Insert"));

    if (pick >= 0) {
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        // The list ignores a release that follows its opening too closely.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect item = list->visualRect(list->model()->index(pick, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        QTRY_VERIFY(!list->isVisible());
    } else {
        QTest::keyClicks(combo->lineEdit(), typed);
    }
    // Return commits the editor, the short wait lets queued events run, and Down then leaves the
    // row.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTest::qWait(20);
    QTest::keyClick(rights, Qt::Key_Down);  // leaving the row stores it

    // The authority table back in Browse shows that the row was stored.
    QCOMPARE(m_screen->authorityDetailTable().state(), db::State::Browse);
    QStringList expected = repeated("Insert", 5);
    // Only the first row changes: typed text is stored exactly as typed, case included, even when
    // it matches no level, and a picked entry stores its shown text, such as "UPDATE" for entry 3
    // when translated.
    expected[0] = stored;
    QCOMPARE(rowsOf("O", "Authority"), expected);
}

QTEST_MAIN(UsersScreenTest)
#include "tst_authentication.moc"
