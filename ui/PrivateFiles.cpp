#include "PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace ui {

namespace {

std::unique_ptr<QTemporaryDir> &folder()
{
    static std::unique_ptr<QTemporaryDir> dir;  // removed when the program ends
    return dir;
}

#ifdef Q_OS_UNIX
// O_EXCL with O_NOFOLLOW: a file or link that appeared under the name fails the open instead
// of being written through.
bool writeNew(const QString &path, const QByteArray &bytes, QString &error)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            ::unlink(native.constData());
            return false;
        }
        done += n;
    }
    if (::close(fd) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}
#else
bool writeNew(const QString &path, const QByteArray &bytes, QString &error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size()) {
        error = file.errorString();
        return false;
    }
    return true;
}
#endif

}  // namespace

QString privateFolder()
{
    std::unique_ptr<QTemporaryDir> &dir = folder();
    if (!dir || !dir->isValid() || !QFileInfo(dir->path()).isDir()) {
        // mkdtemp: a new folder of a name nobody chose beforehand, mode 0700.
        dir = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("clinara-XXXXXX")));
        if (!dir->isValid()) {
            dir.reset();
            return {};
        }
    }
    return dir->path();
}

QString writePrivateFile(const QString &name, const QByteArray &bytes, QString &error)
{
    const QString base = privateFolder();
    if (base.isEmpty()) {
        error = QStringLiteral("no private folder can be made under \"%1\"").arg(QDir::toNativeSeparators(QDir::tempPath()));
        return {};
    }
    const QString path = QDir(base).filePath(name);
    // Nobody else can write in the folder: what stands under the name is an earlier copy.
    QFile::remove(path);
    return writeNew(path, bytes, error) ? path : QString();
}

}  // namespace ui
