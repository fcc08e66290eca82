/*
 * Buffers rows for one table and writes them through bound, multi-row INSERT statements. The
 * constructor looks up each column's type in the schema and, on SQL Server, turns explicit
 * identity values on when the identity column is among those given. add converts each value with
 * the dialect and, whenever a full batch is pending, runs one prepared statement that is made once
 * and then reused. finish writes the leftover partial batch with a statement sized to it and turns
 * identity values off again, so rows after the last full batch reach the database only through
 * finish.
 */
#include "Inserter.h"

#include "DbError.h"
#include "Schema.h"

#include <QSqlError>
#include <algorithm>

namespace schema {

namespace {

// Both SQLite and PostgreSQL accept far more; this keeps every engine's limit clear.
constexpr int maxParameters = 30000;

const db::TableDef &definition(const QString &table)
{
    for (const db::TableDef &t : tables())
        if (t.name == table)
            return t;
    throw db::DbError(QStringLiteral("No table %1 in the schema").arg(table));
}

}  // namespace

// The batch is capped so that one statement binds at most maxParameters values. With 12 columns
// the cap is 2500 rows, so asking for 5000 gives 2500 and asking for 0 gives 1; the inner max
// keeps the cap at least 1 for very wide rows.
Inserter::Inserter(db::Connection &connection, const QString &table, QStringList columns,
                   int rowsPerStatement)
    : m_connection(connection),
      m_table(table),
      m_columns(std::move(columns)),
      m_batchRows(
          std::clamp(rowsPerStatement, 1, std::max(1, maxParameters / int(m_columns.size()))))
{
    const db::TableDef &t = definition(table);
    for (const QString &name : m_columns) {
        const db::ColumnDef *c = t.column(name);
        if (!c)
            throw db::DbError(QStringLiteral("No column %1 in %2").arg(name, table));
        m_types << c->type;
    }
    // SQL Server refuses explicit identity values unless told for this one table.
    m_explicitIdentity = connection.dialect().engine() == db::Engine::SqlServer
                         && t.identityColumn() && m_columns.contains(t.identityColumn()->name);
    if (m_explicitIdentity)
        m_connection.exec(QStringLiteral("SET IDENTITY_INSERT %1 ON")
                              .arg(m_connection.dialect().table(m_table)));
}

// For columns a, b and three rows this gives INSERT INTO t (a, b) VALUES (?, ?), (?, ?), (?, ?),
// with the names quoted by the dialect.
QString Inserter::statement(int rows) const
{
    const db::Dialect &d = m_connection.dialect();
    QStringList names;
    for (const QString &c : m_columns)
        names << d.quote(c);
    QStringList marks(m_columns.size(), QStringLiteral("?"));
    const QString tuple = QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
        .arg(d.table(m_table), names.join(QStringLiteral(", ")),
             QStringList(rows, tuple).join(QStringLiteral(", ")));
}

void Inserter::write(QSqlQuery &query, int rows)
{
    // Binds by position, row after row, so m_pending must hold exactly rows times columns values;
    // on failure they stay pending and nothing is counted.
    for (int i = 0; i < rows * m_columns.size(); ++i)
        query.bindValue(i, m_pending.at(i));
    if (!query.exec())
        throw db::DbError(QStringLiteral("%1: %2").arg(m_table, db::errorText(query.lastError())));
    m_written += rows;
    m_pending.clear();
}

void Inserter::add(const QVariantList &row)
{
    Q_ASSERT(row.size() == m_columns.size());
    // Values take the form the record sets write, so that stored dates compare alike.
    const db::Dialect &d = m_connection.dialect();
    for (qsizetype i = 0; i < row.size(); ++i)
        m_pending << d.toDb(m_types.at(i), row.at(i));
    if (m_pending.size() < m_batchRows * m_columns.size())
        return;
    if (!m_batch) {
        m_batch.emplace(m_connection.database());
        if (!m_batch->prepare(statement(m_batchRows)))
            throw db::DbError(db::errorText(m_batch->lastError()));
    }
    write(*m_batch, m_batchRows);
}

void Inserter::finish()
{
    // Less than a full batch can be left here, because add writes as soon as a batch fills.
    if (!m_pending.isEmpty()) {
        QSqlQuery tail(m_connection.database());
        if (!tail.prepare(statement(int(m_pending.size() / m_columns.size()))))
            throw db::DbError(db::errorText(tail.lastError()));
        write(tail, int(m_pending.size() / m_columns.size()));
    }
    m_batch.reset();
    if (m_explicitIdentity) {
        m_connection.exec(QStringLiteral("SET IDENTITY_INSERT %1 OFF")
                              .arg(m_connection.dialect().table(m_table)));
        m_explicitIdentity = false;
    }
}

}  // namespace schema
