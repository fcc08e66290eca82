#pragma once

#include "Connection.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace schema {

// Writes rows into one table with bound parameters. Rows are sent several to a statement when
// asked to (one prepared statement is reused for every full batch), which is what makes bulk
// loading fast on a server. Keys may be given explicitly; schema::resetIdentities() must run
// after the load.
class Inserter {
public:
    Inserter(db::Connection &connection, const QString &table, QStringList columns,
             int rowsPerStatement = 1);
    Inserter(const Inserter &) = delete;
    Inserter &operator=(const Inserter &) = delete;

    void add(const QVariantList &row);  // one value per column, in the order given
    void finish();                      // writes what is pending; throws db::DbError
    qint64 rowsWritten() const { return m_written; }

private:
    QString statement(int rows) const;
    void write(QSqlQuery &query, int rows);

    db::Connection &m_connection;
    QString m_table;
    QStringList m_columns;
    QList<db::ColumnType> m_types;
    int m_batchRows;
    bool m_explicitIdentity = false;
    QVariantList m_pending;
    std::optional<QSqlQuery> m_batch;
    qint64 m_written = 0;
};

}  // namespace schema
