/*
 * Tests the database connection wizard and the SQL scripts it builds. The script tests split the
 * attach and login scripts at their GO lines and check batches by index. dbChainingRule checks the
 * server-version rule both in C++ and in the SQL condition text. The wizard tests build a
 * workstation fixture and usually break the "DocumentSQL" data source. They put either a fake
 * query tool or an empty folder on PATH and queue the expected prompts and dialog handlers on the
 * fixture's prompter before building the form. Afterwards they check that no unexpected prompt
 * appeared and what the tool recorded.
 */
#include "AppFixture.h"
#include "PrivateFiles.h"
#include "DBConnectionForm.h"
#include "DataSource.h"
#include "DbError.h"
#include "Startup.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace app::connectionscripts;
using Kind = ui::ScriptedPrompter::Kind;

namespace {

// Sets an environment variable for one test and puts the old value back.
class EnvOverride {
public:
    // The old state is captured before qputenv overwrites it, and m_had tells an unset variable
    // apart from one set to an empty value.
    EnvOverride(const char *name, const QString &value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    // Runs on scope exit, so the environment is put back even when a failed QCOMPARE returns early
    // from the test.
    ~EnvOverride()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every caller here passes a
    // string literal.
    const char *m_name;
    bool m_had;
    QByteArray m_old;
};

// Gives an empty string when the file cannot be opened, so a "calls" file that was never created
// reads as no calls.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll())
                                                            : QString();
}

// On failure QVERIFY marks the test failed and returns from this helper only; the caller carries
// on.
void writeAll(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// Batches as the query tool sees them: the text between lines that hold only "GO".
QStringList batches(const QString &script)
{
    // A GO on the first line or without a following newline is not treated as a separator.
    // Example: "A\nGO\nB\nGO\n" splits into "A", "B" and "", and the empty tail is dropped below.
    QStringList result = script.split(QStringLiteral("\nGO\n"));
    // split always returns at least one element, so last() always has an element to look at.
    if (result.last().isEmpty())
        result.removeLast();
    return result;
}

QString lastLine(const QString &batch)
{
    // Takes the text after the last newline; a batch with no newline comes back whole.
    return batch.section(u'\n', -1);
}

// A stand-in for the server's query tool on PATH, written with shell built-ins only: it
// records each call's arguments in "calls", keeps a copy of each script it was given, and
// when "repair.ini" exists puts it over $ODBCINI, as attaching the database would mend it.
class FakeQueryTool {
public:
    FakeQueryTool()
    {
        const QString tool = path(QStringLiteral("osql"));
        writeAll(tool, "#!/bin/sh\n"
                       "d=${0%/*}\n"
                       "printf '%s\\n' \"$*\" >> \"$d/calls\"\n"
                       "for a in \"$@\"; do case \"$a\" in -i*)\n"
                       "  f=${a#-i}\n"
                       "  while IFS= read -r l; do printf '%s\\n' \"$l\"; done < \"$f\" "
                       "> \"$d/${f##*/}\";;\n"
                       "esac; done\n"
                       "if [ -f \"$d/repair.ini\" ]; then\n"
                       "  while IFS= read -r l; do printf '%s\\n' \"$l\"; done < \"$d/repair.ini\""
                       " > \"$ODBCINI\"\n"
                       "fi\n");
        // Without the owner execute bit the shell would skip the file when searching PATH.
        QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString folder() const { return m_dir.path(); }
    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }
    // Each call appends one line of space-joined arguments. SkipEmptyParts drops the empty piece
    // after the final newline.
    QStringList calls() const
    {
        return readAll(path(QStringLiteral("calls"))).split(u'\n', Qt::SkipEmptyParts);
    }
    // Each run overwrites the copy with the same base name, so this returns the script from the
    // latest call that used that name.
    QString scriptGiven(const QString &name) const { return readAll(path(name)); }

private:
    // Removed together with the tool, the calls record and the script copies when the object goes
    // out of scope.
    QTemporaryDir m_dir;
};

// What the shown wizard holds.
void checkWindow(QDialog *dialog)
{
    // The children are found by object name. The login memo must be hidden yet already hold the
    // login script.
    auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("ScriptMemo"));
    auto *loginMemo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("LoginScriptMemo"));
    auto *hint = dialog->findChild<QLabel *>(QStringLiteral("HintLabel"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Database Connection Wizard"));
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("HeadingLabel"))->text(),
             QStringLiteral("Database Connection Error"));
    QCOMPARE(memo->toPlainText(), attachScript());
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QVERIFY(loginMemo->isHidden());
    QCOMPARE(loginMemo->toPlainText(), loginScript());
    QCOMPARE(hint->text(), QStringLiteral("You can fix the path of db files in the script "
                                          "and execute by clicking Execute button. "));
    // Polishing applies the widget's style before the palette is read; without it the colour could
    // still be the default.
    hint->ensurePolished();
    QCOMPARE(hint->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(dialog->findChild<QPushButton *>("ExecuteButton")->text(), "Execute");
    QCOMPARE(dialog->findChild<QPushButton *>("CloseButton")->text(), "CLOSE");
}

}  // namespace

