/*
 * Builds and checks an audit trail that database triggers fill: each insert, update or delete on
 * an audited table adds an AuditTrail entry, and each entry's hash covers the previous entry's
 * hash and its own fields, so the entries form a chain. auditDdl() produces the trigger DDL for
 * each engine, and none for SQL Server. addAuditTrail() creates the table and its triggers once,
 * in a single transaction. verifyAudit() recomputes the chain in ID order and reports the first
 * entry that no longer matches. recordHistory() reads one record's entries, newest first, and
 * splits them into one change per field.
 */
#include "Audit.h"

#include "AuditIdentity.h"
#include "DbError.h"
#include "RowSource.h"
#include "Schema.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace schema {

namespace {

const QString Trail = QStringLiteral("AuditTrail");
// The entry's fields in the chain's order, after the hash of the entry before.
const QStringList EntryFields = {QStringLiteral("ID"),        QStringLiteral("ChangedAt"), QStringLiteral("UserName"),
                                 QStringLiteral("Workstation"), QStringLiteral("TableName"), QStringLiteral("RowKey"),
                                 QStringLiteral("Action"),    QStringLiteral("OldValues"), QStringLiteral("NewValues")};

// What a trigger writes of an entry; the chain adds the number and the hash.
const QString Appended = QStringLiteral("(\"ChangedAt\", \"UserName\", \"Workstation\", \"TableName\", "
                                        "\"RowKey\", \"Action\", \"OldValues\", \"NewValues\")");

// Quotes each name for the dialect and puts prefix in front, so a prefix of NEW. turns ID into
// NEW. followed by the quoted ID.
QStringList quoted(const db::Dialect &d, const QStringList &names, const QString &prefix = {})
{
    QStringList out;
    for (const QString &n : names)
        out << prefix + d.quote(n);
    return out;
}

// With binary true it keeps only Binary columns, otherwise all the rest; the first list is what
// PostgreSQL strips from its JSON images, the second is what SQLite's JSON images list.
QStringList columnsOf(const db::TableDef &t, bool binary)
{
    QStringList out;
    for (const db::ColumnDef &c : t.columns)
        if ((c.type == db::ColumnType::Binary) == binary)
            out << c.name;
    return out;
}

// ---- PostgreSQL: one function for every table, one for the chain ---------------------------

QStringList postgresAudit(const QList<db::TableDef> &tables)
{
    // Definer's rights: the program's role may append through the triggers and nothing more.
    const QString header = QStringLiteral(
        "CREATE OR REPLACE FUNCTION dbo.%1() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = pg_catalog, dbo, public, pg_temp AS $f$\n");
    // Every field is cast to text with NULL read as empty, except ID, which the chain function
    // assigns just before hashing and so is never NULL there.
    QStringList hashed;
    for (const QString &f : EntryFields)
        hashed << (f == QLatin1String("ID") ? QStringLiteral("NEW.\"ID\"::text")
                                            : QStringLiteral("coalesce(NEW.\"%1\"::text, '')").arg(f));
    QStringList out;
    // One writer at a time appends, each after the last committed entry, and takes its number
    // only then, so that the numbers follow the chain.
    out << header.arg(QStringLiteral("clinara_audit_chain"))
               + QStringLiteral(
                   "DECLARE prev text;\n"
                   "BEGIN\n"
                   "  PERFORM pg_advisory_xact_lock(hashtext('clinara.audit'));\n"
                   "  NEW.\"ID\" := nextval(pg_get_serial_sequence('dbo.\"AuditTrail\"', 'ID'));\n"
                   "  SELECT \"Hash\" INTO prev FROM dbo.\"AuditTrail\" ORDER BY \"ID\" DESC LIMIT 1;\n"
                   "  NEW.\"Hash\" := encode(sha256(convert_to(concat_ws(chr(31), coalesce(prev::text, ''), %1), "
                   "'UTF8')), 'hex');\n"
                   "  RETURN NEW;\n"
                   "END $f$")
                     .arg(hashed.join(QStringLiteral(", ")));
    // Shared tail of the row and truncate functions: the time is UTC with milliseconds; the user
    // and workstation come from the session settings clinara.user and clinara.workstation when set
    // and non-empty, otherwise from the session user and the client address, or local.
    const QString append = QStringLiteral("  INSERT INTO dbo.\"AuditTrail\" ") + Appended + QStringLiteral(
        " VALUES (to_char(clock_timestamp() AT TIME ZONE 'UTC', "
        "'YYYY-MM-DD\"T\"HH24:MI:SS.MS'), coalesce(nullif(current_setting('clinara.user', true), ''), session_user), "
        "coalesce(nullif(current_setting('clinara.workstation', true), ''), host(inet_client_addr()), 'local'), "
        "TG_TABLE_NAME, %1, %2, %3, %4);\n");
    // Arguments: the key's columns, then the binary ones left out of the values.
    out << header.arg(QStringLiteral("clinara_audit_row"))
               + QStringLiteral(
                   "DECLARE skipped text[] := string_to_array(TG_ARGV[1], ','); oldv jsonb; newv jsonb; rowkey text;\n"
                   "BEGIN\n"
                   "  IF TG_OP = 'UPDATE' AND to_jsonb(OLD) = to_jsonb(NEW) THEN RETURN NULL; END IF;\n"
                   "  IF TG_OP <> 'INSERT' THEN oldv := to_jsonb(OLD) - skipped; END IF;\n"
                   "  IF TG_OP <> 'DELETE' THEN newv := to_jsonb(NEW) - skipped; END IF;\n"
                   "  SELECT string_agg(coalesce(coalesce(newv, oldv) ->> k, ''), '/' ORDER BY n) INTO rowkey\n"
                   "    FROM unnest(string_to_array(TG_ARGV[0], ',')) WITH ORDINALITY AS u(k, n);\n")
               + append.arg(QStringLiteral("rowkey"), QStringLiteral("TG_OP"), QStringLiteral("oldv::text"),
                            QStringLiteral("newv::text"))
               + QStringLiteral("  RETURN NULL;\nEND $f$");
    // TRUNCATE fires no row trigger, so this statement-level function records it with a NULL key
    // and NULL values.
    out << header.arg(QStringLiteral("clinara_audit_truncate"))
               + QStringLiteral("BEGIN\n")
               + append.arg(QStringLiteral("NULL"), QStringLiteral("TG_OP"), QStringLiteral("NULL"), QStringLiteral("NULL"))
               + QStringLiteral("  RETURN NULL;\nEND $f$");
    // The program's role reads the trail one record at a time, and only through this.
    out << QStringLiteral(
        "CREATE OR REPLACE FUNCTION dbo.clinara_record_history(p_table text, p_key text) "
        "RETURNS SETOF dbo.\"AuditTrail\" LANGUAGE sql STABLE SECURITY DEFINER "
        "SET search_path = pg_catalog, dbo, public, pg_temp AS $f$ SELECT * FROM dbo.\"AuditTrail\" "
        "WHERE \"TableName\" = p_table AND \"RowKey\" = p_key $f$");
    // BEFORE INSERT lets the chain function set ID and Hash on the row itself before it is stored.
    out << QStringLiteral("CREATE OR REPLACE TRIGGER \"AuditChain\" BEFORE INSERT ON dbo.\"AuditTrail\" "
                          "FOR EACH ROW EXECUTE FUNCTION dbo.clinara_audit_chain()");
    // The trail is not audited itself, so its own inserts never add entries.
    for (const db::TableDef &t : tables) {
        if (t.name == Trail)
            continue;
        // Key and binary columns go in as comma-joined trigger arguments: with key columns A,B and
        // values 17 and 3 the row key is 17/3, taken from the new image, or from the old one on
        // delete. An update that changes nothing is not recorded.
        out << QStringLiteral("CREATE OR REPLACE TRIGGER \"Audit\" AFTER INSERT OR UPDATE OR DELETE ON dbo.\"%1\" "
                              "FOR EACH ROW EXECUTE FUNCTION dbo.clinara_audit_row('%2', '%3')")
                   .arg(t.name, t.primaryKey.join(QLatin1Char(',')), columnsOf(t, true).join(QLatin1Char(',')));
        out << QStringLiteral("CREATE OR REPLACE TRIGGER \"AuditTruncate\" AFTER TRUNCATE ON dbo.\"%1\" "
                              "FOR EACH STATEMENT EXECUTE FUNCTION dbo.clinara_audit_truncate()")
                   .arg(t.name);
    }
    return out;
}

// ---- SQLite: three triggers a table; the program's functions name the writer and hash -------

QString sqliteKey(const db::Dialect &d, const db::TableDef &t, const QString &row)
{
    // Example: key values 17 and NULL give 17/, the same text auditRowKey() makes from 17 and an
    // empty string, so recordHistory() can find the row.
    QStringList parts;
    for (const QString &c : t.primaryKey)
        parts << QStringLiteral("coalesce(CAST(%1.%2 AS TEXT), '')").arg(row, d.quote(c));
    return parts.join(QStringLiteral(" || '/' || "));
}

QString sqliteValues(const db::Dialect &d, const db::TableDef &t, const QString &row)
{
    // Builds json_object('Name', NEW."Name", ...) over each non-binary column, so attachment bytes
    // never enter the trail.
    QStringList pairs;
    for (const QString &c : columnsOf(t, false))
        pairs << QStringLiteral("'%1', %2.%3").arg(c, row, d.quote(c));
    return QStringLiteral("json_object(%1)").arg(pairs.join(QStringLiteral(", ")));
}

QStringList sqliteAudit(const db::Dialect &d, const QList<db::TableDef> &tables)
{
    QStringList out;
    // The previous hash is the one on the entry with the highest ID below the new one; for the
    // first entry the subquery yields NULL.
    QStringList chainArgs{QStringLiteral("(SELECT \"Hash\" FROM \"AuditTrail\" WHERE \"ID\" < NEW.\"ID\" "
                                         "ORDER BY \"ID\" DESC LIMIT 1)")};
    chainArgs << quoted(d, EntryFields, QStringLiteral("NEW."));
    // The hash is written by an UPDATE after the insert, once the row's ID is assigned, because
    // the hash covers the ID.
    out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"AuditChain\" AFTER INSERT ON \"AuditTrail\" BEGIN "
                          "UPDATE \"AuditTrail\" SET \"Hash\" = clinara_audit_hash(%1) WHERE \"ID\" = NEW.\"ID\"; END")
               .arg(chainArgs.join(QStringLiteral(", ")));
    // Placeholders: %1 table, %2 trigger suffix, %3 event, %4 optional WHEN clause, %5 row key, %6
    // old values, %7 new values; %1 and %3 occur twice and each replace() fills every occurrence.
    const QString trigger = QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS \"Audit_%1_%2\" AFTER %3 ON \"%1\"%4 BEGIN INSERT INTO \"AuditTrail\" ") + Appended + QStringLiteral(
        " VALUES (strftime('%Y-%m-%dT%H:%M:%f', 'now'), clinara_user(), clinara_workstation(), "
        "'%1', %5, '%3', %6, %7); END");
    for (const db::TableDef &t : tables) {
        if (t.name == Trail)
            continue;
        // The update trigger fires only when some column differs; IS NOT counts two NULLs as
        // equal. Binary columns count here even though their values stay out of the JSON, so a
        // change of bytes alone still writes an entry.
        QStringList changed;
        for (const db::ColumnDef &c : t.columns)
            changed << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(d.quote(c.name));
        const QString null = QStringLiteral("NULL");
        out << QString(trigger).replace(QLatin1String("%1"), t.name).replace(QLatin1String("%2"), QStringLiteral("insert"))
                   .replace(QLatin1String("%3"), QStringLiteral("INSERT")).replace(QLatin1String("%4"), QString())
                   .replace(QLatin1String("%5"), sqliteKey(d, t, QStringLiteral("NEW")))
                   .replace(QLatin1String("%6"), null).replace(QLatin1String("%7"), sqliteValues(d, t, QStringLiteral("NEW")));
        out << QString(trigger).replace(QLatin1String("%1"), t.name).replace(QLatin1String("%2"), QStringLiteral("update"))
                   .replace(QLatin1String("%3"), QStringLiteral("UPDATE"))
                   .replace(QLatin1String("%4"), QStringLiteral(" WHEN ") + changed.join(QStringLiteral(" OR ")))
                   .replace(QLatin1String("%5"), sqliteKey(d, t, QStringLiteral("NEW")))
                   .replace(QLatin1String("%6"), sqliteValues(d, t, QStringLiteral("OLD")))
                   .replace(QLatin1String("%7"), sqliteValues(d, t, QStringLiteral("NEW")));
        // DELETE takes the key and the old values from OLD, since there is no NEW row.
        out << QString(trigger).replace(QLatin1String("%1"), t.name).replace(QLatin1String("%2"), QStringLiteral("delete"))
                   .replace(QLatin1String("%3"), QStringLiteral("DELETE")).replace(QLatin1String("%4"), QString())
                   .replace(QLatin1String("%5"), sqliteKey(d, t, QStringLiteral("OLD")))
                   .replace(QLatin1String("%6"), sqliteValues(d, t, QStringLiteral("OLD"))).replace(QLatin1String("%7"), null);
    }
    return out;
}

}  // namespace

