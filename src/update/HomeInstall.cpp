/*
 * Installs a release archive into the user's home without root rights. install() reads the
 * archive's version, stages it, makes it current, links the launcher and writes the desktop entry,
 * stopping at the first refusal. The order matters, because the launcher points into the current
 * version and the entry is read from the unpacked release. Steps already done are not undone after
 * a failure.
 */
#include "update/HomeInstall.h"

#include "core/Files.h"
#include "core/Paths.h"
#include "update/InstallRoot.h"
#include "update/ReleaseArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace vq {

namespace {

// The parent of the program's own data folder: "/x/share/voxquill" gives "/x/share".
QString dataHome() { return QFileInfo(Paths::dataDir()).absolutePath(); }

// One argument as a desktop entry's Exec line reads it.
QString quotedArgument(const QString& argument)
{
    // One of these characters is enough to need quotes, and an empty argument becomes "" so that
    // it is not lost.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool plain = true;
    for (const QChar c : argument)
        plain = plain && !reserved.contains(c);
    if (plain && !argument.isEmpty())
        return argument;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // These four keep a special meaning inside double quotes, so each gets a backslash.
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

} // namespace

HomeInstall::Places HomeInstall::Places::home()
{
    return {InstallRoot::defaultPath(), QDir::homePath() + QStringLiteral("/.local/bin/voxquill"),
            dataHome() + QStringLiteral("/applications"), dataHome() + QStringLiteral("/icons/hicolor/scalable/apps")};
}

QString HomeInstall::launcherEntry(const QString& desktopEntry, const QString& launcher)
{
    // A literal "%" would be read as a field code.
    const QString command = quotedArgument(launcher).replace(u'%', QStringLiteral("%%"));
    QStringList lines = desktopEntry.split(u'\n');
    for (QString& line : lines) {
        // The space in the second test keeps other commands that merely begin with the name
        // untouched. "Exec=voxquill --x" keeps its " --x" after the new command.
        if (line == u"Exec=voxquill" || line.startsWith(QStringLiteral("Exec=voxquill ")))
            line = QStringLiteral("Exec=") + command + line.mid(int(QStringLiteral("Exec=voxquill").size()));
    }
    return lines.join(u'\n');
}

UpdateResult<QString> HomeInstall::install(const QString& archivePath) const
{
    const UpdateResult<QString> stated = ReleaseArchive::statedVersion(archivePath);
    if (!stated)
        return stated.error();
    const InstallRoot root(m_places.root);
    // The first install is newer than nothing at all.
    const QStringList installed{root.currentVersion().value_or(QStringLiteral("0"))};
    if (UpdateResult<void> staged = root.stage(archivePath, *stated, installed); !staged)
        return staged.error();
    if (UpdateResult<void> switched = root.switchTo(*stated); !switched)
        return switched.error();
    if (UpdateResult<void> linked = linkLauncher(); !linked)
        return linked.error();
    if (UpdateResult<void> entry = writeDesktopEntry(*stated); !entry)
        return entry.error();
    return *stated;
}

UpdateResult<void> HomeInstall::linkLauncher() const
{
    const QString& link = m_places.launcher;
    if (!QDir().mkpath(QFileInfo(link).absolutePath()))
        return refused(QStringLiteral("the launcher's folder cannot be made"));
    // The process id keeps two installers apart. A leftover of the same name is removed first,
    // since symlink() fails on an existing path.
    const QString fresh = link + QStringLiteral(".new-%1").arg(getpid());
    QFile::remove(fresh);
    // Goes through "current" rather than a version's folder, so the link stays right when another
    // version becomes current.
    const QByteArray target = QFile::encodeName(m_places.root + QStringLiteral("/current/bin/voxquill"));
    // Renaming replaces an old link in one step, so there is no moment without a launcher.
    if (symlink(target.constData(), QFile::encodeName(fresh).constData()) != 0 ||
        std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) != 0) {
        QFile::remove(fresh);
        return refused(QStringLiteral("the launcher cannot be linked"));
    }
    return {};
}

UpdateResult<void> HomeInstall::writeDesktopEntry(const QString& version) const
{
    const QString shared = InstallRoot(m_places.root).versionPath(version) + QStringLiteral("/share");
    const Result<QByteArray, Files::Error> entry = Files::readAll(shared +
                                                                  QStringLiteral("/applications/voxquill.desktop"));
    if (!entry)
        return refused(QStringLiteral("the release has no desktop entry"));
    if (!QDir().mkpath(m_places.applications))
        return refused(QStringLiteral("the desktop entry's folder cannot be made"));
    const QByteArray written = launcherEntry(QString::fromUtf8(*entry), m_places.launcher).toUtf8();
    if (!Files::writeAtomically(m_places.applications + QStringLiteral("/voxquill.desktop"), written))
        return refused(QStringLiteral("the desktop entry cannot be written"));
    // The icon is optional: if it is missing or cannot be written, the install still succeeds.
    const Result<QByteArray, Files::Error> icon = Files::readAll(
        shared + QStringLiteral("/icons/hicolor/scalable/apps/voxquill.svg"));
    if (icon && QDir().mkpath(m_places.icons))
        (void)Files::writeAtomically(m_places.icons + QStringLiteral("/voxquill.svg"), *icon);
    return {};
}

} // namespace vq
