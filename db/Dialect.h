#pragma once

#include "TableDef.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace db {

enum class Engine { Sqlite, Postgres, SqlServer };

// What differs between the engines, in one place; screens and record sets never ask which
// engine they run on.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;
    virtual QString name() const = 0;

    QString quote(const QString &identifier) const;
    // A table name as written in statements: dbo."X" where the engine has the schema.
    virtual QString table(const QString &name) const = 0;

    // DDL for the whole schema: prelude (schema, extensions, types), then each table with its indexes.
    virtual QStringList prelude(const QList<TableDef> &tables) const;
    QStringList createTable(const TableDef &t) const;
    virtual QString columnType(const ColumnDef &c, bool inlinePrimaryKey) const = 0;
    // Statements that make the identity of a table continue after the largest stored key,
    // needed after rows were loaded with explicit keys.
    virtual QStringList resetIdentity(const TableDef &t) const;

    // "<expr> LIKE <param>" without regard to letter case, Unicode included.
    virtual QString likeNoCase(const QString &expr, const QString &param) const = 0;
    // "<expr> = <param>" without regard to letter case.
    virtual QString equalsNoCase(const QString &expr, const QString &param) const = 0;
    // Appends a row limit (and offset) to a SELECT that has its ORDER BY.
    virtual QString limit(const QString &select, int rows, int offset = 0) const;
    // "<expr> = <param>" with letter case significant.
    virtual QString equalsExact(const QString &expr, const QString &param) const = 0;
    // True when the column still holds the bound value exactly (letter case included), NULL
    // matching NULL. The SQL takes the value sameValueParams() times.
    virtual QString sameValue(const QString &expr, ColumnType type) const = 0;
    virtual int sameValueParams() const { return 1; }
    // NULL stands first in an ascending order on every engine (a never-set value sorts as the
    // smallest, as SQLite and SQL Server do by themselves); what an ORDER BY term of a nullable
    // column needs to say so.
    virtual QString nullsFirstClause(bool descending) const
    {
        Q_UNUSED(descending);
        return {};
    }
    // INSERT that returns the identity column in the same round trip.
    virtual QString insertReturning(const QString &insert, const QString &identityColumn) const;
    // A select that returns whether a table exists (one row) for the given plain name.
    virtual QString tableExistsQuery() const = 0;
    // A select of every (table, column) pair of the program's schema.
    virtual QString columnsQuery() const = 0;
    // A value as it is bound for a column of the type (dates as sortable text, bits per engine).
    QVariant toDb(ColumnType type, const QVariant &value) const;
    // The text that joins two strings.
    virtual QString concat(const QStringList &parts) const;

    // Indexes that serve keyword searches (LIKE '%word%') on the table's searched columns, with
    // what keeps them in step and fills them from rows already stored.
    virtual QStringList keywordIndexes(const TableDef &) const { return {}; }
    // The table that holds a table's keyword index, where the engine keeps one apart; else empty.
    virtual QString keywordTable(const TableDef &) const { return {}; }
    // A condition on the row of `t` named `alias` that holds for every row whose searched
    // columns may match the keyword (bound as for keywordKeys), read through the keyword index
    // kept apart; empty where the row's own LIKE conditions read the engine's index themselves,
    // or the keyword gives the index nothing to look up.
    virtual QString keywordRows(const TableDef &, const QString & /*alias*/, const QString & /*keyword*/) const
    {
        return {};
    }
    // A select of `key` from the rows of `t` whose searched columns may match the keyword, read
    // through the keyword index: every row LIKE matches and perhaps more, so the caller still
    // applies LIKE. It binds the keyword's pattern as :pattern and keywordTrigrams as
    // :trigrams. Empty when the engine has no such index or the keyword gives it nothing to look up.
    virtual QString keywordKeys(const TableDef &, const QString & /*key*/, const QString & /*keyword*/) const
    {
        return {};
    }
    // A select of the name of every index of the program's schema.
    virtual QString indexNamesQuery() const = 0;
    virtual QString indexStatement(const TableDef &t, const IndexDef &i) const;

protected:
    virtual QString primaryKeyClause(const TableDef &t) const;
    // One column of an index, as indexStatement writes it.
    virtual QString indexedColumn(const TableDef &, const IndexDef &, const QString &name) const { return quote(name); }
};

std::unique_ptr<Dialect> makeDialect(Engine engine);
std::unique_ptr<Dialect> makeDialectForDriver(const QString &qtDriverName);

}  // namespace db
