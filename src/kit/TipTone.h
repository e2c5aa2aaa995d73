#pragma once

#include "core/WireValue.h"

namespace vq {

// The colour families of a finding chip, one for each kind of finding the coach reports. Views
// name a tone by its word ("grammar"), the same word the finding's kind travels as.
enum class TipTone {
    vocabulary,
    phrasing,
    meaning,
    grammar,
    gap
};

template <>
struct WireTable<TipTone> {
    static constexpr const char* name = "tip tone";
    static constexpr WireRow<TipTone> rows[] = {{TipTone::vocabulary, "vocabulary"},
                                                {TipTone::phrasing, "phrasing"},
                                                {TipTone::meaning, "meaning"},
                                                {TipTone::grammar, "grammar"},
                                                {TipTone::gap, "gap"}};
};

} // namespace vq