// SQL Server gets no statements, so on that engine addAuditTrail() creates only the table.
QStringList auditDdl(const db::Dialect &dialect, const QList<db::TableDef> &tables)
{
    switch (dialect.engine()) {
    case db::Engine::Postgres: return postgresAudit(tables);
    case db::Engine::Sqlite: return sqliteAudit(dialect, tables);
    case db::Engine::SqlServer: return {};
    }
    return {};
}

void addAuditTrail(db::Connection &connection)
{
    const db::Dialect &d = connection.dialect();
    // An existing trail counts as a finished setup: no trigger is created or replaced then, so a
    // table added to the schema later gets no triggers from here.
    if (connection.scalar(d.tableExistsQuery(), {Trail}).isValid())
        return;
    const db::TableDef *trail = tableNamed(Trail);
    QStringList statements = d.createTable(*trail);
    statements << auditDdl(d, tables());
    // Table and triggers go in one transaction, so a failure leaves no half-built trail for the
    // existence check above to take as complete.
    connection.inTransaction([&] {
        for (const QString &s : statements)
            connection.exec(s);
    });
}

AuditCheck verifyAudit(const db::Connection &connection)
{
    const db::Dialect &d = connection.dialect();
    // Entry fields in chain order, then Hash, ordered by ID, so column i matches EntryFields[i]
    // and the stored hash comes last.
    auto rows = db::RowSource::run(connection, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4")
                                                   .arg(quoted(d, EntryFields).join(QStringLiteral(", ")),
                                                        d.quote(QStringLiteral("Hash")), d.table(Trail),
                                                        d.quote(QStringLiteral("ID"))));
    AuditCheck check;
    QString previous;
    while (rows->next()) {
        // Each hash input starts with the previous stored hash, empty for the first entry, like
        // the triggers' coalesce of prev to an empty string; a NULL field reads as an empty string
        // here too.
        QStringList fields{previous};
        for (int i = 0; i < EntryFields.size(); ++i)
            fields << rows->value(i).toString();
        const QString stored = rows->value(int(EntryFields.size())).toString();
        ++check.entries;
        // Stops at the first mismatch: brokenAt is that entry's ID, and entries counts it as well;
        // without a mismatch brokenAt stays as AuditCheck was constructed.
        if (db::auditEntryHash(fields) != stored) {
            check.brokenAt = rows->value(0).toLongLong();
            return check;
        }
        previous = stored;
    }
    return check;
}

