#pragma once

#include "pill/bar/BarLayout.h"

namespace vq::test {

// The bar's layout at the screen's centre, where it starts.
inline const BarLayout kCenter = BarLayout::make(BarAnchor::center);

} // namespace vq::test
