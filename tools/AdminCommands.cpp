/*
 * Implements the clinara-admin command line: it parses options into an Options value, sends the
 * file-only commands (demo, write-datasource, write-settings) straight to their writers, and opens
 * one database connection for every other command before dispatching on the command's name.
 * Connections resolve the data source the way the program does, take credentials from the options
 * or from a LocalSettings file in the current folder, and have no statement timeout unless the
 * definition sets one. Errors from the database and settings layers are caught at the top and
 * turned into exit code 1 with the message on stderr.
 */
#include "AdminCommands.h"

#include "Audit.h"
#include "AuditIdentity.h"

#include "Connections.h"
#include "DbError.h"
#include "DemoData.h"
#include "LocalSettings.h"
#include "Schema.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <functional>

namespace admin {

namespace {

// Created on first use and kept for the whole run, so every message shares one stream and its
// buffering.
QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

const char *const Usage = R"(Usage: clinara-admin COMMAND [options]

Commands:
  demo FOLDER          Make a working folder for the program on an embedded database: FOLDER/Document.db
                       with every table and the demo clinic, FOLDER/odbc.ini defining "DocumentSQL" and
                       FOLDER/LocalSettings.DB (language English). Refuses a folder that already has them.
  write-datasource     Write the definition of the data source into an odbc.ini file:
                         --driver SQLite3 --database FILE
                         --driver "PostgreSQL Unicode" --server HOST --port PORT --database NAME
                           [--sslmode prefer|require|verify-full|...] [--sslrootcert FILE]
                         any other driver is handed to the system's ODBC manager (--server, --database)
  write-settings       Write a LocalSettings.DB: --user NAME --password TEXT --language NAME
  create-schema        Create every table on the data source.
  load-demo            Load the demo clinic into an empty schema.
  load-bench           Load the benchmark register (100,000 patients, 500,000 examinations, ...);
                       --scale F loads a fraction F of it.
  backup FILE          Copy the database to FILE (SQLite: a consistent copy; PostgreSQL: pg_dump).
  upgrade              Bring a database made by an earlier version up to date: the columns and the
                       audit trail added since (the program does the same at start when its role may).
  create-roles         PostgreSQL: make the schema's owner role and the program's role, which may only
                       read and write the clinic's rows (no DDL, no databases, the audit trail only
                       through its triggers and a record's history); run by a role that may create
                       roles: --owner NAME --owner-password TEXT --program NAME --program-password TEXT
  verify-audit         Recompute the audit trail's hash chain: exit 0 when it is intact, 1 naming the
                       first entry that was changed or follows a removed one.

Options:
  --file PATH          write-datasource: the odbc.ini (default ./odbc.ini);
                       write-settings: the settings file (default ./LocalSettings.DB)
  --dsn NAME           the data source (default DocumentSQL), found as the program finds it
  --user, --password   database credentials (default: those of ./LocalSettings.DB)
)";

// Filled by run: parser holds every option, command is the first positional argument and args the
// ones after it, which demo and backup expect to be exactly one.
struct Options {
    QCommandLineParser parser;
    QString command;
    QStringList args;
    QString value(const char *name) const { return parser.value(QString::fromLatin1(name)); }
    bool isSet(const char *name) const { return parser.isSet(QString::fromLatin1(name)); }
};

// Every failure path returns through here, so any error a command reports gives exit code 1.
int fail(const QString &text)
{
    err() << "clinara-admin: " << text << Qt::endl;
    return 1;
}

// Credentials are chosen in order: any of --user or --password replaces both (a missing one
// becomes empty); otherwise the first row of a LocalSettings file in the current folder; otherwise
// none are set and the driver's own defaults apply.
std::unique_ptr<db::Connection> connect(const Options &o)
{
    const QString dsn = o.isSet("dsn") ? o.value("dsn") : QString::fromLatin1(settings::DataSourceName);
    db::DataSourceDef source = db::DataSources::resolve(dsn, settings::programsFolder());
    // Loading a large register or building its indexes may take longer than a screen's
    // statement may; the tool's own work has no limit unless the definition sets one.
    if (!source.keys.contains(QStringLiteral("statementtimeout")))
        source.keys.insert(QStringLiteral("statementtimeout"), QStringLiteral("0"));
    auto c = std::make_unique<db::Connection>(source);
    if (o.isSet("user") || o.isSet("password")) {
        c->setUserName(o.value("user"));
        c->setPassword(o.value("password"));
    } else if (QFileInfo::exists(QString::fromLatin1(settings::LocalSettingsFileName))) {
        // The settings file is protected, so its password must be registered before the table can
        // be opened.
        settings::LocalSettingsTable::registerPassword(
            QString::fromLatin1(settings::LocalSettingsPassword));
        settings::LocalSettingsTable t;
        t.open(QString::fromLatin1(settings::LocalSettingsFileName));
        c->setUserName(t.first().SQLUser);
        c->setPassword(t.first().SQLPassword);
    }
    // Opened here so that every database command starts on a live connection; a failure surfaces
    // as an exception caught in run.
    c->open();
    return c;
}

int writeDataSource(const Options &o)
{
    const QString driver = o.value("driver");
    if (driver.isEmpty())
        return fail(QStringLiteral("write-datasource needs --driver."));
    QMap<QString, QString> keys;
    if (o.isSet("database"))
        keys.insert(QStringLiteral("Database"), o.value("database"));
    if (o.isSet("server"))
        keys.insert(QStringLiteral("Servername"), o.value("server"));
    if (o.isSet("port"))
        keys.insert(QStringLiteral("Port"), o.value("port"));
    if (o.isSet("sslmode"))
        keys.insert(QStringLiteral("SSLmode"), o.value("sslmode"));
    // Stored as an absolute path so the odbc.ini still finds the certificate when read from
    // another working folder.
    if (o.isSet("sslrootcert"))
        keys.insert(QStringLiteral("SSLRootCert"), QFileInfo(o.value("sslrootcert")).absoluteFilePath());
    const QString file = o.isSet("file") ? o.value("file") : QStringLiteral("odbc.ini");
    const QString dsn = o.isSet("dsn") ? o.value("dsn") : QString::fromLatin1(settings::DataSourceName);
    db::DataSources::write(file, dsn, driver, keys);
    out() << "Wrote data source " << dsn << " to " << file << Qt::endl;
    return 0;
}

int writeSettings(const Options &o)
{
    settings::LocalSettingsRow row;
    row.SQLUser = o.value("user");
    row.SQLPassword = o.value("password");
    row.Language = o.isSet("language") ? o.value("language") : QStringLiteral("English");
    // These limits match the field sizes the settings file holds; the 20-character password limit
    // is also enforced by create-roles for the program's role.
    if (row.SQLUser.size() > 30 || row.SQLPassword.size() > 20 || row.Language.size() > 50)
        return fail(QStringLiteral("--user takes at most 30 characters, --password 20, --language 50."));
    const QString file = o.isSet("file") ? o.value("file")
                                         : QString::fromLatin1(settings::LocalSettingsFileName);
    settings::LocalSettingsTable::write(file, {row});
    out() << "Wrote " << file << Qt::endl;
    return 0;
}

int demo(const Options &o)
{
    if (o.args.size() != 1)
        return fail(QStringLiteral("demo needs one FOLDER."));
    QDir dir(o.args.first());
    // mkpath creates any missing parent folders as well; an existing folder is used as it is.
    if (!dir.exists() && !QDir().mkpath(dir.path()))
        return fail(QStringLiteral("Cannot create the folder %1.").arg(dir.path()));
    const QString dbFile = dir.filePath(QStringLiteral("Document.db"));
    // Only the database file's presence is checked before anything is written.
    if (QFileInfo::exists(dbFile))
        return fail(QStringLiteral("%1 exists already; remove it to start afresh.").arg(dbFile));
    // An empty file is created first so the SQLite driver opens an existing file, which
    // createSchema then fills.
    QFile create(dbFile);
    if (!create.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Cannot create %1: %2").arg(dbFile, create.errorString()));
    create.close();
    const QString ini = dir.filePath(QStringLiteral("odbc.ini"));
    db::DataSources::write(ini, QString::fromLatin1(settings::DataSourceName),
                           QStringLiteral("SQLite3"), {{QStringLiteral("Database"), QStringLiteral("Document.db")}});
    // The row's user and password stay empty, since the embedded database needs no credentials.
    settings::LocalSettingsRow row;
    row.Language = QStringLiteral("English");
    settings::LocalSettingsTable::write(dir.filePath(QString::fromLatin1(settings::LocalSettingsFileName)), {row});
    db::Connection c(db::DataSources::fromIni(ini, QString::fromLatin1(settings::DataSourceName)));
    c.open();
    // Names who made the changes that the audit trail records while the schema and demo rows are
    // written.
    db::AuditIdentity::setUser(QStringLiteral("clinara-admin"));
    schema::createSchema(c);
    schema::loadDemoData(c);
    out() << "Demo clinic ready in " << dir.absolutePath() << Qt::endl;
    return 0;
}

int backup(const Options &o, db::Connection &c)
{
    if (o.args.size() != 1)
        return fail(QStringLiteral("backup needs one FILE."));
    const QString target = QFileInfo(o.args.first()).absoluteFilePath();
    // An existing target is refused so a backup never overwrites an earlier one.
    if (QFileInfo::exists(target))
        return fail(QStringLiteral("%1 exists already.").arg(target));
    if (c.dialect().engine() == db::Engine::Sqlite) {
        // VACUUM INTO writes a consistent copy of the open database to a new file; the path is
        // bound as a parameter rather than pasted into the statement.
        c.exec(QStringLiteral("VACUUM INTO ?"), {target});
    } else if (c.dialect().engine() == db::Engine::Postgres) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The password reaches pg_dump through its environment, so it is not in the process's
        // argument list.
        env.insert(QStringLiteral("PGPASSWORD"), c.password());
        p.setProcessEnvironment(env);
        const db::DataSourceDef &s = c.source();
        // -Fc writes pg_dump's custom archive format, which pg_restore reads.
        p.start(QStringLiteral("pg_dump"),
                {QStringLiteral("-Fc"), QStringLiteral("-f"), target, QStringLiteral("-h"),
                 s.key(QStringLiteral("Servername")), QStringLiteral("-p"), s.key(QStringLiteral("Port")),
                 QStringLiteral("-U"), c.userName(), s.key(QStringLiteral("Database"))});
        // A timeout of -1 waits as long as the dump takes; a failure to start also ends up in this
        // branch.
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            return fail(QStringLiteral("pg_dump failed: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    } else {
        return fail(QStringLiteral("Back up a database behind an ODBC data source with its server's tools."));
    }
    out() << "Backed up to " << target << Qt::endl;
    return 0;
}

int verifyAudit(const db::Connection &c)
{
    const schema::AuditCheck check = schema::verifyAudit(c);
    // An entry number of 0 means the chain checked without a break.
    if (check.brokenAt != 0) {
        out() << "The audit trail is broken at entry " << check.brokenAt
              << ": that entry was changed, or one before it was removed." << Qt::endl;
        return 1;
    }
    out() << "The audit trail holds " << check.entries << " entries; its chain is intact." << Qt::endl;
    return 0;
}

// The server quotes names and passwords itself: nothing typed is pasted into a statement.
QString serverQuoted(const db::Connection &c, const char *function, const QString &text)
{
    // For example, quote_ident turns a name containing a quote or capitals into a double-quoted
    // identifier, and quote_literal turns a password into a single-quoted literal. Role and grant
    // statements cannot take bound parameters, so this quoted text is what gets substituted.
    return c.scalar(QStringLiteral("SELECT %1(?)").arg(QLatin1String(function)), {text}).toString();
}

void createOrAlterRole(const db::Connection &c, const QString &name, const QString &password)
{
    // An existing role is altered instead of created, so running the command again resets the
    // role's password and attributes rather than failing.
    const bool exists = c.scalar(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {name}).isValid();
    c.exec(QStringLiteral("%1 ROLE %2 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION PASSWORD %3")
               .arg(exists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), serverQuoted(c, "quote_ident", name),
                    serverQuoted(c, "quote_literal", password)));
}

// The owner holds the tables and the audit trail's functions, whose triggers append as the
// owner; the program's role reads and writes rows and nothing else.
int createRoles(const Options &o, db::Connection &c)
{
    if (c.dialect().engine() != db::Engine::Postgres)
        return fail(QStringLiteral("create-roles is for a PostgreSQL data source."));
    for (const char *name : {"owner", "owner-password", "program", "program-password"})
        if (o.value(name).isEmpty())
            return fail(QStringLiteral("create-roles needs --owner, --owner-password, --program and --program-password."));
    // The program's password must fit the 20 characters write-settings accepts, or the role could
    // not be used from the settings file.
    if (o.value("program-password").size() > 20)
        return fail(QStringLiteral("--program-password takes at most 20 characters, as the program's settings hold it."));
    const QString owner = serverQuoted(c, "quote_ident", o.value("owner"));
    const QString program = serverQuoted(c, "quote_ident", o.value("program"));
    // Everything runs in one transaction, so a failing statement leaves roles, ownerships and
    // grants as they were before.
    c.inTransaction([&] {
        createOrAlterRole(c, o.value("owner"), o.value("owner-password"));
        createOrAlterRole(c, o.value("program"), o.value("program-password"));
        // In PostgreSQL a non-superuser may only give ownership to a role it belongs to, so this
        // membership is needed before the ALTER ... OWNER TO statements below.
        c.exec(QStringLiteral("GRANT %1 TO CURRENT_USER").arg(owner));
        // The database name is read from the server and quoted there too, since it goes into GRANT
        // and REVOKE statements.
        const QString database = serverQuoted(c, "quote_ident", c.scalar(QStringLiteral("SELECT current_database()")).toString());
        QStringList statements{
            QStringLiteral("ALTER SCHEMA dbo OWNER TO %1").arg(owner),
            QStringLiteral("REVOKE ALL ON SCHEMA dbo FROM PUBLIC"),
            QStringLiteral("GRANT USAGE ON SCHEMA dbo TO %1").arg(program),
            QStringLiteral("REVOKE CREATE ON SCHEMA public FROM PUBLIC"),
            QStringLiteral("REVOKE CREATE, TEMPORARY ON DATABASE %1 FROM PUBLIC").arg(database),
            QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2, %3").arg(database, owner, program)};
        const db::Dialect &d = c.dialect();
        for (const db::TableDef &t : schema::tables()) {
            statements << QStringLiteral("ALTER TABLE %1 OWNER TO %2").arg(d.table(t.name), owner)
                       << QStringLiteral("REVOKE ALL ON %1 FROM PUBLIC").arg(d.table(t.name));
            // The program gets no direct grant on AuditTrail; it reaches that table only through
            // the triggers and the history function.
            if (t.name == QLatin1String("AuditTrail"))
                continue;
            statements << QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO %2").arg(d.table(t.name), program);
            // Tables with an identity column also need their sequence granted, or the program's
            // inserts could not draw the next value.
            if (const db::ColumnDef *id = t.identityColumn())
                statements << QStringLiteral("GRANT USAGE, SELECT ON SEQUENCE %1 TO %2")
                                  .arg(c.scalar(QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"),
                                                {d.table(t.name), id->name}).toString(),
                                       program);
        }
        for (const char *function : {"clinara_audit_row()", "clinara_audit_truncate()", "clinara_audit_chain()",
                                     "clinara_record_history(text, text)"})
            statements << QStringLiteral("ALTER FUNCTION dbo.%1 OWNER TO %2").arg(QLatin1String(function), owner)
                       << QStringLiteral("REVOKE ALL ON FUNCTION dbo.%1 FROM PUBLIC").arg(QLatin1String(function));
        // The record-history function is the only one of the four the program may call directly.
        statements << QStringLiteral("GRANT EXECUTE ON FUNCTION dbo.clinara_record_history(text, text) TO %1").arg(program);
        // Statements run in list order: schema and database rights first, then each table, then
        // the functions.
        for (const QString &statement : statements)
            c.exec(statement);
    });
    out() << "Roles ready. Let the program connect as " << o.value("program")
          << ": clinara-admin write-settings --user " << o.value("program") << " --password ..." << Qt::endl;
    return 0;
}

int databaseCommand(const Options &o)
{
    // Every command here shares one connection; a failure to connect aborts before any command
    // runs.
    auto c = connect(o);
    // verify-audit and create-roles return before the audit identity and timer are set, so they
    // print no timing line.
    if (o.command == QLatin1String("verify-audit"))
        return verifyAudit(*c);
    if (o.command == QLatin1String("create-roles"))
        return createRoles(o, *c);
    db::AuditIdentity::setUser(QStringLiteral("clinara-admin"));
    QElapsedTimer timer;
    timer.start();
    if (o.command == QLatin1String("create-schema")) {
        schema::createSchema(*c);
    } else if (o.command == QLatin1String("upgrade")) {
        // The steps run in this order so the columns and audit trail exist before the indexes that
        // may use them; missingParts then confirms nothing is still absent.
        schema::addLaterColumns(*c);
        schema::addAuditTrail(*c);
        schema::addLaterIndexes(*c);
        if (const QStringList missing = schema::missingParts(*c); !missing.isEmpty())
            return fail(QStringLiteral("still missing: %1").arg(missing.join(QStringLiteral(", "))));
    } else if (o.command == QLatin1String("load-demo"))
        schema::loadDemoData(*c);
    else if (o.command == QLatin1String("load-bench")) {
        schema::BenchSize size;
        if (o.isSet("scale")) {
            bool ok = false;
            const double f = o.value("scale").toDouble(&ok);
            if (!ok || f <= 0 || f > 1)
                return fail(QStringLiteral("--scale takes a number above 0 and at most 1."));
            // Each count is scaled and truncated but kept at least 1: for example n = 100000 with
            // f = 0.25 gives 25000, while n = 3 with f = 0.1 gives int(0.3) = 0, raised to 1.
            auto scaled = [f](int n) { return std::max(1, int(n * f)); };
            size.patients = scaled(size.patients);
            size.patientCategories = scaled(size.patientCategories);
            size.examinations = scaled(size.examinations);
            size.vitalSigns = scaled(size.vitalSigns);
            size.prescriptions = scaled(size.prescriptions);
            size.examinationCategories = scaled(size.examinationCategories);
        }
        // The size is passed whether scaled or left at BenchSize's defaults.
        schema::loadBenchData(*c, size, true);
    } else if (o.command == QLatin1String("backup"))
        return backup(o, *c);
    out() << o.command << " done on " << c->dialect().name() << " in " << timer.elapsed() / 1000.0
          << " s" << Qt::endl;
    return 0;
}

}  // namespace

int run(const QStringList &arguments)
{
    Options o;
    QCommandLineParser &p = o.parser;
    // Every named option takes a value; only -h/--help is a plain flag.
    for (const char *name : {"file", "dsn", "user", "password", "language", "driver", "database", "server",
                             "port", "scale", "sslmode", "sslrootcert", "owner", "owner-password", "program",
                             "program-password"})
        p.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    p.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    if (!p.parse(arguments))
        return fail(p.errorText() + QStringLiteral("\n\n") + QString::fromLatin1(Usage));
    const QStringList positional = p.positionalArguments();
    // With no command and no --help, the usage goes to stderr with exit code 2; --help prints it
    // to stdout with exit code 0, even when a command is also given.
    if (p.isSet(QStringLiteral("help")) || positional.isEmpty()) {
        (positional.isEmpty() && !p.isSet(QStringLiteral("help")) ? err() : out()) << Usage;
        return positional.isEmpty() && !p.isSet(QStringLiteral("help")) ? 2 : 0;
    }
    o.command = positional.first();
    o.args = positional.mid(1);
    try {
        // These three commands only write files, so they run without opening a database
        // connection.
        if (o.command == QLatin1String("demo"))
            return demo(o);
        if (o.command == QLatin1String("write-datasource"))
            return writeDataSource(o);
        if (o.command == QLatin1String("write-settings"))
            return writeSettings(o);
        const QStringList dbCommands{QStringLiteral("create-schema"), QStringLiteral("load-demo"),
                                     QStringLiteral("load-bench"), QStringLiteral("backup"),
                                     QStringLiteral("verify-audit"), QStringLiteral("create-roles"),
                                     QStringLiteral("upgrade")};
        // Only names in this list open a connection; anything else is reported as unknown with the
        // usage text.
        if (dbCommands.contains(o.command))
            return databaseCommand(o);
        return fail(QStringLiteral("unknown command \"%1\".\n\n%2").arg(o.command, QString::fromLatin1(Usage)));
    } catch (const db::DbError &e) {
        return fail(e.text());
    } catch (const settings::SettingsError &e) {
        return fail(e.text());
    }
}

}  // namespace admin
