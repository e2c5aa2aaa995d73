#include "core/Files.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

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
    if (!file.open(QIODevice::WriteOnly))
        return Error::cannotOpen;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return Error::cannotWrite;
    }
    if (!file.commit())
        return Error::cannotCommit;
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
