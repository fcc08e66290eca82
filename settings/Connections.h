#pragma once

#include "Connection.h"
#include "LocalSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace settings {

inline constexpr char DataSourceName[] = "DocumentSQL";

// The programs folder: on Windows the registry value ProgramFilesDir of
// HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion; elsewhere the environment variable
// CLINARA_PROGRAM_FILES_DIR stands in for it. Empty when missing.
QString programsFolder();

enum class ConnectionRole { Login, Main, Wizard };

// The paths where a connection of the role looks for LocalSettings.DB, in order.
QStringList settingsSearchOrder(ConnectionRole role, const QString &programsFolder);

// What preparing a connection found: the settings table it opened (or none) and, when none,
// why each place failed, so that a connection failure can say what is wrong.
struct Preparation {
    LocalSettingsTable table;
    QStringList failures;
};

// Registers the table password, opens LocalSettings.DB by the role's search order and hands
// SQLUser and SQLPassword to the connection. Login and wizard: if no place opens, the
// credentials are empty. Main: a failure of its second attempt is thrown as SettingsError.
void prepareConnection(db::Connection &connection, ConnectionRole role, Preparation &out);

// Resolves "DocumentSQL", prepares and opens the connection of the role. Throws db::DbError
// or SettingsError; a connection refused after settings were missing names the places searched.
std::unique_ptr<db::Connection> openConnection(ConnectionRole role, Preparation &out);

// The regional-settings check: formats 30 January 2005 with the short date format and asks the
// database to compare a date column with it. Returns false when the database cannot read it.
bool regionalSettingsMatch(const db::Connection &connection, const QString &shortDateFormat);

// The fixed English warning shown when the check fails.
QString regionalSettingsWarning();

// Runs the check; on a mismatch calls warn(text) and then startOdbcAdministrator().
void runRegionalSettingsCheck(const db::Connection &connection, const QString &shortDateFormat,
                              const std::function<void(const QString &)> &warn,
                              const std::function<void()> &startOdbcAdministrator);

// The stand-in for "odbcad32.exe": the program named by CLINARA_ODBC_ADMIN, else the first of
// odbcad32.exe, ODBCManageDataSourcesQ5, ODBCManageDataSourcesQ4 and odbcinst found on PATH.
QString odbcAdministratorProgram();

}  // namespace settings
