#pragma once

#include "DataSource.h"
#include "Dialect.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <memory>

namespace db {

class StatementCache;

// One database connection through a data source. It never prompts for a login: the user
// name and password are set before open() (from the local settings).
class Connection {
public:
    explicit Connection(DataSourceDef source);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    void setUserName(const QString &user) { m_user = user; }
    void setPassword(const QString &password) { m_password = password; }
    QString userName() const { return m_user; }
    QString password() const { return m_password; }

    void open();  // throws DbError with the driver's text
    void close();
    bool isOpen() const;

    const DataSourceDef &source() const { return m_source; }
    const Dialect &dialect() const { return *m_dialect; }
    QSqlDatabase database() const;
    // Prepared statements of the embedded engine, kept while the connection is open.
    StatementCache &statements() const { return *m_statements; }

    // Runs a statement with bound parameters; throws DbError. The query is forward-only.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;

    void transaction();
    void commit();
    void rollback();

private:
    void prepareSqlite();

    DataSourceDef m_source;
    std::unique_ptr<Dialect> m_dialect;
    QString m_connectionName;
    QString m_user;
    QString m_password;
    std::unique_ptr<StatementCache> m_statements;
};

QString errorText(const QSqlError &e);

}  // namespace db
