#!/usr/bin/python3
"""Reads the application's window over AT-SPI, as a screen reader would.

  atspi-press.py press NAME   presses the button named NAME (its first action)
  atspi-press.py text PREFIX  prints the name of the first text that starts with PREFIX
Exits 1 when no such element is shown.
"""
import sys

import pyatspi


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


def main():
    what, name = sys.argv[1], sys.argv[2]
    for node in elements():
        try:
            role, label = node.getRole(), node.name or ""
        except Exception:
            continue
        if what == "press" and role == pyatspi.ROLE_PUSH_BUTTON and label == name:
            node.queryAction().doAction(0)
            return 0
        if what == "text" and label.startswith(name):
            print(label)
            return 0
    return 1


sys.exit(main())
