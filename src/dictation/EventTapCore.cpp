/*
 * Turns keyboard, modifier and mouse-button events into dictation gestures and decides which of
 * them other applications should not see. The event source passes each event to handle(), which
 * either feeds it to the recording of a new shortcut or compares it with the bound shortcuts, and
 * answers whether to swallow it. Held flags, stored by position beside each list of shortcuts,
 * turn separate presses and releases into gestures. One lock guards this state; callbacks and
 * calls to the source happen after it is released, because they may come back into methods that
 * take it. Whatever changes the swallow set must tell the source afterwards.
 */
#include "dictation/EventTapCore.h"

#include "core/Clock.h"
#include "core/Localized.h"
#include "dictation/PressLatency.h"

#include <QStringList>

#include <algorithm>

namespace vq {

namespace {

using Type = TapEventType;

// An empty list counts as not held, so with no dictate shortcuts bound neither a press nor a
// release is ever reported.
bool anyHeld(const std::vector<bool>& flags)
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

} // namespace

// The switch has no default, so a compiler that warns about unhandled enumerators points out a
// kind added without a name. The empty string is left for a value outside the enumeration.
QString HotkeyEvent::caseName(Kind kind)
{
    switch (kind) {
    case Kind::dictateDown: return QStringLiteral("dictateDown");
    case Kind::dictateUp: return QStringLiteral("dictateUp");
    case Kind::pasteRecent: return QStringLiteral("pasteRecent");
    case Kind::transform: return QStringLiteral("transform");
    case Kind::cancel: return QStringLiteral("cancel");
    case Kind::handsFreeToggle: return QStringLiteral("handsFreeToggle");
    case Kind::translateToggle: return QStringLiteral("translateToggle");
    case Kind::dictateResync: return QStringLiteral("dictateResync");
    case Kind::proofread: return QStringLiteral("proofread");
    case Kind::arrowUp: return QStringLiteral("arrowUp");
    case Kind::arrowDown: return QStringLiteral("arrowDown");
    }
    return {};
}

// Adds the details that tell two events of the same kind apart in the log, for example
// "pasteRecent(count: 1, offset: 0)". A dictate event may carry no shortcut and then prints
// "none".
QString HotkeyEvent::toString() const
{
    const QString name = caseName(kind);
    switch (kind) {
    case Kind::dictateDown:
    case Kind::dictateUp:
        return name + u'(' + (shortcut ? shortcut->graceKey() : QStringLiteral("none")) + u')';
    case Kind::pasteRecent:
        return name + QStringLiteral("(count: %1, offset: %2)").arg(count).arg(offset);
    case Kind::transform:
        return name + u'(' + transformKindName(transformKind) + u')';
    default:
        return name;
    }
}

// The source must not be null: it is dereferenced here, and m_source refers to the object that
// m_sourceOwner keeps alive.
EventTapCore::EventTapCore(std::shared_ptr<EventSource> source)
    : m_sourceOwner(std::move(source)), m_source(*m_sourceOwner)
{
    std::lock_guard lock(m_lock);
    // Gives the initial dictate shortcuts one released flag and one gate each, since the matching
    // indexes the flags by shortcut position.
    m_dictate = carry({}, {}, m_bindings.dictate);
}

EventTapCore::~EventTapCore()
{
    // The source's thread calls into this object: it must end before any member does.
    m_sourceOwner.reset();
}

// Starts the source once; after a success, further calls return at once without an error.
EventSource::Error EventTapCore::install()
{
    {
        std::lock_guard lock(m_lock);
        if (m_installed)
            return EventSource::Error::none;
    }
    // Not under the lock: the source reads the swallow set as it starts.
    const EventSource::Error error = m_source.start(*this);
    // A failed start leaves m_installed false, so a later call tries again.
    if (error == EventSource::Error::none) {
        std::lock_guard lock(m_lock);
        m_installed = true;
    }
    return error;
}

bool EventTapCore::isInstalled() const
{
    std::lock_guard lock(m_lock);
    return m_installed;
}

// Builds the state for a new list of shortcuts, keeping what was known of those that stay. With A
// and B bound before and only B held, a new list of B and C gets the flags true and false: B keeps
// its press at its new position, and C starts released with a fresh gate.
EventTapCore::Held EventTapCore::carry(const QList<Shortcut>& before, const Held& heldBefore,
                                       const QList<Shortcut>& after)
{
    Held held{std::vector<bool>(size_t(after.size()), false), std::vector<ChordGate>(size_t(after.size()))};
    for (qsizetype i = 0; i < after.size(); ++i) {
        const qsizetype j = before.indexOf(after[i]);
        // The size check covers a state with fewer flags than the old list has shortcuts, such as
        // an empty one; those shortcuts then start released.
        if (j >= 0 && size_t(j) < heldBefore.flags.size()) {
            held.flags[size_t(i)] = heldBefore.flags[size_t(j)];
            held.gates[size_t(i)] = heldBefore.gates[size_t(j)];
        }
    }
    return held;
}

// Replaces all shortcuts without losing presses under way: a shortcut found in the same list
// before and after keeps its held flag and gate. Equal bindings return early, so repeated calls
// neither reset state nor disturb the source.
void EventTapCore::setBindings(const HotkeyBindings& bindings)
{
    std::optional<Shortcut> unbound;
    {
        std::lock_guard lock(m_lock);
        if (bindings == m_bindings)
            return;
        const HotkeyBindings before = std::exchange(m_bindings, bindings);
        // A copy is needed because the next line overwrites the flags, and the check for a lost
        // press compares both states.
        const std::vector<bool> dictatingBefore = m_dictate.flags;
        m_dictate = carry(before.dictate, m_dictate, m_bindings.dictate);
        m_pasteAgain = carry(before.pasteAgain, m_pasteAgain, m_bindings.pasteAgain);
        m_handsFree = carry(before.handsFree, m_handsFree, m_bindings.handsFree);
        m_toggleTranslate = carry(before.toggleTranslate, m_toggleTranslate, m_bindings.toggleTranslate);
        m_proofread = carry(before.proofread, m_proofread, m_bindings.proofread);
        // Built afresh, so a transform kind that is no longer bound drops its state, while a newly
        // bound kind starts with everything released.
        std::map<TransformKind, Held> transforms;
        for (const auto& [kind, list] : m_bindings.transforms) {
            const auto old = before.transforms.find(kind);
            transforms[kind] = old == before.transforms.end() ? carry({}, {}, list)
                                                             : carry(old->second, m_transforms[kind], list);
        }
        m_transforms = std::move(transforms);
        // After a change of bindings, a chord of a button and a key matches only once its button
        // has been pressed again.
        m_heldMouseButtons.clear();
        // A held dictate shortcut that is gone would otherwise keep its take recording until the
        // maximum length: its release can no longer be matched.
        if (anyHeld(dictatingBefore) && !anyHeld(m_dictate.flags)) {
            // No new flag is held here, so every shortcut held before is gone; the first of them
            // names the release. If one of two held shortcuts had stayed, the press would go on
            // and nothing would be sent.
            for (qsizetype i = 0; i < before.dictate.size() && !unbound; ++i)
                if (dictatingBefore[size_t(i)])
                    unbound = before.dictate[i];
        }
    }
    // Sent after the lock is released, so the handler can call back into this object, for instance
    // to ask which shortcuts are held.
    if (unbound) {
        m_logger.notice("A held dictate shortcut was unbound; ending its press");
        if (onEvent)
            onEvent(HotkeyEvent::dictateUp(unbound));
    }
    m_source.swallowSetChanged();
}

// The answer rests on the events seen so far. A shortcut whose release never arrived is still
// listed, which is why a caller should treat it as a belief rather than the state of the keyboard.
QList<Shortcut> EventTapCore::believedHeldDictation() const
{
    std::lock_guard lock(m_lock);
    QList<Shortcut> held;
    for (qsizetype i = 0; i < m_bindings.dictate.size(); ++i)
        if (m_dictate.flags[size_t(i)])
            held.append(m_bindings.dictate[i]);
    return held;
}

// Only a real change reaches the source, and only after the lock is released, since swallowSet()
// takes the same lock.
void EventTapCore::setInterceptEscape(bool on)
{
    {
        std::lock_guard lock(m_lock);
        if (m_interceptEscape == on)
            return;
        m_interceptEscape = on;
    }
    m_source.swallowSetChanged();
}

void EventTapCore::setInterceptArrows(bool on)
{
    {
        std::lock_guard lock(m_lock);
        if (m_interceptArrows == on)
            return;
        m_interceptArrows = on;
    }
    m_source.swallowSetChanged();
}

void EventTapCore::setCapturing(bool on)
{
    {
        std::lock_guard lock(m_lock);
        // The partial chord is dropped even when capture was already on, so each call starts from
        // an empty recording.
        m_capturing = on;
        resetCapture();
    }
    m_source.swallowSetChanged();
}

bool EventTapCore::isCapturing() const
{
    std::lock_guard lock(m_lock);
    return m_capturing;
}

// Callers hold m_lock. Without this, modifiers or a button collected in one recording would leak
// into the next.
void EventTapCore::resetCapture()
{
    m_captureHeldModifiers.clear();
    m_capturePendingButton.reset();
    m_capturePendingButtonFlags = 0;
}

// Runs for each event the source delivers; true asks the source to swallow it. The result is
// decided under the lock, then the log, the latency mark and the callbacks follow outside it.
bool EventTapCore::handle(const TapEvent& event)
{
    Clock& clock = Clock::shared();
    // Both times are taken before waiting for the lock, so that a wait counts towards the press
    // latency and does not shift the times the chord gates compare.
    const quint64 pressNs = clock.rawNanoseconds();
    const quint64 nowMs = quint64(clock.monotonicMs());

    // Our own synthetic paste must never trigger a gesture (a paste chord bound to paste-again
    // would trigger itself forever).
    if (event.synthetic && InjectionWindow::shared().isOpen())
        return false;

    // These collect what the locked part decides. Calling the handlers from inside it would block
    // as soon as one of them used a method that takes the lock, such as setInterceptEscape().
    std::vector<HotkeyEvent> events;
    QStringList gateLines;
    std::optional<CaptureOutcome> outcome;
    bool swallow = false;
    bool captured = false;
    bool captureEnded = false;
    bool tracing = false;
    {
        std::lock_guard lock(m_lock);
        if (m_capturing) {
            captured = true;
            std::tie(swallow, outcome) = consumeForCapture(event);
            // True only when this event completed or abandoned the recording. A rejected Caps Lock
            // leaves capture on, so the swallow set stays as it is.
            captureEnded = !m_capturing;
        } else {
            swallow = match(event, nowMs, events, gateLines);
            // Read after match(), which may just have opened the window: the event that fired or
            // bounced is then already inside it.
            tracing = nowMs < m_traceUntilMs;
        }
    }

    if (!captured) {
        // Inside the trace window, modifier and button events are logged even without a result, to
        // show what surrounds a chord. An ordinary key is logged only when it produced a gesture.
        const bool modifierOrButton = event.type == Type::flagsChanged || event.type == Type::otherMouseDown ||
                                      event.type == Type::otherMouseUp;
        if (!events.empty() || !gateLines.isEmpty() || (tracing && modifierOrButton))
            trace(event, nowMs, events, gateLines);
    }
    for (const HotkeyEvent& e : events)
        if (e.kind == HotkeyEvent::Kind::dictateDown) {
            // Marked before the handlers run, so their work falls inside the measured time.
            PressLatency::pressed(pressNs);
            break;
        }
    if (onEvent)
        for (const HotkeyEvent& e : events)
            onEvent(e);
    if (outcome && onCaptureOutcome)
        onCaptureOutcome(*outcome);
    // Capture ended here without a call to setCapturing(), so the source has to be told that it no
    // longer needs to hold back every key and button.
    if (captureEnded)
        m_source.swallowSetChanged();
    return swallow;
}

// Timeouts are counted and logged, but the tap is enabled again whatever the reason; otherwise no
// further gesture would arrive.
void EventTapCore::disabled(TapDisabled reason)
{
    int count = 0;
    {
        std::lock_guard lock(m_lock);
        if (reason == TapDisabled::byTimeout)
            ++m_timeouts;
        count = m_timeouts;
    }
    if (reason == TapDisabled::byTimeout)
        m_logger.error("Event tap disabled by timeout (", count, " so far); re-enabling");
    m_source.enable();
}

// Lists what the matching may swallow in the present state. It must stay in step with rule(),
// match() and consumeForCapture(): a new kind of swallowed event needs an entry here too.
SwallowSet EventTapCore::swallowSet() const
{
    using Kind = SwallowRule::Kind;
    std::lock_guard lock(m_lock);
    // While recording a shortcut any key or button may become part of it, so the bound shortcuts
    // do not matter.
    if (m_capturing)
        return {{Kind::everyKey, 0, 0, std::nullopt}, {Kind::everyButton, 0, 0, std::nullopt}};
    SwallowSet set;
    const auto add = [&set](SwallowRule rule) {
        // The same key can be bound in several lists; one rule for it is enough.
        if (std::find(set.begin(), set.end(), rule) == set.end())
            set.push_back(rule);
    };
    // Escape and the arrows have no modifier condition, because match() accepts them with any
    // modifiers.
    if (m_interceptEscape)
        add({Kind::key, kEscape, 0, std::nullopt});
    if (m_interceptArrows) {
        add({Kind::key, kUpArrow, 0, std::nullopt});
        add({Kind::key, kDownArrow, 0, std::nullopt});
    }
    const auto addList = [&add](const QList<Shortcut>& list) {
        for (const Shortcut& s : list) {
            if (const auto* key = s.as<Shortcut::Key>())
                add({Kind::key, key->code, 0, key->modifiers & EventFlag::shortcutModifiers});
            else if (const auto* button = s.as<Shortcut::MouseButton>())
                add({Kind::button, 0, button->button, std::nullopt});
            else if (const auto* chord = s.as<Shortcut::MouseChord>()) {
                // In a chord with a key, the key is what gets swallowed on the press, so the rule
                // names the key and not the button.
                if (chord->code)
                    add({Kind::key, *chord->code, 0, chord->modifiers & EventFlag::shortcutModifiers});
                else
                    add({Kind::button, 0, chord->button, chord->modifiers & EventFlag::shortcutModifiers});
            }
            // Modifier chords are never swallowed.
        }
    };
    addList(m_bindings.dictate);
    addList(m_bindings.pasteAgain);
    addList(m_bindings.handsFree);
    addList(m_bindings.toggleTranslate);
    addList(m_bindings.proofread);
    for (const auto& [kind, list] : m_bindings.transforms)
        addList(list);
    return set;
}

// Works out whether one shortcut is held after this event and whether the event is to be
// swallowed, given that it was held before (was). It changes nothing itself; the callers store the
// result and derive gestures from the difference. Events that do not concern the shortcut return
// the old state unswallowed.
EventTapCore::Rule EventTapCore::rule(const Shortcut& s, const TapEvent& e, bool was) const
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
        // Further modifiers beyond the chord do not matter. An empty mask must be excluded, since
        // every set of flags contains it and the shortcut would count as held permanently.
        return {mask != 0 && (e.flags & mask) == mask, false};
    }
    if (const auto* key = s.as<Shortcut::Key>()) {
        if (k != key->code)
            return {was, false};
        // Repeats are swallowed only while the shortcut is held; otherwise they belong to ordinary
        // typing.
        if (t == Type::keyDown && r)
            return {was, was};
        // Modifiers must match exactly: with Command+K bound, Shift+Command+K does not start it.
        if (t == Type::keyDown)
            return mods == key->modifiers ? Rule{true, true} : Rule{was, false};
        // The release ignores modifiers, because someone may let go of Command before K. It is
        // swallowed only if the shortcut was held, so an application that saw the press also sees
        // the release.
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
    // The three other kinds have returned above; this relies on a mouse chord being the only one
    // left.
    const auto* chord = s.as<Shortcut::MouseChord>();
    if (chord->code) {
        if (t == Type::keyDown && k == *chord->code && r)
            return {was, was};
        // The button must already be down when the key is pressed; the opposite order does not
        // start the chord.
        if (t == Type::keyDown && k == *chord->code && m_heldMouseButtons.count(chord->button) &&
            mods == chord->modifiers)
            return {true, true};
        if (t == Type::keyUp && k == *chord->code)
            return {false, was};
    } else if (t == Type::otherMouseDown && b == chord->button && mods == chord->modifiers) {
        return {true, true};
    }
    // Releasing the button ends both forms of chord, so one with a key ends at whichever of the
    // two goes up first.
    if (t == Type::otherMouseUp && b == chord->button)
        return {false, was};
    return {was, false};
}

