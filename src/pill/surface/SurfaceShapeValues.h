#pragma once

#include "pill/surface/SurfaceLayout.h"

namespace vq {

// Where the satellites stand in the body's own coordinates: the x of the left edge of the
// microphone and of the translate seat (0 = the body's left edge).
struct SurfaceSeats {
    double mic = 0;
    double translate = 0;

    friend bool operator==(const SurfaceSeats&, const SurfaceSeats&) = default;
};

// The bottom surface's body at one instant: nine numbers, the only thing a morph interpolates, so
// size, corner, tint, visibility, offset and the satellites' seats all move with one timing.
struct SurfaceShapeValues {
    double width = 0;
    double height = 0;
    double sliver = 0; // weight 0...1 of the sliver look (an edge line instead of the hairline)
    double celebrate = 0; // weight 0...1 of the celebration wash
    double coin = 0; // weight 0...1 of the green disc
    double visible = 0; // opacity 0...1 of the body
    double offsetX = 0; // the body's offset from the panel's centre line
    double micX = 0; // the microphone seat's left edge, from the panel's centre line
    double translateX = 0; // the same for the translate seat

    // The values of a laid-out spec at rest.
    static SurfaceShapeValues of(const SurfaceSpec& spec);
    // The values a fraction `t` of the way from `from` to `to`; `t` may leave 0...1 (a spring's
    // overshoot).
    static SurfaceShapeValues between(const SurfaceShapeValues& from, const SurfaceShapeValues& to, double t);

    // The size drawn: each side at least 0, a NaN counting as 0.
    double drawnWidth() const;
    double drawnHeight() const;
    // The corner radius of the drawn body: half its smaller side, rounded down, at least 1.
    double radius() const;
    // The seats in the body's coordinates, moving with the body while it animates.
    SurfaceSeats seats() const;

    // Equal when all nine fields are equal (a NaN field makes them unequal).
    friend bool operator==(const SurfaceShapeValues&, const SurfaceShapeValues&) = default;
};

} // namespace vq
