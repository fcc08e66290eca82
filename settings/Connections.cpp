/*
 * Opens the workstation's "DocumentSQL" connection with the database credentials read from its
 * settings table, then checks that the database reads dates written in the workstation's short
 * date format. openConnection resolves the data source and calls prepareConnection. That call
 * tries the settings paths of the role in order and collects each failure, and then the connection
 * is opened. The collected failures are attached to a connection error only when no table opened.
 * On a date mismatch, runRegionalSettingsCheck warns and then starts the ODBC administrator.
 */
#include "Connections.h"

#include "DbError.h"

#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>

namespace settings {

QString programsFolder()
{
#ifdef Q_OS_WIN
    QSettings reg(QStringLiteral(
                      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                  QSettings::NativeFormat);
    return reg.value(QStringLiteral("ProgramFilesDir")).toString();
#else
    return qEnvironmentVariable("CLINARA_PROGRAM_FILES_DIR");
#endif
}

QStringList settingsSearchOrder(ConnectionRole role, const QString &programs)
{
    const QString name = QString::fromLatin1(LocalSettingsFileName);
    const QString corvane = programs + QStringLiteral("/Corvane/") + name;
    switch (role) {
    // A bare file name resolves against the working directory. With programs "C:/PF", Login tries
    // the subfolder copy "C:/PF/…/LocalSettings.DB", then "LocalSettings.DB", then the subfolder
    // copy again. Wizard ends with a different subfolder, and Main tries the working-directory
    // file twice.
    case ConnectionRole::Login: return {corvane, name, corvane};
    case ConnectionRole::Wizard: return {corvane, name, programs + QStringLiteral("/Brevant/") + name};
    case ConnectionRole::Main: return {name, name};
    }
    return {};
}

void prepareConnection(db::Connection &connection, ConnectionRole role, Preparation &out)
{
    // Registered before every attempt because open tries only passwords already registered.
    // Registering the same password again adds nothing.
    LocalSettingsTable::registerPassword(QString::fromLatin1(LocalSettingsPassword));
    out.failures.clear();
    const QStringList order = settingsSearchOrder(role, programsFolder());
    // The loop stops at the first path that opens. Every later path is skipped, and out.failures
    // keeps only the reasons from earlier paths.
    for (qsizetype i = 0; i < order.size() && !out.table.isOpen(); ++i) {
        try {
            out.table.open(order.at(i));
        } catch (const SettingsError &e) {
            // The main connection's second attempt is the last word: its failure stops it.
            if (role == ConnectionRole::Main && i == order.size() - 1)
                throw;
            out.failures << e.text();
        }
    }
    // When nothing opened, first() returns an empty row, so the connection gets an empty user name
    // and password.
    const LocalSettingsRow row = out.table.first();  // empty when nothing opened
    connection.setUserName(row.SQLUser);
    connection.setPassword(row.SQLPassword);
}

std::unique_ptr<db::Connection> openConnection(ConnectionRole role, Preparation &out)
{
    const db::DataSourceDef source =
        db::DataSources::resolve(QString::fromLatin1(DataSourceName), programsFolder());
    auto connection = std::make_unique<db::Connection>(source);
    prepareConnection(*connection, role, out);
    try {
        connection->open();
    } catch (const db::DbError &e) {
        // When a table opened, the database's own error passes through unchanged. Otherwise the
        // failures are de-duplicated, because Login and Main try the same path twice and would
        // list its reason twice.
        if (out.table.isOpen())
            throw;
        QStringList unique = out.failures;
        unique.removeDuplicates();
        throw db::DbError(e.text() + QStringLiteral("\n\nNo settings table could be opened:\n")
                          + unique.join(QLatin1Char('\n')));
    }
    return connection;
}

bool regionalSettingsMatch(const db::Connection &connection, const QString &shortDateFormat)
{
    // QLocale::c() keeps the text free of the system locale. For example, "dd.MM.yyyy" gives
    // "30.01.2005". Since 30 cannot be a month, a database reading month first rejects the text
    // instead of reading another date.
    const QString text = QLocale::c().toString(QDate(2005, 1, 30), shortDateFormat);
    // The date goes in as text on purpose: the point is whether the database reads it.
    const db::Dialect &d = connection.dialect();
    // Single quotes in the formatted date are doubled so that it stays one SQL string literal.
    const QString sql = QStringLiteral("SELECT ") + d.quote(QStringLiteral("DocumentNo"))
        + QStringLiteral(" FROM  ") + d.table(QStringLiteral("Document")) + QStringLiteral(" WHERE ")
        + d.quote(QStringLiteral("ReleaseDate")) + QStringLiteral("='") + QString(text).replace('\'', "''")
        + QLatin1Char('\'');
    try {
        QSqlQuery q = connection.exec(sql);
        // The rows are only drained. Whether the statement ran without a DbError is the whole
        // answer.
        while (q.next()) {
        }
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

QString regionalSettingsWarning()
{
    return QStringLiteral("Regional settings does not match with the collation of configured "
                          "database. \nPlease change [DocumentSQL] ODBC settings.");
}

void runRegionalSettingsCheck(const db::Connection &connection, const QString &shortDateFormat,
                              const std::function<void(const QString &)> &warn,
                              const std::function<void()> &startOdbcAdministrator)
{
    if (regionalSettingsMatch(connection, shortDateFormat))
        return;
    warn(regionalSettingsWarning());
    // The warning is shown first, and the administrator is started only after warn returns.
    startOdbcAdministrator();
}

QString odbcAdministratorProgram()
{
    // The environment variable overrides the search. Otherwise the first name found on PATH wins,
    // and an empty result means none was found.
    if (const QString env = qEnvironmentVariable("CLINARA_ODBC_ADMIN"); !env.isEmpty())
        return env;
    for (const char *name : {"odbcad32.exe", "ODBCManageDataSourcesQ5", "ODBCManageDataSourcesQ4",
                             "odbcinst"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

}  // namespace settings