// Asked only about a shortcut believed held that the event left held. A new press of its key or
// button, not a repeat, then means that its release was missed. Modifier chords answer false, as
// rule() reads their state anew from the flags of each modifier event.
bool EventTapCore::isFreshPress(const Shortcut& s, const TapEvent& e)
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
    return false;
}

// Compares an event with every binding while the caller holds m_lock, adding gestures to events
// and notes for the log to gateLines.
bool EventTapCore::match(const TapEvent& e, quint64 nowMs, std::vector<HotkeyEvent>& events, QStringList& gateLines)
{
    using Kind = HotkeyEvent::Kind;
    if (e.type == Type::keyDown) {
        // Comes before the shortcuts, so while interception is on, a shortcut using Escape or an
        // arrow does not see its key go down. Repeats are not filtered out: holding an arrow keeps
        // emitting its event.
        if (m_interceptEscape && e.keyCode == kEscape) {
            events.push_back(HotkeyEvent::of(Kind::cancel));
            return true;
        }
        if (m_interceptArrows && (e.keyCode == kUpArrow || e.keyCode == kDownArrow)) {
            events.push_back(HotkeyEvent::of(e.keyCode == kUpArrow ? Kind::arrowUp : Kind::arrowDown));
            return true;
        }
    }
    // Must precede the matching, where rule() looks up the held buttons for chords with a key.
    if (e.type == Type::otherMouseDown)
        m_heldMouseButtons.insert(e.button);
    else if (e.type == Type::otherMouseUp)
        m_heldMouseButtons.erase(e.button);

    // All lists are matched even after one has asked to swallow; skipping the rest would leave
    // their held flags behind the real keys.
    bool swallow = matchDictation(e, events);
    // Wraps the name in a function so that its string is built only when a gate has something to
    // log.
    const auto named = [](const char* name) { return [name] { return QLatin1String(name); }; };
    swallow |= matchGesture(m_bindings.pasteAgain, m_pasteAgain, HotkeyEvent::pasteRecent(1, 0), named("pasteAgain"),
                            e, nowMs, events, gateLines);
    swallow |= matchGesture(m_bindings.handsFree, m_handsFree, HotkeyEvent::of(Kind::handsFreeToggle),
                            named("handsFree"), e, nowMs, events, gateLines);
    swallow |= matchGesture(m_bindings.toggleTranslate, m_toggleTranslate, HotkeyEvent::of(Kind::translateToggle),
                            named("translate"), e, nowMs, events, gateLines);
    swallow |= matchGesture(m_bindings.proofread, m_proofread, HotkeyEvent::of(Kind::proofread), named("proofread"),
                            e, nowMs, events, gateLines);
    for (const auto& [kind, list] : m_bindings.transforms) {
        const TransformKind k = kind;
        swallow |= matchGesture(list, m_transforms[k], HotkeyEvent::transform(k),
                                [k] { return QStringLiteral("transform.") + transformKindName(k); }, e, nowMs,
                                events, gateLines);
    }
    return swallow;
}

