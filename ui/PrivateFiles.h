#pragma once

#include <QByteArray>
#include <QString>

namespace ui {

// The program's own folder for the copies it hands to other programs (an attachment to view,
// a script for the database's query tool): made fresh under the temporary folder, readable by
// its owner only, and removed with everything in it when the program ends. Made again should
// it have gone. Empty when none can be made.
QString privateFolder();

// Writes `bytes` as `name` (a bare file name) into the private folder: always a new file,
// never through a link planted under that name, readable and writable by its owner only and
// never executable; an earlier copy of the same name is replaced. Returns the file's path, or
// an empty path with `error` set.
QString writePrivateFile(const QString &name, const QByteArray &bytes, QString &error);

}  // namespace ui
