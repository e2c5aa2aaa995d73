/*
 * Drives the tray icon's menu from outside the application, as a user would: xdotool supplies
 * clicks and keys, while a Python process reads the accessibility tree and prints one JSON object.
 * Opening a menu finds the icon's window, right-clicks it and polls that reader until items
 * arrive; the search helpers then work on the parsed array. The reader needs a menu that is
 * already open, since it learns of it only from the focus change its own Down key causes. Nothing
 * is remembered between calls.
 */
#include "TrayMenu.h"

#include "platform/linux/AppDesktop.h"
#include "platform/linux/TrayPeer.h"

#include <QJsonDocument>

namespace vq::test {

namespace {

// The listener is registered before the timer sends Down at 300 ms, so the focus event cannot slip
// by; without one, the 5 s timer answers {}. Only the first answer is printed, which keeps the
// output a single JSON object. A press is reported before the action runs, because the action may
// end the application.
const char* const kPyatspiMenu = R"PY(
import json, subprocess, sys, pyatspi
from gi.repository import GLib
pid, press = int(sys.argv[1]), sys.argv[2]
MENUS = ("popup menu", "menu")
def describe(item, depth):
    role = item.getRoleName()
    if role == "separator":
        return {"role": role}
    state = item.getState()
    entry = {"name": (item.name or "").split("\t")[0], "role": role,
             "enabled": state.contains(pyatspi.STATE_ENABLED),
             "checked": state.contains(pyatspi.STATE_CHECKED), "node": item}
    subs = [c for c in item if c is not None and c.getRoleName() in MENUS]
    if subs and depth < 3:
        entry["items"] = [describe(c, depth + 1) for c in subs[0] if c is not None]
    return entry
def find(entries, name):
    for e in entries:
        if e.get("name") == name:
            return e
        inner = find(e.get("items", []), name)
        if inner:
            return inner
    return None
def plain(entries):
    return [{k: (plain(v) if k == "items" else v) for k, v in e.items() if k != "node"} for e in entries]
done = []
def say(answer):
    if not done:
        done.append(True)
        print(json.dumps(answer), flush=True)
def report(menu):
    entries = [describe(c, 0) for c in menu if c is not None]
    if not press:
        say({"items": plain(entries)})
        return
    target = find(entries, press)
    if target is None:
        say({})
        return
    say({"pressed": press})
    action = target["node"].queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    try:
        action.doAction(names.index("press") if "press" in names else 0)
    except Exception:
        pass  # an item that ends the application answers no more
# An open menu is not among the application's windows: it is reached, as a screen reader reaches
# it, through the item that takes the focus when the keyboard moves into it.
def focused(event):
    try:
        source = event.source
        if event.detail1 != 1 or source.get_process_id() != pid:
            return
        if source.getRoleName() not in ("menu item", "check menu item", "radio menu item"):
            return
        report(source.parent)
    except Exception as error:
        say({"error": str(error)})
    pyatspi.Registry.stop()
def give_up():
    say({})
    pyatspi.Registry.stop()
    return False
def move():
    subprocess.call(["xdotool", "key", "Down"])
    return False
pyatspi.Registry.registerEventListener(focused, "object:state-changed:focused")
GLib.timeout_add(300, move)
GLib.timeout_add(5000, give_up)
pyatspi.Registry.start()
)PY";

} // namespace

QJsonObject pyatspiMenu(qint64 pid, const QString& press)
{
    // The press name is passed even when empty: the script reads sys.argv[2] unconditionally and
    // takes an empty one as "list the items".
    const QString out = output(QStringLiteral("/usr/bin/python3"),
                               {QStringLiteral("-c"), QString::fromUtf8(kPyatspiMenu), QString::number(pid), press});
    // Output that is no JSON object, such as nothing at all, parses to an empty object, so callers
    // see it as no menu.
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

QStringList menuNames(const QJsonArray& items)
{
    QStringList list;
    for (const QJsonValue& item : items)
        if (item[QStringLiteral("role")].toString() != QLatin1String("separator"))
            list << item[QStringLiteral("name")].toString();
    return list;
}

QJsonObject menuItem(const QJsonArray& items, const QString& name)
{
    // Only this level is searched, not submenus, and the first of several equal names wins.
    for (const QJsonValue& i : items)
        if (i[QStringLiteral("name")].toString() == name)
            return i.toObject();
    return {};
}

bool inOrder(const QStringList& list, const QStringList& wanted)
{
    // Index of the next wanted name. For list A, B, C, wanted A, C moves it 0, 1, 1, 2 and
    // succeeds; wanted C, A stops at 1 and fails. An empty wanted list succeeds.
    qsizetype at = 0;
    for (const QString& name : list)
        if (at < wanted.size() && name == wanted[at])
            ++at;
    return at == wanted.size();
}

void rightClickTrayIcon()
{
    QString icon;
    // With no icon after 15 s this returns without clicking, and the caller is not told.
    if (!waitUntil([&] { return !(icon = trayIconWindow()).isEmpty(); }, 15000))
        return;
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("4"), QStringLiteral("4"),
             QStringLiteral("click"), QStringLiteral("3")});
}

QJsonArray openTrayMenu(qint64 pid)
{
    // A window the application opens as the menu comes up may close it: the click is tried again
    // then. An instance that has only just started (a relaunch, on a loaded machine) may take a
    // while to handle the click at all: each click is given that long before the next.
    QJsonArray items;
    for (int attempt = 0; attempt < 3 && items.isEmpty(); ++attempt) {
        rightClickTrayIcon();
        waitUntil(
            [&] {
                // Each poll starts a new reader, which sends another Down and may take about 5 s
                // to give up.
                items = pyatspiMenu(pid)[QStringLiteral("items")].toArray();
                return !items.isEmpty();
            },
            20000);
    }
    return items;
}

// No window is named, so Escape goes to whatever holds the keyboard.
void closeTrayMenu() { xdotool({QStringLiteral("key"), QStringLiteral("Escape")}); }

} // namespace vq::test