// Treats all dictate shortcuts as one press, from the first held to the last released. With A and
// B bound, pressing A sends dictateDown for A; pressing B and releasing A send nothing; releasing
// B sends dictateUp for B.
bool EventTapCore::matchDictation(const TapEvent& e, std::vector<HotkeyEvent>& events)
{
    bool swallow = false;
    const bool before = anyHeld(m_dictate.flags);
    std::optional<Shortcut> changed;
    bool freshPress = false;
    for (qsizetype i = 0; i < m_bindings.dictate.size(); ++i) {
        const Shortcut& s = m_bindings.dictate[i];
        // A proxy into the vector, so assigning to it stores the new state. The old value is
        // copied to a plain bool first, for the comparison below.
        std::vector<bool>::reference flag = m_dictate.flags[size_t(i)];
        const bool was = flag;
        const Rule r = rule(s, e, was);
        swallow = swallow || r.swallow;
        if (r.held != was) {
            flag = r.held;
            // If one event changes several shortcuts, the first in the list's order is the one
            // reported.
            if (!changed)
                changed = s;
        } else if (was && isFreshPress(s, e)) {
            freshPress = true;
        }
    }
    const bool after = anyHeld(m_dictate.flags);
    if (!before && after)
        events.push_back(HotkeyEvent::dictateDown(changed));
    else if (before && !after)
        events.push_back(HotkeyEvent::dictateUp(changed));
    else if (freshPress)
        events.push_back(HotkeyEvent::of(HotkeyEvent::Kind::dictateResync));
    return swallow;
}

