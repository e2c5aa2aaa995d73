#pragma once

#include "core/WireValue.h"

#include <QString>

namespace vq {

// How much the coach shows; stored as the case name.
enum class CoachDisplay {
    starter,
    full
};
// How long a shown card stays; stored as the case name.
enum class CoachDwell {
    brief,
    standard,
    long_
};

// How long a shown card stays, in seconds: 5, 10 or 20 by the dwell, twice that for the full
// display.
constexpr int dwellSeconds(CoachDwell dwell, CoachDisplay display)
{
    constexpr int starter[] = {5, 10, 20};
    return starter[int(dwell)] * (display == CoachDisplay::full ? 2 : 1);
}

// The names and descriptions the settings offer the choices by; a dwell's description names its
// seconds for the display.
QString title(CoachDisplay display);
QString blurb(CoachDisplay display);
QString title(CoachDwell dwell);
QString blurb(CoachDwell dwell, CoachDisplay display);

template <>
struct WireTable<CoachDisplay> {
    static constexpr const char* name = "coach display";
    static constexpr WireRow<CoachDisplay> rows[] = {{CoachDisplay::starter, "starter"}, {CoachDisplay::full, "full"}};
};

template <>
struct WireTable<CoachDwell> {
    static constexpr const char* name = "coach dwell";
    static constexpr WireRow<CoachDwell> rows[] = {
        {CoachDwell::brief, "brief"}, {CoachDwell::standard, "standard"}, {CoachDwell::long_, "long"}};
};

} // namespace vq
