#pragma once

#include <QRect>
#include <QSize>

#include <optional>

namespace vq::WindowGeometry {

// The main window's measures, in pixels.
inline constexpr QSize kDefaultSize{1200, 780};
inline constexpr QSize kMinimumSize{900, 560};
inline constexpr int kMaximumWidth = 1480;
// Below this width the frame draws its narrow form.
inline constexpr int kNarrowWidth = 1080;

// The size at least 900 x 560 and at most 1480 wide; then, on a screen, no larger than its work
// area and moved inside it as little as possible. Without a screen only the size is bounded.
QRect clamped(const QRect& frame, const std::optional<QRect>& workArea);

// The smallest size the person may drag the window to: 900 x 560, or the work area where that is
// smaller, per axis.
QSize minimumSize(const std::optional<QSize>& workArea);

// A proposed size bounded per axis: at least minimumSize(workArea), at most 1480 wide.
QSize boundedResize(const QSize& proposed, const std::optional<QSize>& workArea);

// The zoomed frame: the work area's full height and up to 1480 of its width, the left edge kept
// where it was unless that would push the window out of the work area.
QRect zoomed(const QRect& workArea, const QRect& current);

// A window of `size` centred in the work area.
QRect centred(const QSize& size, const QRect& workArea);

} // namespace vq::WindowGeometry