// Fires a gesture once per press for any shortcut in the list. Keys and mouse shortcuts fire when
// they become held; modifier chords leave that decision to their ChordGate.
template <class Name>
bool EventTapCore::matchGesture(const QList<Shortcut>& shortcuts, Held& held, const HotkeyEvent& event,
                                const Name& name, const TapEvent& e, quint64 nowMs, std::vector<HotkeyEvent>& events,
                                QStringList& gateLines)
{
    using Decision = ChordGate::Decision;
    bool swallow = false;
    for (qsizetype i = 0; i < shortcuts.size(); ++i) {
        const Shortcut& s = shortcuts[i];
        std::vector<bool>::reference flag = held.flags[size_t(i)];
        if (const auto* chord = s.as<Shortcut::Modifiers>()) {
            if (e.type != Type::flagsChanged)
                continue;
            // The flag is kept current, but it does not fire the gesture: a chord that becomes
            // held again may be a bounce, which the gate tells apart.
            flag = rule(s, e, flag).held;
            const Decision d = held.gates[size_t(i)].observe(e.flags, Shortcut::deviceMask(chord->codes), nowMs);
            switch (d.kind) {
            case Decision::Kind::fire:
                gateLines.append(name() + QLatin1String(" fire"));
                // Both firing and bouncing open the trace window, so the modifier and button
                // events that follow are logged too.
                m_traceUntilMs = nowMs + kTraceWindowMs;
                events.push_back(event);
                break;
            case Decision::Kind::rearmed:
                gateLines.append(name() + QLatin1String(" rearmed"));
                break;
            case Decision::Kind::bounce:
                gateLines.append(name() + QLatin1String(" BOUNCE ignored (") +
                                 (d.bounceMs ? QStringLiteral("all keys up %1 ms").arg(*d.bounceMs)
                                             : QStringLiteral("never fully released")) +
                                 u')');
                m_traceUntilMs = nowMs + kTraceWindowMs;
                break;
            case Decision::Kind::unchanged:
                break;
            }
            // Skips the swallowing below: modifier events always go through to other applications.
            continue;
        }
        const Rule r = rule(s, e, flag);
        swallow = swallow || r.swallow;
        // Only the change from released to held fires. A repeat keeps the held state and so sends
        // no second event, though it is still swallowed.
        if (r.held && !flag)
            events.push_back(event);
        flag = r.held;
    }
    return swallow;
}

