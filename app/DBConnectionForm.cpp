/*
 * Builds the T-SQL scripts that attach the "Document" database files and create the program's SQL
 * login, runs them with the command-line query tool, and drives the wizard dialog that shows them.
 * The connectionscripts functions only assemble text: attachScript and loginScript join small
 * blocks, each followed by a "GO" line, and buildControls puts their output into two text boxes.
 * runQueryScript writes a script into the private folder and starts the tool as a process owned by
 * the application, not the dialog. A static table keyed by file stem remembers each process, so a
 * later run of the same stem waits for the earlier one. TDBConnectionForm tries the wizard
 * connection, runs the attach script once if that fails, and only then runs itself through the
 * prompter, where Execute runs the hidden login script before the visible attach script.
 */
#include "DBConnectionForm.h"

#include "DbError.h"
#include "PrivateFiles.h"
#include "Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace app {

namespace connectionscripts {

namespace {

// The batch separator the query tool looks for; each batch of statements ends at a line holding
// only this word.
const QString Go = QStringLiteral("GO");

// One drive and the names its programs folder may have; dataFolders pairs the drive with each of
// these names.
struct DriveFolders {
    const char *drive;
    QStringList programFolders;
};

// Localised names of the programs folder on the drives a server is usually installed on.
const DriveFolders Places[] = {
    {"C:", {"Program Files", "Archivos de programa", "Programlar", "Programme", "Programas",
            "Programmi", "Program"}},
    {"D:", {"Program Files", "Archivos de programa", "Programlar", "Programme"}},
    {"E:", {"Program Files"}},
    {"F:", {"Program Files"}},
};

// A database option that sp_dboption sets, and the value it is given.
struct Option {
    const char *name;
    bool value;
};

// Each entry becomes one sp_dboption batch in attachScript, in this order; three of the eighteen
// are switched on and the rest off.
const Option Options[] = {
    {"autoclose", false}, {"bulkcopy", false}, {"trunc. log", false},
    {"torn page detection", true}, {"read only", false}, {"dbo use", false},
    {"single", false}, {"autoshrink", false}, {"ANSI null default", false},
    {"recursive triggers", false}, {"ANSI nulls", false}, {"concat null yields null", false},
    {"cursor close on commit", false}, {"default to local cursor", false},
    {"quoted identifier", false}, {"ANSI warnings", false}, {"auto create statistics", true},
    {"auto update statistics", true},
};

// Servers that know "db chaining": a major version and the first build that has it.
struct ChainingRelease {
    quint32 major;
    quint32 firstBuild;
};

// setsDbChaining and dbChainingCondition both read this one table, so the C++ test and the T-SQL
// test accept the same servers: major 7 from build 1082, major 8 from build 724.
const ChainingRelease ChainingReleases[] = {{8, 724}, {7, 1082}};

// Each role becomes one sp_addsrvrolemember batch in attachScript, granting it to the program's
// login.
const char *const ServerRoles[] = {"sysadmin", "securityadmin", "serveradmin", "setupadmin",
                                   "processadmin", "diskadmin", "dbcreator"};

// Each role becomes one sp_addrolemember batch in loginScript, in whatever database is current
// there.
const char *const DatabaseRoles[] = {
    "db_accessadmin", "db_backupoperator", "db_datareader", "db_datawriter", "db_ddladmin",
    "db_denydatareader", "db_denydatawriter", "db_owner", "db_securityadmin"};

QString login()
{
    // LoginName is a narrow constant, and Latin-1 reads each byte as one character.
    return QString::fromLatin1(LoginName);
}

QString dbOption(const QString &name, bool value)
{
    // The statement always names the database Document, whatever database is current. The option
    // name goes into the quoted literal unescaped, so it must not contain a single quote, and none
    // in Options does.
    return QStringLiteral("exec sp_dboption N'Document', N'%1', N'%2'")
        .arg(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

// Appends the statement and the "GO" that ends its batch.
void batch(QStringList &lines, const QString &statement)
{
    lines << statement << Go;
}

}  // namespace

// Drive-major order: all seven C: names in table order, then D:'s four, E: and F:, which gives 13
// folders. Each path ends with a backslash because attachStatement appends the file names
// directly, giving for example "C:\Program Files\...\Data\Document.mdf".
QStringList dataFolders()
{
    QStringList folders;
    for (const DriveFolders &place : Places) {
        for (const QString &programs : place.programFolders) {
            folders << QString::fromLatin1(place.drive) + u'\\' + programs
                    + QStringLiteral("\\Microsoft SQL Server\\MSSQL$MSDE\\Data\\");
        }
    }
    return folders;
}

QString attachStatement(const QString &folder)
{
    // Both %1 placeholders take the same folder, so the data file and the log file must lie
    // together. The folder must end with a separator and must not contain a single quote.
    return QStringLiteral("exec sp_attach_db @dbname='Document', \n"
                          "@filename1='%1Document.mdf', \n"
                          "@filename2='%1Document_log.LDF'")
        .arg(folder);
}

bool setsDbChaining(quint32 microsoftVersion)
{
    // @@microsoftversion keeps the major version in its top byte and the build in its low 16 bits;
    // bits 16 to 23 are ignored. For example, 0x080002D4 gives major 8 and build 0x2D4 = 724,
    // which meets the {8, 724} entry. 0x07000439 gives major 7 and build 1081, which is one short
    // of 1082, so the result is false.
    const quint32 major = microsoftVersion >> 24;
    const quint32 build = microsoftVersion & 0xFFFF;
    for (const ChainingRelease &release : ChainingReleases) {
        if (major == release.major && build >= release.firstBuild)
            return true;
    }
    return false;
}

QString dbChainingCondition()
{
    // The same test as setsDbChaining, in T-SQL: dividing by 2^24 gives the major version and
    // masking with 0xffff gives the build. It produces one parenthesised alternative per
    // ChainingReleases entry, joined with "or" and wrapped in "if( ... )". The statement it guards
    // is left for the caller to append.
    QStringList alternatives;
    for (const ChainingRelease &release : ChainingReleases) {
        alternatives << QStringLiteral("( (@@microsoftversion / power(2, 24) = %1) and "
                                       "((@@microsoftversion & 0xffff) >= %2) )")
                            .arg(release.major)
                            .arg(release.firstBuild);
    }
    return QStringLiteral("if( ") + alternatives.join(QStringLiteral(" or "))
        + QStringLiteral(" )");
}

QString loginBlock()
{
    // The existence test makes a rerun harmless, which attachScript relies on when it runs the
    // block twice. The declared database and language are checked again after being set: the
    // database falls back to master and the language to the server's @@language. sp_addlogin is
    // called with a null password. The block ends at END with no GO, so it can share a batch.
    return QStringLiteral(
               "if not exists (select * from master.dbo.syslogins where loginname = N'%1')\n"
               "BEGIN\n"
               "\tdeclare @logindb nvarchar(132), @loginlang nvarchar(132)\n"
               "\tselect @logindb = N'master', @loginlang = N'us_english'\n"
               "\tif @logindb is null or not exists (select * from master.dbo.sysdatabases "
               "where name = @logindb)\n"
               "\t\tselect @logindb = N'master'\n"
               "\tif @loginlang is null or (not exists (select * from master.dbo.syslanguages "
               "where name = @loginlang) and @loginlang <> N'us_english')\n"
               "\t\tselect @loginlang = @@language\n"
               "\texec sp_addlogin N'%1', null, @logindb, @loginlang\n"
               "END")
        .arg(login());
}

QString userBlock()
{
    // Acts on whichever database is current, mapping the login to a user of the same name.
    // attachScript places it after USE [Document]. loginScript has no USE, so there it acts on the
    // database the tool connects to.
    return QStringLiteral(
               "if not exists (select * from dbo.sysusers where name = N'%1' and uid < 16382)\n"
               "\tEXEC sp_grantdbaccess N'%1', N'%1'")
        .arg(login());
}

QString attachScript()
{
    // Each candidate folder gets its own sp_attach_db batch, so an error for a folder without the
    // files ends only that batch and the next folder is still tried.
    QStringList lines;
    for (const QString &folder : dataFolders())
        batch(lines, attachStatement(folder));
    batch(lines, QStringLiteral("USE [document]"));
    lines << loginBlock();  // shares its batch with the first option
    for (const Option &option : Options)
        batch(lines, dbOption(QString::fromLatin1(option.name), option.value));
    // The option sits inside the version test, on the next line and indented, so a server without
    // db chaining never runs it.
    batch(lines, dbChainingCondition() + u'\n' + u'\t'
                     + dbOption(QStringLiteral("db chaining"), false));
    // A fresh USE, then the login block again in a batch of its own, then the server roles, then
    // the database user. The existence test in loginBlock skips creation when the first block
    // already made the login.
    batch(lines, QStringLiteral("use [Document]"));
    batch(lines, loginBlock());
    for (const char *role : ServerRoles)
        batch(lines, QStringLiteral("exec sp_addsrvrolemember N'%1', %2").arg(login(), role));
    batch(lines, userBlock());
    // Lines are joined with newlines, plus one at the end so the final GO is a complete line.
    return lines.join(u'\n') + u'\n';
}

QString loginScript()
{
    // Repairs only the login side, for a database that is already attached: login, then user, then
    // each database role, every piece in its own batch. The order matters, because
    // sp_addrolemember needs the user that userBlock grants.
    QStringList lines;
    batch(lines, loginBlock());
    batch(lines, userBlock());
    for (const char *role : DatabaseRoles)
        batch(lines, QStringLiteral("exec sp_addrolemember N'%1', N'%2'").arg(role, login()));
    return lines.join(u'\n') + u'\n';
}

}  // namespace connectionscripts

namespace {

// How long a run blocks the caller before it is left running on its own: five seconds for the
// attach script, one second for the login script.
const int AttachTimeoutMs = 5000;
const int LoginTimeoutMs = 1000;
// Each stem names both the .sql file and the .log file in the private folder, and is the key in
// lastRuns.
const QString AttachStem = QStringLiteral("clinara-attach");
const QString LoginStem = QStringLiteral("clinara-login");

// The last run of each script file, kept beyond the wizard's life: a tool still reading a
// file must neither be killed with the wizard nor have its file rewritten.
QHash<QString, QPointer<QProcess>> &lastRuns()
{
    // The table is created on first use and lives until the program ends. QPointer turns null once
    // a finished process has deleted itself, so an old entry reads as empty rather than dangling.
    static QHash<QString, QPointer<QProcess>> runs;
    return runs;
}

bool stillRunning(const QPointer<QProcess> &process)
{
    // Null means no run was made, or the last run finished and was deleted.
    return process && process->state() != QProcess::NotRunning;
}

}  // namespace

QString queryToolProgram()
{
#ifdef Q_OS_WIN
    // findExecutable searches PATH and returns an empty string when nothing is found;
    // runQueryScript reports that case with the saved script's path.
    return QStandardPaths::findExecutable(QStringLiteral("osql.exe"));
#else
    return QStandardPaths::findExecutable(QStringLiteral("osql"));
#endif
}

QString runQueryScript(const QString &fileStem, const QString &script, int timeoutMs)
{
    // The script and the tool's log go to the program's private folder, never to a name in the
    // shared temporary folder that another account could have planted a link under.
    const QString scriptName = fileStem + QStringLiteral(".sql");
    // A reference into the table, so assigning the new process further down replaces this stem's
    // entry.
    QPointer<QProcess> &last = lastRuns()[fileStem];
    // A run that is still going gets one more wait of timeoutMs. Only after it ends may the script
    // file be rewritten.
    if (stillRunning(last) && !last->waitForFinished(timeoutMs)) {
        return QStringLiteral("The database query tool is still running the script \"%1\". "
                              "Try again when it has finished.")
            .arg(scriptName);
    }
    QString error;
    // An empty path means writing failed, and error then holds the reason.
    const QString scriptPath = ui::writePrivateFile(scriptName, script.toUtf8(), error);
    if (scriptPath.isEmpty())
        return QStringLiteral("The script file \"%1\" cannot be written: %2")
            .arg(QDir::toNativeSeparators(QDir(ui::privateFolder()).filePath(scriptName)), error);
    const QString logPath = QDir(ui::privateFolder()).filePath(fileStem + QStringLiteral(".log"));
    const QString program = queryToolProgram();
    if (program.isEmpty()) {
        return QStringLiteral("The database query tool \"osql\" was not found on the PATH. "
                              "The script was saved to \"%1\", where it stays until the program closes; "
                              "run it on the database server.")
            .arg(QDir::toNativeSeparators(scriptPath));
    }
    // The process is parented to the application object, so it outlives the dialog and the wait
    // below.
    auto *process = new QProcess(QCoreApplication::instance());
    // The process deletes itself when the tool ends, which clears its QPointer in lastRuns.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    // -E logs in with the Windows account, -S names the local server instance, -i gives the script
    // and -o the log file; each flag is joined to its value with no space.
    process->start(program, {QStringLiteral("-E"), QStringLiteral("-S(local)\\msde"),
                             QStringLiteral("-i") + QDir::toNativeSeparators(scriptPath),
                             QStringLiteral("-o") + QDir::toNativeSeparators(logPath)});
    // On failure the process is scheduled for deletion and never recorded, so lastRuns keeps the
    // previous entry for this stem.
    if (!process->waitForStarted()) {
        const QString error = QStringLiteral("The database query tool \"%1\" could not be "
                                             "started: %2")
                                  .arg(QDir::toNativeSeparators(program), process->errorString());
        process->deleteLater();
        return error;
    }
    // The process is recorded before the wait, so if it outlasts the wait the next run of this
    // stem waits for it.
    last = process;
    // The wait's result is not checked: a tool still running is left to finish, and an empty
    // return means only that it started.
    process->waitForFinished(timeoutMs);
    return {};
}

TDBConnectionForm::TDBConnectionForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TDBConnectionForm"));
    setWindowTitle(QStringLiteral("Database Connection Wizard"));
    buildControls();
    if (!tryConnect()) {
        // The attach script comes from the text box that buildControls filled, so buildControls
        // must run first.
        runScript(AttachStem, ScriptMemo->toPlainText(), AttachTimeoutMs);
        if (!tryConnect())
            ui::prompter().exec(this);
    }
    if (isConnected())
        close();
}

TDBConnectionForm::~TDBConnectionForm() = default;

bool TDBConnectionForm::canRepair(const db::DataSourceDef &source)
{
    return source.passThroughOdbc;
}

bool TDBConnectionForm::isConnected() const
{
    // m_connection is null until a tryConnect succeeds, and tryConnect resets it whenever a try
    // fails.
    return m_connection && m_connection->isOpen();
}

void TDBConnectionForm::buildControls()
{
    HeadingLabel = new QLabel(QStringLiteral("Database Connection Error"), this);
    HeadingLabel->setObjectName(QStringLiteral("HeadingLabel"));
    QFont heading = HeadingLabel->font();
    heading.setPointSize(heading.pointSize() + 4);
    heading.setBold(true);
    HeadingLabel->setFont(heading);

    // The visible box holds the attach script for the user to edit; Execute runs the box's text,
    // not a fresh attachScript().
    ScriptMemo = new QPlainTextEdit(connectionscripts::attachScript(), this);
    ScriptMemo->setObjectName(QStringLiteral("ScriptMemo"));
    ScriptMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ScriptMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The login script sits in a box that is laid out but never shown, so execute reads both
    // scripts the same way.
    LoginScriptMemo = new QPlainTextEdit(connectionscripts::loginScript(), this);
    LoginScriptMemo->setObjectName(QStringLiteral("LoginScriptMemo"));
    LoginScriptMemo->setVisible(false);

    HintLabel = new QLabel(QStringLiteral("You can fix the path of db files in the script and "
                                          "execute by clicking Execute button. "),
                           this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setStyleSheet(QStringLiteral("color: red;"));
    HintLabel->setBuddy(ScriptMemo);

    ExecuteButton = new QPushButton(QStringLiteral("Execute"), this);
    ExecuteButton->setObjectName(QStringLiteral("ExecuteButton"));
    // Neither button becomes the dialog's default, so Enter does not press either of them.
    ExecuteButton->setAutoDefault(false);
    CloseButton = new QPushButton(QStringLiteral("CLOSE"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    connect(ExecuteButton, &QPushButton::clicked, this, &TDBConnectionForm::execute);
    // Closing does not try the connection again.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ExecuteButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HeadingLabel);
    layout->addWidget(ScriptMemo, 1);
    layout->addWidget(HintLabel);
    layout->addLayout(buttons);
    layout->addWidget(LoginScriptMemo);
    resize(640, 480);
}

// The wizard connection only tells whether the database can be reached: why it cannot is
// what the scripts try to mend, so the reason is not shown here.
bool TDBConnectionForm::tryConnect()
{
    // A connection that is already open is kept, not opened a second time.
    if (isConnected())
        return true;
    try {
        // The settings are read again on every try.
        m_settings = settings::Preparation();
        m_connection = settings::openConnection(settings::ConnectionRole::Wizard, m_settings);
        return true;
    } catch (const db::DbError &) {
    } catch (const settings::SettingsError &) {
    }
    // Either error leaves no connection behind, and this also drops one that exists but is no
    // longer open.
    m_connection.reset();
    return false;
}

bool TDBConnectionForm::runScript(const QString &fileStem, const QString &script, int timeoutMs)
{
    // Any error text goes to the prompter; success is reported as an empty text.
    const QString error = runQueryScript(fileStem, script, timeoutMs);
    if (!error.isEmpty())
        ui::prompter().error(this, error);
    return error.isEmpty();
}

void TDBConnectionForm::execute()
{
    // Nothing is run while the database can be reached.
    if (tryConnect())
        return;
    // The attach script runs only when the tool started for the login script. No tryConnect
    // follows here; the next Execute tests the connection first.
    if (runScript(LoginStem, LoginScriptMemo->toPlainText(), LoginTimeoutMs))
        runScript(AttachStem, ScriptMemo->toPlainText(), AttachTimeoutMs);
}

}  // namespace app
