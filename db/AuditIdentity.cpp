#include "AuditIdentity.h"

#include "Connection.h"

#include <QCryptographicHash>
#include <QSet>
#include <QSysInfo>

namespace db {

namespace {

QString &currentUser()
{
    static QString user;
    return user;
}

QSet<const Connection *> &openConnections()
{
    static QSet<const Connection *> open;
    return open;
}

}  // namespace

QString AuditIdentity::user()
{
    return currentUser();
}

QString AuditIdentity::workstation()
{
    static const QString name = QSysInfo::machineHostName();
    return name;
}

void AuditIdentity::setUser(const QString &user)
{
    currentUser() = user;
    for (const Connection *c : openConnections()) {
        try {
            apply(*c);
        } catch (const DbError &) {
            // A lost connection is told again when it is opened anew.
        }
    }
}

// The embedded engine asks the program through its functions; a server keeps both as settings
// of the session, which its triggers read.
void AuditIdentity::apply(const Connection &connection)
{
    if (connection.dialect().engine() != Engine::Postgres)
        return;
    connection.exec(QStringLiteral("SELECT set_config('clinara.user', ?, false), set_config('clinara.workstation', ?, false)"),
                    {user(), workstation()});
}

void AuditIdentity::opened(const Connection *connection)
{
    openConnections().insert(connection);
}

void AuditIdentity::closed(const Connection *connection)
{
    openConnections().remove(connection);
}

QString auditEntryHash(const QStringList &fields)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(fields.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace db
