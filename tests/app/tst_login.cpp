/*
 * Drives the login window, program start and user table through a scripted prompter and a fresh
 * workstation fixture per test, checking which logins are accepted and what session state each
 * leaves. Each test builds an apptest::Workstation, seeds users and authority rows (fill parses
 * compact pipe-separated lines), queues the prompts it expects on station.prompter, then shows the
 * splash form or runs the whole program. Afterwards tests require that no prompt arrived unqueued
 * and, where checked, that none queued is left pending. Session::login() is global, so stateOf
 * snapshots it before and after to prove a refused login changes nothing. Several tests alter the
 * schema directly through the dialect to build a database that lacks columns, triggers or indexes.
 */
#include "AppFixture.h"
#include "Audit.h"
#include "Condition.h"
#include "DbError.h"
#include "RowSource.h"
#include "Schema.h"
#include "MainForm.h"
#include "MessageKeys.h"
#include "Passwords.h"
#include "../i18n/FileHelpers.h"
#include "Session.h"
#include "Startup.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QSet>

using session::Session;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// Authority values reused in expected state lists, so they match the strings written into
// authority rows character for character.
const QString Update = QStringLiteral("Update");
const QString ReadOnly = QStringLiteral("Read only");

// "user|password" (password "~" for null, "!" suffix on the user for Expired) and
// "user|screen|authority" lines.
void fill(apptest::Workstation &station, const QStringList &users, const QStringList &rows)
{
    // Users go in before their authority rows; for example "nurse!|Secret" adds nurse, password
    // Secret, marked expired, and "clerk|~" adds clerk with a null password.
    for (const QString &line : users) {
        const QStringList p = line.split(u'|');
        const bool expired = p[0].endsWith(u'!');
        const QString name = expired ? p[0].chopped(1) : p[0];
        station.addUser(name, p[1] == u"~" ? QVariant() : QVariant(p[1]), expired);
    }
    // Two rows of one user and group exist only in databases made before they had a key.
    QSet<QString> pairs;
    // Keys on the user and screen fields only, so "nurse|Patient Register|Update" and
    // "nurse|Patient Register|Read only" collide; on any repeat the unique index is dropped so the
    // inserts below can store both rows.
    for (const QString &line : rows) {
        if (!pairs.contains(line.section(u'|', 0, 1)))
            pairs.insert(line.section(u'|', 0, 1));
        else
            station.database.connection().exec(
                QStringLiteral("DROP INDEX %1").arg(station.database.connection().dialect().table(
                    QStringLiteral("IX_KIVOAuthority_UserName_ScreenName"))));
    }
    // Rows are inserted in list order, so with a duplicate pair the later row is the one the
    // expected state names.
    for (const QString &line : rows) {
        const QStringList p = line.split(u'|');
        station.addAuthority(p[0], p[1], p[2]);
    }
}

// Flattens the session into the same seven-entry order as the state column of loginCases_data, so
// a whole login can be compared in one QCOMPARE.
QStringList stateOf(const session::LoginState &s)
{
    return {s.CurrentUserName, s.CurrentUserPassword, s.PatientRegisterAuthority,
            s.ExaminationRegisterAuthority, s.PrescriptionAuthority, s.TestRecordsAuthority,
            s.DescriptionsAuthority};
}

}  // namespace

// Each private slot is one QtTest case; a slot ending in _data supplies the rows for the slot of
// the same name.
class LoginTest : public QObject {
    Q_OBJECT

private slots:
    void loginCases_data();
    void loginCases();
    void adminIsCreatedOnce();
    void windowControls();
    void cancelEndsTheRun();
    void regionalMismatchWarnsThenStartsAdministrator();
    void unreachableDatabaseEndsTheProgram();
    void passwordStoredAsTypedIsReplacedByItsHash();
    void fiveFailuresLockTheUserForFiveMinutes();
    void olderDatabaseGetsTheLockColumns();
    void programRoleStartsAndWrites();
    void userWithoutPasswordIsAskedForOne_data();
    void userWithoutPasswordIsAskedForOne();
    void databaseLackingWhatTheProgramUsesIsRefused_data();
    void databaseLackingWhatTheProgramUsesIsRefused();
};

