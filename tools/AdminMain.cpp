/*
 * Entry point of clinara-admin: pins the local time zone, names the application and returns
 * admin::run's exit code.
 */
#include "AdminCommands.h"
#include "Field.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    db::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("clinara-admin"));
    return admin::run(QCoreApplication::arguments());
}
