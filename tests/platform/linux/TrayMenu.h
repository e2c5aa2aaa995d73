#pragma once

// The status item's menu on a test's display, as a person opens it (a right click on our window
// in the tray) and a screen reader reads and presses it (pyatspi, in its own process).

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace vq::test {

// The menu of the application with process `pid` that shows now, as pyatspi reads it once the
// keyboard moved into it (one item down):
// {"items": [{"name", "role", "enabled", "checked", "items": [the submenu's]}]}, a name without
// the keys shown after its tab, a separator as {"role": "separator"}. With `press`, the item of
// that name (in the menu or a submenu) is pressed through its accessible action and "pressed"
// names it. Empty when no menu of the application shows.
QJsonObject pyatspiMenu(qint64 pid, const QString& press = {});

// The names of a menu's items, separators left out; the item of that name (empty when none).
QStringList menuNames(const QJsonArray& items);
QJsonObject menuItem(const QJsonArray& items, const QString& name);
// Whether `wanted` appear in `list` in this order (other items may come between).
bool inOrder(const QStringList& list, const QStringList& wanted);

// Right-clicks the status item; the menu opens with no item chosen.
void rightClickTrayIcon();
// Right-clicks the status item and answers the menu's items as a screen reader reads them
// (empty when it never opened).
QJsonArray openTrayMenu(qint64 pid);
// An item pressed through its accessible action leaves the menu open, as a screen reader's press
// does: Escape closes it.
void closeTrayMenu();

} // namespace vq::test
