/*
 * Takes events on the source's thread, lets the recorder or the matcher judge each one under the
 * lock, and acts on the copied result once the lock is released. Setters change the same state
 * from the main thread and then tell the source that the swallow set changed, so that it can ask
 * for it again through swallowSet(). Callbacks must be in place before install() starts the
 * delivery.
 */
#include "hotkeys/EventTapCore.h"

#include "core/Clock.h"
#include "hotkeys/PressLatency.h"

#include <QStringList>

namespace vq {

EventTapCore::EventTapCore(std::shared_ptr<EventSource> source)
    : m_sourceOwner(std::move(source)), m_source(*m_sourceOwner)
{ }

EventTapCore::~EventTapCore()
{
    // The source's thread calls into this object: it must end before any member does.
    m_sourceOwner.reset();
}

Result<void, EventSource::Error> EventTapCore::install()
{
    {
        std::lock_guard lock(m_lock);
        if (m_installed)
            return {};
    }
    // Not under the lock: the source reads the swallow set as it starts.
    Result<void, EventSource::Error> started = m_source.start(*this);
    if (started) {
        std::lock_guard lock(m_lock);
        // Set only after a successful start, so a failed install() can be tried again.
        m_installed = true;
    }
    return started;
}

bool EventTapCore::isInstalled() const
{
    std::lock_guard lock(m_lock);
    return m_installed;
}

void EventTapCore::setBindings(const HotkeyBindings& bindings)
{
    std::optional<std::vector<HotkeyEvent>> ended;
    {
        std::lock_guard lock(m_lock);
        ended = m_matcher.setGestures(bindings.gestures());
    }
    // None means equal bindings. An empty list still means a change, so it goes on to the swallow
    // set notice below.
    if (!ended)
        return;
    for (const HotkeyEvent& e : *ended) {
        m_log.notice("A held dictate shortcut was unbound; ending its press");
        // These events run on the thread that called setBindings(), not on the source's.
        if (onEvent)
            onEvent(e);
    }
    m_source.swallowSetChanged();
}

QList<Shortcut> EventTapCore::believedHeldDictation() const
{
    std::lock_guard lock(m_lock);
    return m_matcher.believedHeld();
}

void EventTapCore::setInterceptEscape(bool on)
{
    bool changed = false;
    {
        std::lock_guard lock(m_lock);
        changed = m_matcher.setInterceptEscape(on);
    }
    if (changed)
        m_source.swallowSetChanged();
}

void EventTapCore::setInterceptArrows(bool on)
{
    bool changed = false;
    {
        std::lock_guard lock(m_lock);
        changed = m_matcher.setInterceptArrows(on);
    }
    if (changed)
        m_source.swallowSetChanged();
}

void EventTapCore::setCapturing(bool on)
{
    {
        std::lock_guard lock(m_lock);
        // Dropping the old recorder first means that switching capture on twice discards whatever
        // the first one had gathered.
        m_recorder.reset();
        if (on)
            m_recorder.emplace();
    }
    m_source.swallowSetChanged();
}

void EventTapCore::seen(const SeenPress& press)
{
    if (m_watchingPresses.load() && onPress)
        onPress(press);
}

bool EventTapCore::isCapturing() const
{
    std::lock_guard lock(m_lock);
    return m_recorder.has_value();
}

bool EventTapCore::handle(const TapEvent& event)
{
    Clock& clock = Clock::shared();
    // Read before waiting for the lock, so the press time handed to PressLatency leaves out
    // neither that wait nor the matching.
    const quint64 pressNs = clock.rawNanoseconds();
    const quint64 nowMs = quint64(clock.monotonicMs());

    // Our own synthetic paste must never trigger a gesture (a paste chord bound to paste-again
    // would trigger itself forever).
    if (event.synthetic && InjectionWindow::shared().isOpen())
        return false;

    std::optional<ShortcutRecorder::Step> recorded;
    GestureMatcher::Match matched;
    bool captureEnded = false;
    {
        std::lock_guard lock(m_lock);
        if (m_recorder) {
            // The matcher sees nothing of an event taken by the recorder, so its held flags stay
            // as they were before the capture.
            recorded = m_recorder->record(event);
            // A finished capture leaves capture mode at once; the main thread learns of it
            // through the outcome.
            if (recorded->outcome && recorded->outcome->kind == CaptureOutcome::Kind::finished) {
                // The step is a copy, so its outcome and its swallow answer are still there below
                // after the recorder is gone.
                m_recorder.reset();
                captureEnded = true;
            }
        } else {
            matched = m_matcher.match(event, nowMs);
        }
    }

    if (recorded) {
        if (recorded->outcome && onCaptureOutcome)
            onCaptureOutcome(*recorded->outcome);
        // With the recorder gone, swallowSet() answers from the matcher again. A source told any
        // earlier would read the recorder's set.
        if (captureEnded)
            m_source.swallowSetChanged();
        return recorded->swallow;
    }

    if (matched.traced)
        trace(event, nowMs, matched);
    for (const HotkeyEvent& e : matched.events)
        if (e.kind == HotkeyEvent::Kind::dictateDown) {
            PressLatency::pressed(pressNs);
            break;
        }
    if (onEvent)
        for (HotkeyEvent& e : matched.events) {
            // All events that come from one tap event carry the same time, the one the gates were
            // judged by.
            e.atMs = qint64(nowMs);
            onEvent(e);
        }
    return matched.swallow;
}

void EventTapCore::disabled(TapDisabled reason)
{
    int count = 0;
    {
        std::lock_guard lock(m_lock);
        if (reason == TapDisabled::byTimeout)
            ++m_timeouts;
        // Copied under the lock so that the log line can be written without it.
        count = m_timeouts;
    }
    if (reason == TapDisabled::byTimeout)
        m_log.error("Event tap disabled by timeout (", count, " so far); re-enabling");
    // Runs for every reason; only timeouts are counted and logged.
    m_source.enable();
}

SwallowSet EventTapCore::swallowSet() const
{
    std::lock_guard lock(m_lock);
    // Capture swaps the whole set: while it runs, the bindings' own rules do not apply.
    return m_recorder ? ShortcutRecorder::swallowSet() : m_matcher.swallowSet();
}

// Runs after the lock is released, so it may use only the event and the copied match, not the
// matcher.
void EventTapCore::trace(const TapEvent& e, quint64 nowMs, const GestureMatcher::Match& match) const
{
    using Type = TapEventType;
    const bool button = e.type == Type::otherMouseDown || e.type == Type::otherMouseUp;
    QStringList emitted;
    bool resync = false;
    for (const HotkeyEvent& event : match.events) {
        emitted.append(event.toString());
        resync = resync || event.kind == HotkeyEvent::Kind::dictateResync;
    }
    m_log.notice("hotkey t=", nowMs, " type=", quint32(e.type), button ? " button " : " code ",
                 button ? qint64(e.button) : qint64(e.keyCode), " flags=0x", QString::number(e.flags, 16),
                 " src=", e.sourcePid, " gates=[", match.gateLines.join(QStringLiteral("; ")), "] emitted=[",
                 emitted.join(u','), "]");
    if (resync)
        m_log.notice("resync: a fresh press for a dictate shortcut already believed held (type ", quint32(e.type),
                     ", source pid ", e.sourcePid, ")");
}

} // namespace vq
