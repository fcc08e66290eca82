/*
 * Small file helpers for the caption tests: write stops the whole run with qFatal if the file
 * cannot be opened, read returns an empty array on failure, and lines splits UTF-8 text on
 * newlines, dropping empty lines.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace testfiles {

inline void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the fixture %s", qPrintable(path));
    file.write(bytes);
}

inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList lines(const QString &path)
{
    return QString::fromUtf8(read(path)).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace testfiles
