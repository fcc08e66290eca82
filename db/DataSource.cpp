/*
 * Finds and edits named data sources kept in odbc.ini-style files. readIni parses a file into
 * ordered sections of key/value pairs, which both the lookup side and the write side use. resolve
 * walks the file list from searchPath and asks fromIni for the first file that defines the name.
 * fromIni fills a DataSourceDef and picks the engine from the Driver text. write reads a file,
 * puts a new section in place of any with the same name, and saves it through QSaveFile.
 */
#include "DataSource.h"

#include "DbError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace db {

namespace {

struct IniSection {
    QString name;
    QList<QPair<QString, QString>> entries;
};

// Keys before the first section header are dropped, and so are lines whose '=' is missing or comes
// first. A value keeps any later '=': "a=b=c" gives key "a" and value "b=c". An unreadable or
// missing file yields no sections.
QList<IniSection> readIni(const QString &path)
{
    QList<IniSection> sections;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            sections.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || sections.isEmpty())
            continue;
        sections.last().entries.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return sections;
}

// The SQLite test comes first, so a driver text holding both words counts as SQLite. For example,
// "psqlodbcw.so" gives Postgres, while an unrecognised driver gives SqlServer and sets
// *passThrough.
Engine engineOfDriver(const QString &driver, bool *passThrough)
{
    const QString d = driver.toLower();
    *passThrough = false;
    if (d.contains(QLatin1String("sqlite")))
        return Engine::Sqlite;
    if (d.contains(QLatin1String("postgres")) || d.contains(QLatin1String("psql")))
        return Engine::Postgres;
    *passThrough = true;
    return Engine::SqlServer;
}

}  // namespace

// With iniPath "/home/u/odbc.ini" and Database "data/x.db", the result is "/home/u/data/x.db". An
// empty or absolute value is returned as written.
QString DataSourceDef::sqliteFile() const
{
    const QString file = key(QStringLiteral("Database"));
    if (file.isEmpty() || QFileInfo(file).isAbsolute())
        return file;
    return QFileInfo(iniPath).absoluteDir().filePath(file);
}

// A variable that is unset or empty adds no entry. A missing file in the list is harmless, because
// readIni returns nothing for it.
QStringList DataSources::searchPath(const QString &programsFolder)
{
    QStringList paths;
    if (const QString env = qEnvironmentVariable("ODBCINI"); !env.isEmpty())
        paths << env;
    paths << QDir::current().filePath(QStringLiteral("odbc.ini"));
    if (!programsFolder.isEmpty())
        paths << programsFolder + QStringLiteral("/Corvane/odbc.ini");
    paths << QDir::homePath() + QStringLiteral("/.odbc.ini");
    if (const QString sys = qEnvironmentVariable("ODBCSYSINI"); !sys.isEmpty())
        paths << sys + QStringLiteral("/odbc.ini");
    paths << QStringLiteral("/etc/odbc.ini");
    return paths;
}

DataSourceDef DataSources::fromIni(const QString &iniPath, const QString &name)
{
    DataSourceDef def;
    // Only the first section with a case-insensitively matching name counts. Within it, a repeated
    // key keeps its last value, since insert overwrites.
    for (const IniSection &s : readIni(iniPath)) {
        if (s.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        def.name = s.name;
        def.iniPath = QFileInfo(iniPath).absoluteFilePath();
        for (const auto &[k, v] : s.entries)
            def.keys.insert(k.toLower(), v);
        def.driver = def.key(QStringLiteral("Driver"));
        def.engine = engineOfDriver(def.driver, &def.passThroughOdbc);
        break;
    }
    return def;
}

DataSourceDef DataSources::resolve(const QString &name, const QString &programsFolder)
{
    const QStringList paths = searchPath(programsFolder);
    for (const QString &p : paths) {
        DataSourceDef def = fromIni(p, name);
        if (!def.name.isEmpty()) {
            // A found section without a Driver throws at once; later files are not searched for
            // the name.
            if (def.driver.isEmpty())
                throw DbError(QStringLiteral("The data source \"%1\" in %2 names no Driver.")
                                  .arg(name, p));
            return def;
        }
    }
    throw DbError(QStringLiteral("The data source \"%1\" is not defined. Searched: %2")
                      .arg(name, paths.join(QStringLiteral(", "))));
}

// Comment and blank lines are not carried over, because readIni skips them. The Driver entry is
// written first, then the given keys in the QMap's sorted order. Every section matching the name
// in any letter case is replaced, and it takes the new spelling of the name.
void DataSources::write(const QString &iniPath, const QString &name, const QString &driver,
                        const QMap<QString, QString> &keys)
{
    QList<IniSection> sections = readIni(iniPath);
    IniSection mine{name, {{QStringLiteral("Driver"), driver}}};
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
        mine.entries.append({it.key(), it.value()});
    bool replaced = false;
    for (IniSection &s : sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0) {
            s = mine;
            replaced = true;
        }
    if (!replaced)
        sections.append(mine);
    // QSaveFile writes to a temporary file and only replaces iniPath on commit, so a failed write
    // leaves the old file in place.
    QSaveFile f(iniPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        throw DbError(QStringLiteral("Cannot write %1: %2").arg(iniPath, f.errorString()));
    QTextStream out(&f);
    for (const IniSection &s : sections) {
        out << '[' << s.name << "]\n";
        for (const auto &[k, v] : s.entries)
            out << k << " = " << v << '\n';
        out << '\n';
    }
    out.flush();
    if (!f.commit())
        throw DbError(QStringLiteral("Cannot write %1: %2").arg(iniPath, f.errorString()));
}

}  // namespace db
