#pragma once

#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <optional>

namespace vq::rects {

// Rect helpers with the bar's meaning: a rect holds the points of its left and top edges but not
// of its right and bottom ones (neighbouring rects never both hold a point), an empty rect holds
// nothing, and equality is exact (QRectF's own is fuzzy).

inline bool contains(const QRectF& r, QPointF p)
{
    return !r.isEmpty() && p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// The rect enlarged by `n` on every side.
inline QRectF grown(const QRectF& r, double n) { return r.adjusted(-n, -n, n, n); }

inline bool same(const QRectF& a, const QRectF& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

// The smallest rect holding both; a zero-sized rect still counts with its position.
inline QRectF united(const std::optional<QRectF>& a, const QRectF& b)
{
    if (!a)
        return b;
    const double left = std::min(a->left(), b.left());
    const double top = std::min(a->top(), b.top());
    const double right = std::max(a->right(), b.right());
    const double bottom = std::max(a->bottom(), b.bottom());
    return QRectF(left, top, right - left, bottom - top);
}

} // namespace vq::rects
