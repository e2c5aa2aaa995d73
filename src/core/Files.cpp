#include "core/Files.h"

#include "core/WriteKill.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq::Files {

QString describe(Error error)
{
    switch (error) {
    case Error::none: return QStringLiteral("no error");
    case Error::cannotCreateFolder: return QStringLiteral("the folder could not be created");
    case Error::cannotOpen: return QStringLiteral("the file could not be opened for writing");
    case Error::cannotWrite: return QStringLiteral("the file could not be written");
    case Error::cannotCommit: return QStringLiteral("the new file could not replace the old one");
    case Error::cannotRead: return QStringLiteral("the file could not be read");
    case Error::notFound: return QStringLiteral("the file does not exist");
    case Error::cannotFlush: return QStringLiteral("the file could not be flushed to the disk");
    }
    return QStringLiteral("unknown error");
}

bool makePrivateDir(const QString& path)
{
    QDir dir(path);
    if (dir.exists())
        return true;
    QString built;
    const QStringList parts = QDir::cleanPath(QDir(path).absolutePath()).split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty())
            continue;
        built += QLatin1Char('/') + part;
        if (!QFileInfo::exists(built)) {
            if (::mkdir(QFile::encodeName(built).constData(), 0700) != 0 && !QFileInfo::exists(built))
                return false;
        }
    }
    return QDir(path).exists();
}

Error writeAtomically(const QString& path, const QByteArray& bytes)
{
    if (!makePrivateDir(QFileInfo(path).absolutePath()))
        return Error::cannotCreateFolder;
    QSaveFile file(path);
    // Unbuffered: what write() was given is in the temporary file when it returns.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Error::cannotOpen;
    const WriteKill::Write traced(QFile::encodeName(path));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const qsizetype half = bytes.size() / 2;
    const bool firstHalf = file.write(bytes.constData(), half) == half;
    traced.reached(WriteKill::Point::begun);
    if (!firstHalf || file.write(bytes.constData() + half, bytes.size() - half) != bytes.size() - half) {
        file.cancelWriting();
        return Error::cannotWrite;
    }
    traced.reached(WriteKill::Point::written);
    if (!file.commit())
        return Error::cannotCommit;
    traced.reached(WriteKill::Point::renamed);
    return Error::none;
}

namespace {

bool writeWhole(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}

bool syncPath(const QByteArray& path, int flags)
{
    const int fd = ::open(path.constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

Error writeAtomicallyUnflushed(const QString& path, const QByteArray& bytes)
{
    if (!makePrivateDir(QFileInfo(path).absolutePath()))
        return Error::cannotCreateFolder;
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // mkstemp makes the file 0600 and never follows or reuses an existing name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return Error::cannotOpen;
    const WriteKill::Write traced(target);
    const qsizetype half = bytes.size() / 2;
    const bool firstHalf = writeWhole(fd, bytes.left(half));
    traced.reached(WriteKill::Point::begun);
    const bool written = firstHalf && writeWhole(fd, bytes.mid(half));
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.constData());
        return Error::cannotWrite;
    }
    traced.reached(WriteKill::Point::written);
    if (::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return Error::cannotCommit;
    }
    traced.reached(WriteKill::Point::renamed);
    return Error::none;
}

Error flush(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (!syncPath(name, O_RDONLY))
        return errno == ENOENT ? Error::notFound : Error::cannotFlush;
    if (!syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY))
        return Error::cannotFlush;
    return Error::none;
}

Error readAll(const QString& path, QByteArray& out)
{
    QFile file(path);
    if (!file.exists())
        return Error::notFound;
    if (!file.open(QIODevice::ReadOnly))
        return Error::cannotRead;
    out = file.readAll();
    return Error::none;
}

std::optional<QString> moveAside(const QString& path)
{
    const QString target = path + QStringLiteral(".corrupt-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
    if (!QFile::rename(path, target))
        return std::nullopt;
    return target;
}

} // namespace vq::Files