// Joins the key's values with / in key-column order, the form both engines' triggers store; 17 and
// 3 give 17/3.
QString auditRowKey(const QStringList &keyValues)
{
    return keyValues.join(QLatin1Char('/'));
}

QList<AuditChange> recordHistory(const db::Connection &connection, const QString &table, const QString &rowKey)
{
    const db::Dialect &d = connection.dialect();
    // On PostgreSQL the read goes through clinara_record_history(); SQLite queries the trail table
    // directly with the same two parameters.
    const QString source = d.engine() == db::Engine::Postgres
                               ? QStringLiteral("dbo.clinara_record_history(?, ?)")
                               : QStringLiteral("%1 WHERE %2 = ? AND %3 = ?")
                                     .arg(d.table(Trail), d.quote(QStringLiteral("TableName")),
                                          d.quote(QStringLiteral("RowKey")));
    auto rows = db::RowSource::run(
        connection, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 DESC")
                        .arg(quoted(d, {QStringLiteral("ChangedAt"), QStringLiteral("UserName"), QStringLiteral("Workstation"),
                                        QStringLiteral("Action"), QStringLiteral("OldValues"), QStringLiteral("NewValues")})
                                 .join(QStringLiteral(", ")),
                             source, d.quote(QStringLiteral("ID"))),
        {table, rowKey});
    // JSON null and an absent key both read as empty, so a field that goes from null to absent is
    // not shown as a change.
    const auto text = [](const QJsonValue &v) {
        return v.isNull() || v.isUndefined() ? QString() : v.toVariant().toString();
    };
    QList<AuditChange> out;
    while (rows->next()) {
        AuditChange entry{rows->value(0).toString(), rows->value(1).toString(), rows->value(2).toString(),
                          rows->value(3).toString(), {}, {}, {}};
        // Text that is not a JSON object, such as the NULL old values of an insert, gives an empty
        // object, so each field of an insert shows as a change from empty.
        const QJsonObject before = QJsonDocument::fromJson(rows->value(4).toString().toUtf8()).object();
        const QJsonObject after = QJsonDocument::fromJson(rows->value(5).toString().toUtf8()).object();
        // Fields are the old image's keys, then the keys found only in the new image.
        QStringList fields = before.keys();
        for (const QString &k : after.keys())
            if (!before.contains(k))
                fields << k;
        bool any = false;
        // Each differing field becomes its own AuditChange carrying the entry's time, user,
        // workstation and action; Name going from Ann to Anne gives one change with field Name.
        for (const QString &field : fields) {
            const QString oldValue = text(before.value(field));
            const QString newValue = text(after.value(field));
            if (oldValue == newValue)
                continue;
            AuditChange change = entry;
            change.field = field;
            change.oldValue = oldValue;
            change.newValue = newValue;
            out << change;
            any = true;
        }
        if (!any)
            out << entry;  // a change of an attachment's bytes alone, or an emptied table
    }
    return out;
}

}  // namespace schema
