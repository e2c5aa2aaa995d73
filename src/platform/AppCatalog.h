#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

// An application installed for this user.
struct InstalledApp {
    // Its desktop id (the entry's file name without ".desktop").
    QString id;
    // What a person calls it, in the interface language where the entry has it.
    QString name;
    bool operator==(const InstalledApp&) const = default;
};

// The installed applications: their names and icons, by desktop id. An id is only ever looked up
// among the applications found, never made into a path, and nothing of an application is run.
// Main thread.
class AppCatalog {
public:
    virtual ~AppCatalog() = default;

    // The applications a person can pick (those shown in application menus), sorted by name.
    virtual QList<InstalledApp> apps() = 0;
    // The installed application with this id (menu-hidden ones included), or nothing.
    virtual std::optional<InstalledApp> byId(const QString& id) = 0;
    // Its icon at `size` from the icon theme (or a picture file inside the data folders); a null
    // image when it has none or is not installed.
    virtual QImage icon(const QString& id, QSize size) = 0;

    static AppCatalog& shared();
};

// The applications of the XDG data folders, read on first use.
std::shared_ptr<AppCatalog> makeAppCatalog();

} // namespace vq