// Each row gives the interface language, users and authority rows in fill's format, what is typed,
// and the expected seven-entry session state, or an empty list when the login must be refused.
void LoginTest::loginCases_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("typedUser");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<QStringList>("state");  // empty: refused

    const QString en = QStringLiteral("English");
    // The "!" marks nurse as expired; the rows below still expect her to log in.
    const QStringList nurse = {QStringLiteral("nurse!|Secret")};
    // Six rows: five fill the five authority fields, while the Patients row matches no field and
    // must leave no trace in the state.
    const QStringList allFive = {"nurse|Patient Register|Insert",
                                 "nurse|Examination Register|Update",
                                 "nurse|Prescriptions|Read only", "nurse|Test Records|None",
                                 "nurse|Descriptions|Insert/Delete", "nurse|Patients|Update"};
    // With no users given, the only user is the Admin the splash form creates with a null
    // password, so an empty password box logs in.
    QTest::newRow("new Admin has no password")
        << en << QStringList() << QStringList() << "Admin" << ""
        << QStringList{"Admin", "", "", "", "", "", ""};
    QTest::newRow("Admin refuses any password")
        << en << QStringList() << QStringList() << "Admin" << "x" << QStringList();
    QTest::newRow("every group copied, expired logs in, unknown group ignored")
        << en << nurse << allFive << "nurse" << "Secret"
        << QStringList{"nurse", "Secret", "Insert", "Update", "Read only", "None",
                       "Insert/Delete"};
    // Password matching is exact: a different case here, or a trailing blank in the next row, is
    // refused.
    QTest::newRow("password in another case") << en << nurse << allFive << "nurse" << "secret"
                                              << QStringList();
    QTest::newRow("password with a trailing blank")
        << en << nurse << allFive << "nurse" << "Secret " << QStringList();
    // clerk's null password matches only an empty box, so a single blank is refused.
    QTest::newRow("null password only matches an empty box")
        << en << QStringList{"clerk|~"} << QStringList() << "clerk" << " " << QStringList();
    QTest::newRow("unknown user") << en << nurse << allFive << "nobody" << "" << QStringList();
    QTest::newRow("empty user name") << en << nurse << allFive << "" << "" << QStringList();
    // clerk has no authority rows, so all five fields stay empty even though nurse's rows exist.
    QTest::newRow("user without authority rows")
        << en << QStringList{"clerk|pw", "nurse|Secret"} << allFive << "clerk" << "pw"
        << QStringList{"clerk", "pw", "", "", "", "", ""};
    // fill drops the unique index for this pair, both rows are stored, and the later one, Read
    // only, is what the session holds.
    QTest::newRow("the later row of a group wins (older database)")
        << en << nurse
        << QStringList{"nurse|Patient Register|Update", "nurse|Patient Register|Read only"}
        << "nurse" << "Secret" << QStringList{"nurse", "Secret", ReadOnly, "", "", "", ""};
    // Screen names are compared case-sensitively, so a lower-case screen name fills no field.
    QTest::newRow("screen names compared exactly")
        << en << nurse << QStringList{"nurse|patient register|Update"} << "nurse" << "Secret"
        << QStringList{"nurse", "Secret", "", "", "", "", ""};
    // In Turkish the Patient Register screen is known by the caption written into the constants
    // file in loginCases, so only the row using that caption sets the field and the English-named
    // row is ignored.
    QTest::newRow("rows written in another language do not match")
        << QStringLiteral("Turkish") << nurse << QStringList{"nurse|Patient Register|Update",
                                                             "nurse|Hasta Kaydı|Read only"}
        << "nurse" << "Secret" << QStringList{"nurse", "Secret", ReadOnly, "", "", "", ""};
    // The user lookup ignores case and finds Admin's Descriptions row, yet CurrentUserName keeps
    // the typed "admin"; Descriptions is the last field, hence Update in seventh place.
    QTest::newRow("name in another case is found, kept as typed")
        << en << QStringList() << QStringList{"Admin|Descriptions|Update"} << "admin" << ""
        << QStringList{"admin", "", "", "", "", "", Update};
}