class DBConnectionFormTest : public QObject {
    Q_OBJECT

private slots:
    void attachScriptOrder();
    void loginScriptOrder();
    void dbChainingRule_data();
    void dbChainingRule();
    void firstTryOpensWizardStaysHidden();
    void unreachableWithoutToolReportsAndShows();
    void executeRunsLoginThenEditedAttachScript();
    void executeWhileReachableDoesNothingVisible();
    void unwritableScriptFolderIsAnError();
    void loginGoesThroughWizardOnSqlServerOnly_data();
    void loginGoesThroughWizardOnSqlServerOnly();

private:
    // Points "DocumentSQL" at a SQL Server through a driver that does not exist, next to the
    // workstation's working database definition.
    static void breakDataSource(apptest::Workstation &station)
    {
        // The broken definition goes into its own ini in the workstation folder. Its server name
        // reappears as the tool's -S argument in executeRunsLoginThenEditedAttachScript.
        const QString ini = station.path(QStringLiteral("server.ini"));
        db::DataSources::write(ini, QStringLiteral("DocumentSQL"),
                               QStringLiteral("No Such SQL Server Driver"),
                               {{QStringLiteral("Server"), QStringLiteral("(local)\\msde")}});
        qputenv("ODBCINI", ini.toUtf8());
    }

    // Created once for the test object and shared by every test function.
    QTemporaryDir m_temp;  // the temporary folder the wizard writes its scripts to
    // Held by pointer so init creates, and cleanup destroys, one override per test function,
    // restoring TMPDIR after each.
    std::unique_ptr<EnvOverride> m_tmpDir;

private slots:
    void init() { m_tmpDir = std::make_unique<EnvOverride>("TMPDIR", m_temp.path()); }
    void cleanup() { m_tmpDir.reset(); }
};

void DBConnectionFormTest::attachScriptOrder()
{
    const QStringList b = batches(attachScript());
    QVERIFY(attachScript().endsWith(QStringLiteral("\nGO\n")));
    // With 13 data folders, batches 0 to 12 each try one attach path, so b[13] is the first batch
    // after them.
    QCOMPARE(dataFolders().size(), 13);
    QCOMPARE(b[0], QStringLiteral(
                       "exec sp_attach_db @dbname='Document', \n"
                       "@filename1='C:\\Program Files\\Microsoft SQL Server\\MSSQL$MSDE\\Data\\"
                       "Document.mdf', \n"
                       "@filename2='C:\\Program Files\\Microsoft SQL Server\\MSSQL$MSDE\\Data\\"
                       "Document_log.LDF'"));
    QVERIFY(b[6].contains(QStringLiteral("'C:\\Program\\Microsoft SQL Server")));
    QVERIFY(b[10].contains(QStringLiteral("'D:\\Programme\\Microsoft SQL Server\\MSSQL$MSDE\\"
                                          "Data\\Document_log.LDF'")));
    QVERIFY(b[12].contains(QStringLiteral("'F:\\Program Files\\")));
    QCOMPARE(b[13], QStringLiteral("USE [document]"));
    // The login block shares its batch with the first option.
    QCOMPARE(b[14], loginBlock() + QStringLiteral(
                                       "\nexec sp_dboption N'Document', N'autoclose', N'false'"));
    QCOMPARE(b[16], QStringLiteral("exec sp_dboption N'Document', N'trunc. log', N'false'"));
    QCOMPARE(b[17], QStringLiteral("exec sp_dboption N'Document', N'torn page detection', "
                                   "N'true'"));
    QCOMPARE(b[31], QStringLiteral("exec sp_dboption N'Document', N'auto update statistics', "
                                   "N'true'"));
    // This batch opens with the version condition and ends with the option statement on its last
    // line.
    QVERIFY(b[32].startsWith(dbChainingCondition() + u'\n'));
    QCOMPARE(lastLine(b[32]).trimmed(),
             QStringLiteral("exec sp_dboption N'Document', N'db chaining', N'false'"));
    QCOMPARE(b[33], QStringLiteral("use [Document]"));
    QCOMPARE(b[34], loginBlock());
    QCOMPARE(b[35], QStringLiteral("exec sp_addsrvrolemember N'corvane', sysadmin"));
    QCOMPARE(b[41], QStringLiteral("exec sp_addsrvrolemember N'corvane', dbcreator"));
    QCOMPARE(b[42], userBlock());
    // 43 batches: 13 attach attempts, USE, the login and options through 32, use, the login again,
    // the server roles through 41, and the user block.
    QCOMPARE(b.size(), 43);

    QVERIFY(loginBlock().startsWith(QStringLiteral(
        "if not exists (select * from master.dbo.syslogins where loginname = N'corvane')")));
    QCOMPARE(lastLine(loginBlock()), QStringLiteral("END"));
    QVERIFY(loginBlock().contains(QStringLiteral(
        "exec sp_addlogin N'corvane', null, @logindb, @loginlang\n")));
    QVERIFY(userBlock().contains(QStringLiteral("where name = N'corvane' and uid < 16382")));
    QCOMPARE(lastLine(userBlock()).trimmed(),
             QStringLiteral("EXEC sp_grantdbaccess N'corvane', N'corvane'"));
}

