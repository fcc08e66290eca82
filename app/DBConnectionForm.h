#pragma once

#include "Connections.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace app {

// The scripts that make the "Document" database reachable on a local SQL Server instance:
// attach its files from wherever they may lie and create the program's SQL login. Kept as
// plain text functions so that what the server is told can be read without a server.
namespace connectionscripts {

inline constexpr char LoginName[] = "corvane";

// The folders where the database files may lie, in the order they are tried.
QStringList dataFolders();
// One sp_attach_db statement (three lines, no "GO") for the files in the folder.
QString attachStatement(const QString &folder);
// Whether a server of this @@microsoftversion knows the "db chaining" option.
bool setsDbChaining(quint32 microsoftVersion);
// The T-SQL condition that asks the same of the server it runs on.
QString dbChainingCondition();
// Creates the login when the server lacks it (no "GO": it may share its batch).
QString loginBlock();
// Grants the login access to the current database when it is not a user there yet.
QString userBlock();

QString attachScript();
QString loginScript();

}  // namespace connectionscripts

// Runs a script with the server's command-line query tool: writes it to a file of its own
// in the temporary folder and waits at most `timeoutMs` for the tool to end. A run still
// going after its wait is left alone: the next run of the same file waits for it first and
// refuses to rewrite the file under it. Returns an error text, empty when the tool ran.
QString runQueryScript(const QString &fileStem, const QString &script, int timeoutMs);

// The query tool: "osql.exe" on Windows, "osql" elsewhere, found on PATH; empty when absent.
QString queryToolProgram();

// The connection wizard. Creating it tries the wizard connection; when that fails it runs
// the attach script and tries again, and only when the database is still out of reach does
// it show itself modally with the script to correct and run again.
class TDBConnectionForm final : public QDialog {
    Q_OBJECT
public:
    explicit TDBConnectionForm(QWidget *parent = nullptr);
    ~TDBConnectionForm() override;

    // Attaching files and creating a SQL login only mean something on a SQL Server reached
    // through the ODBC manager; on the embedded file or PostgreSQL the wizard would mislead.
    static bool canRepair(const db::DataSourceDef &source);

    bool isConnected() const;

    void execute();  // "Execute"

private:
    void buildControls();
    bool tryConnect();
    bool runScript(const QString &fileStem, const QString &script, int timeoutMs);

    settings::Preparation m_settings;
    std::unique_ptr<db::Connection> m_connection;

    QLabel *HeadingLabel = nullptr;
    QPlainTextEdit *ScriptMemo = nullptr;
    QPlainTextEdit *LoginScriptMemo = nullptr;
    QLabel *HintLabel = nullptr;
    QPushButton *ExecuteButton = nullptr;
    QPushButton *CloseButton = nullptr;
};

}  // namespace app
