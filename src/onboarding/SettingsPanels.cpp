/*
 * Turns a settings panel into a callback that opens it, going from dedicated entries to the
 * general control centre. The choice is made when the opener is built, so an entry installed later
 * is noticed only by a new opener.
 */
#include "onboarding/SettingsPanels.h"

namespace vq {

QList<SettingsPanels::Entry> SettingsPanels::candidates(Panel panel)
{
    // The control centre's panel entries name their panel on their own command line; the
    // centre's main entry takes the panel as its argument.
    switch (panel) {
    case Panel::accessibility:
        return {
            {QStringLiteral("gnome-universal-access-panel.desktop"), {}},
            {QStringLiteral("org.gnome.Settings.desktop"), {QStringLiteral("universal-access")}},
            {QStringLiteral("gnome-control-center.desktop"), {QStringLiteral("universal-access")}},
        };
    case Panel::sound:
        // Order decides: with both pavucontrol and GNOME's settings installed, pavucontrol opens.
        return {
            {QStringLiteral("pavucontrol.desktop"), {}},
            {QStringLiteral("gnome-sound-panel.desktop"), {}},
            {QStringLiteral("org.gnome.Settings.desktop"), {QStringLiteral("sound")}},
            {QStringLiteral("gnome-control-center.desktop"), {QStringLiteral("sound")}},
        };
    }
    return {};
}

std::optional<SettingsPanels::Entry> SettingsPanels::installed(DesktopApps& apps, Panel panel)
{
    for (const Entry& entry : candidates(panel)) {
        if (apps.find(entry.id))
            return entry;
    }
    return std::nullopt;
}

std::function<void()> SettingsPanels::opener(DesktopApps& apps, Panel panel)
{
    const std::optional<Entry> entry = installed(apps, panel);
    if (!entry)
        return {};
    // The entry is copied into the callback but `apps` is held by reference. The launch result is
    // dropped, so the caller does not learn whether the panel opened.
    return [&apps, entry = *entry] { (void)apps.launch(entry.id, entry.arguments); };
}

} // namespace vq
