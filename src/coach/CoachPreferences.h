#pragma once

#include "core/WireValue.h"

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
