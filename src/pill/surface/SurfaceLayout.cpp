/*
 * Computes where the body and its satellite circles stand for a given state. `shapeOf` turns the
 * state into a size, a look and a list of circles; `place` lines these up with `layout` and shifts
 * them to the bar's anchor; `spec` combines both into the frames, hit areas, corner and offset
 * that are drawn. Nothing is kept between calls, so equal input gives an equal spec, and the
 * comparison operators let callers detect that.
 */
#include "pill/surface/SurfaceLayout.h"

#include "pill/bar/FloatBar.h"
#include "pill/bar/Rects.h"

#include <algorithm>

namespace vq {

namespace {

bool sameRects(const SurfaceRects& a, const SurfaceRects& b)
{
    if (a.size() != b.size())
        return false;
    // With equal sizes, finding every key of `a` in `b` is enough to prove that both hold the same
    // keys.
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || !rects::same(*it, *other))
            return false;
    }
    return true;
}

bool sameList(const QList<QRectF>& a, const QList<QRectF>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!rects::same(a[i], b[i]))
            return false;
    }
    return true;
}

// The shape of one state before it is placed.
struct Shape {
    QSizeF size;
    SurfaceTint tint;
    SurfaceContent content;
    // The item under which the body itself is placed, after the circles in the row.
    SurfaceItem glass;
    QList<SurfaceItem> circles;
    std::optional<double> leadingInset;
    // Whether the body's frame becomes a hit area; the circles get theirs regardless.
    bool takesClicks;
};

Shape shapeOf(const SurfaceState& state)
{
    using K = SurfaceState::Kind;
    switch (state.kind()) {
    case K::wake: {
        const double a = BarStage::clampWake(state.value());
        // An amount of 0 gives 18 x 5, the same as the rest state, and 1 gives 30 x 8, so waking
        // grows out of rest without a jump.
        return {{18 + 12 * a, 5 + 3 * a}, SurfaceTint::sliver, SurfaceContent::barRow, SurfaceItem::bar, {}, {}, true};
    }
    case K::rest: return {{18, 5}, SurfaceTint::sliver, SurfaceContent::barRow, SurfaceItem::bar, {}, {}, true};
    case K::open:
        return {{FloatBar::openWidth(std::nullopt), FloatBar::kOpenHeight},
                SurfaceTint::glass,
                SurfaceContent::barRow,
                SurfaceItem::bar,
                {},
                {},
                true};
    case K::recording:
        return {{std::max(SurfaceLayout::kRecordingWidth, state.value()), 34},
                SurfaceTint::glass,
                SurfaceContent::recording,
                SurfaceItem::capsule,
                {SurfaceItem::mic, SurfaceItem::translate},
                {},
                true};
    case K::message: {
        const MessageSpec& m = state.messageSpec();
        QList<SurfaceItem> circles;
        if (m.controls.testFlag(MessageControl::mic))
            circles.append(SurfaceItem::mic);
        if (m.controls.testFlag(MessageControl::translate))
            circles.append(SurfaceItem::translate);
        // A message with nothing to press stays out of the hit areas.
        const bool clicks = m.dismissible || m.actionWidth > 0 || m.controls.toInt() != 0;
        return {{m.width(), m.lines >= 2 ? 52.0 : 34.0},
                SurfaceTint::glass,
                SurfaceContent::message,
                SurfaceItem::message,
                circles,
                {},
                clicks};
    }
    case K::status: {
        const BarStatus& s = state.barStatus();
        const StatusLook& look = state.look();
        switch (look.kind()) {
        case StatusLook::Kind::wake: {
            const double a = BarStage::clampWake(look.amount());
            // At 0 this equals the resting status: a word 60 wide gives 100 x 30, and an amount of
            // 0.5 gives 103 x 31.
            return {{s.wordWidth + 40 + 6 * a, 30 + 2 * a},
                    SurfaceTint::glass,
                    SurfaceContent::statusRow,
                    SurfaceItem::statusPill,
                    {},
                    14.0,
                    true};
        }
        case StatusLook::Kind::alone: {
            // Pointing at a closable word widens the pill by 16: a word 60 wide goes from 100 to
            // 116. One that cannot be closed keeps its width and takes no clicks.
            const double width = s.closable && look.pointed() ? s.wordWidth + 56 : s.wordWidth + 40;
            return {{width, 30}, SurfaceTint::glass, SurfaceContent::statusWord, SurfaceItem::statusPill, {},
                    14.0,        s.closable};
        }
        case StatusLook::Kind::rest:
            return {{s.wordWidth + 40, 30},
                    SurfaceTint::glass,
                    SurfaceContent::statusRow,
                    SurfaceItem::statusPill,
                    {},
                    14.0,
                    true};
        case StatusLook::Kind::open:
            return {{FloatBar::openWidth(s), FloatBar::kOpenHeight},
                    SurfaceTint::glass,
                    SurfaceContent::statusRow,
                    SurfaceItem::statusPill,
                    {},
                    {},
                    true};
        }
        // Reached only when the look matches none of the cases; it leads to the empty shape at the
        // end instead of falling into the celebration.
        break;
    }
    case K::celebration:
        // The width stops growing at 560, which a value of 516 reaches.
        return {{std::min(560.0, state.value() + 44), 28},
                SurfaceTint::celebrate,
                SurfaceContent::celebration,
                SurfaceItem::celebration,
                {},
                10.0,
                true};
    case K::allClear: return {{28, 28}, SurfaceTint::coin, SurfaceContent::tick, SurfaceItem::tick, {}, {}, false};
    case K::hidden: break;
    }
    return {{0, 0}, SurfaceTint::none, SurfaceContent::none, SurfaceItem::bar, {}, {}, false};
}

} // namespace

