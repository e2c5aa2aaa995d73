#pragma once

#include "navigation/FirstDoor.h"
#include "platform/DesktopApps.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace vq {

// The application a first door opens on this desktop, and what it opens with it.
struct DoorApp {
    // One application a door may open: its desktop ids as its packages install it, and the name
    // the modal gives it.
    struct Candidate {
        QStringList ids;
        QString name;
    };

    // The name on the modal's main button (plain text).
    QString name;
    // The desktop id of its entry.
    QString id;
    // A mailto: or https link handed to it; none when it is only started.
    std::optional<QUrl> target;
    bool operator==(const DoorApp&) const = default;

    // The door's own applications, in the order they are preferred.
    static QList<Candidate> candidates(FirstDoor door);
    // The first candidate installed here, under the candidate's name and without a target.
    static std::optional<DoorApp> installed(DesktopApps& apps, const QList<Candidate>& candidates);
    // What the door opens here, read afresh: its own applications; for email the mailto handler,
    // named by its entry; for the AI chat its applications, else the https handler on `chatAddress`;
    // for the document the handler of OpenDocument text, else of plain text; for messages the first
    // chat application in the menus (not a mail client), for notes the first notes application.
    // None when nothing fits, or when the chat address is not an https link.
    static std::optional<DoorApp> of(FirstDoor door, DesktopApps& apps, const QUrl& chatAddress);
    // Whether a link may be handed to an application: mailto, or https with a host.
    static bool isOpenable(const QUrl& link);

    // Starts the application through its entry, on its target when it has one. A target other
    // than mailto or https is refused.
    Result<void, DesktopApps::LaunchError> open(DesktopApps& apps) const;
};

} // namespace vq
