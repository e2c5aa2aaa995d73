#pragma once

#include "core/WireValue.h"

#include <array>

namespace vq {

// Where the floating bar rests along the bottom of the screen; stored as the case name. Loops
// over the anchors use kAllBarAnchors: its order decides ties.
enum class BarAnchor {
    left,
    center,
    right
};

inline constexpr std::array<BarAnchor, 3> kAllBarAnchors{BarAnchor::left, BarAnchor::center, BarAnchor::right};

template <>
struct WireTable<BarAnchor> {
    static constexpr const char* name = "bar anchor";
    static constexpr WireRow<BarAnchor> rows[] = {
        {BarAnchor::left, "left"}, {BarAnchor::center, "center"}, {BarAnchor::right, "right"}};
};

// The share of the usable width at which the anchor point lies: 0, 0.5 or 1.
inline constexpr double anchorFraction(BarAnchor anchor)
{
    switch (anchor) {
    case BarAnchor::left: return 0;
    case BarAnchor::center: return 0.5;
    case BarAnchor::right: return 1;
    }
    return 0.5;
}

} // namespace vq
