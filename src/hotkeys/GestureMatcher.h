#pragma once

#include "hotkeys/ChordGate.h"
#include "hotkeys/HotkeyEvent.h"
#include "hotkeys/Shortcut.h"
#include "platform/EventSource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <set>
#include <vector>

namespace vq {

// One gesture the person binds shortcuts to.
struct Gesture {
    enum class Kind {
        // Held while any of its shortcuts is down: dictateDown when the first goes down, dictateUp
        // when the last goes up, dictateResync on a fresh press of one already believed held.
        hold,
        // Fires `event` once per press of any of its shortcuts; a modifier chord fires through
        // its ChordGate.
        press,
    };
    Kind kind = Kind::press;
    // Names the gesture in trace lines and carries its state across a change of gestures.
    QString name;
    HotkeyEvent event; // press gestures: what a press fires
    QList<Shortcut> shortcuts;

    bool operator==(const Gesture&) const = default;
};

// Matches the tap's events against a list of gestures and the keys taken over for the session
// (Escape, the arrows): which gestures fired, whether the event is swallowed, what the chord gates
// decided. Pure state: no clock, no lock, no logging; the tap owns one and serialises the calls.
class GestureMatcher {
public:
    // How long after a chord decision (a fire or a bounce) every modifier and button event is
    // traced.
    static constexpr quint64 kTraceWindowMs = 2000;

    struct Match {
        bool swallow = false;
        std::vector<HotkeyEvent> events;
        // The chord gates' decisions: "pasteAgain fire", "handsFree rearmed", ...
        QStringList gateLines;
        // Whether the event deserves a trace line: something happened, or a modifier or button
        // changed inside the trace window.
        bool traced = false;
    };

    explicit GestureMatcher(std::vector<Gesture> gestures = {});

    // None when the gestures equal the current ones (nothing changes). Otherwise every shortcut
    // present in the same gesture before and after keeps its held state and gate, the rest start
    // released, the buttons believed down are forgotten, and the answer lists the events the
    // change causes: dictateUp for a hold gesture whose held shortcuts were all unbound (its
    // release could no longer be matched).
    std::optional<std::vector<HotkeyEvent>> setGestures(std::vector<Gesture> gestures);
    // Each answers whether it changed anything.
    bool setInterceptEscape(bool on);
    bool setInterceptArrows(bool on);

    Match match(const TapEvent& event, quint64 nowMs);

    // The shortcuts of the hold gestures believed held, in binding order.
    QList<Shortcut> believedHeld() const;
    // What match() may swallow: the taken-over keys, then each gesture's shortcuts in order
    // (modifier chords never), without repeats.
    SwallowSet swallowSet() const;

private:
    struct ShortcutState {
        bool held = false;
        ChordGate gate;
    };
    // A gesture and the state of each of its shortcuts, at the same index.
    struct Entry {
        Gesture gesture;
        std::vector<ShortcutState> states;
    };
    // What one event makes of one shortcut.
    struct Rule {
        bool held;
        bool swallow;
    };

    Rule rule(const Shortcut& s, const TapEvent& e, bool was) const;
    bool isFreshPress(const Shortcut& s, const TapEvent& e);
    void matchHold(Entry& entry, const TapEvent& e, Match& out);
    void matchPress(Entry& entry, const TapEvent& e, quint64 nowMs, Match& out);
    static bool anyHeld(const Entry& entry);

    std::vector<Entry> m_entries;
    bool m_interceptEscape = false;
    bool m_interceptArrows = false;
    quint64 m_traceUntilMs = 0;
    std::set<qint64> m_heldMouseButtons;
};

} // namespace vq
