/*
 * Works out a countdown that can be paused and resumed, with the present time passed in. While it
 * runs, left stays frozen and the elapsed time is counted from runningSince; holding folds that
 * time into left. A change of state comes back as a new value, which the caller must store.
 */
#include "coach/TipCountdown.h"

#include <algorithm>

namespace vq {

TipCountdown TipCountdown::start(double total, bool pointerOver, double now)
{
    TipCountdown c;
    c.total = total;
    c.left = total;
    if (pointerOver)
        c.held = true;
    else
        c.runningSince = now;
    return c;
}

TipCountdown TipCountdown::afterRead(std::optional<double> leftBefore, double now)
{
    TipCountdown c;
    c.total = kAfterRead;
    c.left = std::min(kAfterRead, std::max(0.0, leftBefore.value_or(kAfterRead)));
    c.runningSince = now;
    return c;
}

double TipCountdown::secondsLeft(double now) const
{
    return runningSince ? std::max(0.0, left - (now - *runningSince)) : left;
}

TipCountdown TipCountdown::resumed(double now) const
{
    TipCountdown c = *this;
    // Runs from resumeAt rather than now, so a late wake does not lengthen the stay: due at 12,
    // woken at 13 with 5 left, it has 4 left.
    if (c.resumeAt && !c.held && now >= *c.resumeAt) {
        c.runningSince = c.resumeAt;
        c.resumeAt.reset();
    }
    return c;
}

// Only a running countdown can be up; one held with 0 left waits for its release and resume.
bool TipCountdown::isUp(double now) const { return runningSince && left <= now - *runningSince; }

TipClock TipCountdown::clock(double now) const
{
    const double seconds = secondsLeft(now);
    return TipClock{total > 0 ? seconds / total : 0, seconds, running()};
}

std::optional<double> TipCountdown::deadline() const
{
    if (held)
        return std::nullopt;
    if (resumeAt)
        return resumeAt;
    if (runningSince)
        return *runningSince + left;
    return std::nullopt;
}

TipCountdown TipCountdown::holding(double now) const
{
    TipCountdown c = *this;
    c.left = secondsLeft(now);
    c.runningSince.reset();
    c.held = true;
    c.resumeAt.reset();
    return c;
}

TipCountdown TipCountdown::releasing(double now) const
{
    TipCountdown c = *this;
    if (c.held)
        c.resumeAt = now + kResumeDelay;
    c.held = false;
    return c;
}

} // namespace vq
