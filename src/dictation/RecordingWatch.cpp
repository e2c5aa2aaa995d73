/*
 * Runs one coroutine per watched take that wakes at the intervals TakeWatcher gives. Each turn
 * checks the maximum length, updates the countdown and signal, asks the gate, then looks for a
 * lost key release. The host does the actual work. The loop ends on cancellation, or when the take
 * has finished.
 */
#include "dictation/RecordingWatch.h"

#include "core/Clock.h"
#include "dictation/TakeWatcher.h"

namespace vq {

RecordingWatch::RecordingWatch(Host& host, Logger& logger, CancelToken life)
    : m_host(host), m_log(logger), m_life(std::move(life))
{ }

RecordingWatch::~RecordingWatch() { stop(); }

void RecordingWatch::watch(std::shared_ptr<Take> take)
{
    if (m_watch)
        m_watch->cancel(); // an earlier take's watch must not act on this take
    m_watch.emplace();
    m_tasks.add(watchTake(std::move(take), *m_watch, m_life));
}

void RecordingWatch::stop()
{
    // Cancelled before it is dropped, since the running coroutine holds its own copy and would
    // otherwise go on.
    if (m_watch)
        m_watch->cancel();
    m_watch.reset();
}

// Everything is passed by value because the coroutine outlives the call that starts it.
QCoro::Task<void> RecordingWatch::watchTake(std::shared_ptr<Take> take, CancelToken token, CancelToken life)
{
    Clock& clock = Clock::shared();
    TakeWatcher watcher(clock.monotonicMs());
    while (!life.isCancelled() && !token.isCancelled()) {
        const TakeWatcher::Tick tick = watcher.tick(clock.monotonicMs());
        if (tick.maxLengthReached) {
            // The take may have stopped or been replaced by now, so it is finished only if it
            // still records.
            if (m_host.isRecording(*take)) {
                m_log.info("Hit max recording length; finishing early");
                m_host.finishRecording(QStringLiteral("hit the maximum length"));
            }
            co_return;
        }
        m_host.showRemaining(tick.countdown);
        m_host.sampleSignal();
        if (!m_host.updateGate(take))
            co_return;
        // A release the tap delivered is the grace timer's to judge, not a lost one.
        const bool holding = m_host.isHolding();
        // The keyboard is asked only while a hold take is in progress.
        const std::optional<bool> held = holding ? m_host.isDictateKeyHeld() : std::nullopt;
        if (watcher.keyUpLost(holding, held)) {
            m_log.warning("release event was lost — finishing from polled gesture state");
            m_host.finishRecording(QStringLiteral("polled gesture state says released"));
            co_return;
        }
        // Cancelling the token cuts the sleep short, and the loop condition then ends the watch.
        co_await sleepUnlessCancelled(tick.nextTickMs, token);
    }
}

} // namespace vq
