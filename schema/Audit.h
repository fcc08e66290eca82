#pragma once

#include "Connection.h"
#include "TableDef.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace schema {

// The engine's own triggers that write every insert, update and delete of the tables into the
// audit trail, in the same transaction as the change, each entry chained by hash to the one
// before. On PostgreSQL they record writes that bypass the program too. Empty for an engine
// without them.
QStringList auditDdl(const db::Dialect &dialect, const QList<db::TableDef> &tables);

// A database made before the trail: the table and its triggers are added at start. Throws
// db::DbError (a role without the right to create them leaves the table missing, which the
// start then refuses).
void addAuditTrail(db::Connection &connection);

struct AuditCheck {
    qint64 entries = 0;
    qint64 brokenAt = 0;  // the ID of the first entry whose hash does not follow; 0 when intact
};
// Reads the trail in order and recomputes the chain: an entry changed, or one removed before
// the last, breaks it. Throws db::DbError.
AuditCheck verifyAudit(const db::Connection &connection);

// One field's change in a record's history.
struct AuditChange {
    QString changedAt;  // UTC, "yyyy-MM-ddTHH:mm:ss.zzz"
    QString user;
    QString workstation;
    QString action;  // INSERT, UPDATE or DELETE
    QString field;
    QString oldValue;
    QString newValue;
};
// A record's history, newest first, one line per field that changed. Throws db::DbError.
QList<AuditChange> recordHistory(const db::Connection &connection, const QString &table, const QString &rowKey);
// The key the trail files a record under: its primary-key values joined by "/".
QString auditRowKey(const QStringList &keyValues);

}  // namespace schema
