/*
 * Drives one countdown in a loop: each run brings it up to date, publishes a changed face and sets
 * a timer that calls run again. Setting, holding and releasing all go through the same run, which
 * first cancels the timer still waiting.
 */
#include "coach/DwellClock.h"

#include <algorithm>
#include <cmath>

namespace vq {

DwellClock::DwellClock(Links links) : m(std::move(links))
{
    if (!m.clock)
        m.clock = &Clock::shared();
}

DwellClock::~DwellClock() { stopTimer(); }

void DwellClock::stopTimer()
{
    if (m_timer)
        m.clock->cancelTimer(m_timer);
    m_timer = 0;
}

void DwellClock::set(std::optional<TipCountdown> countdown)
{
    m_countdown = std::move(countdown);
    run();
}

void DwellClock::run()
{
    stopTimer();
    const double now = this->now();
    if (m_countdown)
        m_countdown = m_countdown->resumed(now);
    const bool up = m_countdown && m_countdown->isUp(now);
    if (!m_countdown || up) {
        // Cleared before the callbacks, so expired may set a new countdown without having it wiped
        // afterwards. A countdown that is merely removed publishes none but does not call expired.
        m_countdown.reset();
        if (m_shown) {
            m_shown.reset();
            if (m.publish)
                m.publish(std::nullopt);
        }
        if (up && m.expired)
            m.expired();
        return;
    }
    const TipClock face = m_countdown->clock(now);
    if (m_shown != face) {
        m_shown = face;
        if (m.publish)
            m.publish(face);
    }
    const std::optional<double> deadline = m_countdown->deadline();
    if (!deadline)
        return;
    // The slack and the rounding up keep the wake-up from falling just short of the deadline:
    // 1.2344 s away gives 1245 ms. A deadline already past still waits about 10 ms.
    const double wait = std::max(0.0, *deadline - now) + kWakeSlack;
    m_timer = m.clock->startTimer(qint64(std::ceil(wait * 1000)), [this] {
        // This timer has fired, so its id is forgotten before run would try to cancel it.
        m_timer = 0;
        run();
    });
}

void DwellClock::hold()
{
    if (m_countdown)
        set(m_countdown->holding(now()));
}

void DwellClock::release()
{
    if (m_countdown)
        set(m_countdown->releasing(now()));
}

} // namespace vq
