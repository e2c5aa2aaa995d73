#pragma once

#include "coach/findings/ProTip.h"
#include "coach/findings/TipEvent.h"

#include <optional>

namespace vq {

// What the presentation of finished takes asks of the pro tips: a decision after a take, and the
// places a chosen tip can show. The pro tips implement it; without them no tip is ever chosen.
class ProTipPort {
public:
    virtual ~ProTipPort() = default;

    // The policy's choice for a finished take (the event takeFinished with its evidence), judged
    // against the current context, the stored ledger and today's date. None: no tip now.
    virtual std::optional<ProTip> decideAfterTake(const TakeEvidence& evidence) = 0;
    // The tip's registry entry lets it win over waiting coach tips.
    virtual bool outranksCoach(const ProTip& tip) const = 0;
    // Shows the tip in the resting bar's tip bubble (it leaves by itself).
    virtual void showBarTip(const ProTip& tip) = 0;
    // Shows the tip as the pill's own card, with its act and not-now buttons.
    virtual void showProTip(const ProTip& tip) = 0;
    // The session went idle after a take and nothing else was shown.
    virtual void emitIdle() = 0;
    // Something happened that may retire a tip or call for one (the pointer resting on a card's
    // coach line).
    virtual void emitTip(const TipEvent& event) = 0;
};

} // namespace vq
