#pragma once

#include "pill/bar/BarModel.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace vq {

struct SurfaceSpec;

// The floating bar's geometry, in panel coordinates (y down): the slot buttons, the resting,
// waking and open shapes, each button's rect, the pointer's distance from the resting bar and the
// rects that take clicks. Everything that draws or hit-tests the bar asks here, so all agree.
class FloatBar {
public:
    struct Slot {
        ButtonID id;
        double gap; // before the button
        double width;
    };

    static constexpr double kOpenHeight = 36;
    static constexpr double kButtonHeight = 28;

    // dictate, translate, transforms, paste, settings, hide: 30 pt each after a 2 pt gap.
    static const QList<Slot>& allSlots();

    // The larger of the horizontal and vertical gaps between the pointer and the resting shape
    // (0 inside it).
    static double distance(QPointF pointer, const BarLayout& layout, const std::optional<BarStatus>& status);
    static QSizeF shapeSize(const BarStage& stage, const std::optional<BarStatus>& status);
    static QSizeF restingSize(const std::optional<BarStatus>& status);
    // 230 without a status: the leading seat, the six slots and 6 pt on either side.
    static double openWidth(const std::optional<BarStatus>& status);
    // The width of the leading seat: the mark (26) or the status chip.
    static double leadingWidth(const std::optional<BarStatus>& status);
    // The status chip (with a status) or the mark, then the six slots.
    static QList<ButtonID> seats(const std::optional<BarStatus>& status);
    // The button's rect inside the open row; the zero rect for a seat absent with this status.
    static QRectF buttonRect(ButtonID id, const BarLayout& layout, const std::optional<BarStatus>& status);
    // Where a label of `size` over button `id` stands: centred over it, its bottom 6 pt above the
    // open bar, kept the margin from the panel's sides for the side anchors.
    static QRectF labelRect(ButtonID id, QSizeF size, const BarLayout& layout, const std::optional<BarStatus>& status);
    // The rect of a shape of `size` standing on the layout's anchor point.
    static QRectF standingRect(QSizeF size, const BarLayout& layout);
    // Where the panel takes clicks: the surface's own rects and, while the bar is open, the open
    // sheet (or else the hover label) when not empty.
    static QList<QRectF> hitRects(const BarModel& model, const SurfaceSpec& surface);
};

} // namespace vq
