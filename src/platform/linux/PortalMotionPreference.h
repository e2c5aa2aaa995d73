#pragma once

// Whether the desktop reduces motion, from the XDG desktop portal on the session bus: GNOME's
// "enable-animations" (org.gnome.desktop.interface) and KDE's "AnimationDurationFactor"
// (org.kde.kdeglobals.KDE), each read once at start and followed through SettingChanged. Either
// one saying no animations reduces motion.

#include "platform/MotionPreference.h"
#include "platform/linux/PortalSettings.h"

#include <optional>

namespace vq {

class PortalMotionPreference final : public MotionPreference {
    Q_OBJECT
public:
    PortalMotionPreference();

    // What one portal setting says, or nothing when it is neither of the two or holds no value of
    // its kind: enable-animations false reduces motion, an animation duration factor of 0 (or
    // less) does.
    static std::optional<bool> reducedBy(const QString& group, const QString& key, const QVariant& value);

private:
    void take(const QString& group, const QString& key, const QVariant& value);

    linuxdesktop::PortalSettings m_portal;
    bool m_gnome = false;
    bool m_kde = false;
};

} // namespace vq