void DBConnectionFormTest::loginScriptOrder()
{
    // The login block and the user block are followed by nine sp_addrolemember batches at indexes
    // 2 to 10.
    const QStringList b = batches(loginScript());
    QCOMPARE(b.size(), 11);
    QCOMPARE(b[0], loginBlock());
    QCOMPARE(b[1], userBlock());
    QCOMPARE(b[2], QStringLiteral("exec sp_addrolemember N'db_accessadmin', N'corvane'"));
    QCOMPARE(b[9], QStringLiteral("exec sp_addrolemember N'db_owner', N'corvane'"));
    QCOMPARE(b[10], QStringLiteral("exec sp_addrolemember N'db_securityadmin', N'corvane'"));
}

void DBConnectionFormTest::dbChainingRule_data()
{
    QTest::addColumn<quint32>("version");
    QTest::addColumn<bool>("chaining");
    // Major goes in bits 24 and up, minor in bits 16 to 23, and build in the low 16 bits, matching
    // the SQL's division by power(2, 24) and & 0xffff. Example: v(8, 0, 724) is 134217728 + 724 =
    // 134218452.
    const auto v = [](quint32 major, quint32 minor, quint32 build) {
        return (major << 24) | (minor << 16) | build;
    };
    QTest::newRow("8, first build with it") << v(8, 0, 724) << true;
    QTest::newRow("8, build before") << v(8, 0, 723) << false;
    QTest::newRow("8, highest build") << v(8, 0, 0xFFFF) << true;
    // v(8, 1, 100) still divides to major 8, but the build read from the low 16 bits is 100, below
    // 724.
    QTest::newRow("8, minor bits are not the build") << v(8, 1, 100) << false;
    QTest::newRow("7, first build with it") << v(7, 0, 1082) << true;
    QTest::newRow("7, build before") << v(7, 0, 1081) << false;
    QTest::newRow("7, the build that 8 needs") << v(7, 0, 724) << false;
    QTest::newRow("9, any build") << v(9, 0, 5000) << false;
    QTest::newRow("6, any build") << v(6, 0, 5000) << false;
    // Zero gives major 0, which matches neither the 7 nor the 8 rule.
    QTest::newRow("zero") << 0u << false;
}

void DBConnectionFormTest::dbChainingRule()
{
    QFETCH(quint32, version);
    QFETCH(bool, chaining);
    QCOMPARE(setsDbChaining(version), chaining);
    // The server asks itself the same question with the same numbers.
    QVERIFY(dbChainingCondition().contains(
        QStringLiteral("(@@microsoftversion / power(2, 24) = 8) and "
                       "((@@microsoftversion & 0xffff) >= 724)")));
    QVERIFY(dbChainingCondition().contains(
        QStringLiteral("(@@microsoftversion / power(2, 24) = 7) and "
                       "((@@microsoftversion & 0xffff) >= 1082)")));
}

// With the fixture's working data source, building the form connects at once. No window, no prompt
// and no tool call is expected.
void DBConnectionFormTest::firstTryOpensWizardStaysHidden()
{
    apptest::Workstation station;
    FakeQueryTool tool;
    EnvOverride path("PATH", tool.folder());
    app::TDBConnectionForm wizard;
    QVERIFY(wizard.isConnected());
    QVERIFY(!wizard.isVisible());
    QVERIFY(station.prompter->prompts().isEmpty());
    QVERIFY(tool.calls().isEmpty());
}

