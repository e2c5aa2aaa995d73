#pragma once

#include "hotkeys/Shortcut.h"
#include "navigation/TransformKind.h"

#include <QString>

#include <optional>

namespace vq {

// What the event tap hands to the dictation session: one recognised gesture. The floating bar, the
// status menu and the pill build some of them too.
struct HotkeyEvent {
    enum class Kind {
        dictateDown, // the held dictate shortcuts went from none to some
        dictateUp, // ... from some to none
        pasteRecent, // paste the last result again (the tap sends count 1, offset 0)
        transform, // rewrite the selection
        cancel, // Escape, while Escape is intercepted
        handsFreeToggle, // start or stop a hands-free take
        translateToggle, // translation into English on or off
        dictateResync, // a fresh press of a dictate shortcut already believed held
        proofread, // proofread the selection
        arrowUp, // Up Arrow, while the arrows are intercepted
        arrowDown, // Down Arrow, likewise
    };
    Kind kind = Kind::cancel;
    std::optional<Shortcut> shortcut; // dictateDown, dictateUp: the shortcut that changed first
    qint64 count = 1; // pasteRecent
    qint64 offset = 0; // pasteRecent
    TransformKind transformKind = TransformKind::polish; // transform
    // When the tap saw the event, on the monotonic clock (none: not known). A busy main thread
    // handles an event late; the gaps between a release and the next press are read from these.
    std::optional<qint64> atMs;

    static HotkeyEvent of(Kind kind)
    {
        HotkeyEvent e;
        e.kind = kind;
        return e;
    }
    static HotkeyEvent dictateDown(std::optional<Shortcut> s) { return withShortcut(Kind::dictateDown, std::move(s)); }
    static HotkeyEvent dictateUp(std::optional<Shortcut> s) { return withShortcut(Kind::dictateUp, std::move(s)); }
    static HotkeyEvent pasteRecent(qint64 count, qint64 offset)
    {
        HotkeyEvent e = of(Kind::pasteRecent);
        e.count = count;
        e.offset = offset;
        return e;
    }
    static HotkeyEvent transform(TransformKind kind)
    {
        HotkeyEvent e = of(Kind::transform);
        e.transformKind = kind;
        return e;
    }

    // The case name, with the payload in parentheses for the cases that have one:
    // "dictateDown(mod-62)", "pasteRecent(count: 1, offset: 0)", "transform(polish)", "cancel".
    QString toString() const;
    static QString caseName(Kind kind);

    bool operator==(const HotkeyEvent&) const = default;

private:
    static HotkeyEvent withShortcut(Kind kind, std::optional<Shortcut> s)
    {
        HotkeyEvent e = of(kind);
        e.shortcut = std::move(s);
        return e;
    }
};

} // namespace vq
