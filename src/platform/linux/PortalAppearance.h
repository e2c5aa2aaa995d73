#pragma once

// The desktop's colour scheme from the XDG desktop portal on the session bus: read once at start
// (org.freedesktop.portal.Settings.Read of "color-scheme" in "org.freedesktop.appearance") and
// followed through its SettingChanged signal.

#include "platform/Appearance.h"
#include "platform/linux/PortalSettings.h"

#include <QVariant>

namespace vq {

class PortalAppearance final : public Appearance {
    Q_OBJECT
public:
    PortalAppearance();

    // Answers the scheme a portal value stands for: the value itself, or wrapped in variants
    // (Read answers the setting inside one variant more than SettingChanged does). None when it
    // holds no whole number.
    static std::optional<Scheme> schemeOf(const QVariant& value);

private:
    linuxdesktop::PortalSettings m_portal;
};

} // namespace vq
