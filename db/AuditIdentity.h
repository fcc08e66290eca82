#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// Who writes, as the audit trail records it: the user logged in to the program and the
// workstation's name. Every connection carries both to the database, so that the engine's own
// triggers can write them beside each change.
class AuditIdentity {
public:
    static QString user();
    static QString workstation();
    // Set by the login; told at once to every open connection.
    static void setUser(const QString &user);
    // A connection just opened: tells it who writes. Throws DbError.
    static void apply(const Connection &connection);

private:
    friend class Connection;
    static void opened(const Connection *connection);
    static void closed(const Connection *connection);
};

// The chain's link: the hex SHA-256 of the entry's fields, the hash of the entry before first,
// joined by the unit separator (U+001F). A null field counts as empty.
QString auditEntryHash(const QStringList &fields);

}  // namespace db
