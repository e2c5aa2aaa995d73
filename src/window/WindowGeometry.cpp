/*
 * Pure arithmetic on window frames and sizes, with no state. Sizes are settled first, and within()
 * then places each axis for clamped() and zoomed().
 */
#include "window/WindowGeometry.h"

#include <algorithm>

namespace vq::WindowGeometry {

namespace {
// Places a span of `length` as close to `start` as the range [low, high) allows.
int within(int start, int length, int low, int high) { return std::max(low, std::min(high - length, start)); }
} // namespace

// The screen's limit comes after the minimum, so it wins: on an 800 pixel wide work area the width
// goes 900, then 800.
QRect clamped(const QRect& frame, const std::optional<QRect>& workArea)
{
    int width = std::min(std::max(frame.width(), kMinimumSize.width()), kMaximumWidth);
    int height = std::max(frame.height(), kMinimumSize.height());
    if (!workArea)
        return {frame.topLeft(), QSize(width, height)};
    const QRect& v = *workArea;
    width = std::min(width, v.width());
    height = std::min(height, v.height());
    // QRect's right() and bottom() are the last pixel inside: the edge is one past them.
    return {within(frame.x(), width, v.x(), v.x() + v.width()), within(frame.y(), height, v.y(), v.y() + v.height()),
            width, height};
}

QSize minimumSize(const std::optional<QSize>& workArea)
{
    return workArea ? kMinimumSize.boundedTo(*workArea) : kMinimumSize;
}

QSize boundedResize(const QSize& proposed, const std::optional<QSize>& workArea)
{
    const QSize low = minimumSize(workArea);
    // The lower bound is at most 900, so the cap of 1480 never undercuts it.
    return {std::min(std::max(proposed.width(), low.width()), kMaximumWidth),
            std::max(proposed.height(), low.height())};
}

QRect zoomed(const QRect& workArea, const QRect& current)
{
    // With a work area 1920 wide starting at 0, the width is 1480 and a left edge at 600 moves
    // back to 440.
    const int width = std::min(kMaximumWidth, workArea.width());
    return {within(current.x(), width, workArea.x(), workArea.x() + workArea.width()), workArea.y(), width,
            workArea.height()};
}

QRect centred(const QSize& size, const QRect& workArea)
{
    // A size larger than the area gives a negative offset, so the origin then lies outside it.
    return {workArea.x() + (workArea.width() - size.width()) / 2,
            workArea.y() + (workArea.height() - size.height()) / 2, size.width(), size.height()};
}

} // namespace vq::WindowGeometry