void LoginTest::loginCases()
{
    QFETCH(QString, language);
    QFETCH(QStringList, users);
    QFETCH(QStringList, rows);
    QFETCH(QString, typedUser);
    QFETCH(QString, typedPassword);
    QFETCH(QStringList, state);

    apptest::Workstation station(language);
    // Written for every row so the Turkish case finds its screen caption, alert title and
    // wrong-password text.
    testfiles::write(station.path("KIVO.Constants.Turkish"),
                     "[TSplashForm]\nStrAuthPatientRegister=Hasta Kaydı\n"
                     "StrTitle=Giriş\nStrPasswordWrong=Parola yanlış\n");
    fill(station, users, rows);
    // Snapshot taken before the attempt, since a refused login must leave the global session
    // exactly as it was.
    const QStringList before = stateOf(Session::login());
    // A refusal must raise one Notify; an accepted empty password leads to the request for a new
    // password, which laterForPassword answers by putting it off.
    if (state.isEmpty())
        station.prompter->expect(Kind::Notify);
    else if (typedPassword.isEmpty())
        apptest::laterForPassword();

    app::TSplashForm splash;
    splash.show();
    apptest::typeLogin(splash, typedUser, typedPassword);

    // Any prompt not queued above fails the case, and a pending count of zero proves every queued
    // one was shown.
    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));
    QCOMPARE(station.prompter->pendingCount(), 0);
    // Refused: the form stays visible with a Rejected result so the user can try again; the alert
    // title comes from StrTitle in the Turkish file and the text from the form's own message
    // table.
    if (state.isEmpty()) {
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Rejected));
        QCOMPARE(stateOf(Session::login()), before);
        const auto alert = station.prompter->promptsOf(Kind::Notify).first();
        const bool turkish = language == u"Turkish";
        QCOMPARE(alert.title, turkish ? QStringLiteral("Giriş") : QStringLiteral("Login failed"));
        QCOMPARE(alert.text, splash.messages().text(i18n::key::StrPasswordWrong));
        // What was typed stays for another try.
        QCOMPARE(splash.findChild<QComboBox *>("UserEdit")->currentText(), typedUser);
        QCOMPARE(splash.findChild<QLineEdit *>("PasswordEdit")->text(), typedPassword);
    } else {
        // Accepted: the form hides with an Accepted result and the session holds exactly the
        // expected fields.
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
        QCOMPARE(stateOf(Session::login()), state);
    }
}

// Constructing the splash form inserts Admin when absent: after the first form the table holds
// nurse plus Admin, and a second form adds nothing; Admin is stored with a null, not empty,
// password.
void LoginTest::adminIsCreatedOnce()
{
    apptest::Workstation station;
    station.addUser(QStringLiteral("nurse"), QStringLiteral("pw"));
    const auto count = [&] {
        return station.database.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM ")
                    + station.database.connection().dialect().table(QStringLiteral("User")))
            .toInt();
    };
    { app::TSplashForm first; }
    QCOMPARE(count(), 2);
    { app::TSplashForm second; }
    QCOMPARE(count(), 2);
    db::RecordSet users(station.database.connection());
    users.setTableName(QStringLiteral("User"));
    users.open();
    // findKey looks Admin up by the table's key, proving the inserted row is addressable by user
    // name.
    QVERIFY(users.findKey({QStringLiteral("Admin")}));
    QCOMPARE(users.text(QStringLiteral("UserName")), QStringLiteral("Admin"));
    QVERIFY(users.isNull(QStringLiteral("Password")));
}

// Checks the window's flags, its user list, focus order, password masking and the accessible names
// and label buddies screen readers rely on.
void LoginTest::windowControls()
{
    apptest::Workstation station;
    station.addUser(QStringLiteral("nurse"), QStringLiteral("pw"));
    station.addUser(QStringLiteral("bob"), QStringLiteral("pw"));
    app::TSplashForm splash;
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    splash.show();
    QVERIFY(QTest::qWaitForWindowActive(&splash));

    auto *user = splash.findChild<QComboBox *>("UserEdit");
    auto *password = splash.findChild<QLineEdit *>("PasswordEdit");
    QVERIFY(user->isEditable());
    // Admin is preselected although nurse and bob were added.
    QCOMPARE(user->currentText(), QStringLiteral("Admin"));
    QStringList listed;
    for (int i = 0; i < user->count(); ++i)
        listed << user->itemText(i);
    // Listed alphabetically rather than in insertion order, since nurse was added before bob.
    QCOMPARE(listed, (QStringList{"Admin", "bob", "nurse"}));
    // Focus starts in the password box because the user is usually preselected; the focus chain
    // then leads back to the user box.
    QCOMPARE(QApplication::focusWidget(), password);
    QCOMPARE(password->nextInFocusChain(), user);
    QTest::keyClicks(password, "abc");
    QCOMPARE(password->displayText(), QStringLiteral("***"));
    QCOMPARE(splash.findChild<QToolButton *>("LoginButton")->accessibleName(), "Login");
    QCOMPARE(splash.findChild<QToolButton *>("CancelButton")->accessibleName(), "Cancel");
    QCOMPARE(splash.findChild<QLabel *>("PleaseLoginLabel")->text(), "Please Login");
    QCOMPARE(splash.findChild<QLabel *>("UserNameLabel")->buddy(), user);
    QCOMPARE(splash.findChild<QLabel *>("PasswordLabel")->buddy(), password);
    // The translator credit is empty in the default English setup.
    QVERIFY(splash.findChild<QLabel *>("TranslatorLabel")->text().isEmpty());
}

