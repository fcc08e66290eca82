/*
 * Tests the local settings table and how its contents reach database connections. The table file
 * is sealed with a registered table password, and the database password inside it is sealed again
 * with a per-user key kept either in a key file or in the session keyring. Files that hold the
 * password as typed are still read. Other cases cover owner-only permissions on the settings file
 * and the SQLite database, the folders each connection role searches, credentials reaching a real
 * connection, the error for an undefined data source, and the regional date-format check. init
 * points the programs-folder variable at a temporary folder with two subfolders and clears
 * registered passwords; cleanup deletes every settings file a case may leave, so each case starts
 * with no table.
 */
#include "Connection.h"
#include "Connections.h"
#include "DataSource.h"
#include "DbError.h"
#include "LocalSettings.h"
#include "SecretKey.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using settings::ConnectionRole;
using settings::LocalSettingsRow;
using settings::LocalSettingsTable;

namespace {

// Runs a block in another working folder and comes back.
class WorkingFolder {
public:
    // The old path is saved before the change, so the destructor restores it even when a QVERIFY
    // returns early or an exception leaves the scope.
    explicit WorkingFolder(const QString &path) : m_old(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

// Fills only the user, password and language of the row; every other field keeps its default.
LocalSettingsRow credentials(const QString &user, const QString &password)
{
    LocalSettingsRow row;
    row.SQLUser = user;
    row.SQLPassword = password;
    row.Language = QStringLiteral("English");
    return row;
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Registered passwords persist beyond a single test function, so without this a password
        // registered in one case would let the next case open a table it should not.
        LocalSettingsTable::clearRegisteredPasswords();
        // programsFolder() reads this variable (see missingProgramsFolderSearchesTheDriveRoot), so
        // every search is confined to the temporary folder.
        qputenv("CLINARA_PROGRAM_FILES_DIR", m_programs.path().toUtf8());
        QDir(m_programs.path()).mkpath(QStringLiteral("Corvane"));
        QDir(m_programs.path()).mkpath(QStringLiteral("Brevant"));
    }
    void cleanup()
    {
        // Covers all three places a case can write the table; removing a file that is not there
        // just returns false.
        for (const QString &p : {m_programs.filePath("Corvane/LocalSettings.DB"),
                                 m_programs.filePath("Brevant/LocalSettings.DB"),
                                 m_work.filePath("LocalSettings.DB")})
            QFile::remove(p);
    }

    void tableNeedsItsPassword()
    {
        const QString file = m_work.filePath(QStringLiteral("LocalSettings.DB"));
        LocalSettingsRow row = credentials(QStringLiteral("clinic"), QStringLiteral("s3cret;=,"));
        row.Language = QStringLiteral("Turkish");
        LocalSettingsTable::write(file, {row});
        QVERIFY(!readAll(file).isEmpty() && !readAll(file).contains("s3cret"));
        LocalSettingsTable t;
        QVERIFY_THROWS_EXCEPTION(settings::SettingsError, t.open(file));  // no password registered
        LocalSettingsTable::registerPassword(QStringLiteral("wrong"));
        try {
            t.open(file);
            QFAIL("opened with a wrong password");
        } catch (const settings::SettingsError &e) {
            // The message names the file path, so the user can tell which table could not be
            // opened.
            QVERIFY(e.text().contains(file));
        }
        // The right password is registered after the wrong one without clearing, and the open that
        // follows succeeds.
        LocalSettingsTable::registerPassword(QString::fromLatin1(settings::LocalSettingsPassword));
        t.open(file);
        QCOMPARE(t.first().SQLPassword, QStringLiteral("s3cret;=,"));
        QCOMPARE(t.first().Language, QStringLiteral("Turkish"));
        // A flipped byte is noticed, not read as other settings.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray all = f.readAll();
        // Flips the lowest bit of the third byte from the end (0x41 would become 0x40); open must
        // then throw rather than return altered rows.
        all[all.size() - 3] = char(all.at(all.size() - 3) ^ 1);
        f.seek(0);
        f.write(all);
        f.close();
        QVERIFY_THROWS_EXCEPTION(settings::SettingsError, t.open(file));
        QVERIFY_THROWS_EXCEPTION(settings::SettingsError, t.open(m_work.filePath(QStringLiteral("missing.DB"))));
    }

    // What the file holds once opened with the table password (which stands in the program):
    // the database password sealed with the user's own key, never as typed. Without a keyring
    // the key is a file of the user's, readable by its owner only; without it the password is
    // not read, with a word naming it.
    void passwordIsSealedWithTheUsersKeyFile()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        // With no session bus address there is no keyring to reach, so the key has to go to a
        // file.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        const QString file = m_work.filePath(QStringLiteral("LocalSettings.DB"));
        LocalSettingsTable::write(file, {credentials(QStringLiteral("clinic"), QStringLiteral("s3cret"))});
        const QByteArray contents = *settings::tableContents(readAll(file), QString::fromLatin1(settings::LocalSettingsPassword));
        // The decoded contents must not hold the typed password and must carry the "v1:f:" prefix;
        // QVERIFY2 prints the contents if the check fails.
        QVERIFY2(!contents.contains("s3cret") && contents.contains("v1:f:"), contents.constData());
        const QString key = settings::keyFilePath();
        QVERIFY(key.startsWith(config.path()));
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::WriteOther | QFile::ExeOther;
        // The key file may carry no group or other permission bits at all.
        QVERIFY(!(QFile::permissions(key) & others));
        QCOMPARE(read(file).SQLPassword, QStringLiteral("s3cret"));

        // Once others can read the key file it is refused, and the error names the key path.
        QFile::setPermissions(key, QFile::permissions(key) | QFile::ReadOther);
        QVERIFY(openFails(file).contains(key));
        QFile::remove(key);
        // A deleted key file also stops the read, with the same path in the message.
        QVERIFY(openFails(file).contains(key));
        // Unset so later cases use the default config folder; the temporary folder itself goes
        // away at the end of the scope.
        qunsetenv("XDG_CONFIG_HOME");
    }

