#pragma once

#include "coach/ProTipSession.h"
#include "dictation/Take.h"

#include <functional>
#include <memory>
#include <optional>

namespace vq {

// Points the pro tips at the take under way that `current` answers (none between takes): what they
// read of it, and their mark of a tip shown above its pill, which its evidence carries to the tips
// after the take.
inline void linkTipsToTake(ProTipSession::Links& links, std::function<std::shared_ptr<Take>()> current)
{
    links.currentTake = [current]() -> std::optional<ProTipSession::CurrentTake> {
        const std::shared_ptr<Take> take = current();
        if (!take)
            return std::nullopt;
        return ProTipSession::CurrentTake{take->destination == TakeDestination::cursor, take->key, take->holdTipShown};
    };
    links.markHoldTipShown = [current] {
        if (const std::shared_ptr<Take> take = current())
            take->holdTipShown = true;
    };
}

} // namespace vq
