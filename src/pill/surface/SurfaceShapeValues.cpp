/*
 * Reduces a laid-out surface to numbers that can be blended linearly, and derives drawable
 * geometry from the blend. Blended values stay raw, so a spring's overshoot passes through, and
 * sizes are limited only when the drawn size or radius is asked for.
 */
#include "pill/surface/SurfaceShapeValues.h"

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// The NaN test is needed because std::max(NaN, 0.0) returns NaN.
double drawn(double side) { return std::isnan(side) ? 0 : std::max(side, 0.0); }

// Glass has no weight of its own: it is visible with the other three weights at 0.
double weight(SurfaceTint tint, SurfaceTint of) { return tint == of ? 1 : 0; }

} // namespace

SurfaceShapeValues SurfaceShapeValues::of(const SurfaceSpec& spec)
{
    SurfaceShapeValues v;
    v.width = spec.size.width();
    v.height = spec.size.height();
    v.sliver = weight(spec.tint, SurfaceTint::sliver);
    v.celebrate = weight(spec.tint, SurfaceTint::celebrate);
    v.coin = weight(spec.tint, SurfaceTint::coin);
    v.visible = spec.tint == SurfaceTint::none ? 0 : 1;
    v.offsetX = spec.offsetX;
    // The panel's centre line: the frame's midX less its offset from it.
    const double centre = spec.frame.center().x() - spec.offsetX;
    // An item without a seat gets 0, the centre line itself.
    const auto seatX = [&](SurfaceItem item) {
        return spec.seats.contains(item) ? spec.seats.value(item).left() - centre : 0.0;
    };
    v.micX = seatX(SurfaceItem::mic);
    v.translateX = seatX(SurfaceItem::translate);
    return v;
}

SurfaceShapeValues SurfaceShapeValues::between(const SurfaceShapeValues& from, const SurfaceShapeValues& to, double t)
{
    // t is not clamped: from 100 to 200 at t = 1.05 gives 205.
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {mix(from.width, to.width),         mix(from.height, to.height), mix(from.sliver, to.sliver),
            mix(from.celebrate, to.celebrate), mix(from.coin, to.coin),     mix(from.visible, to.visible),
            mix(from.offsetX, to.offsetX),     mix(from.micX, to.micX),     mix(from.translateX, to.translateX)};
}

double SurfaceShapeValues::drawnWidth() const { return drawn(width); }

double SurfaceShapeValues::drawnHeight() const { return drawn(height); }

double SurfaceShapeValues::radius() const
{
    return std::max(1.0, std::floor(std::min(drawnWidth(), drawnHeight()) * 0.5));
}

SurfaceSeats SurfaceShapeValues::seats() const
{
    // The body's left edge lies at offsetX - width / 2 from the centre line. With width 200,
    // offsetX 10 and micX -140 the microphone seat is at -50, left of the body.
    return {width * 0.5 - offsetX + micX, width * 0.5 - offsetX + translateX};
}

} // namespace vq
