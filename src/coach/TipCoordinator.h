#pragma once

#include "coach/TipLedger.h"
#include "coach/findings/TipEvent.h"
#include "coach/findings/TipRegistry.h"

#include <optional>

namespace vq {

// The pro-tip policy: which tip, if any, may show for an event now, and which tips an event
// retires. Pure functions of their arguments; nothing is stored, shown or timed here.
namespace TipCoordinator {

// The ledger with the tips `event` retires added to its retired ids. A last showing stamped after
// `now` (a clock set back, a ledger from a machine running ahead) is brought back to now, so it
// holds tips back for the usual 45 minutes rather than until that stamp comes round.
TipLedger retiring(const TipEvent& event, const TipLedger& ledger, const TipNow& now);
// Whether the pacing lets `def` show now: two budgeted tips a day, 45 minutes apart, never the
// tip of yesterday, one ambient tip a day and none after an event-triggered one.
bool paced(const TipDef& def, const TipLedger& ledger, const TipNow& now);
// The tip to show for `event` now, or none.
std::optional<ProTip> decide(const TipEvent& event, const TipContext& context, const TipLedger& ledger,
                             const TipNow& now);

// Budgeted tips are this far apart at least.
inline constexpr double kSpacingSeconds = 2700;
// Budgeted tips a day.
inline constexpr qsizetype kDailyBudget = 2;

} // namespace TipCoordinator

} // namespace vq
