/*
 * Copies the selected tab, in its wire spelling, and whether a habit is selected into a report's
 * facts.
 */
#include "shell/FeedbackWindowFacts.h"

#include "core/WireValue.h"
#include "diagnostics/FeedbackModel.h"
#include "window/MainWindowModel.h"

namespace vq {

void FeedbackWindowFacts::fill(FeedbackFacts& facts, const MainWindowModel& window)
{
    facts.page = toWire(window.tab());
    facts.habitOpen = window.habitId().has_value();
}

} // namespace vq
