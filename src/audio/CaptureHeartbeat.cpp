/*
 * Each beat is a timer on the owner thread that queues the callback and arms its successor.
 * start() and stop() bump the run number at once on the calling thread and post the timer work to
 * the owner thread, so a timer or queued beat from an older run sees a different number and drops
 * out.
 */
#include "audio/CaptureHeartbeat.h"

#include "core/SerialQueue.h"
#include "core/Task.h"

#include <QThread>

namespace vq {

CaptureHeartbeat::CaptureHeartbeat(SerialQueue& queue, std::function<void()> onBeat)
    : m_queue(queue), m_onBeat(std::move(onBeat)), m_ownerThread(QThread::currentThread())
{ }

void CaptureHeartbeat::start()
{
    const quint64 run = ++m_run;
    const qint64 origin = Clock::shared().monotonicMs();
    postToOwner([this, run, origin] {
        cancelTimer();
        arm(run, origin, 1);
    });
}

void CaptureHeartbeat::stop()
{
    ++m_run;
    postToOwner([this] { cancelTimer(); });
}

void CaptureHeartbeat::cancelTimer()
{
    if (m_timer) {
        Clock::shared().cancelTimer(m_timer);
        m_timer = 0;
    }
}

void CaptureHeartbeat::arm(quint64 run, qint64 originMs, qint64 beat)
{
    if (run != m_run)
        return;
    Clock& clock = Clock::shared();
    // Due times count from the origin, not from the last beat: with origin 5000, beat 3 is due at
    // 8000, so arming at 7020 waits 980; an overdue beat waits 0.
    const qint64 wait = std::max<qint64>(0, originMs + beat * kIntervalMs - clock.monotonicMs());
    std::weak_ptr<int> alive = m_alive;
    m_timer = clock.startTimer(wait, [this, alive, run, originMs, beat] {
        if (!alive.lock())
            return;
        m_timer = 0;
        if (run != m_run)
            return;
        m_queue.async([this, run] {
            // Checked again on the queue, since stop() may come after the job was queued.
            if (run == m_run)
                m_onBeat();
        });
        arm(run, originMs, beat + 1);
    });
}

void CaptureHeartbeat::postToOwner(std::function<void()> job)
{
    std::weak_ptr<int> alive = m_alive;
    postToThread(m_ownerThread, [alive, job = std::move(job)] {
        if (alive.lock())
            job();
    });
}

} // namespace vq
