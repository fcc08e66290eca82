/*
 * Turns table definitions and query pieces into SQL for SQLite, PostgreSQL and SQL Server. The
 * base Dialect supplies the shared forms: double-quoted identifiers, LIMIT/OFFSET, RETURNING and
 * "||" concatenation. Each engine class overrides the column types, case rules, catalogue queries
 * and keyword-search indexes. createTable assembles the columns, the primary key, the indexes and
 * the keyword indexes from these hooks. makeDialect and makeDialectForDriver choose the class by
 * engine or by Qt driver name.
 */
#include "Dialect.h"

#include "Condition.h"

#include <QDateTime>
#include <algorithm>

namespace db {

// Doubling embedded quotes keeps any name a single identifier: a"b becomes "a""b".
QString Dialect::quote(const QString &identifier) const
{
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The constraint is named after the table. For table Orders keyed on Id, the clause is CONSTRAINT
// "PK_Orders" PRIMARY KEY ("Id").
QString Dialect::primaryKeyClause(const TableDef &t) const
{
    QStringList cols;
    for (const QString &c : t.primaryKey)
        cols << quote(c);
    return QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
        .arg(quote(QStringLiteral("PK_") + t.name), cols.join(QStringLiteral(", ")));
}

// Each column goes through indexedColumn, so an engine can add per-column options such as NULLS
// FIRST on PostgreSQL.
QString Dialect::indexStatement(const TableDef &t, const IndexDef &i) const
{
    QStringList cols;
    for (const QString &c : i.columns)
        cols << indexedColumn(t, i, c);
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
        .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), quote(i.name), table(t.name),
             cols.join(QStringLiteral(", ")));
}

// The identity column counts as the key only when the primary key is that one column alone. Only
// SQLite's columnType uses inlineKey, writing PRIMARY KEY into the column itself.
QStringList Dialect::createTable(const TableDef &t) const
{
    const ColumnDef *identity = t.identityColumn();
    const bool identityIsKey = identity && t.primaryKey == QStringList{identity->name};
    QStringList parts;
    for (const ColumnDef &c : t.columns) {
        const bool inlineKey = identityIsKey && &c == identity;
        parts << quote(c.name) + QLatin1Char(' ') + columnType(c, inlineKey);
    }
    // On SQLite an inline key already declares the primary key, and a second declaration would be
    // rejected. Every other non-empty key gets the separate constraint.
    if (!t.primaryKey.isEmpty() && !(identityIsKey && engine() == Engine::Sqlite))
        parts << primaryKeyClause(t);
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (\n  %2\n)")
               .arg(table(t.name), parts.join(QStringLiteral(",\n  ")));
    for (const IndexDef &i : t.indexes)
        out << indexStatement(t, i);
    // The statements come in running order: the table first, then its indexes, then the keyword
    // indexes. On SQLite the keyword indexes end by reading rows from the table.
    return out + keywordIndexes(t);
}

QStringList Dialect::prelude(const QList<TableDef> &) const
{
    return {};
}

QStringList Dialect::resetIdentity(const TableDef &) const
{
    return {};
}

// An offset of zero or less is left out. For 50 rows at offset 100, the result is " LIMIT 50
// OFFSET 100".
QString Dialect::limit(const QString &select, int rows, int offset) const
{
    QString s = select + QStringLiteral(" LIMIT ") + QString::number(rows);
    if (offset > 0)
        s += QStringLiteral(" OFFSET ") + QString::number(offset);
    return s;
}

// SQLite and PostgreSQL use this form; SQL Server replaces it.
QString Dialect::insertReturning(const QString &insert, const QString &identityColumn) const
{
    return insert + QStringLiteral(" RETURNING ") + quote(identityColumn);
}

