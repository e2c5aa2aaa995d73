#pragma once

#include "update/UpdateRefusal.h"

#include <QString>

namespace vq {

// A copy installed in the person's home folder from a release archive they chose: the version
// under the install root, `current` pointing at it, the launcher ~/.local/bin/voxquill pointing
// at current/bin/voxquill, and a desktop entry (with the "voxquill:" scheme) running the launcher.
class HomeInstall {
public:
    struct Places {
        QString root; // the install root (versions/, current)
        QString launcher; // ~/.local/bin/voxquill
        QString applications; // $XDG_DATA_HOME/applications
        QString icons; // $XDG_DATA_HOME/icons/hicolor/scalable/apps

        static Places home();
    };

    explicit HomeInstall(Places places) : m_places(std::move(places)) { }

    // Unpacks the archive by the updater's rules (its VERSION newer than the version installed,
    // if any), switches `current` to it and puts the launcher and the desktop entry in place.
    // Answers the version installed.
    UpdateResult<QString> install(const QString& archivePath) const;

    // "Exec=voxquill --transform polish" with the launcher's path in place of the command,
    // quoted as desktop entries quote arguments.
    static QString launcherEntry(const QString& desktopEntry, const QString& launcher);

private:
    UpdateResult<void> linkLauncher() const;
    UpdateResult<void> writeDesktopEntry(const QString& version) const;

    Places m_places;
};

} // namespace vq