// Cancel hides and rejects the form and leaves the session exactly as it was before the form
// opened.
void LoginTest::cancelEndsTheRun()
{
    apptest::Workstation station;
    const QStringList before = stateOf(Session::login());
    app::TSplashForm splash;
    splash.show();
    QTest::mouseClick(splash.findChild<QToolButton *>("CancelButton"), Qt::LeftButton);
    QVERIFY(!splash.isVisible());
    QCOMPARE(splash.result(), int(QDialog::Rejected));
    QCOMPARE(stateOf(Session::login()), before);
}

void LoginTest::regionalMismatchWarnsThenStartsAdministrator()
{
    apptest::Workstation station;
    // Only the server engine stores dates in a configured order; the embedded file keeps them as
    // text, so it never disagrees.
    const bool server = testsupport::engine() == db::Engine::Postgres;
    if (server) {
        // Makes the server read dates month first while the program's short date format below is
        // day first; the database name comes from the connection source's keys.
        station.database.connection().exec(
            QStringLiteral("ALTER DATABASE %1 SET DateStyle = 'ISO, MDY'")
                .arg(station.database.source().keys.value(QStringLiteral("database"))));
    }
    db::setShortDateFormat(QStringLiteral("dd.MM.yyyy"));
    if (server) {
        station.prompter->expect(Kind::Warning);
        station.prompter->expectShell();
    }
    app::TSplashForm splash;
    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));
    // The embedded file keeps dates as text and reads any order.
    const auto prompts = station.prompter->prompts();
    // Embedded engine: no prompt at all; server: the Warning and then the Shell prompt, in that
    // order.
    QCOMPARE(prompts.size(), server ? 2 : 0);
    if (server) {
        QCOMPARE(prompts[0].kind, Kind::Warning);
        QVERIFY(prompts[0].text.startsWith("Regional settings does not match"));
        QCOMPARE(prompts[1].kind, Kind::Shell);
    }
}

// With the local settings file and the ODBC configuration removed, runProgram cannot connect: it
// shows one Error naming the DocumentSQL data source and returns a non-zero code.
void LoginTest::unreachableDatabaseEndsTheProgram()
{
    apptest::Workstation station;
    QFile::remove(station.path("LocalSettings.DB"));
    QFile::remove(station.path("odbc.ini"));
    // Points ODBCINI at a file that does not exist, so no data source can be found through it
    // either.
    qputenv("ODBCINI", station.path("none.ini").toUtf8());
    station.prompter->expect(Kind::Error);
    QVERIFY(app::runProgram() != 0);
    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));
    QVERIFY(station.prompter->promptsOf(Kind::Error).first().text.contains("DocumentSQL"));
}

// A password an older version stored as typed logs in once and is then stored as its hash:
// the same password logs in again, another case of it does not.
void LoginTest::passwordStoredAsTypedIsReplacedByItsHash()
{
    apptest::Workstation station;
    fill(station, {"nurse|Secret"}, {});
    // Reads nurse's Password column straight from the table, bypassing the session, so the stored
    // form itself is checked.
    const auto stored = [&] {
        return station.database.connection()
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                        .arg(station.database.connection().dialect().quote(QStringLiteral("Password")),
                             station.database.connection().dialect().table(QStringLiteral("User")),
                             station.database.connection().dialect().quote(QStringLiteral("UserName"))),
                    {QStringLiteral("nurse")})
            .toString();
    };
    // The first login with the row stored as plain text succeeds and rewrites the column.
    QVERIFY(apptest::logIn(QStringLiteral("nurse"), QStringLiteral("Secret")));
    const QString hash = stored();
    // The stored value is an argon2id encoded hash and contains none of the plain text.
    QVERIFY2(hash.startsWith(QStringLiteral("$argon2id$")) && !hash.contains(QStringLiteral("Secret")), qPrintable(hash));
    QVERIFY(apptest::logIn(QStringLiteral("nurse"), QStringLiteral("Secret")));
    QCOMPARE(stored(), hash);  // hashed once, not on every login
    station.prompter->expect(Kind::Notify);
    // Case still matters once the value is hashed, and the refusal raises the Notify queued just
    // before.
    QVERIFY(!apptest::logIn(QStringLiteral("nurse"), QStringLiteral("secret")));
    QVERIFY2(station.prompter->unexpected().isEmpty(), qPrintable(station.prompter->unexpected().join(u'\n')));
}

