/*
 * Keeps one process-wide folder override in a function-local static; an empty value falls back to
 * the executable's directory.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>

namespace app {

namespace {

QString &chosenFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

QString languageFolder()
{
    return chosenFolder().isEmpty() ? QCoreApplication::applicationDirPath() : chosenFolder();
}

void setLanguageFolder(const QString &folder)
{
    chosenFolder() = folder;
}

}  // namespace app
