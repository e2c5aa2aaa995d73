#pragma once

#include "pill/bar/BarAnchor.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace vq {

// The bar's geometry inside the pill panel, in panel coordinates (origin top-left, y down):
// `point` is the bar's anchor point on its bottom edge (its left end, middle or right end by
// anchor), `centre` the middle of the panel's width at the same height. Plain value code.
struct BarLayout {
    static constexpr double kPanelWidth = 800;
    static constexpr double kPanelHeight = 620;

    BarAnchor anchor = BarAnchor::center;
    QSizeF panelSize{kPanelWidth, kPanelHeight};
    QPointF point{kPanelWidth / 2, kPanelHeight - 10};
    QPointF centre{kPanelWidth / 2, kPanelHeight - 10};

    // The layout of `anchor` in a panel of `panelSize`.
    static BarLayout make(BarAnchor anchor, QSizeF panelSize = {kPanelWidth, kPanelHeight});
    // The margin kept from the panel's sides: a third of a narrow panel, else 20.
    static double margin(double panelWidth);

    // The screen x (visible frame in screen coordinates) at which `point.x` is put: centred, or a
    // quarter / three quarters across for the side anchors, kept so that the whole panel stays
    // inside the frame and the anchor point 20 pt from its edges (the right bound wins when the
    // frame is too narrow).
    double outerEdgeX(const QRectF& visible) const;
    // How far the arrow of a bubble must move from its usual inset once the bubble has been kept
    // inside the panel (0 for the centre anchor and whenever nothing was clamped).
    double arrowShift(double bubbleWidth, double arrowInset, double arrowX) const;

    // Placement values for a view of width `width` standing over the bar: the value for the view's
    // leading alignment (its left edge lands at minus that value from the container's leading
    // edge). The view is lined up with the bar as the bar is lined up with its anchor, and kept
    // inside the panel.
    double standingOverBar(double width) const;
    double standingOverBar(double width, double at, double originX) const;
    // A view centred on panel x `at` + `originX`, kept the margin from both panel sides.
    double centredOverBar(double width, double at, double originX) const;
    // The left edge (panel x) that standingOverBar puts a view of `width` at.
    double standingLeft(double width) const;

    // Exact: the anchor and all six numbers.
    friend bool operator==(const BarLayout& a, const BarLayout& b)
    {
        return a.anchor == b.anchor && a.panelSize.width() == b.panelSize.width() &&
            a.panelSize.height() == b.panelSize.height() && a.point.x() == b.point.x() && a.point.y() == b.point.y() &&
            a.centre.x() == b.centre.x() && a.centre.y() == b.centre.y();
    }
};

} // namespace vq
