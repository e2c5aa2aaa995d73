#!/usr/bin/python3
"""Reads the application's window over AT-SPI, as a screen reader would.

  atspi-press.py press NAME   prints the centre of the button (or tab) named NAME on the screen
  atspi-press.py tab NAME     the same for the shown page tab named NAME
  atspi-press.py do NAME      runs the press action of the shown button (tab, check box) named NAME,
                              as a screen reader does, and prints "pressed"
  atspi-press.py text PREFIX  prints the name of the first shown text that starts with PREFIX
  atspi-press.py field NAME   prints the centre of the shown input field named NAME
  atspi-press.py password NAME  the same for a shown password text named NAME
  atspi-press.py pressed NAME  prints "pressed" or "up" for the shown button named NAME
  atspi-press.py description NAME  prints the description of the first shown element named NAME
  atspi-press.py role NAME    prints the role of every shown element named NAME, one a line
  atspi-press.py switch NAME  prints the centre of the shown switch (check box) named NAME and
                              "on" or "off"
  atspi-press.py await PREFIX [SECONDS]  reads again and again, for SECONDS (30 by default), until
                              a shown text starts with PREFIX and prints it: started before an action,
                              it catches a text that shows only for a moment after it
  atspi-press.py --wait SECONDS WHAT NAME  prints "looking" once it can read, then looks again every
                              50 ms until the element shows (or the time is up)
Exits 1 when no such element is shown.
"""
import sys
import time

import pyatspi

PRESSABLE = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_CHECK_BOX)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def elements():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and "voxquill" in (app.name or "").lower():
            yield from walk(app)


def shown_text(prefix):
    for node in elements():
        try:
            label = node.name or ""
            if label.startswith(prefix) and node.getState().contains(pyatspi.STATE_SHOWING):
                return label
        except Exception:
            continue
    return None


def main():
    what, name = sys.argv[1], sys.argv[2]
    if what == "await":
        end = time.monotonic() + (float(sys.argv[3]) if len(sys.argv) > 3 else 30)
        while time.monotonic() < end:
            label = shown_text(name)
            if label is not None:
                print(label, flush=True)
                return 0
            time.sleep(0.05)
        return 1
    if what == "role":
        roles = []
        for node in elements():
            try:
                if node.name == name and node.getState().contains(pyatspi.STATE_SHOWING):
                    roles.append(node.getRoleName())
            except Exception:
                continue
        print("\n".join(roles))
        return 0 if roles else 1
    for node in elements():
        try:
            role, label = node.getRole(), node.name or ""
        except Exception:
            continue
        if label == name and (what, role) in [("press", r) for r in PRESSABLE] + [("tab", pyatspi.ROLE_PAGE_TAB)]:
            if what == "tab" and not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if e.width <= 0 or e.height <= 0:
                continue
            print(e.x + e.width // 2, e.y + e.height // 2)
            return 0
        if what == "do" and role in PRESSABLE and label == name:
            state = node.getState()
            if not state.contains(pyatspi.STATE_SHOWING) or not state.contains(pyatspi.STATE_SENSITIVE):
                continue
            action = node.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            # A check box offers its toggle where a button offers its press.
            usable = [n for n in ("Press", "press", "Toggle", "toggle") if n in names]
            if not usable:
                print("no press action among", names, file=sys.stderr)
                return 1
            index = names.index(usable[0])
            if not action.doAction(index):
                return 1
            print("pressed")
            return 0
        fields = (pyatspi.ROLE_PASSWORD_TEXT,) if what == "password" else (
            pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)
        if what in ("field", "password") and label == name and role in fields:
            if not node.getState().contains(pyatspi.STATE_SHOWING):
                continue
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if e.width <= 0 or e.height <= 0:
                continue
            print(e.x + e.width // 2, e.y + e.height // 2)
            return 0
        if what == "switch" and label == name and role in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON):
            state = node.getState()
            if not state.contains(pyatspi.STATE_SHOWING):
                continue
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if e.width <= 0 or e.height <= 0:
                continue
            print(e.x + e.width // 2, e.y + e.height // 2, "on" if state.contains(pyatspi.STATE_CHECKED) else "off")
            return 0
        if what == "pressed" and label == name and role in PRESSABLE:
            state = node.getState()
            if not state.contains(pyatspi.STATE_SHOWING):
                continue
            print("pressed" if state.contains(pyatspi.STATE_PRESSED) else "up")
            return 0
        if what == "description" and label == name and node.getState().contains(pyatspi.STATE_SHOWING):
            print(node.description or "")
            return 0
        if what == "text" and label.startswith(name) and node.getState().contains(pyatspi.STATE_SHOWING):
            print(label)
            return 0
    return 1


def wait(seconds):
    # Events (an application joining the desktop, a name changing) reach the reader's cache only
    # while its main loop runs.
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    print("looking", flush=True)
    while main() != 0:
        if time.monotonic() > deadline:
            return 1
        end = time.monotonic() + 0.05
        while time.monotonic() < end:
            if not context.iteration(False):
                time.sleep(0.005)
    return 0


if len(sys.argv) > 4 and sys.argv[1] == "--wait":
    seconds = float(sys.argv[2])
    del sys.argv[1:3]
    sys.exit(wait(seconds))
sys.exit(main())
