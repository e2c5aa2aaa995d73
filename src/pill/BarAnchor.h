#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace vq {

// Where the floating bar rests along the bottom of the screen; the raw value is the case name.
// Loops over the anchors use kAllBarAnchors: its order decides ties.
enum class BarAnchor { left, center, right };

inline constexpr std::array<BarAnchor, 3> kAllBarAnchors{BarAnchor::left, BarAnchor::center, BarAnchor::right};

inline QString rawValue(BarAnchor anchor)
{
    switch (anchor) {
    case BarAnchor::left: return QStringLiteral("left");
    case BarAnchor::right: return QStringLiteral("right");
    case BarAnchor::center: break;
    }
    return QStringLiteral("center");
}

// Exact, case-sensitive match of a raw name; any other text is no anchor.
inline std::optional<BarAnchor> barAnchorFromRawValue(QStringView raw)
{
    for (BarAnchor anchor : kAllBarAnchors) {
        if (raw == rawValue(anchor))
            return anchor;
    }
    return std::nullopt;
}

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