// Adds the space around the text to the text's width, which counts for at most 300. The caps take
// precedence over the dismiss space, and only the latter depends on the number of lines. A text of
// 400 in a dismissible one-line message with an action of 50 gives 300 + 73 + 62 = 435.
double MessageSpec::width() const
{
    double around = 37 + 14;
    if (controls.testFlag(MessageControl::leftCap) || controls.testFlag(MessageControl::rightCap))
        around = 68 + 45;
    else if (dismissible)
        around = 37 + (lines >= 2 ? 44 : 36);
    return std::min(textWidth, 300.0) + around + (actionWidth > 0 ? actionWidth + 12 : 0);
}

SurfaceState SurfaceState::message(const MessageSpec& spec)
{
    SurfaceState state(Kind::message, 0);
    state.m_message = spec;
    return state;
}

SurfaceState SurfaceState::status(const BarStatus& status, const StatusLook& look)
{
    SurfaceState state(Kind::status, 0);
    state.m_status = status;
    state.m_look = look;
    return state;
}

bool operator==(const SurfaceSpec& a, const SurfaceSpec& b)
{
    // Width and height are compared one by one because QSizeF's own equality is fuzzy and would
    // treat a tiny change as none.
    return a.size.width() == b.size.width() && a.size.height() == b.size.height() && a.corner == b.corner &&
        a.tint == b.tint && a.content == b.content && rects::same(a.frame, b.frame) &&
        sameList(a.hitRects, b.hitRects) && a.clearance == b.clearance && a.leadingInset == b.leadingInset &&
        a.offsetX == b.offsetX && sameRects(a.frames, b.frames) && sameRects(a.seats, b.seats);
}

bool operator==(const SurfaceFrames& a, const SurfaceFrames& b)
{
    return sameRects(a.frames, b.frames) && a.bounds.has_value() == b.bounds.has_value() &&
        (!a.bounds || rects::same(*a.bounds, *b.bounds));
}