namespace {

// Reads one column of one user's row; the column name is quoted through the dialect so it is read
// as an identifier, and the user name is bound as a parameter.
QVariant userColumn(apptest::Workstation &station, const char *column, const QString &user)
{
    const db::Dialect &d = station.database.connection().dialect();
    return station.database.connection().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                                    .arg(d.quote(QLatin1String(column)), d.table(QStringLiteral("User")),
                                                         d.quote(QStringLiteral("UserName"))),
                                                {user});
}

}  // namespace

// Failures count across login windows (as across workstations); the fifth locks the user, so
// that even the right password is refused with the lock's end; once it has passed, the right
// password logs in and the count starts again.
void LoginTest::fiveFailuresLockTheUserForFiveMinutes()
{
    apptest::Workstation station;
    fill(station, {"nurse|Secret"}, {});
    // All five refusals are queued up front; the fourth still reports a wrong password, the fifth
    // already reports the lock.
    for (int i = 0; i < 5; ++i)
        station.prompter->expect(Kind::Notify);
    for (int i = 0; i < 5; ++i)
        QVERIFY(!apptest::logIn(QStringLiteral("nurse"), QStringLiteral("wrong")));
    QList<ui::ScriptedPrompter::Prompt> notices = station.prompter->promptsOf(Kind::Notify);
    QCOMPARE(notices.size(), 5);
    QVERIFY(notices[3].text.contains(QStringLiteral("wrong")));
    QVERIFY2(notices[4].text.contains(QStringLiteral("locked until")), qPrintable(notices[4].text));
    station.prompter->expect(Kind::Notify);
    // While locked even the right password is refused, again with the lock's end in the message.
    QVERIFY(!apptest::logIn(QStringLiteral("nurse"), QStringLiteral("Secret")));
    QVERIFY(station.prompter->promptsOf(Kind::Notify).last().text.contains(QStringLiteral("locked until")));

    // Five minutes later.
    const db::Dialect &d = station.database.connection().dialect();
    // Instead of waiting five minutes, sets LockedUntil one second in the past for every user;
    // toDb converts the time into the form the dialect stores.
    station.database.connection().exec(
        QStringLiteral("UPDATE %1 SET %2 = ?").arg(d.table(QStringLiteral("User")), d.quote(QStringLiteral("LockedUntil"))),
        {d.toDb(db::ColumnType::DateTime, QDateTime::currentDateTime().addSecs(-1))});
    QVERIFY(apptest::logIn(QStringLiteral("nurse"), QStringLiteral("Secret")));
    // A successful login after the lock clears both the failure counter and the lock time.
    QCOMPARE(userColumn(station, "FailedLogins", QStringLiteral("nurse")).toInt(), 0);
    QVERIFY(userColumn(station, "LockedUntil", QStringLiteral("nurse")).isNull());
    QVERIFY2(station.prompter->unexpected().isEmpty(), qPrintable(station.prompter->unexpected().join(u'\n')));
}

