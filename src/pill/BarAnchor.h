#pragma once

#include "core/WireValue.h"

namespace vq {

// Where the floating bar rests along the bottom of the screen; stored as the case name.
enum class BarAnchor { left, center, right };

template <>
struct WireTable<BarAnchor> {
    static constexpr const char* name = "bar anchor";
    static constexpr WireRow<BarAnchor> rows[] = {
        {BarAnchor::left, "left"}, {BarAnchor::center, "center"}, {BarAnchor::right, "right"}};
};

} // namespace vq
