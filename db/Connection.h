#pragma once

#include "DataSource.h"
#include "DbError.h"
#include "Dialect.h"
#include "StatementWait.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>
#include <functional>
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
    // The libpq options of a server connection, from the definition's ConnectTimeout and
    // StatementTimeout (seconds; defaults 10 and 60).
    static QString serverTimeouts(const DataSourceDef &source);
    // The libpq options of its encryption, from SSLmode (default prefer) and SSLRootCert; throws
    // DbError for a mode that does not exist.
    static QString serverSecurity(const DataSourceDef &source);
    void close();
    bool isOpen() const;

    const DataSourceDef &source() const { return m_source; }
    const Dialect &dialect() const { return *m_dialect; }
    QSqlDatabase database() const;
    // Prepared statements of the embedded engine, kept while the connection is open.
    StatementCache &statements() const { return *m_statements; }
    // The statement in flight, its busy notice and its Cancel.
    StatementWait &wait() const { return *m_wait; }

    // Runs a statement with bound parameters; throws DbError. The query is forward-only.
    QSqlQuery exec(const QString &sql, const QVariantList &params = {}) const;
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;

    void transaction();
    void commit();
    void rollback();
    // Runs the work in one transaction: committed when it returns, rolled back when it throws
    // (the exception goes on).
    void inTransaction(const std::function<void()> &work);

    // A server connection found lost (the server restarted, the network dropped) is opened
    // again before the next statement; false while the server cannot be reached. Whoever set
    // a reconnect notice hears of each connection that came back.
    bool restoreIfLost() const;
    static void setReconnectNotice(std::function<void(const Connection &)> notice);
    // Told by whoever ran a statement that found the server gone.
    void markLost() const { m_lost = true; }

    // A failed statement's error, named a lost connection when the server is gone (and then
    // the connection is opened again before the next statement).
    DbError failure(const QString &text) const;

private:
    void prepareSqlite();

    DataSourceDef m_source;
    std::unique_ptr<Dialect> m_dialect;
    QString m_connectionName;
    QString m_user;
    QString m_password;
    std::unique_ptr<StatementCache> m_statements;
    std::unique_ptr<StatementWait> m_wait;
    mutable bool m_lost = false;  // a statement found the server gone
    bool m_opened = false;        // opened by open(), not closed by close() since
};

QString errorText(const QSqlError &e);

}  // namespace db
