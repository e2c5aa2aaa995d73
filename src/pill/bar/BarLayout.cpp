/*
 * Places the bar's anchor point in the panel, the panel on the screen, and bubbles and views over
 * the bar. make fixes the anchor point that the other calculations start from, and each of them
 * clamps its result to the panel or the visible frame.
 */
#include "pill/bar/BarLayout.h"

#include <algorithm>

namespace vq {

BarLayout BarLayout::make(BarAnchor anchor, QSizeF panelSize)
{
    const double w = panelSize.width();
    const double h = panelSize.height();
    const double m = margin(w);
    BarLayout layout;
    layout.anchor = anchor;
    layout.panelSize = panelSize;
    layout.point = QPointF(m + (w - 2 * m) * anchorFraction(anchor), h - 10);
    layout.centre = QPointF(w / 2, h - 10);
    return layout;
}

double BarLayout::margin(double panelWidth) { return std::min(panelWidth / 3, 20.0); }

double BarLayout::outerEdgeX(const QRectF& visible) const
{
    if (anchor == BarAnchor::center)
        return visible.center().x();
    const double wanted = visible.left() + visible.width() * (anchor == BarAnchor::left ? 0.25 : 0.75);
    // These bounds keep the panel inside the frame. For the left anchor of an 800-wide panel in a
    // frame from 0 to 1000, wanted is 250 but hi is 1000 - 780 = 220, so the panel spans 200 to
    // 1000.
    const double lo = visible.left() + std::max(point.x(), 20.0);
    const double hi = visible.right() - std::max(panelSize.width() - point.x(), 20.0);
    return std::min(hi, std::max(wanted, lo));
}

double BarLayout::arrowShift(double bubbleWidth, double arrowInset, double arrowX) const
{
    if (anchor == BarAnchor::center)
        return 0;
    const double w = panelSize.width();
    const double m = std::min(20.0, w / 3);
    // For an 800-wide panel, a 300-wide bubble with inset 20 and its arrow at 780 wants its left
    // at 760, is held at 480, and the arrow moves 280.
    const double wantedLeft = std::max(arrowX - arrowInset, m);
    const double rightLimit = std::max(m, w - m - bubbleWidth);
    const double left = std::min(rightLimit, std::max(wantedLeft, m));
    return arrowX - left - arrowInset;
}

double BarLayout::standingLeft(double width) const
{
    const double t = point.x() - anchorFraction(anchor) * width;
    const double room = panelSize.width() - width;
    // A view wider than the panel starts at its left edge.
    if (t <= 0 || room < 0)
        return 0;
    return std::min(t, room);
}

double BarLayout::standingOverBar(double width) const { return -standingLeft(width); }

double BarLayout::standingOverBar(double width, double at, double originX) const
{
    return at - (standingLeft(width) - originX);
}

double BarLayout::centredOverBar(double width, double at, double originX) const
{
    const double w = panelSize.width();
    const double m = margin(w);
    const double wanted = at + originX - width / 2;
    // When the view is too wide for both margins, the left one is kept.
    const double left = std::min(std::max(m, w - m - width), std::max(wanted, m));
    return at - (left - originX);
}

} // namespace vq
