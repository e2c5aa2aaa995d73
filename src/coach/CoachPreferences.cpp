/*
 * Turns the coach settings into localized names and descriptions, taking a dwell's seconds from
 * dwellSeconds() so the text agrees with the time that function gives.
 */
#include "coach/CoachPreferences.h"

#include "core/Localized.h"

namespace vq {

QString title(CoachDisplay display)
{
    return display == CoachDisplay::full ? localized("coach.display.full") : localized("coach.display.starter");
}

QString blurb(CoachDisplay display)
{
    return display == CoachDisplay::full ? localized("coach.display.full.blurb")
                                         : localized("coach.display.starter.blurb");
}

QString title(CoachDwell dwell)
{
    switch (dwell) {
    case CoachDwell::brief: return localized("coach.dwell.brief");
    case CoachDwell::standard: return localized("coach.dwell.standard");
    case CoachDwell::long_: return localized("coach.dwell.long");
    }
    // Reached only by a value outside the enum, which then gets an empty text.
    return {};
}

QString blurb(CoachDwell dwell, CoachDisplay display)
{
    // The display changes the number: standard gives 10 seconds for starter and 20 for full.
    const qint64 seconds = dwellSeconds(dwell, display);
    switch (dwell) {
    case CoachDwell::brief: return localized("coach.dwell.brief.blurb %lld", seconds);
    case CoachDwell::standard: return localized("coach.dwell.standard.blurb %lld", seconds);
    case CoachDwell::long_: return localized("coach.dwell.long.blurb %lld", seconds);
    }
    return {};
}

} // namespace vq
