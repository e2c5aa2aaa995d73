/*
 * Cuts a two-stroke line by distance travelled, so equal steps of trim advance the tip equally on
 * the short and the long stroke.
 */
#include "kit/TickPath.h"

#include <QLineF>

#include <algorithm>

namespace vq {

QList<QPointF> TickPath::points(const QSizeF& size, double trim)
{
    const double w = size.width();
    const double h = size.height();
    const QPointF corners[] = {{0, 0.52 * h}, {0.36 * w, 0.86 * h}, {w, 0.14 * h}};
    const double share = std::clamp(trim, 0.0, 1.0);
    // Negated so that a NaN trim, which passes through the clamp, also ends here.
    if (!(share > 0))
        return {};
    const double first = QLineF(corners[0], corners[1]).length();
    const double reach = share * (first + QLineF(corners[1], corners[2]).length());
    if (reach <= first)
        return {corners[0], QLineF(corners[0], corners[1]).pointAt(first > 0 ? reach / first : 1)};
    const double second = QLineF(corners[1], corners[2]).length();
    // In a 100 by 100 frame the strokes measure about 49.5 and 96.3; trim 0.5 reaches 72.9, about
    // 0.24 along the second.
    return {corners[0], corners[1],
            QLineF(corners[1], corners[2]).pointAt(second > 0 ? std::min(1.0, (reach - first) / second) : 1)};
}

} // namespace vq