// The program connecting with the role clinara-admin made for it: the start's checks read the
// catalogue it may see, and a record stored from a screen is chained into the trail.
void LoginTest::programRoleStartsAndWrites()
{
    // Roles exist only on the server engine.
    if (testsupport::engine() != db::Engine::Postgres)
        QSKIP("the embedded engine has no roles");
    apptest::Workstation station;
    // Role names derive from the database key: for a key db1 the program role is p_db1 and the
    // owner o_p_db1.
    const QString program = QStringLiteral("p_") + station.database.source().key(QStringLiteral("Database"));
    QProcess admin;
    // Runs the role-creating tool named by the build macro, waiting up to 60000 ms, and fails with
    // its error output if it exits non-zero.
    admin.start(QStringLiteral(CLINARA_ADMIN),
                {QStringLiteral("create-roles"), QStringLiteral("--owner"), QStringLiteral("o_") + program,
                 QStringLiteral("--owner-password"), QStringLiteral("owner-secret"), QStringLiteral("--program"), program,
                 QStringLiteral("--program-password"), QStringLiteral("program-secret")});
    QVERIFY(admin.waitForFinished(60000));
    QVERIFY2(admin.exitCode() == 0, admin.readAllStandardError().constData());
    // Local settings now tell the program to connect as the program role, so the login and main
    // window both use it.
    settings::LocalSettingsRow row;
    row.SQLUser = program;
    row.SQLPassword = QStringLiteral("program-secret");
    row.Language = QStringLiteral("English");
    settings::LocalSettingsTable::write(station.path(QStringLiteral("LocalSettings.DB")), {row});

    QVERIFY(apptest::logIn(QStringLiteral("Admin"), QString()));
    app::TMainForm main;
    // The main window's connection runs as the program role rather than the fixture's user.
    QCOMPARE(main.connection().userName(), program);
    db::RecordSet company(main.connection());
    company.setTableName(QStringLiteral("MyCompany"));
    company.open();
    company.insert();
    company.setValue(QStringLiteral("MyCompanyTitle"), QStringLiteral("Role Clinic"));
    company.post();
    // A brokenAt of 0 means the chain verified without a break; the record's history names the
    // application user Admin, not the database role.
    QCOMPARE(schema::verifyAudit(station.database.connection()).brokenAt, 0);
    QCOMPARE(schema::recordHistory(main.connection(), QStringLiteral("MyCompany"),
                                   company.value(QStringLiteral("RowKey")).toString())
                 .first()
                 .user,
             QStringLiteral("Admin"));
    QVERIFY2(station.prompter->unexpected().isEmpty(), qPrintable(station.prompter->unexpected().join(u'\n')));
}

void LoginTest::userWithoutPasswordIsAskedForOne_data()
{
    // setAtLogin: the password is chosen in the login's dialog; otherwise it is put off and set
    // from the main window.
    QTest::addColumn<bool>("setAtLogin");
    QTest::addColumn<bool>("setElsewhere");  // by another workstation while this one waits
    QTest::newRow("set at login, after two that differ") << true << false;
    QTest::newRow("put off, then set from the main window") << false << false;
    QTest::newRow("put off, set meanwhile on another workstation") << false << true;
}

// Admin starts without a password: the login asks for one, typed twice. Put off, the main
// window says so until one is set; one set meanwhile elsewhere is never overwritten.
void LoginTest::userWithoutPasswordIsAskedForOne()
{
    QFETCH(bool, setAtLogin);
    QFETCH(bool, setElsewhere);
    apptest::Workstation station;
    // Returns a dialog handler typing Tuesday-42 and the given confirmation; if the form stays
    // open it types Tuesday-42 into the confirm box and clicks again, returning the form's final
    // result.
    const auto setPassword = [&](const QString &confirm) {
        // confirm is copied because the handler runs after setPassword has returned.
        return [&, confirm](QDialog *dialog) {
            // Wrapped in a void lambda because QCOMPARE returns on failure, which cannot compile
            // inside a handler returning int.
            [&] { QCOMPARE(dialog->objectName(), QStringLiteral("TSetPasswordForm")); }();
            auto *set = dialog->findChild<QPushButton *>(QStringLiteral("SetPasswordButton"));
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("NewPasswordEdit")), QStringLiteral("Tuesday-42"));
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("ConfirmPasswordEdit")), confirm);
            QTest::mouseClick(set, Qt::LeftButton);
            if (dialog->result() != QDialog::Accepted) {
                QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("ConfirmPasswordEdit")), QStringLiteral("Tuesday-42"));
                QTest::mouseClick(set, Qt::LeftButton);
            }
            return dialog->result();
        };
    };
    const auto stored = [&] { return userColumn(station, "Password", QStringLiteral("Admin")).toString(); };

    if (setAtLogin) {
        // Tuesday-43 differs from Tuesday-42, raising the Warning queued next; the retry then sets
        // the password at login.
        station.prompter->expectDialog(setPassword(QStringLiteral("Tuesday-43")));
        station.prompter->expect(Kind::Warning);
    } else {
        apptest::laterForPassword();
    }
    {
        app::TSplashForm splash;
        splash.show();
        apptest::typeLogin(splash, QStringLiteral("Admin"), QString());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }
    app::TMainForm main;
    main.show();
    // The notice shows only when the password was put off.
    QCOMPARE(main.passwordNotice()->isVisible(), !setAtLogin);
    if (!setAtLogin) {
        QCOMPARE(stored(), QString());
        QCOMPARE(main.passwordNotice()->findChild<QLabel *>(QStringLiteral("NoPasswordLabel"))->text(),
                 QStringLiteral("Admin has no password: anyone can log in as Admin."));
        // Simulates another workstation by writing a hash of Elsewhere-7 straight into the table
        // while this main window is open.
        if (setElsewhere) {
            const db::Dialect &d = station.database.connection().dialect();
            station.database.connection().exec(QStringLiteral("UPDATE %1 SET %2 = ?")
                                                   .arg(d.table(QStringLiteral("User")), d.quote(QStringLiteral("Password"))),
                                               {session::hashPassword(QStringLiteral("Elsewhere-7"))});
        }
        station.prompter->expectDialog(setPassword(QStringLiteral("Tuesday-42")));
        // The main window finds a password already stored, says so with an Information prompt and
        // keeps it.
        if (setElsewhere)
            station.prompter->expect(Kind::Information);
        QTest::mouseClick(main.passwordNotice()->findChild<QPushButton *>(QStringLiteral("SetPasswordButton")), Qt::LeftButton);
        QVERIFY(!main.passwordNotice()->isVisible());
    }
    // Whichever path was taken, the column ends up holding a hash; Tuesday-42 matches it only when
    // nothing was set elsewhere.
    QVERIFY(session::isPasswordHash(stored()));
    QCOMPARE(session::passwordMatches(QStringLiteral("Tuesday-42"), stored()), !setElsewhere);
    QCOMPARE(session::passwordMatches(QStringLiteral("Elsewhere-7"), stored()), setElsewhere);
    QVERIFY2(station.prompter->unexpected().isEmpty(), qPrintable(station.prompter->unexpected().join(u'\n')));
    QCOMPARE(station.prompter->pendingCount(), 0);
}

