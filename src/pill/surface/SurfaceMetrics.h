#pragma once

namespace vq {

// The surface's motion curves, for movements driven by a timer (the anchor glide, the spotlight)
// that must keep in step with the surface's own animations.
class SurfaceMetrics {
public:
    static constexpr double kSettleSeconds = 0.24;
    static constexpr double kGlideSeconds = 0.34;

    // Progress 0...1 of the settle motion `seconds` after it began: ease (0.45, 0)-(0.25, 1).
    static double settleProgress(double seconds);
    // Progress 0...1 of the anchor glide: ease (0.37, 0)-(0.63, 1).
    static double glideProgress(double seconds);

    // A cubic Bezier timing curve from (0, 0) to (1, 1) with control points (x1, 0) and (x2, 1),
    // at x = clamp(t / duration): the curve parameter is found by bisection.
    static double bezierProgress(double t, double duration, double x1, double x2);
};

} // namespace vq
