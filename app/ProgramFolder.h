#pragma once

#include <QString>

namespace app {

// The folder of the language files: the program's own folder unless a test chose another.
QString languageFolder();
void setLanguageFolder(const QString &folder);  // empty: the program's own folder again

}  // namespace app