QVariant Dialect::toDb(ColumnType type, const QVariant &value) const
{
    // Null and invalid values pass through untouched, so a NULL stays NULL on every engine.
    if (value.isNull() || !value.isValid())
        return value;
    if (type == ColumnType::DateTime) {
        // Milliseconds are written only when they are non-zero. A time of 09:05:07 with 250 ms
        // ends in "09:05:07.250", and with 0 ms it ends in "09:05:07".
        const QDateTime d = value.toDateTime();
        // One text form on every engine, so stored dates sort and compare as text too.
        return d.toString(d.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                          : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    // PostgreSQL columns are boolean; on the other engines the column is bit, so the value is
    // bound as 1 or 0.
    if (type == ColumnType::Bit)
        return engine() == Engine::Postgres ? QVariant(value.toBool()) : QVariant(value.toBool() ? 1 : 0);
    return value;
}

// SQL Server overrides this with "+".
QString Dialect::concat(const QStringList &parts) const
{
    return parts.join(QStringLiteral(" || "));
}

namespace {

// A string default is quoted with its single quotes doubled, so "O'Neil" becomes DEFAULT
// 'O''Neil'. Any other type is written as its text, for example DEFAULT 0. An invalid default adds
// nothing.
QString defaultClause(const ColumnDef &c)
{
    if (!c.defaultValue.isValid())
        return {};
    if (c.defaultValue.typeId() == QMetaType::QString)
        return QStringLiteral(" DEFAULT '") + c.defaultValue.toString().replace('\'', QLatin1String("''"))
            + QLatin1Char('\'');
    return QStringLiteral(" DEFAULT ") + c.defaultValue.toString();
}

QString notNull(const ColumnDef &c)
{
    return c.required ? QStringLiteral(" NOT NULL") : QString();
}

class SqliteDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Sqlite; }
    QString name() const override { return QStringLiteral("SQLite"); }
    // The embedded file is the whole database: no schema prefix.
    QString table(const QString &name) const override { return quote(name); }
    // Memo, DateTime, Float and Binary columns get no default clause here, even when one is set.
    QString columnType(const ColumnDef &c, bool inlineKey) const override
    {
        // NOCASE is replaced on our connections by a Unicode-aware comparison.
        switch (c.type) {
        case ColumnType::Text:
            return QStringLiteral("varchar(%1) COLLATE NOCASE").arg(c.width) + notNull(c)
                + defaultClause(c);
        case ColumnType::Memo: return QStringLiteral("text COLLATE NOCASE") + notNull(c);
        case ColumnType::Integer: return QStringLiteral("integer") + notNull(c) + defaultClause(c);
        case ColumnType::SmallInt: return QStringLiteral("smallint") + notNull(c) + defaultClause(c);
        case ColumnType::Bit: return QStringLiteral("bit") + notNull(c) + defaultClause(c);
        case ColumnType::DateTime: return QStringLiteral("datetime") + notNull(c);
        case ColumnType::Float: return QStringLiteral("double precision") + notNull(c);
        case ColumnType::Binary: return QStringLiteral("blob") + notNull(c);
        // A non-key identity is a plain integer, so SQLite numbers it only when it is the table's
        // sole key.
        case ColumnType::Identity:
            // Only INTEGER PRIMARY KEY gets keys assigned by SQLite; AUTOINCREMENT keeps it from
            // reusing the number of a deleted row, which rows left pointing at it would follow.
            return inlineKey ? QStringLiteral("integer PRIMARY KEY AUTOINCREMENT")
                             : QStringLiteral("integer");
        }
        // Reached only for a type value outside the enum.
        return {};
    }
    QString likeNoCase(const QString &expr, const QString &param) const override
    {
        return expr + QStringLiteral(" LIKE ") + param;  // our like() folds Unicode case
    }
    // Named <table>_Keywords. It is empty for tables without searched columns, and keywordIndexes
    // and keywordRows then do nothing.
    QString keywordTable(const TableDef &t) const override
    {
        return t.trigramColumns.isEmpty() ? QString() : t.name + QStringLiteral("_Keywords");
    }
    // An FTS5 trigram index over each searched value folded as like() folds it, so the index
    // finds every row like() matches; the table's own triggers keep it in step, by rowid.
    QStringList keywordIndexes(const TableDef &t) const override
    {
        // Returns, in order: the FTS5 table, the insert, update and delete triggers, and a fill
        // from the rows already stored.
        if (t.trigramColumns.isEmpty())
            return {};
        const QString index = quote(keywordTable(t));
        QStringList columns;
        for (const QString &c : t.trigramColumns)
            columns << quote(c);
        const QString list = columns.join(QStringLiteral(", "));
        // For columns Name and City and prefix "new.", this yields the fold call on new."Name" and
        // new."City". With an empty prefix it reads the table's own columns.
        const auto folded = [&](const QString &row) {
            QStringList values;
            for (const QString &c : columns)
                values << QStringLiteral("clinara_fold(%1%2)").arg(row, c);
            return values.join(QStringLiteral(", "));
        };
        // The update trigger fires only when a searched column changes. It deletes the old entry
        // and inserts the new one.
        QStringList updated = columns;
        // When the identity is the sole key it is SQLite's rowid alias, so changing it moves the
        // index entry.
        if (const ColumnDef *id = t.identityColumn(); id && t.primaryKey == QStringList{id->name})
            updated << quote(id->name);  // the rowid itself
        const QString add = QStringLiteral("INSERT INTO %1(rowid, %2) VALUES (new.rowid, %3);").arg(index, list, folded(QStringLiteral("new.")));
        const QString drop = QStringLiteral("DELETE FROM %1 WHERE rowid = old.rowid;").arg(index);
        const auto trigger = [&](const char *action, const QString &when, const QString &body) {
            return QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN %4 END")
                .arg(quote(keywordTable(t) + QLatin1Char('_') + QLatin1String(action)), when, table(t.name), body);
        };
        // The values are already folded, so a case-sensitive trigram tokenizer matches them
        // exactly.
        return {QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(%2, tokenize = 'trigram case_sensitive 1')")
                    .arg(index, list),
                trigger("insert", QStringLiteral("INSERT"), add),
                trigger("update", QStringLiteral("UPDATE OF ") + updated.join(QStringLiteral(", ")), drop + QLatin1Char(' ') + add),
                trigger("delete", QStringLiteral("DELETE"), drop),
                QStringLiteral("INSERT INTO %1(rowid, %2) SELECT rowid, %3 FROM %4").arg(index, list, folded({}), table(t.name))};
    }
    // Empty when keywordTrigrams finds nothing in the keyword, for example a keyword too short to
    // look up. The caller binds :trigrams. MATCH names the FTS5 table itself, hence %2 appears
    // twice.
    QString keywordRows(const TableDef &t, const QString &alias, const QString &keyword) const override
    {
        if (t.trigramColumns.isEmpty() || keywordTrigrams(keyword).isEmpty())
            return {};
        return QStringLiteral("%1.rowid IN (SELECT rowid FROM %2 WHERE %2 MATCH :trigrams)")
            .arg(alias, quote(keywordTable(t)));
    }
    // The alias k ties the rowid condition from keywordRows to the selected key.
    QString keywordKeys(const TableDef &t, const QString &key, const QString &keyword) const override
    {
        const QString rows = keywordRows(t, QStringLiteral("k"), keyword);
        return rows.isEmpty() ? QString()
                              : QStringLiteral("SELECT k.%1 FROM %2 k WHERE %3").arg(quote(key), table(t.name), rows);
    }
    QString equalsNoCase(const QString &expr, const QString &param) const override
    {
        // NOCASE folds only ASCII letters unless the connection replaces it, as the columnType
        // comment says.
        return expr + QStringLiteral(" = ") + param + QStringLiteral(" COLLATE NOCASE");
    }
    QString equalsExact(const QString &expr, const QString &param) const override
    {
        // BINARY overrides the column's NOCASE collation, so "Ab" and "AB" differ.
        return expr + QStringLiteral(" = ") + param + QStringLiteral(" COLLATE BINARY");
    }
    // SQLite's IS treats NULL IS NULL as true. BINARY on text keeps a change of letter case from
    // counting as the same value.
    QString sameValue(const QString &expr, ColumnType type) const override
    {
        const bool text = type == ColumnType::Text || type == ColumnType::Memo;
        return expr + QStringLiteral(" IS ?") + (text ? QStringLiteral(" COLLATE BINARY") : QString());
    }
    QString tableExistsQuery() const override
    {
        // The name is matched without regard to case, as SQLite treats table names.
        return QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    }
    QString columnsQuery() const override
    {
        return QStringLiteral("SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
                              "WHERE m.type = 'table'");
    }
    QString indexNamesQuery() const override
    {
        return QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'");
    }
};

class PostgresDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::Postgres; }
    QString name() const override { return QStringLiteral("PostgreSQL"); }
    // Every table lives in the dbo schema, which the prelude creates.
    QString table(const QString &name) const override { return QStringLiteral("dbo.") + quote(name); }
    // The schema must exist before the domains are made inside it, and citext before the domains
    // are based on it. This is why the extensions come ahead of domainsFor.
    QStringList prelude(const QList<TableDef> &tables) const override
    {
        // citext compares without regard to case (Unicode too) for =, LIKE and keys alike;
        // a domain per width keeps the width in the catalogue and enforces it.
        QStringList out{QStringLiteral("CREATE SCHEMA IF NOT EXISTS dbo"),
                        QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"),
                        QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm")};
        return out + domainsFor(tables);
    }
    // A width of 40 gives citext_40.
    static QString domainName(int width) { return QStringLiteral("citext_%1").arg(width); }
    // Each distinct Text width gets one domain, in ascending order: widths 40, 10, 40 give
    // citext_10 and citext_40. Catching duplicate_object lets the prelude run again on an existing
    // database.
    QStringList domainsFor(const QList<TableDef> &tables) const
    {
        QList<int> widths;
        for (const TableDef &t : tables)
            for (const ColumnDef &c : t.columns)
                if (c.type == ColumnType::Text && !widths.contains(c.width))
                    widths << c.width;
        std::sort(widths.begin(), widths.end());
        QStringList out;
        for (int w : widths)
            out << QStringLiteral(
                       "DO $$ BEGIN CREATE DOMAIN dbo.%1 AS citext CHECK (char_length(VALUE) <= %2); "
                       "EXCEPTION WHEN duplicate_object THEN NULL; END $$")
                       .arg(domainName(w))
                       .arg(w);
        return out;
    }
    // The domain named here must come from domainsFor in the prelude before the table is created.
    QString columnType(const ColumnDef &c, bool) const override
    {
        switch (c.type) {
        case ColumnType::Text:
            return QStringLiteral("dbo.") + domainName(c.width) + notNull(c) + defaultClause(c);
        case ColumnType::Memo: return QStringLiteral("citext") + notNull(c);
        case ColumnType::Integer: return QStringLiteral("integer") + notNull(c) + defaultClause(c);
        case ColumnType::SmallInt: return QStringLiteral("smallint") + notNull(c) + defaultClause(c);
        case ColumnType::Bit: return QStringLiteral("boolean") + notNull(c) + defaultClause(c);
        case ColumnType::DateTime: return QStringLiteral("timestamp(3)") + notNull(c);
        case ColumnType::Float: return QStringLiteral("double precision") + notNull(c);
        case ColumnType::Binary: return QStringLiteral("bytea") + notNull(c);
        case ColumnType::Identity:
            // BY DEFAULT still accepts explicit keys on insert, which is why resetIdentity exists.
            return QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY NOT NULL");
        }
        return {};
    }
    // The false argument makes the next value the one given. A largest key of 41 gives next 42,
    // and an empty table gives 1 through the COALESCE.
    QStringList resetIdentity(const TableDef &t) const override
    {
        const ColumnDef *id = t.identityColumn();
        if (!id)
            return {};
        return {QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                               "COALESCE((SELECT MAX(%3) FROM %1), 0) + 1, false)")
                    .arg(table(t.name), id->name, quote(id->name))};
    }
    QString likeNoCase(const QString &expr, const QString &param) const override
    {
        // The ::text cast matches the expression in the trigram index from keywordIndexes, so that
        // index can serve the ILIKE.
        return expr + QStringLiteral("::text ILIKE ") + param;
    }
    // The trigram indexes serve ILIKE on each column, so the keys are read by the match itself.
    QString keywordKeys(const TableDef &t, const QString &key, const QString &) const override
    {
        // A row qualifies if any searched column matches :pattern, with the backslash as the
        // escape character. The keyword argument is not used, because the pattern is bound by the
        // caller.
        if (t.trigramColumns.isEmpty())
            return {};
        QStringList matches;
        for (const QString &c : t.trigramColumns)
            matches << likeNoCase(quote(c), QStringLiteral(":pattern ESCAPE '\\'"));
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(quote(key), table(t.name), matches.join(QStringLiteral(" OR ")));
    }
    QStringList keywordIndexes(const TableDef &t) const override
    {
        // A trigram index on the text serves ILIKE with any pattern, '%word%' included.
        QStringList out;
        // There is one GIN index per searched column, named TRG_<table>_<column>.
        for (const QString &c : t.trigramColumns)
            out << QStringLiteral("CREATE INDEX %1 ON %2 USING gin ((%3::text) gin_trgm_ops)")
                       .arg(quote(QStringLiteral("TRG_%1_%2").arg(t.name, c)), table(t.name), quote(c));
        return out;
    }
    QString equalsNoCase(const QString &expr, const QString &param) const override
    {
        // Casting both sides to citext makes the comparison case-insensitive, whatever the
        // column's type.
        return expr + QStringLiteral("::citext = ") + param + QStringLiteral("::citext");
    }
    QString equalsExact(const QString &expr, const QString &param) const override
    {
        // Casting to text drops citext's case folding, so letter case counts.
        return expr + QStringLiteral("::text = ") + param + QStringLiteral("::text");
    }
    QString sameValue(const QString &expr, ColumnType type) const override
    {
        // IS NOT DISTINCT FROM treats two NULLs as equal. The text cast makes letter case
        // significant for citext columns.
        if (type == ColumnType::Text || type == ColumnType::Memo)
            return expr + QStringLiteral("::text IS NOT DISTINCT FROM ?::text");
        return expr + QStringLiteral(" IS NOT DISTINCT FROM ?");
    }
    // PostgreSQL puts NULL last in an ascending order by default, so the clause is needed both
    // ways.
    QString nullsFirstClause(bool descending) const override
    {
        return descending ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }
    // A sort index holds a nullable column in the order the record sets sort it (nulls first),
    // so it serves that order forwards and, read backwards, the descending one.
    QString indexedColumn(const TableDef &t, const IndexDef &i, const QString &name) const override
    {
        // NULLS FIRST applies only in sort-order indexes, on columns that are neither required nor
        // part of the key. Those other columns never hold NULL.
        const ColumnDef *column = t.column(name);
        const bool nullable = i.sortOrder && column && !column->required && !t.primaryKey.contains(name);
        return quote(name) + (nullable ? QStringLiteral(" NULLS FIRST") : QString());
    }
    // From the catalogue itself: the information schema shows a role only the tables it has
    // rights on, and the program's role has none on the audit trail.
    QString tableExistsQuery() const override
    {
        // relkind r, p and v accept plain tables, partitioned tables and views. lower() on both
        // sides makes the name match case-insensitive.
        return QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                              "ON n.oid = c.relnamespace WHERE n.nspname = 'dbo' AND c.relkind IN ('r', 'p', 'v') "
                              "AND lower(c.relname) = lower(?)");
    }
    QString columnsQuery() const override
    {
        // attnum > 0 skips the system columns, and dropped columns stay in pg_attribute until they
        // are excluded here.
        return QStringLiteral("SELECT c.relname, a.attname FROM pg_catalog.pg_attribute a "
                              "JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                              "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                              "WHERE n.nspname = 'dbo' AND c.relkind IN ('r', 'p') AND a.attnum > 0 "
                              "AND NOT a.attisdropped");
    }
    QString indexNamesQuery() const override
    {
        return QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n "
                              "ON n.oid = c.relnamespace WHERE n.nspname = 'dbo' AND c.relkind = 'i'");
    }
};

