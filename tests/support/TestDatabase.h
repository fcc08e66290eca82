#pragma once

#include "Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// The engine this run of a DB test uses: "sqlite" or "postgres" (CLINARA_TEST_ENGINE).
QString engineName();
db::Engine engine();

// A fresh, empty database with every table, for one test: a copy of a schema-only SQLite file
// in a temporary folder, or a new PostgreSQL database made from a template on the test cluster.
// The connection is open, as user "clinara" on PostgreSQL.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();

    db::Connection &connection() { return *m_connection; }
    const db::DataSourceDef &source() const { return m_source; }
    // The folder of this database's files (the SQLite file, an odbc.ini naming it).
    QString folder() const { return m_dir.path(); }
    // Writes an odbc.ini with this database as "DocumentSQL" into the folder; returns its path.
    QString writeOdbcIni(const QString &folder) const;
    // A second connection to the same database (its own session), already open.
    std::unique_ptr<db::Connection> openAnother() const;

private:
    QTemporaryDir m_dir;
    QString m_pgDatabase;
    db::DataSourceDef m_source;
    std::unique_ptr<db::Connection> m_connection;
};

// Connection settings of the PostgreSQL test cluster.
QString pgHost();
int pgPort();
QString pgUser();
QString pgPassword();

}  // namespace testsupport
