#pragma once

#include "Dialect.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace db {

// A named data source, defined the way ODBC defines them: an odbc.ini section with a Driver
// and its keys. The driver decides the engine.
struct DataSourceDef {
    QString name;
    QString iniPath;                // the file the definition came from
    QString driver;                 // as written in the file
    QMap<QString, QString> keys;    // all keys of the section, names in lower case
    Engine engine = Engine::Sqlite;
    bool passThroughOdbc = false;   // neither SQLite nor PostgreSQL: handed to the ODBC manager

    QString key(const QString &name) const { return keys.value(name.toLower()); }
    QString sqliteFile() const;     // the Database key, relative to the ini file's folder
};

class DataSources {
public:
    // The ini files searched, in order: $ODBCINI, "odbc.ini" in the working folder, the
    // programs folder's Corvane/odbc.ini, ~/.odbc.ini, $ODBCSYSINI/odbc.ini and /etc/odbc.ini.
    static QStringList searchPath(const QString &programsFolder);
    // The first definition of the name in the search path; throws DbError naming the files
    // searched when none defines it.
    static DataSourceDef resolve(const QString &name, const QString &programsFolder = QString());
    static DataSourceDef fromIni(const QString &iniPath, const QString &name);  // empty name if absent
    // Writes (or replaces) the section in an ini file, keeping the other sections.
    static void write(const QString &iniPath, const QString &name, const QString &driver,
                      const QMap<QString, QString> &keys);
};

}  // namespace db
