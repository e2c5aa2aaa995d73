#include "core/Files.h"

#include "core/WriteKill.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq::Files {

QString describe(Error error)
{
    switch (error) {
    case Error::cannotCreateFolder: return QStringLiteral("the folder could not be created");
    case Error::cannotOpen: return QStringLiteral("the file could not be opened for writing");
    case Error::cannotWrite: return QStringLiteral("the file could not be written");
    case Error::cannotCommit: return QStringLiteral("the new file could not replace the old one");
    case Error::cannotRead: return QStringLiteral("the file could not be read");
    case Error::notFound: return QStringLiteral("the file does not exist");
    case Error::cannotFlush: return QStringLiteral("the file could not be flushed to the disk");
    case Error::noSpace: return QStringLiteral("no space is left on the disk");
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

namespace {

// `otherwise`, or noSpace when the call that just failed ran out of room (errno as it left it).
Error failure(Error otherwise) { return errno == ENOSPC || errno == EDQUOT ? Error::noSpace : otherwise; }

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

// Writes `bytes` to a fresh temporary beside `path` and renames it over `path`. With `durable` the
// temporary's content is on the disk before the rename (a file system that allocates late reports
// a full disk only here) and the folder's entry after it. Any failure before the rename leaves the
// old file as it was and no temporary behind.
Result<void, Error> replace(const QString& path, const QByteArray& bytes, bool durable)
{
    if (!makePrivateDir(QFileInfo(path).absolutePath()))
        return Error::cannotCreateFolder;
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // mkstemp makes the file 0600 and never follows or reuses an existing name.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failure(Error::cannotOpen);
    // A test build can stop here at each point of the write (WriteKill.h): half of the bytes
    // written, the temporary whole but not yet renamed, or just renamed.
    const WriteKill::Write traced(target);
    const qsizetype half = bytes.size() / 2;
    std::optional<Error> error;
    if (!writeWhole(fd, bytes.left(half)))
        error = failure(Error::cannotWrite);
    traced.reached(WriteKill::Point::begun);
    if (!error && !writeWhole(fd, bytes.mid(half)))
        error = failure(Error::cannotWrite);
    if (!error && durable && ::fsync(fd) != 0)
        error = failure(Error::cannotFlush);
    if (::close(fd) != 0 && !error)
        error = failure(Error::cannotWrite);
    if (!error)
        traced.reached(WriteKill::Point::written);
    if (!error && ::rename(temporary.constData(), target.constData()) != 0)
        error = failure(Error::cannotCommit);
    if (error) {
        ::unlink(temporary.constData());
        return *error;
    }
    traced.reached(WriteKill::Point::renamed);
    // The new content is whole in place; a folder that cannot be synced only leaves the old name
    // to a crash in the next moments, never a torn file.
    if (durable)
        (void)syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY);
    return {};
}

} // namespace

Result<void, Error> writeAtomically(const QString& path, const QByteArray& bytes) { return replace(path, bytes, true); }

Result<void, Error> writeAtomicallyUnflushed(const QString& path, const QByteArray& bytes)
{
    return replace(path, bytes, false);
}

Result<void, Error> flush(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (!syncPath(name, O_RDONLY))
        return errno == ENOENT ? Error::notFound : Error::cannotFlush;
    if (!syncPath(QFile::encodeName(QFileInfo(path).absolutePath()), O_RDONLY | O_DIRECTORY))
        return Error::cannotFlush;
    return {};
}

Result<QByteArray, Error> readAll(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return Error::notFound;
    if (!file.open(QIODevice::ReadOnly))
        return Error::cannotRead;
    return file.readAll();
}

namespace {

QString asidePath(const QString& path)
{
    return path + QStringLiteral(".corrupt-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmsszzz"));
}

} // namespace

std::optional<QString> moveAside(const QString& path)
{
    const QString target = asidePath(path);
    if (!QFile::rename(path, target))
        return std::nullopt;
    return target;
}

std::optional<QString> copyAside(const QString& path, const QByteArray& bytes)
{
    const QString target = asidePath(path);
    if (!writeAtomically(target, bytes))
        return std::nullopt;
    return target;
}

} // namespace vq::Files
