/*
 * Turns tap events into hotkey events for the bound gestures. match() serves the taken-over keys
 * first, then updates the set of held mouse buttons and passes the event to each entry, through
 * matchHold() for hold gestures and matchPress() for the rest. Both ask rule() whether a shortcut
 * counts as held after the event and whether to swallow it; modifier chords of press gestures then
 * go through a ChordGate. Nothing here locks, so the caller must keep calls from overlapping.
 */
#include "hotkeys/GestureMatcher.h"

#include "platform/KeyCodes.h"

#include <algorithm>

namespace vq {

namespace {

using Type = TapEventType;

} // namespace

// The result can be dropped: with no earlier entries there is no held press to end.
GestureMatcher::GestureMatcher(std::vector<Gesture> gestures) { setGestures(std::move(gestures)); }

bool GestureMatcher::anyHeld(const Entry& entry)
{
    return std::any_of(entry.states.begin(), entry.states.end(), [](const ShortcutState& s) { return s.held; });
}

// Answers none when nothing differs, leaving all state alone; an empty list means the gestures
// changed but no press had to end.
std::optional<std::vector<HotkeyEvent>> GestureMatcher::setGestures(std::vector<Gesture> gestures)
{
    const bool same = std::equal(gestures.begin(), gestures.end(), m_entries.begin(), m_entries.end(),
                                 [](const Gesture& g, const Entry& e) { return g == e.gesture; });
    if (same)
        return std::nullopt;

    // Kind and name identify a gesture, not its shortcuts, so a rebound gesture still finds its
    // old entry.
    const auto find = [](const std::vector<Entry>& entries, const Gesture& g) -> const Entry* {
        for (const Entry& e : entries)
            if (e.gesture.kind == g.kind && e.gesture.name == g.name)
                return &e;
        return nullptr;
    };
    std::vector<Entry> entries;
    entries.reserve(gestures.size());
    for (Gesture& g : gestures) {
        Entry entry{std::move(g), {}};
        // states[i] belongs to shortcuts[i] throughout; the two must keep the same length and
        // order.
        entry.states.resize(size_t(entry.gesture.shortcuts.size()));
        if (const Entry* old = find(m_entries, entry.gesture)) {
            // State follows the shortcut, not its position. If the old list is F5, F6 with F6 held
            // and the new one is F6, F7, then i = 0 finds j = 1 and F6 stays held with its gate,
            // while F7 starts fresh.
            for (qsizetype i = 0; i < entry.gesture.shortcuts.size(); ++i) {
                const qsizetype j = old->gesture.shortcuts.indexOf(entry.gesture.shortcuts[i]);
                if (j >= 0)
                    entry.states[size_t(i)] = old->states[size_t(j)];
            }
        }
        entries.push_back(std::move(entry));
    }

    std::vector<HotkeyEvent> events;
    for (const Entry& old : m_entries) {
        if (old.gesture.kind != Gesture::Kind::hold || !anyHeld(old))
            continue;
        const Entry* now = find(entries, old.gesture);
        // Another shortcut of the same gesture is still held after the change, so the dictation
        // goes on without a dictateUp.
        if (now && anyHeld(*now))
            continue;
        const auto held = std::find_if(old.states.begin(), old.states.end(),
                                       [](const ShortcutState& s) { return s.held; });
        events.push_back(HotkeyEvent::dictateUp(old.gesture.shortcuts[held - old.states.begin()]));
    }
    m_entries = std::move(entries);
    // A mouse chord with a key needs its button pressed again after a change, since the set is
    // filled by button downs alone.
    m_heldMouseButtons.clear();
    return events;
}

// The exchange gives back the old value, so the answer is true just when the switch flipped and
// the source has to be told.
bool GestureMatcher::setInterceptEscape(bool on) { return std::exchange(m_interceptEscape, on) != on; }

bool GestureMatcher::setInterceptArrows(bool on) { return std::exchange(m_interceptArrows, on) != on; }

QList<Shortcut> GestureMatcher::believedHeld() const
{
    QList<Shortcut> held;
    for (const Entry& entry : m_entries) {
        if (entry.gesture.kind != Gesture::Kind::hold)
            continue;
        for (size_t i = 0; i < entry.states.size(); ++i)
            if (entry.states[i].held)
                held.append(entry.gesture.shortcuts[qsizetype(i)]);
    }
    return held;
}

SwallowSet GestureMatcher::swallowSet() const
{
    using Kind = SwallowRule::Kind;
    SwallowSet set;
    const auto add = [&set](SwallowRule rule) {
        if (std::find(set.begin(), set.end(), rule) == set.end())
            set.push_back(rule);
    };
    // No modifiers are given for the taken-over keys because match() takes them whatever modifiers
    // are down.
    if (m_interceptEscape)
        add({Kind::key, KeyCode::escape, 0, std::nullopt});
    if (m_interceptArrows) {
        add({Kind::key, KeyCode::upArrow, 0, std::nullopt});
        add({Kind::key, KeyCode::downArrow, 0, std::nullopt});
    }
    for (const Entry& entry : m_entries) {
        for (const Shortcut& s : entry.gesture.shortcuts) {
            if (const auto* key = s.as<Shortcut::Key>())
                add({Kind::key, key->code, 0, key->modifiers & EventFlag::shortcutModifiers});
            else if (const auto* button = s.as<Shortcut::MouseButton>())
                add({Kind::button, 0, button->button, std::nullopt});
            else if (const auto* chord = s.as<Shortcut::MouseChord>()) {
                // A chord with a key lists the key and not the button; the button's own press is
                // left to pass.
                if (chord->code)
                    add({Kind::key, *chord->code, 0, chord->modifiers & EventFlag::shortcutModifiers});
                else
                    add({Kind::button, 0, chord->button, chord->modifiers & EventFlag::shortcutModifiers});
            }
            // Modifier chords are never swallowed.
        }
    }
    return set;
}

GestureMatcher::Match GestureMatcher::match(const TapEvent& e, quint64 nowMs)
{
    using Kind = HotkeyEvent::Kind;
    Match out;
    // Only key downs are taken over, autorepeats included, so a held arrow keeps sending its
    // event. The key up goes on to the gestures below.
    if (e.type == Type::keyDown && m_interceptEscape && e.keyCode == KeyCode::escape) {
        out.events.push_back(HotkeyEvent::of(Kind::cancel));
    } else if (e.type == Type::keyDown && m_interceptArrows &&
               (e.keyCode == KeyCode::upArrow || e.keyCode == KeyCode::downArrow)) {
        out.events.push_back(HotkeyEvent::of(e.keyCode == KeyCode::upArrow ? Kind::arrowUp : Kind::arrowDown));
    }
    // A taken-over key is the session's alone: no gesture sees it.
    if (!out.events.empty()) {
        out.swallow = true;
        out.traced = true;
        return out;
    }

    // Done before the entries are matched, because rule() looks in this set for chords of a button
    // and a key.
    if (e.type == Type::otherMouseDown)
        m_heldMouseButtons.insert(e.button);
    else if (e.type == Type::otherMouseUp)
        m_heldMouseButtons.erase(e.button);

    for (Entry& entry : m_entries) {
        if (entry.gesture.kind == Gesture::Kind::hold)
            matchHold(entry, e, out);
        else
            matchPress(entry, e, nowMs, out);
    }

    const bool modifierOrButton = e.type == Type::flagsChanged || e.type == Type::otherMouseDown ||
        e.type == Type::otherMouseUp;
    // For a while after a chord fires or bounces, modifier and button events are traced even if
    // they matched nothing, which shows what surrounded the press.
    out.traced = !out.events.empty() || !out.gateLines.isEmpty() || (modifierOrButton && nowMs < m_traceUntilMs);
    return out;
}

// Treats all shortcuts of the gesture as one hold. With A and B bound, pressing A sends
// dictateDown, pressing B and releasing A send nothing, and releasing B sends dictateUp naming B.
void GestureMatcher::matchHold(Entry& entry, const TapEvent& e, Match& out)
{
    const bool before = anyHeld(entry);
    std::optional<Shortcut> changed;
    bool freshPress = false;
    for (qsizetype i = 0; i < entry.gesture.shortcuts.size(); ++i) {
        const Shortcut& s = entry.gesture.shortcuts[i];
        ShortcutState& state = entry.states[size_t(i)];
        const Rule r = rule(s, e, state.held);
        out.swallow = out.swallow || r.swallow;
        if (r.held != state.held) {
            state.held = r.held;
            if (!changed)
                changed = s;
        } else if (state.held && isFreshPress(s, e)) {
            // A new press of a shortcut already believed held means its release was missed. The
            // state stays held and a resync is reported instead of a second dictateDown.
            freshPress = true;
        }
    }
    const bool after = anyHeld(entry);
    if (!before && after)
        out.events.push_back(HotkeyEvent::dictateDown(changed));
    else if (before && !after)
        out.events.push_back(HotkeyEvent::dictateUp(changed));
    else if (freshPress)
        out.events.push_back(HotkeyEvent::of(HotkeyEvent::Kind::dictateResync));
}

void GestureMatcher::matchPress(Entry& entry, const TapEvent& e, quint64 nowMs, Match& out)
{
    using Decision = ChordGate::Decision;
    const QString& name = entry.gesture.name;
    for (qsizetype i = 0; i < entry.gesture.shortcuts.size(); ++i) {
        const Shortcut& s = entry.gesture.shortcuts[i];
        ShortcutState& state = entry.states[size_t(i)];
        const auto* chord = s.as<Shortcut::Modifiers>();
        if (!chord) {
            const Rule r = rule(s, e, state.held);
            out.swallow = out.swallow || r.swallow;
            // Fires on the step from not held to held. Autorepeats keep the held state as it was,
            // so they do not fire again.
            if (r.held && !state.held)
                out.events.push_back(entry.gesture.event);
            state.held = r.held;
            continue;
        }
        // Other events must not reach the gate, which works on modifier changes.
        if (e.type != Type::flagsChanged)
            continue;
        state.held = rule(s, e, state.held).held;
        // The gate, not the held flag, decides whether a modifier chord fires; the flag is just
        // kept current.
        const Decision d = state.gate.observe(e.flags, Shortcut::deviceMask(chord->codes), nowMs);
        switch (d.kind) {
        case Decision::Kind::fire:
            out.gateLines.append(name + QLatin1String(" fire"));
            m_traceUntilMs = nowMs + kTraceWindowMs;
            out.events.push_back(entry.gesture.event);
            break;
        case Decision::Kind::rearmed: out.gateLines.append(name + QLatin1String(" rearmed")); break;
        case Decision::Kind::bounce:
            out.gateLines.append(name + QLatin1String(" BOUNCE ignored (") +
                                 (d.bounceMs ? QStringLiteral("all keys up %1 ms").arg(*d.bounceMs)
                                             : QStringLiteral("never fully released")) +
                                 u')');
            m_traceUntilMs = nowMs + kTraceWindowMs;
            break;
        case Decision::Kind::unchanged: break;
        }
    }
}

// Answers the new held state and whether to swallow, changing nothing itself. Here `was` is the
// state before the event; returning it as the swallow answer makes repeats and releases share the
// fate of the press that matched.
GestureMatcher::Rule GestureMatcher::rule(const Shortcut& s, const TapEvent& e, bool was) const
{
    const Type t = e.type;
    const quint16 k = e.keyCode;
    const bool r = e.autorepeat;
    const qint64 b = e.button;
    const quint64 mods = e.flags & EventFlag::shortcutModifiers;

    if (const auto* chord = s.as<Shortcut::Modifiers>()) {
        if (t != Type::flagsChanged)
            return {was, false};
        const quint64 mask = Shortcut::deviceMask(chord->codes);
        // An empty mask would equal its own masked flags at every change and count as held, hence
        // the test for zero.
        return {mask != 0 && (e.flags & mask) == mask, false};
    }
    if (const auto* key = s.as<Shortcut::Key>()) {
        if (k != key->code)
            return {was, false};
        if (t == Type::keyDown && r)
            return {was, was};
        // Modifiers must match exactly on the press, but the key up below ignores them, so letting
        // go of a modifier first does not leave the key held.
        if (t == Type::keyDown)
            return mods == key->modifiers ? Rule{true, true} : Rule{was, false};
        if (t == Type::keyUp)
            return {false, was};
        return {was, false};
    }
    if (const auto* button = s.as<Shortcut::MouseButton>()) {
        if (b != button->button)
            return {was, false};
        if (t == Type::otherMouseDown)
            return {true, true};
        if (t == Type::otherMouseUp)
            return {false, was};
        return {was, false};
    }
    // What is left is taken as a mouse chord: a button with a key, or a button with modifiers.
    const auto* chord = s.as<Shortcut::MouseChord>();
    if (chord->code) {
        if (t == Type::keyDown && k == *chord->code && r)
            return {was, was};
        // The button has to be down before the key; pressing them the other way round does not
        // start the chord.
        if (t == Type::keyDown && k == *chord->code && m_heldMouseButtons.count(chord->button) &&
            mods == chord->modifiers)
            return {true, true};
        if (t == Type::keyUp && k == *chord->code)
            return {false, was};
    } else if (t == Type::otherMouseDown && b == chord->button && mods == chord->modifiers) {
        return {true, true};
    }
    // Releasing the button ends either form. If the key comes up later, `was` is already false and
    // that key up passes through.
    if (t == Type::otherMouseUp && b == chord->button)
        return {false, was};
    return {was, false};
}

// Asked only about shortcuts already held. Modifiers are ignored, since any new down of the key or
// button shows that a release was missed.
bool GestureMatcher::isFreshPress(const Shortcut& s, const TapEvent& e)
{
    const bool keyPress = e.type == Type::keyDown && !e.autorepeat;
    const bool buttonPress = e.type == Type::otherMouseDown;
    if (const auto* key = s.as<Shortcut::Key>())
        return keyPress && e.keyCode == key->code;
    if (const auto* button = s.as<Shortcut::MouseButton>()) {
        if (!buttonPress || e.button != button->button)
            return false;
        // Every other button believed down may have lost its release too.
        m_heldMouseButtons = {button->button};
        return true;
    }
    if (const auto* chord = s.as<Shortcut::MouseChord>())
        return chord->code ? keyPress && e.keyCode == *chord->code : buttonPress && e.button == chord->button;
    // Modifier chords need no such check: rule() works out their state afresh from the flags at
    // each modifier change.
    return false;
}

} // namespace vq
