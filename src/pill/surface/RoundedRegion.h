#pragma once

#include <QRectF>
#include <QRegion>

namespace vq {

// The whole pixels of a rounded rectangle with `corner` (at most half its smaller side): a pixel
// only partly covered by the shape (its edge, the curve of a corner) is left out, since a window
// cut to this region shows nothing behind such a pixel to blend its edge with.
QRegion roundedRegion(const QRectF& frame, double corner);

} // namespace vq
