#pragma once

#include "coach/TipEvent.h"

namespace vq {

// What the take controller tells the pro tips: the tip events of takes, and the hold tip's timer.
class TakeTips {
public:
    virtual ~TakeTips() = default;

    virtual void emitTip(const TipEvent& event) = 0;
    // A held take has started: 5 s into it, while still held at the cursor, the key-held event.
    virtual void scheduleHoldTip() = 0;
    // The hold is over (the key went up, the take went hands-free, finished or was cancelled).
    virtual void endHoldTip() = 0;
};

} // namespace vq