void DBConnectionFormTest::unreachableWithoutToolReportsAndShows()
{
    apptest::Workstation station;
    breakDataSource(station);
    QTemporaryDir noTools;
    // An empty folder on PATH means the query tool cannot be found.
    EnvOverride path("PATH", noTools.path());
    station.prompter->expect(Kind::Error);
    station.prompter->expectDialog([](QDialog *dialog) {
        // QCOMPARE expands to a bare return, which cannot compile inside a lambda returning int.
        // The void inner lambda takes that return, and the handler still rejects the dialog.
        [&] { checkWindow(dialog); }();
        return int(QDialog::Rejected);
    });

    app::TDBConnectionForm wizard;

    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));
    QCOMPARE(station.prompter->pendingCount(), 0);
    QVERIFY(!wizard.isConnected());
    // The first error prompt is the report about the missing tool.
    const QString error = station.prompter->promptsOf(Kind::Error).first().text;
    QVERIFY2(error.contains(QStringLiteral("\"osql\" was not found")), qPrintable(error));
    // Nothing is lost: the script waits in the program's own folder to be run by hand.
    const QString saved = QDir(ui::privateFolder()).filePath(QStringLiteral("clinara-attach.sql"));
    QVERIFY(error.contains(saved));
    QCOMPARE(readAll(saved), attachScript());
}

void DBConnectionFormTest::executeRunsLoginThenEditedAttachScript()
{
    apptest::Workstation station;
    breakDataSource(station);
    FakeQueryTool tool;
    EnvOverride path("PATH", tool.folder());
    const QDir temp(ui::privateFolder());
    // The expected command line: -E, the server, then -i and -o naming the .sql script and a .log
    // beside it in the private folder.
    const auto arguments = [&](const QString &stem) {
        return QStringLiteral("-E -S(local)\\msde -i%1 -o%2")
            .arg(temp.filePath(stem + ".sql"), temp.filePath(stem + ".log"));
    };
    const QString edited = QStringLiteral("exec sp_attach_db @dbname='Document', \n"
                                          "@filename1='G:\\Data\\Document.mdf', \n"
                                          "@filename2='G:\\Data\\Document_log.LDF'\nGO\n");
    station.prompter->expectDialog([&](QDialog *dialog) {
        // Hidden, the wizard already ran the attach script once.
        [&] { QCOMPARE(tool.calls(), QStringList{arguments("clinara-attach")}); }();
        auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("ScriptMemo"));
        memo->setPlainText(edited);
        // Execute is expected to run the login script, then the memo's edited text as the attach
        // script; Close then ends the dialog.
        QTest::mouseClick(dialog->findChild<QPushButton *>("ExecuteButton"), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>("CloseButton"), Qt::LeftButton);
        return int(QDialog::Rejected);
    });

    { app::TDBConnectionForm wizard; }

    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));
    QCOMPARE(station.prompter->pendingCount(), 0);
    // The order is the hidden attach run first, then the login and edited attach from the Execute
    // click.
    QCOMPARE(tool.calls(), (QStringList{arguments("clinara-attach"), arguments("clinara-login"),
                                        arguments("clinara-attach")}));
    QCOMPARE(tool.scriptGiven(QStringLiteral("clinara-login.sql")), loginScript());
    // Matches the edited text because the third call overwrote the copy left by the first.
    QCOMPARE(tool.scriptGiven(QStringLiteral("clinara-attach.sql")), edited);
}

void DBConnectionFormTest::executeWhileReachableDoesNothingVisible()
{
    apptest::Workstation station;
    breakDataSource(station);
    FakeQueryTool tool;
    EnvOverride path("PATH", tool.folder());
    station.prompter->expectDialog([&](QDialog *dialog) {
        // The database comes within reach while the window is open.
        qputenv("ODBCINI", station.path(QStringLiteral("odbc.ini")).toUtf8());
        auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("ScriptMemo"));
        // Now that the database is reachable, the test expects Execute to call no tool and to
        // leave the memo as it was.
        QTest::mouseClick(dialog->findChild<QPushButton *>("ExecuteButton"), Qt::LeftButton);
        [&] {
            QCOMPARE(tool.calls().size(), 1);
            QCOMPARE(memo->toPlainText(), attachScript());
            QVERIFY(static_cast<app::TDBConnectionForm *>(dialog)->isConnected());
        }();
        return int(QDialog::Rejected);
    });

    { app::TDBConnectionForm wizard; }

    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));
    QCOMPARE(station.prompter->prompts().size(), 1);  // the wizard itself, nothing after
    // The only call is the hidden attach run made before the window opened.
    QCOMPARE(tool.calls().size(), 1);
}

