#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

class QObject;

namespace vq {

// The application's small main menu: Quit and the standard editing commands with their usual
// keys. A tray application shows no menu bar on Linux, so install() makes the commands
// application-wide shortcuts: Ctrl+Q quits from any window, and the editing commands act on
// whatever has the keyboard focus.
class MainMenu {
public:
    enum class Command {
        terminate,
        undo,
        redo,
        cut,
        copy,
        paste,
        selectAll
    };

    struct Item {
        QString titleKey; // empty for a separator
        QString titleArgument; // the value of a "%@" in the title, if any
        Command command = Command::terminate;
        QKeySequence keys;
        bool isSeparator() const { return titleKey.isEmpty(); }
    };
    struct Menu {
        QString titleKey; // empty: the application menu
        QList<Item> items;
    };

    // The application menu, then the Edit menu.
    static QList<Menu> menus();
    // An item's title in the interface language, with its argument filled in.
    static QString title(const Item& item);

    // Makes the commands application-wide shortcuts. Main thread; once (later calls do nothing).
    static void install();
    // Carries out a command the way its menu item would: Quit through the application's quit
    // path, an editing command on the focused object. False when the focused object has no
    // such command (the key then reaches it as usual).
    static bool perform(Command command);
    // The command bound to a key press, if any.
    static const Item* itemFor(const QKeySequence& keys);
};

} // namespace vq
