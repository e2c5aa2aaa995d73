#pragma once

#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>
#include <optional>

namespace vq {

// An application installed on this desktop.
struct DesktopApp {
    // Its desktop id, with ".desktop" ("org.gnome.Settings.desktop").
    QString id;
    // What a person calls it, from its entry; plain text.
    QString name;
    // Its entry's menu categories ("Network", "InstantMessaging").
    QStringList categories = {};
    bool operator==(const DesktopApp&) const = default;
};

// The desktop's applications: which are installed, which one handles a kind of link, and starting
// one. Only the entries of the XDG applications folders count; an id is looked up among them,
// never made into a path. Applications start from their entry's own command line with the
// arguments given, never through a shell. Main thread; every call is short.
class DesktopApps {
public:
    enum class LaunchError {
        notInstalled,
        failed
    };

    virtual ~DesktopApps() = default;

    // The installed application with this desktop id (entries kept out of menus included; hidden
    // ones are not installed).
    virtual std::optional<DesktopApp> find(const QString& id) = 0;
    // The default application for links of `scheme` ("mailto", "https"), or nothing.
    virtual std::optional<DesktopApp> handlerOf(const QString& scheme) = 0;
    // The default application for files of a content type ("text/plain"), or nothing.
    virtual std::optional<DesktopApp> handlerOfType(const QString& contentType) = 0;
    // The applications shown in menus, ordered by desktop id.
    virtual QList<DesktopApp> listed() = 0;
    // Starts the application with these arguments after its entry's command line.
    virtual Result<void, LaunchError> launch(const QString& id, const QStringList& arguments) = 0;
    // Starts the application on these links, as its entry takes them.
    virtual Result<void, LaunchError> open(const QString& id, const QList<QUrl>& urls) = 0;

    static DesktopApps& shared();
};

// This desktop's applications through GIO.
std::shared_ptr<DesktopApps> makeDesktopApps();

} // namespace vq