// Places the row's items from left to right so that the anchor item is centred on `anchorX` and
// each item's bottom edge is on `baseline`. The first pass measures offsets from the row's start,
// the second shifts them. With items 30 and 100 wide, a gap of 10 and the second as anchor at 200,
// the offsets are 0 and 40, so the items start at 110 and 150.
SurfaceFrames SurfaceLayout::layout(const SurfaceRow& row, double anchorX, double baseline)
{
    // Sizes missing from the row count as zero (QSizeF's own default is invalid, -1 x -1).
    const auto sizeOf = [&](SurfaceItem item) { return row.sizes.value(item, QSizeF(0, 0)); };
    QMap<SurfaceItem, double> offsets;
    double x = 0;
    for (SurfaceItem item : row.items) {
        offsets.insert(item, x);
        x += sizeOf(item).width() + kGap;
    }
    const double half = sizeOf(row.anchor).width() * 0.5;
    // An anchor that is not among the items counts as standing at the row's start.
    const double a0 = offsets.value(row.anchor, 0);
    SurfaceFrames result;
    for (SurfaceItem item : row.items) {
        const QSizeF size = sizeOf(item);
        const QRectF rect(anchorX - half + (offsets.value(item) - a0), baseline - size.height(), size.width(),
                          size.height());
        result.frames.insert(item, rect);
        result.bounds = rects::united(result.bounds, rect);
    }
    return result;
}

SurfaceRow SurfaceLayout::recordingRow(double width)
{
    return {{SurfaceItem::mic, SurfaceItem::translate, SurfaceItem::capsule},
            SurfaceItem::capsule,
            {{SurfaceItem::mic, {kCircle, kCircle}},
             {SurfaceItem::translate, {kCircle, kCircle}},
             {SurfaceItem::capsule, {std::max(kRecordingWidth, width), kCircle}}}};
}

// Works in three steps: a full row with both satellites, the actual row with only those shown, and
// a shift of the result to the bar's edge. The full row supplies seats for absent circles and the
// width that is held against the edge.
SurfaceLayout::Placed SurfaceLayout::place(const QList<SurfaceItem>& circles, SurfaceItem glass, QSizeF size,
                                           const BarLayout& bar)
{
    const double cx = bar.centre.x();
    const double baseline = bar.centre.y();
    const QMap<SurfaceItem, QSizeF> sizes{
        {SurfaceItem::mic, {kCircle, kCircle}}, {SurfaceItem::translate, {kCircle, kCircle}}, {glass, size}};
    // Where the satellites stand while recording with an unmeasured capsule: a message with
    // satellites keeps each of them exactly there.
    const SurfaceFrames ref = layout(recordingRow(kRecordingWidth), cx, baseline);
    auto refMidX = [&](SurfaceItem item) {
        const auto it = ref.frames.constFind(item);
        return it == ref.frames.cend() ? cx : it->center().x();
    };

    const QList<SurfaceItem> fullItems{SurfaceItem::mic, SurfaceItem::translate, glass};
    // The capsule is centred itself and pushes the circles outwards as it widens. Any other body
    // hangs off the mic's recording position, so its own width does not move the circles.
    const SurfaceFrames full = glass == SurfaceItem::capsule
        ? layout({fullItems, glass, sizes}, cx, baseline)
        : layout({fullItems, SurfaceItem::mic, sizes}, refMidX(SurfaceItem::mic), baseline);

    QList<SurfaceItem> items = circles;
    items.append(glass);
    // Only the circles shown take part here. With circles, the first one is pinned to its
    // recording position and the body follows it; without, the body is centred on the bar.
    SurfaceFrames actual;
    if (glass == SurfaceItem::capsule)
        actual = layout({items, glass, sizes}, cx, baseline);
    else if (!circles.isEmpty())
        actual = layout({items, circles.first(), sizes}, refMidX(circles.first()), baseline);
    else
        actual = layout({items, glass, sizes}, cx, baseline);

    // Each circle gets a seat even when it is not shown, taken from the full row.
    Placed placed{actual.frames, {}};
    for (SurfaceItem circle : kSurfaceCircles)
        placed.seats.insert(circle,
                            actual.frames.contains(circle) ? actual.frames.value(circle) : full.frames.value(circle));

    if (bar.anchor == BarAnchor::center)
        return placed;
    // With any circle shown, the full row is what touches the edge, so a message with one
    // satellite is shifted as if both were there. Otherwise the body alone touches it.
    QRectF group;
    if (!circles.isEmpty())
        group = full.bounds.value_or(QRectF());
    else
        group = actual.frames.value(glass);
    // The left anchor puts the group's left edge on the point, the other its right edge: with the
    // point at 1000 and a group 200 wide, the left edge goes to 1000 or to 800. A group starting
    // at 700 then moves by 300 or by 100.
    const double target = bar.point.x() - group.width() * (bar.anchor == BarAnchor::left ? 0 : 1);
    const double dx = target - group.left();
    if (dx == 0)
        return placed;
    for (auto& rect : placed.frames)
        rect.translate(dx, 0);
    // Seats move by the same distance as frames, so a shown circle's seat stays equal to its
    // frame.
    for (auto& rect : placed.seats)
        rect.translate(dx, 0);
    return placed;
}

