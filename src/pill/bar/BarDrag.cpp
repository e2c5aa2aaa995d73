/*
 * Works out where a dragged mark is drawn, where the bar can rest and which resting place the mark
 * is near enough to take. markCenter turns a pointer into a mark, target measures that mark
 * against the points from places, and lights turns the targeted or landed anchor into spot sizes.
 * Nothing is stored between calls, so the caller hands the previous target back in.
 */
#include "pill/bar/BarDrag.h"

#include "pill/bar/BarLayout.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace vq::BarDrag {

namespace {

// Keeps `wanted` between lo and hi; on a span too short for both, lo.
double keepInside(double wanted, double lo, double hi) { return std::min(std::max(lo, hi), std::max(wanted, lo)); }

// How far the rest shape's left end stands left of the anchor point, by anchor.
double restInset(BarAnchor anchor)
{
    switch (anchor) {
    case BarAnchor::left: return 0;
    case BarAnchor::center: return 9;
    case BarAnchor::right: return 18;
    }
    return 9;
}

} // namespace

QPointF markCenter(QPointF pointer, const QRectF& screen)
{
    const QPointF wanted(pointer.x() - kMarkOffset, pointer.y() - kMarkOffset);
    return {keepInside(wanted.x(), screen.left() + kMarkInset, screen.right() - kMarkInset),
            keepInside(wanted.y(), screen.top() + kMarkInset, screen.bottom() - kMarkInset)};
}

Places places(const QRectF& visible, QSizeF panelSize)
{
    Places result;
    for (BarAnchor anchor : kAllBarAnchors) {
        const BarLayout layout = BarLayout::make(anchor, panelSize);
        // The screen x of the panel's left edge. Adding point.x() back gives outerEdgeX, so the
        // left place is centred 9 to the right of it, the centre place on it and the right place 9
        // to its left.
        const double originX = layout.outerEdgeX(visible) - layout.point.x();
        // The 18-point rest shape's middle, standing on the anchor point.
        const double x = originX + layout.point.x() - restInset(anchor) + 9;
        result.insert(anchor, QPointF(x, visible.bottom() - kPlaceLift));
    }
    return result;
}

std::optional<BarAnchor> target(QPointF mark, const Places& places, double reach, std::optional<BarAnchor> current)
{
    std::optional<BarAnchor> best;
    double bestDistance = 0;
    for (BarAnchor anchor : kAllBarAnchors) {
        const auto place = places.constFind(anchor);
        if (place == places.constEnd())
            continue;
        const double d = QLineF(mark, *place).length();
        // With a reach of 60 the current target holds to 70, so a mark hovering around the limit
        // does not flicker in and out.
        const double limit = anchor == current ? reach + kHoldReach : reach;
        if (!std::isfinite(d) || d > limit)
            continue;
        if (!best || d < bestDistance) {
            best = anchor;
            bestDistance = d;
        }
    }
    return best;
}

QMap<BarAnchor, Light> lights(std::optional<BarAnchor> target, std::optional<BarAnchor> landed, double reach)
{
    QMap<BarAnchor, Light> result;
    for (BarAnchor anchor : kAllBarAnchors) {
        Light light{reach, 1};
        // A landing outranks a target.
        if (landed)
            light.clear = anchor == *landed ? 1 : 0;
        else if (target && anchor == *target)
            light.radius = reach + kHoldReach;
        else if (target)
            light.clear = 0.5;
        result.insert(anchor, light);
    }
    return result;
}

} // namespace vq::BarDrag
