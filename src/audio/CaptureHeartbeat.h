#pragma once

#include "core/Clock.h"

#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace vq {

class SerialQueue;

// Beats once a second while it runs, each beat due at a whole number of seconds from the start so
// the beats never drift; the recorder writes its diagnostic line on each. The timers run on the
// thread that made the heartbeat, which must run an event loop; each beat calls `onBeat` on
// `queue`. start() and stop() may be called from any thread; a beat due from a run that was
// stopped or started again never reaches `onBeat`. The queue's remaining jobs must have run before
// the heartbeat goes (its owner ends the queue first).
class CaptureHeartbeat {
public:
    static constexpr qint64 kIntervalMs = 1000;

    CaptureHeartbeat(SerialQueue& queue, std::function<void()> onBeat);
    CaptureHeartbeat(const CaptureHeartbeat&) = delete;
    CaptureHeartbeat& operator=(const CaptureHeartbeat&) = delete;

    // Starts a new run from now, ending the one before.
    void start();
    void stop();

private:
    // On the owner's thread.
    void cancelTimer();
    void arm(quint64 run, qint64 originMs, qint64 beat);
    void postToOwner(std::function<void()> job);

    SerialQueue& m_queue;
    std::function<void()> m_onBeat;
    QThread* m_ownerThread;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0); // owner-thread jobs check it
    std::atomic<quint64> m_run{0};
    Clock::TimerId m_timer = 0; // owner thread only
};

} // namespace vq