    // Files written before hold the password as typed inside the table; they are still read.
    void olderFileWithThePasswordAsTypedIsRead()
    {
        const QString file = m_work.filePath(QStringLiteral("LocalSettings.DB"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Writes a sealed table by hand whose password has no sealing prefix, as older files do.
        f.write(settings::sealedTable(R"([{"SQLUser":"clinic","SQLPassword":"older-pw","Language":"English"}])",
                                      QString::fromLatin1(settings::LocalSettingsPassword)));
        f.close();
        QCOMPARE(read(file).SQLPassword, QStringLiteral("older-pw"));
    }

    // Where the session has a keyring, it holds the key and no key file is made; away from that
    // session the password is not read, and the message says why. Run inside a session bus
    // with a keyring of its own (with-keyring.sh).
    void keyringHoldsTheKeyWhenPresent()
    {
        // Runs only when the environment says a keyring session has been set up.
        if (qEnvironmentVariableIsEmpty("CLINARA_TEST_KEYRING"))
            QSKIP("runs inside a session with a keyring (with-keyring.sh)");
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        const QString file = m_work.filePath(QStringLiteral("LocalSettings.DB"));
        LocalSettingsTable::write(file, {credentials(QStringLiteral("clinic"), QStringLiteral("s3cret"))});
        const QByteArray contents = *settings::tableContents(readAll(file), QString::fromLatin1(settings::LocalSettingsPassword));
        // With a keyring reachable the contents carry "v1:k:" instead of the key-file prefix.
        QVERIFY2(contents.contains("v1:k:"), contents.constData());
        QVERIFY(!QFile::exists(settings::keyFilePath()));
        QCOMPARE(read(file).SQLPassword, QStringLiteral("s3cret"));
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        // Removing the bus address makes the keyring unreachable, and the error must say
        // "keyring".
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        QVERIFY(openFails(file).contains(QStringLiteral("keyring")));
        // Restored so the rest of the run keeps its session bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        qunsetenv("XDG_CONFIG_HOME");
    }

    // The settings hold the database password, the database the clinic's records: no other
    // local account may read them, however the file stood before.
    void secretsAreReadableByTheirOwnerOnly()
    {
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
            | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        const QString settingsFile = m_work.filePath(QStringLiteral("LocalSettings.DB"));
        // The file exists before the write with group and other read set, so the write must
        // tighten an existing file, not only set modes on a new one.
        QVERIFY(QFile(settingsFile).open(QIODevice::WriteOnly));
        QVERIFY(QFile::setPermissions(settingsFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                        | QFile::ReadOther));
        LocalSettingsTable::write(settingsFile, {credentials(QStringLiteral("clinic"), QStringLiteral("pw"))});
        QCOMPARE(QFileInfo(settingsFile).permissions() & others, QFile::Permissions{});

        const QString database = m_work.filePath(QStringLiteral("New.db"));
        // Left empty so the connection's first writes create the database content.
        QVERIFY(QFile(database).open(QIODevice::WriteOnly));  // as the setup makes it: empty
        QVERIFY(QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        db::DataSources::write(m_work.filePath(QStringLiteral("new.ini")), QStringLiteral("New"),
                               QStringLiteral("SQLite3"), {{QStringLiteral("Database"), database}});
        {
            db::Connection c(db::DataSources::fromIni(m_work.filePath(QStringLiteral("new.ini")), QStringLiteral("New")));
            c.open();
            c.exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
            c.exec(QStringLiteral("INSERT INTO t VALUES (1)"));
            // The -wal file exists only while the connection is open, so both files are checked
            // inside the block.
            for (const QString &file : {database, database + QStringLiteral("-wal")})
                QVERIFY2(QFileInfo::exists(file) && (QFileInfo(file).permissions() & others) == QFile::Permissions{},
                         qPrintable(file));
        }
        // Removed after the block has destroyed the connection.
        QFile::remove(database);
    }

    void searchOrdersFindTheTable_data()
    {
        QTest::addColumn<QString>("placedIn");  // corvane, brevant, work, none, empty
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("user");      // credentials handed to the connection; "!" = error
        // Login looks in the first programs subfolder and then the working folder. Wizard looks in
        // the second subfolder and the working folder. Main looks only in the working folder, so a
        // table found only under the programs folder is an error. No table, or an empty one,
        // leaves the user empty.
        QTest::newRow("login, programs folder") << "corvane" << int(ConnectionRole::Login) << "u-corvane";
        QTest::newRow("login, working folder") << "work" << int(ConnectionRole::Login) << "u-work";
        QTest::newRow("login, nowhere") << "none" << int(ConnectionRole::Login) << "";
        QTest::newRow("login, empty table") << "empty" << int(ConnectionRole::Login) << "";
        QTest::newRow("wizard, second programs folder") << "brevant" << int(ConnectionRole::Wizard) << "u-brevant";
        QTest::newRow("wizard, working folder") << "work" << int(ConnectionRole::Wizard) << "u-work";
        QTest::newRow("login ignores the second folder") << "brevant" << int(ConnectionRole::Login) << "";
        QTest::newRow("main, working folder") << "work" << int(ConnectionRole::Main) << "u-work";
        QTest::newRow("main, programs folder only") << "corvane" << int(ConnectionRole::Main) << "!";
    }
    void searchOrdersFindTheTable()
    {
        QFETCH(QString, placedIn);
        QFETCH(int, role);
        QFETCH(QString, user);
        // "work", "none" and "empty" all map to the working folder path; "none" writes nothing
        // there.
        const QString target = placedIn == "corvane" ? m_programs.filePath("Corvane/LocalSettings.DB")
            : placedIn == "brevant"                  ? m_programs.filePath("Brevant/LocalSettings.DB")
                                                     : m_work.filePath("LocalSettings.DB");
        if (placedIn == "empty")
            LocalSettingsTable::write(target, {});
        else if (placedIn != "none")
            LocalSettingsTable::write(target, {credentials(QStringLiteral("u-") + placedIn, QStringLiteral("pw"))});
        // The connection is never opened; the case only reads back the credentials set on it.
        testsupport::TestDatabase database;
        db::Connection c(database.source());
        // Set after the tables are written, so the bare "LocalSettings.DB" entry in a search order
        // resolves to m_work.
        const WorkingFolder here(m_work.path());
        settings::Preparation prep;
        if (user == "!") {
            QVERIFY_THROWS_EXCEPTION(settings::SettingsError,
                                     settings::prepareConnection(c, ConnectionRole(role), prep));
            return;
        }
        settings::prepareConnection(c, ConnectionRole(role), prep);
        QCOMPARE(c.userName(), user);
        QCOMPARE(c.password(), user.isEmpty() ? QString() : QStringLiteral("pw"));
    }

    void missingProgramsFolderSearchesTheDriveRoot()
    {
        // An empty value counts as no programs folder; programsFolder() then gives the root.
        qputenv("CLINARA_PROGRAM_FILES_DIR", "");
        const QStringList order = settings::settingsSearchOrder(ConnectionRole::Login, settings::programsFolder());
        // With no programs folder, the first entry is the first subfolder directly under the root.
        QCOMPARE(order.first(), QStringLiteral("/Corvane/LocalSettings.DB"));
        // The second entry is the bare file name, so it resolves against the working folder.
        QCOMPARE(order.at(1), QStringLiteral("LocalSettings.DB"));
    }

    void credentialsReachTheConnection()
    {
        testsupport::TestDatabase database;
        const QString ini = database.writeOdbcIni(m_work.path());
        const WorkingFolder here(m_work.path());
        // Only the server engine checks passwords; the embedded file accepts any user with an
        // empty password.
        const bool server = testsupport::engine() == db::Engine::Postgres;
        const QString user = server ? testsupport::pgUser() : QStringLiteral("anyone");
        LocalSettingsTable::write(m_work.filePath("LocalSettings.DB"), {credentials(user, QStringLiteral("wrong"))});
        settings::Preparation prep;
        if (server) {
            try {
                settings::openConnection(ConnectionRole::Main, prep);
                QFAIL("a wrong password was accepted");
            } catch (const db::DbError &e) {
                // The error names the data source, so the user knows which ODBC entry to fix.
                QVERIFY(e.text().contains(QStringLiteral("DocumentSQL")));
            }
        }
        LocalSettingsTable::write(m_work.filePath("LocalSettings.DB"),
                                  {credentials(user, server ? testsupport::pgPassword() : QString())});
        settings::Preparation again;
        auto c = settings::openConnection(ConnectionRole::Main, again);
        QVERIFY(c->isOpen());
        QCOMPARE(c->source().iniPath, QFileInfo(ini).absoluteFilePath());
        // cleanup does not remove the ini file, so it is deleted here.
        QFile::remove(ini);
    }

    void undefinedDataSourceIsNamed()
    {
        QTemporaryDir empty;
        const WorkingFolder here(empty.path());
        // ODBCINI points at a file that does not exist, inside an empty working folder, so no
        // definition can be found; the error must name both the source and that path.
        qputenv("ODBCINI", empty.filePath("none.ini").toUtf8());
        try {
            db::DataSources::resolve(QStringLiteral("NoSuchSource"));
            QFAIL("resolved an undefined data source");
        } catch (const db::DbError &e) {
            QVERIFY(e.text().contains(QStringLiteral("\"NoSuchSource\" is not defined")));
            QVERIFY(e.text().contains(empty.filePath("none.ini")));
        }
        qunsetenv("ODBCINI");
    }

    void regionalSettingsCheck_data()
    {
        QTest::addColumn<QString>("dateStyle");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("matches");
        QTest::newRow("month first, both") << "ISO, MDY" << "MM/dd/yyyy" << true;
        QTest::newRow("day first, both") << "ISO, DMY" << "dd.MM.yyyy" << true;
        QTest::newRow("day first against month first") << "ISO, MDY" << "dd.MM.yyyy" << false;
    }
    void regionalSettingsCheck()
    {
        QFETCH(QString, dateStyle);
        QFETCH(QString, format);
        QFETCH(bool, matches);
        testsupport::TestDatabase database;
        db::Connection &c = database.connection();
        const bool server = testsupport::engine() == db::Engine::Postgres;
        // Only the server takes a DateStyle; on the embedded engine the dateStyle column is
        // unused.
        if (server)
            c.exec(QStringLiteral("SET DateStyle = '%1'").arg(dateStyle));
        QStringList shown;
        int administrators = 0;
        // The first callback collects the messages shown; the second counts how often
        // administrators would be alerted.
        settings::runRegionalSettingsCheck(c, format, [&](const QString &t) { shown << t; },
                                           [&] { ++administrators; });
        // The embedded file keeps dates as text, so any order passes there.
        const bool expectMatch = matches || !server;
        QCOMPARE(shown.isEmpty(), expectMatch);
        QCOMPARE(administrators, expectMatch ? 0 : 1);
        if (!expectMatch)
            QCOMPARE(shown.first(), QStringLiteral("Regional settings does not match with the collation of "
                                                   "configured database. \nPlease change [DocumentSQL] ODBC settings."));
        c.exec(QStringLiteral("SELECT 1"));  // the connection goes on after a failed check
    }

private:
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        // Gives an empty array when the file cannot be opened; the first check in
        // tableNeedsItsPassword depends on that.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static LocalSettingsRow read(const QString &path)
    {
        // Registers the real table password on every call, because init clears registrations.
        LocalSettingsTable::registerPassword(QString::fromLatin1(settings::LocalSettingsPassword));
        LocalSettingsTable t;
        t.open(path);
        return t.first();
    }
    // The error opening the file gives; empty when it opened.
    static QString openFails(const QString &path)
    {
        try {
            read(path);
        } catch (const settings::SettingsError &e) {
            return e.text();
        }
        return {};
    }

    // Both folders live as long as the test object; init's mkpath does nothing when the subfolders
    // already exist.
    QTemporaryDir m_programs;
    QTemporaryDir m_work;
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
