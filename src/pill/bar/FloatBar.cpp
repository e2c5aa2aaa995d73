/*
 * Computes the bar's rects from the layout's anchor point and the optional status, keeping no
 * state between calls. The slot table and the leading seat add up to openWidth(), and buttonRect()
 * walks the same table, so a changed slot moves both the row and its buttons. Shapes stand with
 * their bottom on the anchor point, so a taller one extends upward.
 */
#include "pill/bar/FloatBar.h"

#include "pill/surface/SurfaceLayout.h"

#include <algorithm>

namespace vq {

namespace {

constexpr double kSideInset = 6;
constexpr double kMarkWidth = 26;

} // namespace

const QList<FloatBar::Slot>& FloatBar::allSlots()
{
    static const QList<Slot> table{
        {ButtonID::dictate, 2, 30}, {ButtonID::translate, 2, 30}, {ButtonID::transforms, 2, 30},
        {ButtonID::paste, 2, 30},   {ButtonID::settings, 2, 30},  {ButtonID::hide, 2, 30},
    };
    return table;
}

QSizeF FloatBar::restingSize(const std::optional<BarStatus>& status)
{
    return status ? QSizeF(status->wordWidth + 40, 30) : QSizeF(18, 5);
}

QRectF FloatBar::standingRect(QSizeF size, const BarLayout& layout)
{
    // The share of the width lying left of the anchor point: at 0.5 the shape is centred on it.
    const double f = anchorFraction(layout.anchor);
    return QRectF(layout.point.x() - f * size.width(), layout.point.y() - size.height(), size.width(), size.height());
}

double FloatBar::distance(QPointF pointer, const BarLayout& layout, const std::optional<BarStatus>& status)
{
    const QRectF r = standingRect(restingSize(status), layout);
    auto gap = [](double lo, double hi, double v) {
        const double before = lo - v;
        // With lo 100 and hi 118, v 90 gives 10, v 110 gives 0 and v 125 gives 7.
        return before > 0 ? std::max(before, v - hi) : std::max(v - hi, 0.0);
    };
    return std::max(gap(r.left(), r.right(), pointer.x()), gap(r.top(), r.bottom(), pointer.y()));
}

QSizeF FloatBar::shapeSize(const BarStage& stage, const std::optional<BarStatus>& status)
{
    switch (stage.kind()) {
    case BarStage::Kind::open: return QSizeF(openWidth(status), kOpenHeight);
    case BarStage::Kind::rest: return restingSize(status);
    case BarStage::Kind::wake: break;
    }
    // Amount 0 gives the resting size, so waking starts without a jump. Without a status, 0.5
    // gives 24 x 6.5 and 1 gives 30 x 8.
    const double a = stage.clampedAmount();
    return status ? QSizeF(status->wordWidth + 40 + 6 * a, 30 + 2 * a) : QSizeF(18 + 12 * a, 5 + 3 * a);
}

double FloatBar::leadingWidth(const std::optional<BarStatus>& status)
{
    if (!status)
        return kMarkWidth;
    // A word 50 wide makes a seat of 101 when closable, else 82; the open bar is then 305 or 286
    // wide.
    return status->wordWidth + 22 + (status->closable ? 29 : 10);
}

double FloatBar::openWidth(const std::optional<BarStatus>& status)
{
    double slotsWidth = 0;
    for (const Slot& slot : allSlots())
        slotsWidth += slot.gap + slot.width;
    return kSideInset + leadingWidth(status) + slotsWidth + kSideInset;
}

QList<ButtonID> FloatBar::seats(const std::optional<BarStatus>& status)
{
    QList<ButtonID> result{status ? ButtonID::status : ButtonID::mark};
    for (const Slot& slot : allSlots())
        result.append(slot.id);
    return result;
}

QRectF FloatBar::buttonRect(ButtonID id, const BarLayout& layout, const std::optional<BarStatus>& status)
{
    // Must stay the left edge standingRect() gives a shape of openWidth(), or the buttons shift
    // against the open bar.
    const double x0 = layout.point.x() - anchorFraction(layout.anchor) * openWidth(status);
    const double top = layout.point.y() - 32;
    const double lead = leadingWidth(status);
    if (id == ButtonID::mark || id == ButtonID::status) {
        const bool present = (id == ButtonID::status) == status.has_value();
        return present ? QRectF(x0 + kSideInset, top, lead, kButtonHeight) : QRectF();
    }
    // Without a status, dictate starts at x0 + 34 (6 + 26 + 2), translate at x0 + 66, and hide
    // ends at x0 + 224, leaving the right inset.
    double x = x0 + kSideInset + lead;
    for (const Slot& slot : allSlots()) {
        x += slot.gap;
        if (slot.id == id)
            return QRectF(x, top, slot.width, kButtonHeight);
        x += slot.width;
    }
    return QRectF();
}

QRectF FloatBar::labelRect(ButtonID id, QSizeF size, const BarLayout& layout, const std::optional<BarStatus>& status)
{
    // `id` should be one of seats(status): an absent seat has the zero rect, whose centre says
    // nothing about the bar.
    const double at = buttonRect(id, layout, status).center().x();
    const double left = layout.anchor == BarAnchor::center ? at - size.width() / 2
                                                           : at - layout.centredOverBar(size.width(), at, 0);
    return {left, layout.point.y() - 42 - size.height(), size.width(), size.height()};
}

QList<QRectF> FloatBar::hitRects(const BarModel& model, const SurfaceSpec& surface)
{
    QList<QRectF> rects = surface.hitRects;
    if (model.stage == BarStage::open) {
        // An open sheet takes precedence even while its frame is empty; the label's frame is then
        // not added.
        const QRectF extra = model.sheet ? model.sheetFrame : model.labelFrame;
        if (!extra.isEmpty())
            rects.append(extra);
    }
    return rects;
}

} // namespace vq
