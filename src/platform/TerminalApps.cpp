#include "platform/TerminalApps.h"

namespace vq::TerminalApps {

namespace {

// Window classes and desktop ids of the common terminal emulators, lower-cased.
constexpr const char* kTerminals[] = {
    "xterm",
    "uxterm",
    "rxvt",
    "urxvt",
    "urxvt-unicode",
    "gnome-terminal",
    "gnome-terminal-server",
    "org.gnome.terminal",
    "org.gnome.console",
    "kgx",
    "konsole",
    "org.kde.konsole",
    "xfce4-terminal",
    "terminator",
    "tilix",
    "com.gexperts.tilix",
    "alacritty",
    "kitty",
    "wezterm",
    "org.wezfurlong.wezterm",
    "st",
    "st-256color",
    "lxterminal",
    "qterminal",
    "mate-terminal",
    "sakura",
    "guake",
    "tilda",
    "terminology",
    "foot",
    "cool-retro-term",
    "deepin-terminal",
    "io.elementary.terminal",
    "yakuake",
    "x-terminal-emulator",
    "eterm",
    "roxterm",
    "termite",
    "hyper",
    "tabby",
    "blackbox",
    "com.raggesilver.blackbox",
};

} // namespace

bool contains(const RunningApp& app)
{
    for (const QString& identity : app.identities) {
        const QString lower = identity.toLower();
        for (const char* t : kTerminals)
            if (lower == QLatin1String(t))
                return true;
    }
    return false;
}

} // namespace vq::TerminalApps
