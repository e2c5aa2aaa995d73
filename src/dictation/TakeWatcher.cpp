/*
 * Decides from the times and key states passed in when a take is too long, what its countdown
 * shows and when a key release was missed.
 */
#include "dictation/TakeWatcher.h"

namespace vq {

TakeWatcher::Tick TakeWatcher::tick(qint64 nowMs) const
{
    const qint64 remaining = kMaxTakeMs - (nowMs - m_startedMs);
    Tick tick;
    if (remaining <= 0) {
        tick.maxLengthReached = true;
        return tick;
    }
    if (remaining <= kCountdownLeadMs) {
        // Rounds up: 59,001 ms left shows 60, and 1 ms left shows 1.
        tick.countdown = int((remaining + 999) / 1000);
        tick.nextTickMs = kFinalTickMs;
    }
    return tick;
}

bool TakeWatcher::keyUpLost(bool holding, std::optional<bool> held)
{
    // An unknown key state also resets the count.
    if (!holding || held != false) {
        m_releasedTicks = 0;
        return false;
    }
    return ++m_releasedTicks >= kReleasedTicks;
}

} // namespace vq