// A database made before the lock, the idle time, the audit trail and the search indexes existed
// gets their columns, the trail and the indexes at start, and is not refused; its writes are
// chained from then on, and its patients are found through the keyword index.
void LoginTest::olderDatabaseGetsTheLockColumns()
{
    // Strips the audit trail, lock and idle columns, the examination date index and the keyword
    // table, then expects the login to restore them all.
    apptest::Workstation station;
    db::Connection &c = station.database.connection();
    const db::Dialect &d = c.dialect();
    station.addUser(QStringLiteral("nurse"), QStringLiteral("Secret"));
    // Server: CASCADE removes the triggers that use the audit functions; embedded: every trigger
    // name is collected first and then dropped one by one.
    if (d.engine() == db::Engine::Postgres) {
        for (const char *function : {"clinara_audit_row", "clinara_audit_truncate", "clinara_audit_chain"})
            c.exec(QStringLiteral("DROP FUNCTION dbo.%1() CASCADE").arg(QLatin1String(function)));
    } else {
        QStringList triggers;
        for (QSqlQuery q = c.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")); q.next();)
            triggers << q.value(0).toString();
        for (const QString &trigger : triggers)
            c.exec(QStringLiteral("DROP TRIGGER %1").arg(d.quote(trigger)));
    }
    c.exec(QStringLiteral("DROP TABLE %1%2")
               .arg(d.table(QStringLiteral("AuditTrail")),
                    d.engine() == db::Engine::Postgres ? QStringLiteral(" CASCADE") : QString()));
    for (const auto &[table, column] : {std::pair{"User", "FailedLogins"}, {"User", "LockedUntil"}, {"MyCompany", "IdleMinutes"}})
        c.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                   .arg(d.table(QLatin1String(table)), d.quote(QLatin1String(column))));
    const QString dateIndex = QStringLiteral("IX_KIVOExamination_Date_ID");
    // Server indexes live in the dbo schema, so only there is the prefix added.
    c.exec(QStringLiteral("DROP INDEX %1%2").arg(d.engine() == db::Engine::Postgres ? QStringLiteral("dbo.") : QString(), d.quote(dateIndex)));
    const db::TableDef &employee = *schema::tableNamed(QStringLiteral("Employee"));
    // An empty name means the dialect keeps no separate keyword table.
    if (const QString keywords = d.keywordTable(employee); !keywords.isEmpty())
        c.exec(QStringLiteral("DROP TABLE %1").arg(d.quote(keywords)));
    const QString addPatient = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                   .arg(d.table(QStringLiteral("Employee")), d.quote(QStringLiteral("EmployeeNo")), d.quote(QStringLiteral("FullName")));
    // E1 is inserted while no keyword index exists, so finding it later proves the start built the
    // index from existing rows.
    c.exec(addPatient, {QStringLiteral("E1"), QStringLiteral("Anna Stored-Before")});
    QVERIFY(apptest::logIn(QStringLiteral("nurse"), QStringLiteral("Secret")));
    // After the login the schema check finds nothing missing.
    QVERIFY(schema::missingParts(c).isEmpty());
    QStringList indexes;
    for (auto rows = db::RowSource::run(c, d.indexNamesQuery()); rows->next();)
        indexes << rows->value(0).toString();
    QVERIFY(indexes.contains(dateIndex, Qt::CaseInsensitive));
    // E2 is inserted after the start, proving new writes reach the keyword index too.
    c.exec(addPatient, {QStringLiteral("E2"), QStringLiteral("Anna Stored-After")});
    const QString keyword = QStringLiteral("stored-");
    // Binds the search pattern and trigrams derived from the keyword and orders by the first
    // column, so E1 comes before E2.
    const auto found = db::RowSource::run(c, d.keywordKeys(employee, QStringLiteral("EmployeeNo"), keyword) + QStringLiteral(" ORDER BY 1"),
                                          {}, {{QStringLiteral(":pattern"), db::keywordPattern(keyword)}, {QStringLiteral(":trigrams"), db::keywordTrigrams(keyword)}});
    QStringList codes;
    while (found->next())
        codes << found->value(0).toString();
    QCOMPARE(codes, (QStringList{QStringLiteral("E1"), QStringLiteral("E2")}));
    // Adding clerk after the start writes a User row; the trail must record it under the logged-in
    // nurse, keyed by clerk.
    station.addUser(QStringLiteral("clerk"), QStringLiteral("Other"));
    const schema::AuditCheck check = schema::verifyAudit(c);
    // At least one entry exists and the chain verifies without a break.
    QVERIFY(check.entries >= 1);
    QCOMPARE(check.brokenAt, 0);
    QCOMPARE(c.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'clerk'")
                          .arg(d.quote(QStringLiteral("UserName")), d.table(QStringLiteral("AuditTrail")),
                               d.quote(QStringLiteral("RowKey")))).toString(),
             QStringLiteral("nurse"));
    QVERIFY2(station.prompter->unexpected().isEmpty(), qPrintable(station.prompter->unexpected().join(u'\n')));
}

