/*
 * Recognises terminals by comparing an application's identities with a fixed table, whose matching
 * row gives the paste keys. Both queries share that one lookup, so they cannot disagree. Nothing
 * is kept between calls.
 */
#include "platform/TerminalApps.h"

namespace vq::TerminalApps {

namespace {

struct Terminal {
    // Must be lower case: only the application's side is lowered before comparing, so a capital
    // here would never match.
    const char* identity; // a window class or desktop id, lower-cased
    PasteKeys paste;
};

constexpr PasteKeys kClipboard = PasteKeys::controlShiftV;
constexpr PasteKeys kPrimary = PasteKeys::shiftInsert;

// The common terminal emulators and their paste keys. xterm and the rxvt family bind nothing to
// the clipboard out of the box; Shift+Insert pastes the primary selection there.
constexpr Terminal kTerminals[] = {
    {"xterm", kPrimary},
    {"uxterm", kPrimary},
    {"rxvt", kPrimary},
    {"urxvt", kPrimary},
    {"urxvt-unicode", kPrimary},
    {"gnome-terminal", kClipboard},
    {"gnome-terminal-server", kClipboard},
    {"org.gnome.terminal", kClipboard},
    {"org.gnome.console", kClipboard},
    {"kgx", kClipboard},
    {"konsole", kClipboard},
    {"org.kde.konsole", kClipboard},
    {"xfce4-terminal", kClipboard},
    {"terminator", kClipboard},
    {"tilix", kClipboard},
    {"com.gexperts.tilix", kClipboard},
    {"alacritty", kClipboard},
    {"kitty", kClipboard},
    {"wezterm", kClipboard},
    {"org.wezfurlong.wezterm", kClipboard},
    {"st", kClipboard},
    {"st-256color", kClipboard},
    {"lxterminal", kClipboard},
    {"qterminal", kClipboard},
    {"mate-terminal", kClipboard},
    {"sakura", kClipboard},
    {"guake", kClipboard},
    {"tilda", kClipboard},
    {"terminology", kClipboard},
    {"foot", kClipboard},
    {"cool-retro-term", kClipboard},
    {"deepin-terminal", kClipboard},
    {"io.elementary.terminal", kClipboard},
    {"yakuake", kClipboard},
    {"x-terminal-emulator", kClipboard},
    {"eterm", kClipboard},
    {"roxterm", kClipboard},
    {"termite", kClipboard},
    {"hyper", kClipboard},
    {"tabby", kClipboard},
    {"blackbox", kClipboard},
    {"com.raggesilver.blackbox", kClipboard},
};

} // namespace

bool contains(const RunningApp& app) { return pasteKeysOf(app).has_value(); }

std::optional<PasteKeys> pasteKeysOf(const RunningApp& app)
{
    // Identities form the outer loop, so their order outranks the table's: {"konsole", "xterm"}
    // gives controlShiftV although xterm's row comes first. Only this list is read; an application
    // with just `id` set matches nothing.
    for (const QString& identity : app.identities) {
        const QString lower = identity.toLower();
        // Whole names must be equal, since a short row such as "st" would otherwise match inside
        // unrelated names.
        for (const Terminal& t : kTerminals)
            if (lower == QLatin1String(t.identity))
                return t.paste;
    }
    return std::nullopt;
}

} // namespace vq::TerminalApps