class SqlServerDialect final : public Dialect {
public:
    Engine engine() const override { return Engine::SqlServer; }
    QString name() const override { return QStringLiteral("SQL Server"); }
    QString table(const QString &name) const override { return QStringLiteral("dbo.") + quote(name); }
    // Memo, DateTime, Float and Binary get no default clause here.
    QString columnType(const ColumnDef &c, bool) const override
    {
        // The default collation of a server compares text without regard to case.
        switch (c.type) {
        case ColumnType::Text:
            return QStringLiteral("nvarchar(%1)").arg(c.width) + notNull(c) + defaultClause(c);
        case ColumnType::Memo: return QStringLiteral("nvarchar(max)") + notNull(c);
        case ColumnType::Integer: return QStringLiteral("int") + notNull(c) + defaultClause(c);
        case ColumnType::SmallInt: return QStringLiteral("smallint") + notNull(c) + defaultClause(c);
        case ColumnType::Bit: return QStringLiteral("bit") + notNull(c) + defaultClause(c);
        case ColumnType::DateTime: return QStringLiteral("datetime") + notNull(c);
        case ColumnType::Float: return QStringLiteral("float") + notNull(c);
        case ColumnType::Binary: return QStringLiteral("varbinary(max)") + notNull(c);
        case ColumnType::Identity: return QStringLiteral("int IDENTITY(1,1) NOT NULL");
        }
        return {};
    }
    QString likeNoCase(const QString &expr, const QString &param) const override
    {
        // Case-insensitivity comes from the server collation, as noted in columnType.
        return expr + QStringLiteral(" LIKE ") + param;
    }
    QString equalsNoCase(const QString &expr, const QString &param) const override
    {
        return expr + QStringLiteral(" = ") + param;
    }
    QString limit(const QString &select, int rows, int offset) const override
    {
        // OFFSET is always written, 0 included, because FETCH NEXT needs it. Both need the ORDER
        // BY the caller supplies.
        return select + QStringLiteral(" OFFSET %1 ROWS FETCH NEXT %2 ROWS ONLY").arg(offset).arg(rows);
    }
    QString equalsExact(const QString &expr, const QString &param) const override
    {
        // The case-sensitive collation counts letter case even on a server whose default collation
        // ignores it.
        return expr + QStringLiteral(" = ") + param + QStringLiteral(" COLLATE Latin1_General_CS_AS");
    }
    QString sameValue(const QString &expr, ColumnType type) const override
    {
        // Only Text gets the case-sensitive collation here; Memo compares under the server's
        // collation.
        const QString collate = type == ColumnType::Text ? QStringLiteral(" COLLATE Latin1_General_CS_AS")
                                                         : QString();
        // Each ? receives the same value. "= NULL" is never true, so the IS NULL branch is what
        // makes NULL match NULL.
        return QStringLiteral("(%1 = ?%2 OR (%1 IS NULL AND ? IS NULL))").arg(expr, collate);
    }
    // This must match the two placeholders in sameValue.
    int sameValueParams() const override { return 2; }
    QString insertReturning(const QString &insert, const QString &identityColumn) const override
    {
        // The INSERT and the SELECT go in one batch. SCOPE_IDENTITY returns the identity made in
        // this scope, cast to int for the caller.
        return insert + QStringLiteral("; SELECT CAST(SCOPE_IDENTITY() AS int) AS ")
            + quote(identityColumn);
    }
    QString tableExistsQuery() const override
    {
        return QStringLiteral("SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES "
                              "WHERE TABLE_SCHEMA = 'dbo' AND TABLE_NAME = ?");
    }
    QString columnsQuery() const override
    {
        return QStringLiteral("SELECT TABLE_NAME, COLUMN_NAME FROM INFORMATION_SCHEMA.COLUMNS "
                              "WHERE TABLE_SCHEMA = 'dbo'");
    }
    QString indexNamesQuery() const override
    {
        // sys.indexes lists heaps with a NULL name, so those rows are left out.
        return QStringLiteral("SELECT i.name FROM sys.indexes i JOIN sys.tables t ON t.object_id = i.object_id "
                              "WHERE SCHEMA_NAME(t.schema_id) = 'dbo' AND i.name IS NOT NULL");
    }
    QString concat(const QStringList &parts) const override
    {
        return parts.join(QStringLiteral(" + "));
    }
    QStringList prelude(const QList<TableDef> &) const override
    {
        // With QUOTED_IDENTIFIER on, the double-quoted names from quote are read as identifiers,
        // not strings.
        return {QStringLiteral("SET QUOTED_IDENTIFIER ON")};
    }
};

}  // namespace

// Returns nullptr only for an engine value outside the enum.
std::unique_ptr<Dialect> makeDialect(Engine engine)
{
    switch (engine) {
    case Engine::Sqlite: return std::make_unique<SqliteDialect>();
    case Engine::Postgres: return std::make_unique<PostgresDialect>();
    case Engine::SqlServer: return std::make_unique<SqlServerDialect>();
    }
    return nullptr;
}

std::unique_ptr<Dialect> makeDialectForDriver(const QString &qtDriverName)
{
    // Any driver other than QSQLITE or QPSQL gets the SQL Server dialect.
    if (qtDriverName == QLatin1String("QSQLITE"))
        return makeDialect(Engine::Sqlite);
    if (qtDriverName == QLatin1String("QPSQL"))
        return makeDialect(Engine::Postgres);
    return makeDialect(Engine::SqlServer);
}

}  // namespace db
