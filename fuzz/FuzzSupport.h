#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A folder of this process's own for the files a run writes, removed at exit; every input
// starts with it empty so that one input's leftovers never change how the next one is read.
inline QDir &scratch()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/clinara-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        std::abort();
    }
    static QDir d(dir.path());
    return d;
}

inline void emptyScratch()
{
    QDir &d = scratch();
    for (const QString &name : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
        d.remove(name);
}

inline QString writeScratchFile(const QString &name, const QByteArray &bytes)
{
    emptyScratch();
    const QString path = scratch().filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// A broken promise of the code under test: reported like a crash, so libFuzzer keeps the input.
[[noreturn]] inline void broken(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "FINDING: %s %s\n", what, qPrintable(detail));
    std::abort();
}

}  // namespace fuzz
