/*
 * Polls a reading function on a repeating Clock timer and emits moved() when the result changes.
 */
#include "platform/PointerWatch.h"

namespace vq {

ClockPointerWatch::ClockPointerWatch(std::function<Reading()> read) : m_read(std::move(read)) { }

ClockPointerWatch::~ClockPointerWatch()
{
    // The timer's callback captures this, so it must not outlive the watch.
    if (m_timer)
        Clock::shared().cancelTimer(m_timer);
}

void ClockPointerWatch::setInterval(double seconds)
{
    if (seconds > 0 && m_timer && seconds == m_interval)
        return;
    if (m_timer)
        Clock::shared().cancelTimer(m_timer);
    m_timer = 0;
    m_interval = seconds > 0 ? seconds : 0;
    if (m_interval == 0) {
        // An empty m_latest equals no reading, so the first tick after a restart always emits.
        m_latest.reset();
        return;
    }
    m_timer = Clock::shared().startRepeatingTimer(qint64(m_interval * 1000), [this] { tick(); });
}

void ClockPointerWatch::tick()
{
    const Reading now = m_read();
    if (m_latest == now)
        return;
    m_latest = now;
    Q_EMIT moved();
}

} // namespace vq
