#pragma once

#include "coach/findings/TipEvent.h"

namespace vq {

// What the take controller tells coaching: the tip events of takes and the hold tip's timer, for
// the pro tips; and, once the session goes idle, that what finished takes left waiting may show.
class TakeTips {
public:
    virtual ~TakeTips() = default;

    virtual void emitTip(const TipEvent& event) = 0;
    // A held take has started: 5 s into it, while still held at the cursor, the key-held event.
    virtual void scheduleHoldTip() = 0;
    // The hold is over (the key went up, the take went hands-free, finished or was cancelled).
    virtual void endHoldTip() = 0;

    // Coach requests still running: the pill then shows the coaching indicator when the takes end.
    virtual int coachInFlight() const { return 0; }
    // The session went idle: the celebration, pro tip or coach cards waiting show, if the pill is free.
    virtual void presentTipsIfReady() { }
    // Shows that the coach is still at work; false when nothing shows it.
    virtual bool showCoachingIndicator() { return false; }
};

} // namespace vq