SurfaceContent SurfaceLayout::content(const SurfaceState& state) { return shapeOf(state).content; }

SurfaceSpec SurfaceLayout::spec(const SurfaceState& state, const BarLayout& layout)
{
    const Shape shape = shapeOf(state);
    const Placed placed = place(shape.circles, shape.glass, shape.size, layout);
    SurfaceSpec spec;
    spec.size = shape.size;
    spec.tint = shape.tint;
    spec.content = shape.content;
    spec.frames = placed.frames;
    spec.seats = placed.seats;
    // A body of no size has no frame of its own: it stands at its anchor on the baseline, so the
    // body shrinks and fades where it was instead of sliding to the panel's corner.
    const QPointF anchor(layout.anchor == BarAnchor::center ? layout.centre.x() : layout.point.x(), layout.centre.y());
    spec.frame = placed.frames.value(shape.glass, QRectF(anchor, QSizeF(0, 0)));
    if (shape.takesClicks)
        spec.hitRects.append(spec.frame);
    // Each shown circle is a hit area of its own, added after the body; the gaps between them
    // belong to none.
    for (SurfaceItem circle : kSurfaceCircles) {
        if (placed.frames.contains(circle))
            spec.hitRects.append(placed.frames.value(circle));
    }
    // Half the shorter side gives fully round ends: 15 for a body of 100 x 30, and a circle for 28
    // x 28.
    spec.corner = std::min(shape.size.width(), shape.size.height()) * 0.5;
    spec.clearance = shape.size.height();
    spec.leadingInset = shape.leadingInset;
    // Measured from the bar's centre: 0 for a centred body, negative when it stands to the left.
    spec.offsetX = spec.frame.center().x() - layout.centre.x();
    return spec;
}

std::optional<double> SurfaceLayout::tooltipCenterX(MessageControls control, const SurfaceSpec& spec)
{
    auto midOf = [&](SurfaceItem item) -> std::optional<double> {
        const auto it = spec.frames.constFind(item);
        if (it == spec.frames.cend())
            return std::nullopt;
        return it->center().x();
    };
    // The switch compares the whole flag value, so no control or several at once give no position.
    // The circles need a frame in the spec, while the caps are found 17 inside the body's edges: a
    // body from 100 to 300 gives 117 and 283.
    switch (control.toInt()) {
    case int(MessageControl::mic): return midOf(SurfaceItem::mic);
    case int(MessageControl::translate): return midOf(SurfaceItem::translate);
    case int(MessageControl::leftCap): return spec.frame.left() + 17;
    case int(MessageControl::rightCap): return spec.frame.right() - 17;
    default: return std::nullopt;
    }
}

} // namespace vq
