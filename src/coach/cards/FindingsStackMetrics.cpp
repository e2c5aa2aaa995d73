/*
 * Supplies two size sets: one shared instance of the struct's defaults, and a larger set returned
 * by value.
 */
#include "coach/cards/FindingsStackMetrics.h"

namespace vq {

const FindingsStackMetrics& FindingsStackMetrics::pill()
{
    static const FindingsStackMetrics metrics;
    return metrics;
}

FindingsStackMetrics FindingsStackMetrics::modal()
{
    // Fields not assigned below, chipLabel and labelTitle, keep their defaults.
    FindingsStackMetrics m;
    m.headline = 19;
    m.quote = 17;
    m.explanation = 16;
    m.excerpt = 15;
    m.alsoRow = 15;
    m.alsoIcon = 13;
    m.chipIcon = 15;
    m.alsoStem = 15;
    m.alsoPill = 15.5;
    m.rowSpacing = 7;
    m.innerSpacing = 14;
    m.openedPadding = 16;
    return m;
}

} // namespace vq
