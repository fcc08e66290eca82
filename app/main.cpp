/*
 * Entry point: pins the time zone before the application object exists, then returns runProgram's
 * exit code.
 */
#include "Field.h"
#include "Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    db::pinLocalTimeZone();
    QApplication application(argc, argv);
    return app::runProgram();
}
