#pragma once

#include "pill/bar/BarAnchor.h"

#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace vq {

// The geometry of dragging the resting bar to another anchor, in desktop coordinates (origin
// top-left, y down): where the dragged mark is drawn, the three places the bar can rest, which one
// the mark targets and how brightly each place's spot is lit. Pure functions.
namespace BarDrag {

// A press turns into a drag once the pointer has moved this far from where it went down.
inline constexpr double kDragThreshold = 4;
// The mark's centre stands this far left of and above the pointer...
inline constexpr double kMarkOffset = 10;
// ...and at least this far inside the screen's frame.
inline constexpr double kMarkInset = 18;
// How far from a place the mark targets it; the place already targeted holds it this much further.
inline constexpr double kReach = 60;
inline constexpr double kHoldReach = 10;
// A drag whose button is seen up this long without a release ends.
inline constexpr double kMissedReleaseGrace = 0.25;
// The pointer is polled this often while a drag runs.
inline constexpr double kPollInterval = 1.0 / 60;
// The places' centres stand this far above the bottom of the visible frame.
inline constexpr double kPlaceLift = 13.5;

// How one place's spot is lit: the radius of its fully lit core and how much of the dimming it
// clears (1 fully, 0 not at all).
struct Light {
    double radius = kReach;
    double clear = 1;

    friend bool operator==(const Light&, const Light&) = default;
};

using Places = QMap<BarAnchor, QPointF>;

// Where the mark's centre is drawn for the pointer at `pointer` on a screen of frame `screen`.
QPointF markCenter(QPointF pointer, const QRectF& screen);
// The centre of the resting bar's seat at each anchor, on the screen whose visible frame is
// `visible`, for a panel of `panelSize` placed as the panel places itself.
Places places(const QRectF& visible, QSizeF panelSize);
// The anchor the mark at `mark` targets: the nearest place within `reach` (within `reach` +
// kHoldReach for the `current` target); on equal distance the earlier in left, centre, right.
std::optional<BarAnchor> target(QPointF mark, const Places& places, double reach, std::optional<BarAnchor> current);
// The light of each place: all open before a target; the target's grown and the others half
// dimmed while one is targeted; only the landed one open after a landing.
QMap<BarAnchor, Light> lights(std::optional<BarAnchor> target, std::optional<BarAnchor> landed, double reach);

} // namespace BarDrag

} // namespace vq
