#pragma once

#include "update/UpdateRefusal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// A copy installed in the person's home folder: versions/<v>/ (bin/voxquill, resources, VERSION)
// beside a link `current` naming the one the launcher starts.
class InstallRoot {
public:
    // `root` holds versions/ and current (~/.local/share/Voxquill/app for a home install).
    explicit InstallRoot(QString root) : m_root(std::move(root)) { }

    // The home install's root: $XDG_DATA_HOME/Voxquill/app.
    static QString defaultPath();
    // The install root this executable runs from (…/versions/<v>/bin/voxquill), if any.
    static std::optional<QString> rootOf(const QString& executablePath);
    // A version may name a folder: digits, letters, ".", "-", "+" and "_" only, starting with a
    // digit.
    static bool isSafeVersionName(const QString& version);

    const QString& path() const { return m_root; }
    QString versionPath(const QString& version) const;
    // The version `current` names, if it names one.
    std::optional<QString> currentVersion() const;

    // Unpacks a checked archive into versions/<v>.staging, requires its VERSION to say `version`
    // and `version` to be newer than every running version, then renames it to versions/<v>,
    // in place of one an earlier run left there (never of the one `current` names).
    // Refused: nothing is left behind and versions/<v> is untouched.
    UpdateResult<void> stage(const QString& archivePath, const QString& version, const QStringList& running) const;
    // Points `current` at versions/<v> in one rename: a reader sees the old or the new link.
    UpdateResult<void> switchTo(const QString& version) const;
    // Removes the versions other than `current` and `keep` (the running one after a good start).
    void removeOthers(const QString& keep) const;

private:
    QString m_root;
};

} // namespace vq
