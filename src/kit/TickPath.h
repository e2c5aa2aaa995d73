#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace vq {

// The check mark shared by the pill's celebration and all-clear tick: an open polyline through
// three points of its frame, trimmed so it draws itself in from its first point to its last.
class TickPath {
public:
    // The polyline in a frame of `size` from its origin, drawn `trim` (0...1) of its length; no
    // points when nothing is drawn.
    static QList<QPointF> points(const QSizeF& size, double trim);
};

} // namespace vq