// Builds a shortcut from the events of a recording, with m_lock held by the caller. It returns
// whether to swallow the event and, once there is something to report, an outcome. Keys and
// buttons are swallowed, modifier changes are not.
std::pair<bool, std::optional<EventTapCore::CaptureOutcome>> EventTapCore::consumeForCapture(const TapEvent& e)
{
    const quint64 mods = e.flags & EventFlag::shortcutModifiers;
    // Leaves capture mode at once; the main thread learns of it through the outcome.
    const auto finish = [this](std::optional<Shortcut> s, bool swallow) {
        m_capturing = false;
        resetCapture();
        return std::pair{swallow, std::optional<CaptureOutcome>{{CaptureOutcome::Kind::finished, std::move(s), {}}}};
    };
    switch (e.type) {
    case Type::keyDown:
        if (e.autorepeat)
            break;
        // Escape abandons the recording with no shortcut, whatever modifiers are down, so it
        // cannot be recorded itself.
        if (e.keyCode == kEscape)
            return finish(std::nullopt, true);
        // A key finishes at its press. With a mouse button still down it becomes a chord of both,
        // otherwise a key with its modifiers.
        if (!m_capturePendingButton)
            return finish(Shortcut::key(e.keyCode, mods), true);
        return finish(Shortcut::mouseChord(*m_capturePendingButton, e.keyCode, mods), true);
    case Type::keyUp:
        break;
    case Type::flagsChanged: {
        // Capture stays on after the rejection, so another shortcut can be tried straight away.
        if (e.keyCode == KeyCode::capsLock)
            return {false, CaptureOutcome{CaptureOutcome::Kind::rejected, std::nullopt,
                                          localized("dictation.shortcut.capsLockRejected")}};
        const ModifierKey* key = ModifierKey::find(e.keyCode);
        if (!key)
            return {false, std::nullopt};
        // A set bit means this key went down. It is only collected, because a further modifier or
        // an ordinary key may still follow.
        if (e.flags & key->deviceMask) {
            if (!m_captureHeldModifiers.contains(e.keyCode))
                m_captureHeldModifiers.append(e.keyCode);
            return {false, std::nullopt};
        }
        // The first release ends the recording with every modifier collected: Control down, Option
        // down, then either one up gives Control+Option. A release with nothing collected, as from
        // a key held since before the recording, is ignored.
        if (!m_captureHeldModifiers.isEmpty())
            return finish(Shortcut::modifiers(m_captureHeldModifiers), false);
        return {false, std::nullopt};
    }
    case Type::otherMouseDown:
        // A button waits for its release, since a key pressed meanwhile turns it into a chord. The
        // modifiers are noted at the press, so letting go of them before the button does not
        // change the result.
        m_capturePendingButton = e.button;
        m_capturePendingButtonFlags = mods;
        break;
    case Type::otherMouseUp:
        if (!m_capturePendingButton || e.button != *m_capturePendingButton)
            break;
        if (m_capturePendingButtonFlags == 0)
            return finish(Shortcut::mouseButton(e.button), true);
        return finish(Shortcut::mouseChord(e.button, std::nullopt, m_capturePendingButtonFlags), true);
    }
    return {true, std::nullopt};
}

