#pragma once

#include "app/StatusMenu.h"

namespace vq {

class AppServices;
class BarSettings;
class LiveComposition;
class ShortcutSettings;
class StyleSettings;

// The status menu's links to the live application: the facts it shows and the commands that are
// not the session's.
namespace LiveStatusMenu {

// The preferences the menu shows: the spoken languages and translation, the shortcuts, and the
// bar's hidden-until time (which its command to show the bar clears). They must outlive the links.
struct Preferences {
    const StyleSettings& style;
    const ShortcutSettings& hotkeys;
    BarSettings& bar;
};

StatusMenu::Links links(AppServices& services, LiveComposition& composition, Preferences preferences);

} // namespace LiveStatusMenu

} // namespace vq
