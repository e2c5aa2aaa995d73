#pragma once

#include "platform/DesktopApps.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vq {

// Where this desktop keeps the settings the walkthrough sends a person to: the entries that open
// them, tried in order, and the opener of the first one installed.
class SettingsPanels {
public:
    enum class Panel {
        accessibility,
        sound
    };
    struct Entry {
        QString id;
        QStringList arguments;
        bool operator==(const Entry&) const = default;
    };

    static QList<Entry> candidates(Panel panel);
    // The first candidate installed, or nothing.
    static std::optional<Entry> installed(DesktopApps& apps, Panel panel);
    // Opens the panel through its installed entry; empty when the desktop has none. `apps`
    // outlives the opener.
    static std::function<void()> opener(DesktopApps& apps, Panel panel);
};

} // namespace vq
