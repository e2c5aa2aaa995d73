#pragma once

#include <QString>

#include <optional>

namespace vq {

// Where the floating bar rests along the bottom of the screen; the raw value is the case name.
enum class BarAnchor { left, center, right };

inline QString rawValue(BarAnchor anchor)
{
    switch (anchor) {
    case BarAnchor::left: return QStringLiteral("left");
    case BarAnchor::right: return QStringLiteral("right");
    case BarAnchor::center: break;
    }
    return QStringLiteral("center");
}

} // namespace vq