void DBConnectionFormTest::unwritableScriptFolderIsAnError()
{
    apptest::Workstation station;
    breakDataSource(station);
    FakeQueryTool tool;
    EnvOverride path("PATH", tool.folder());
    // A folder where the script file should be: no file can take its place.
    const QString blocker = QDir(ui::privateFolder()).filePath(QStringLiteral("clinara-attach.sql"));
    // QFile::remove does not delete directories; this clears a file an earlier test left there.
    QFile::remove(blocker);  // an earlier test's script
    QVERIFY(QDir().mkpath(blocker + QStringLiteral("/kept")));
    station.prompter->expect(Kind::Error);
    station.prompter->expectDialog();

    app::TDBConnectionForm wizard;

    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));
    const QString error = station.prompter->promptsOf(Kind::Error).first().text;
    QVERIFY2(error.contains(QStringLiteral("cannot be written")), qPrintable(error));
    QVERIFY(error.contains(blocker));
    // The tool is never called because the script could not be written first.
    QVERIFY(tool.calls().isEmpty());
    QVERIFY(QFileInfo(blocker + QStringLiteral("/kept")).isDir());
    // Removing the directory lets later tests write the script at that path again.
    QDir(blocker).removeRecursively();
}

void DBConnectionFormTest::loginGoesThroughWizardOnSqlServerOnly_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("prompts");  // kinds, dialogs with their object name
    QTest::addColumn<bool>("loginShown");
    const QString error = QStringLiteral("error");
    const QString wizard = QStringLiteral("Dialog TDBConnectionForm");
    const QString login = QStringLiteral("Dialog TSplashForm");
    QTest::newRow("sql server out of reach: tool missing, wizard, then the connection error")
        << "server" << QStringList{error, wizard, error} << false;
    QTest::newRow("the wizard's script mends the database: the login goes on")
        << "server-repaired" << QStringList{login} << true;
    QTest::newRow("embedded file missing: the connection error only")
        << "embedded-missing" << QStringList{error} << false;
}

void DBConnectionFormTest::loginGoesThroughWizardOnSqlServerOnly()
{
    QFETCH(QString, source);
    QFETCH(QStringList, prompts);
    QFETCH(bool, loginShown);

    apptest::Workstation station;
    FakeQueryTool tool;
    QTemporaryDir noTools;
    // Only the repaired case gets the fake tool; the other cases get an empty folder.
    EnvOverride path("PATH", source == u"server-repaired" ? tool.folder() : noTools.path());
    // An embedded database whose file is missing is not a SQL Server source, so the wizard must
    // not appear.
    if (source == u"embedded-missing") {
        const QString ini = station.path(QStringLiteral("missing.ini"));
        db::DataSources::write(ini, QStringLiteral("DocumentSQL"), QStringLiteral("SQLite3"),
                               {{QStringLiteral("Database"), QStringLiteral("gone.db")}});
        qputenv("ODBCINI", ini.toUtf8());
    } else {
        breakDataSource(station);
    }
    // repair.ini holds the working definition, and the fake tool copies it over $ODBCINI on each
    // call. After the wizard's hidden run the data source works, and only the login dialog shows.
    if (source == u"server-repaired") {
        writeAll(tool.path(QStringLiteral("repair.ini")),
                 readAll(station.path(QStringLiteral("odbc.ini"))).toUtf8());
    }
    for (const QString &prompt : prompts) {
        if (prompt.startsWith(u"Dialog"))
            station.prompter->expectDialog();  // rejected: the login is cancelled
        else
            station.prompter->expect(Kind::Error);
    }

    const int exitCode = app::runProgram();

    QVERIFY2(station.prompter->unexpected().isEmpty(),
             qPrintable(station.prompter->unexpected().join(u'\n')));
    QStringList shown;
    for (const auto &prompt : station.prompter->prompts()) {
        // A dialog is recorded as "Dialog " followed by its text, and any other kind by its kind
        // name, so the result can be compared with the data column.
        shown << (prompt.kind == Kind::Dialog ? QStringLiteral("Dialog ") + prompt.text
                                              : ui::kindName(prompt.kind));
    }
    QCOMPARE(shown, prompts);
    QCOMPARE(exitCode == 0, loginShown);  // a cancelled login ends the run normally
    if (!loginShown) {
        // The last error is the connection failure, which must name the data source.
        const QString reason = station.prompter->promptsOf(Kind::Error).last().text;
        QVERIFY2(reason.contains(QStringLiteral("DocumentSQL")), qPrintable(reason));
    }
}

QTEST_MAIN(DBConnectionFormTest)
#include "tst_dbconnectionform.moc"
