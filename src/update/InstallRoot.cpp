/*
 * Keeps unpacked versions side by side under one root and picks the one to start through a
 * symbolic link beside them. stage() unpacks and checks a new version in a sibling folder, then
 * renames it into place without touching the link; switchTo() moves the link afterwards and
 * refuses a version whose folder is not there. The state lives on disk, so each call reads it
 * afresh.
 */
#include "update/InstallRoot.h"

#include "core/Paths.h"
#include "update/ReleaseArchive.h"
#include "update/UpdateVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>
#include <unistd.h>

namespace vq {

namespace {
const QString kCurrent = QStringLiteral("current");
const QString kVersions = QStringLiteral("versions");

// Removes a folder without following any link inside it.
void removeTree(const QString& path)
{
    // isFile() and isDir() look through a link, so the link test comes first: a link to a folder
    // is removed itself and the folder it names stays. A missing path matches neither branch.
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
}
} // namespace

QString InstallRoot::defaultPath() { return Paths::dataDir() + QStringLiteral("/app"); }

std::optional<QString> InstallRoot::rootOf(const QString& executablePath)
{
    // <root>/versions/<v>/bin/<name>
    const QStringList parts = QDir::cleanPath(QFileInfo(executablePath).absoluteFilePath()).split(u'/');
    // /a/app/versions/1.2.0/bin/voxquill splits into 7 parts, the first one empty: indexes 5, 4
    // and 3 are checked, and the first three parts joined give /a/app. A path through `current`
    // does not match, as "current" is no version name.
    const qsizetype n = parts.size();
    if (n < 5 || parts[n - 2] != u"bin" || !isSafeVersionName(parts[n - 3]) || parts[n - 4] != kVersions)
        return std::nullopt;
    return parts.mid(0, n - 4).join(u'/');
}

bool InstallRoot::isSafeVersionName(const QString& version)
{
    static const QRegularExpression safe(QStringLiteral("^[0-9][0-9A-Za-z.+_-]{0,63}$"));
    return safe.match(version).hasMatch() && !version.contains(QStringLiteral(".."));
}

QString InstallRoot::versionPath(const QString& version) const { return m_root + u'/' + kVersions + u'/' + version; }

std::optional<QString> InstallRoot::currentVersion() const
{
    const QString target = QFile::symLinkTarget(m_root + u'/' + kCurrent);
    if (target.isEmpty())
        return std::nullopt;
    const QString version = QFileInfo(target).fileName();
    // A well-named target must also sit directly in this root's versions folder; a link pointing
    // elsewhere counts as no current version.
    if (!isSafeVersionName(version) ||
        QFileInfo(target).absolutePath() != QFileInfo(versionPath(version)).absolutePath())
        return std::nullopt;
    return version;
}

UpdateResult<void> InstallRoot::stage(const QString& archivePath, const QString& version,
                                      const QStringList& running) const
{
    if (!isSafeVersionName(version))
        return refused(QStringLiteral("the feed names an unusable version"));
    if (!UpdateVersion::isNewer(version, running))
        return refused(QStringLiteral("%1 is not newer than the running version").arg(version));
    const QString final = versionPath(version);
    // Replacing the folder `current` names would pull files from under a copy started from it, and
    // `running` need not list that version.
    if (currentVersion() == version)
        return refused(QStringLiteral("%1 is already installed").arg(version));
    // A sibling of the final folder, so the later rename stays in one file system. Remains of an
    // interrupted run go first, because unpack() refuses a folder that is not empty.
    const QString staging = final + QStringLiteral(".staging");
    removeTree(staging);
    if (UpdateResult<void> unpacked = ReleaseArchive::unpack(archivePath, staging); !unpacked) {
        removeTree(staging);
        return unpacked;
    }
    // The archive's own VERSION, as a plain file: a signed archive of another version must not
    // come back under this one's name.
    const QFileInfo versionFile(staging + QStringLiteral("/VERSION"));
    QFile file(versionFile.filePath());
    // isFile() and size() describe a link's target, hence the separate link test. The size limit
    // bounds what readAll() takes in.
    if (versionFile.isSymLink() || !versionFile.isFile() || versionFile.size() > 256 ||
        !file.open(QIODevice::ReadOnly)) {
        removeTree(staging);
        return refused(QStringLiteral("the archive has no VERSION file"));
    }
    const QString stated = QString::fromUtf8(file.readAll()).trimmed();
    file.close();
    if (stated != version) {
        removeTree(staging);
        return refused(QStringLiteral("the archive's VERSION (%1) is not the feed's %2").arg(stated.left(64), version));
    }
    // A folder an earlier run left under this name makes way: it is never used unchecked.
    const QString left = final + QStringLiteral(".left-%1").arg(getpid());
    // exists() is false for a link whose target is gone, yet such a link still occupies the name.
    const bool leftBehind = QFileInfo::exists(final) || QFileInfo(final).isSymLink();
    if (leftBehind) {
        removeTree(left);
        // Moved aside rather than deleted: rename() cannot replace a folder that has content, and
        // the old one can go back if the second rename fails.
        if (std::rename(QFile::encodeName(final).constData(), QFile::encodeName(left).constData()) != 0) {
            removeTree(staging);
            return refused(QStringLiteral("the %1 an earlier run left cannot be replaced").arg(version));
        }
    }
    if (std::rename(QFile::encodeName(staging).constData(), QFile::encodeName(final).constData()) != 0) {
        removeTree(staging);
        if (leftBehind)
            (void)std::rename(QFile::encodeName(left).constData(), QFile::encodeName(final).constData());
        return refused(QStringLiteral("the unpacked version cannot be put in place"));
    }
    if (leftBehind)
        removeTree(left);
    return {};
}

UpdateResult<void> InstallRoot::switchTo(const QString& version) const
{
    if (!isSafeVersionName(version) || !QFileInfo(versionPath(version)).isDir() ||
        QFileInfo(versionPath(version)).isSymLink())
        return refused(QStringLiteral("%1 is not installed").arg(version));
    const QString link = m_root + u'/' + kCurrent;
    const QString fresh = link + QStringLiteral(".new-%1").arg(getpid());
    QFile::remove(fresh);
    // Relative to the link's own folder (versions/1.2.0), so the link still holds when the whole
    // root is moved.
    const QByteArray target = QFile::encodeName(kVersions + u'/' + version);
    if (symlink(target.constData(), QFile::encodeName(fresh).constData()) != 0)
        return refused(QStringLiteral("the new link cannot be made"));
    if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) != 0) {
        QFile::remove(fresh);
        return refused(QStringLiteral("the link cannot be switched"));
    }
    return {};
}

void InstallRoot::removeOthers(const QString& keep) const
{
    const std::optional<QString> current = currentVersion();
    const QDir versions(m_root + u'/' + kVersions);
    for (const QString& name : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        // A .staging folder may belong to a stage() still at work. With no current version the
        // second test matches nothing, and `keep` alone protects a finished version.
        if (name == keep || name == current || name.endsWith(QStringLiteral(".staging")))
            continue;
        removeTree(versions.filePath(name));
    }
}

} // namespace vq
