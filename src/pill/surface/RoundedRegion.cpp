#include "pill/surface/RoundedRegion.h"

#include <algorithm>
#include <cmath>

namespace vq {

QRegion roundedRegion(const QRectF& frame, double corner)
{
    const int top = int(std::ceil(frame.top()));
    const int bottom = int(std::floor(frame.bottom()));
    const double c = std::clamp(corner, 0.0, std::min(frame.width(), frame.height()) / 2);
    QRegion region;
    // Rows of equal span go in as one rectangle.
    QRect run;
    for (int y = top; y < bottom; ++y) {
        // How far into a corner's height the row reaches, at its edge farther from the middle.
        const double d = std::clamp(std::max(frame.top() + c - y, (y + 1) - (frame.bottom() - c)), 0.0, c);
        const double inset = c - std::sqrt(c * c - d * d);
        const int from = int(std::ceil(frame.left() + inset));
        const int to = int(std::floor(frame.right() - inset));
        if (to <= from)
            continue;
        if (!run.isEmpty() && run.left() == from && run.right() == to - 1 && run.bottom() == y - 1) {
            run.setBottom(y);
            continue;
        }
        if (!run.isEmpty())
            region += run;
        run = QRect(from, y, to - from, 1);
    }
    if (!run.isEmpty())
        region += run;
    return region;
}

} // namespace vq