// Writes one line with the raw event, the gate decisions and the gestures, so that a missing or
// doubled gesture can be followed back to its input. handle() calls it after releasing the lock.
void EventTapCore::trace(const TapEvent& e, quint64 nowMs, const std::vector<HotkeyEvent>& events,
                         const QStringList& gateLines) const
{
    const bool button = e.type == Type::otherMouseDown || e.type == Type::otherMouseUp;
    QStringList emitted;
    bool resync = false;
    for (const HotkeyEvent& event : events) {
        emitted.append(event.toString());
        resync = resync || event.kind == HotkeyEvent::Kind::dictateResync;
    }
    m_logger.notice("hotkey t=", nowMs, " type=", quint32(e.type), button ? " button " : " code ",
                    button ? qint64(e.button) : qint64(e.keyCode), " flags=0x", QString::number(e.flags, 16),
                    " src=", e.sourcePid, " gates=[", gateLines.join(QStringLiteral("; ")), "] emitted=[",
                    emitted.join(u','), "]");
    // Names the source process separately, as a resync means the flags disagreed with the event
    // that arrived.
    if (resync)
        m_logger.notice("resync: a fresh press for a dictate shortcut already believed held (type ", quint32(e.type),
                        ", source pid ", e.sourcePid, ")");
}

} // namespace vq
