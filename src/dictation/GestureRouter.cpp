/*
 * Maps key gestures to calls on the host, chosen by the session phase. A hold take runs from
 * startTake() on the press to release(), which finishes it at once or, when ReleaseGrace answers a
 * wait above zero, leaves the finish to a timer; a press during that wait cancels the timer and
 * the take runs on. Hands-free toggles promote, end or start a take. The grace timer's token and
 * the release time are set and cleared together, and their presence means a release is pending.
 */
#include "dictation/GestureRouter.h"

#include "core/Clock.h"

namespace vq {

// The host is held by reference and must outlive the router.
GestureRouter::GestureRouter(Host& host, Defaults& defaults, ReleaseGrace::Pin gracePin, CancelToken life,
                             Logger logger)
    : m_host(host), m_grace(defaults, std::move(gracePin)), m_life(std::move(life)), m_log(std::move(logger))
{ }

GestureRouter::~GestureRouter()
{
    // A graceTimer() still waiting then returns at its token check instead of using destroyed
    // members.
    if (m_releaseGraceTask)
        m_releaseGraceTask->cancel();
}

void GestureRouter::route(const HotkeyEvent& event)
{
    using Kind = HotkeyEvent::Kind;
    // Read once, so a phase change made by a host call below doesn't alter how this event is
    // handled.
    const SessionPhase phase = m_host.phase();
    const bool recording = isRecording(phase);
    const bool atRest = isAtRest(phase);

    switch (event.kind) {
    case Kind::dictateDown:
        if (phase == SessionPhase::recordingHold) {
            // With no release pending the key already counts as down, and another press changes
            // nothing.
            if (m_releaseSeenAtMs) {
                notePress(event, true);
                cancelReleaseGrace();
            }
        } else if (phase == SessionPhase::recordingHandsFree) {
            m_host.finishRecording(QStringLiteral("dictate key pressed during a hands-free take"));
        } else if (atRest) {
            // Noted before startTake(), so lastPressedKey() already names this key when the host
            // asks, and before the overlap check, so an ignored press is measured too.
            notePress(event, false);
            if (!m_host.canOverlap()) {
                m_log.notice("dictate key pressed while a composer or walkthrough take is delivered — ignored");
                break;
            }
            if (phase == SessionPhase::transcribing)
                m_log.notice("take started while ", m_host.takesInFlight(), " earlier take(s) are delivered");
            m_host.startTake(TakeTrigger::hold);
        }
        break;
    case Kind::dictateUp:
        if (phase == SessionPhase::recordingHold) {
            release(event);
        } else if (phase == SessionPhase::starting) {
            const Take* current = m_host.currentTake();
            // A toggle during startup makes a hold take count as hands-free before its trigger
            // says so.
            if ((current && current->trigger == TakeTrigger::handsFree) || m_promoteWhenReady)
                m_log.notice("dictate key released during startup — the take is hands-free, it goes on");
            else
                m_host.abandonStart();
        }
        break;
    case Kind::cancel:
        if (recording) {
            // An open microphone menu uses up the Escape; the take is cancelled only by one that
            // finds the menu closed.
            if (m_host.micMenuOpen())
                m_host.dismissMicrophoneMenu();
            else
                m_host.cancelTake(QStringLiteral("Escape"));
        }
        break;
    case Kind::handsFreeToggle:
        if (phase == SessionPhase::recordingHold) {
            promoteToHandsFree();
        } else if (phase == SessionPhase::recordingHandsFree) {
            endHandsFree();
        } else if (phase == SessionPhase::starting) {
            m_log.notice("hands-free toggle t=", Clock::shared().monotonicMs(),
                         " during startup — the take will be hands-free");
            // Only remembered here: the promotion happens once the session asks takePromotion().
            m_promoteWhenReady = true;
        } else {
            startHandsFree();
        }
        break;
    case Kind::translateToggle: m_host.toggleTranslation(); break;
    case Kind::dictateResync:
        if (atRest) {
            if (m_host.canOverlap()) {
                m_log.notice("resync with the microphone free — starting the take the press asked for");
                m_host.startTake(TakeTrigger::hold);
            }
        } else {
            m_log.notice("resync mid-take — ignored; the take continues");
        }
        break;
    case Kind::pasteRecent: m_host.pasteRecent(event.count, event.offset); break;
    case Kind::transform: m_host.beginTransform(event.transformKind); break;
    case Kind::proofread: m_host.beginProofread(); break;
    case Kind::arrowUp: m_host.navigateFindings(-1); break;
    case Kind::arrowDown: m_host.navigateFindings(1); break;
    }
}

void GestureRouter::notePress(const HotkeyEvent& event, bool inWait)
{
    if (!event.shortcut)
        return;
    const QString key = event.shortcut->graceKey();
    m_lastPressedKey = key;
    const ReleaseGrace::Press press = m_grace.pressed(key, inWait, event.atMs);
    switch (press.kind) {
    case ReleaseGrace::Press::Kind::caught:
        m_log.notice("phantom release: dictate key back down ", press.gapMs,
                     " ms after its release — the take continues");
        break;
    case ReleaseGrace::Press::Kind::cut:
        m_log.notice("phantom release after the take ended: dictate key back down ", press.gapMs,
                     " ms after its release — the sentence was split; release grace on for ", key);
        break;
    case ReleaseGrace::Press::Kind::nearMiss:
        m_log.notice("dictate key re-pressed ", press.gapMs, " ms after its release — a new take");
        break;
    case ReleaseGrace::Press::Kind::clean: break;
    }
}

void GestureRouter::release(const HotkeyEvent& event)
{
    const bool menuOpen = m_host.micMenuOpen();
    m_log.info("dictate key released (menu open: ", menuOpen ? "true" : "false", ")");
    if (const std::optional<QString> row = menuOpen ? m_host.micMenuHovered() : std::nullopt)
        m_host.chooseMicrophone(*row); // letting go over a row chooses it
    Take* current = m_host.currentTake();
    if (!current) {
        m_host.finishRecording(QStringLiteral("dictate key released"));
        return;
    }
    // A release that names no shortcut falls back on the key the take is held by; with neither,
    // the wait is 0 and the take ends at once.
    const std::optional<QString> key = event.shortcut ? std::optional(event.shortcut->graceKey()) : current->key;
    const qint64 ms = key ? m_grace.released(*key, event.atMs) : 0;
    if (ms > 0) {
        beginReleaseGrace(ms);
        return;
    }
    current->graceMs = 0;
    m_host.finishRecording(QStringLiteral("dictate key released"));
}

void GestureRouter::beginReleaseGrace(qint64 ms)
{
    m_releaseSeenAtMs = Clock::shared().monotonicMs();
    // A second release during the wait restarts it in full, and the older timer must not finish
    // the take early.
    if (m_releaseGraceTask)
        m_releaseGraceTask->cancel();
    m_releaseGraceTask.emplace(m_life.child());
    m_tasks.add(graceTimer(ms, *m_releaseGraceTask, m_life));
}

QCoro::Task<void> GestureRouter::graceTimer(qint64 ms, CancelToken token, CancelToken life)
{
    co_await sleepUnlessCancelled(ms, token);
    // Both tokens are the coroutine's own copies, so after a cancel it leaves without touching the
    // router, which may be gone.
    if (life.isCancelled() || token.isCancelled())
        co_return;
    // Cleared before finishRecording(), so the host sees no grace running and a
    // cancelReleaseGrace() from there finds nothing to cancel.
    m_releaseGraceTask.reset();
    m_releaseSeenAtMs.reset();
    if (Take* current = m_host.currentTake())
        current->graceMs = ms;
    m_host.finishRecording(QStringLiteral("dictate key released"));
}

void GestureRouter::cancelReleaseGrace()
{
    if (m_releaseGraceTask)
        m_releaseGraceTask->cancel();
    m_releaseGraceTask.reset();
    m_releaseSeenAtMs.reset();
}

void GestureRouter::promoteToHandsFree()
{
    m_log.notice("promoted a hold take to hands-free (t=", Clock::shared().monotonicMs(), ")");
    // The toggle may come while a release is waiting out its grace; the timer would otherwise end
    // the take just promoted.
    cancelReleaseGrace();
    if (Take* current = m_host.currentTake())
        current->key.reset(); // its release no longer matters
    m_host.enterHandsFree();
}

void GestureRouter::endHandsFree()
{
    // Taken before finishRecording(), so time spent in that call counts towards the echo window.
    const qint64 ms = Clock::shared().monotonicMs();
    m_log.notice("hands-free toggle t=", ms, " — ending the take");
    m_host.finishRecording(QStringLiteral("hands-free key pressed again"));
    m_restartGuardEndedAtMs = ms;
}

void GestureRouter::startHandsFree()
{
    const qint64 ms = Clock::shared().monotonicMs();
    // The exchange spends the guard on the first toggle that gets here, echo or not. After an end
    // at 10000 ms, a toggle at 10249 is ignored and one at 10250 starts a take; if 10100 was
    // ignored, 10150 starts one.
    if (const auto ended = std::exchange(m_restartGuardEndedAtMs, std::nullopt)) {
        const qint64 elapsed = ms - *ended;
        if (elapsed <= kEchoGuardMs) {
            m_log.notice("hands-free toggle ", elapsed,
                         " ms after the one that ended a take — ignored as its echo (phase ", phaseName(m_host.phase()),
                         ")");
            // The ignored toggle starts no take, so its bar mark must not pass to a later one.
            m_nextTakeFromBar = false;
            return;
        }
    }
    if (!m_host.canOverlap()) {
        m_log.notice("hands-free toggle while a composer or walkthrough take is delivered — ignored");
        return;
    }
    m_log.notice("hands-free toggle t=", ms, " — starting a take (phase ", phaseName(m_host.phase()), ", ",
                 m_host.takesInFlight(), " in flight)");
    m_host.startTake(TakeTrigger::handsFree);
}

} // namespace vq