void LoginTest::databaseLackingWhatTheProgramUsesIsRefused_data()
{
    // Each row removes one table or column the program reads at start.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");  // empty: the whole table is dropped
    QTest::newRow("the password column") << "User" << "Password";
    QTest::newRow("a patient's column") << "Employee" << "MedicalInformation";
    QTest::newRow("a whole table") << "KIVOOrganDonor" << "";
}

// Without the check, SQLite read a missing quoted column as its own name: "Admin" with the
// password "Password" logged in on a database lacking User.Password.
void LoginTest::databaseLackingWhatTheProgramUsesIsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    apptest::Workstation station;
    db::Connection &c = station.database.connection();
    // Physical table name as the dialect spells it.
    const QString name = c.dialect().table(table);
    // The embedded engine refuses to drop a column its triggers name.
    if (c.dialect().engine() == db::Engine::Sqlite && !column.isEmpty())
        for (const char *action : {"insert", "update", "delete"})
            c.exec(QStringLiteral("DROP TRIGGER %1").arg(c.dialect().quote(QStringLiteral("Audit_%1_%2").arg(table, QLatin1String(action)))));
    c.exec(column.isEmpty() ? QStringLiteral("DROP TABLE %1").arg(name)
                            : QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(name, c.dialect().quote(column)));
    if (!column.isEmpty())  // a quoted name that names no column is an error, not its own text
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::RowSource::run(c, QStringLiteral("SELECT %1 FROM %2")
                                                                       .arg(c.dialect().quote(column), name)));
    // runProgram must stop with one Error and a non-zero code instead of starting.
    station.prompter->expect(Kind::Error);
    QVERIFY(app::runProgram() != 0);
    QVERIFY2(station.prompter->unexpected().isEmpty(), qPrintable(station.prompter->unexpected().join(u'\n')));
    const QString text = station.prompter->promptsOf(Kind::Error).first().text;
    // The message names the missing part, for example User.Password, or just the table name when
    // the whole table is gone.
    QVERIFY2(text.contains(column.isEmpty() ? table : table + '.' + column), qPrintable(text));
}

// Builds the application object and runs every private slot of LoginTest.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
