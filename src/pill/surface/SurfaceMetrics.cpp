/*
 * Solves a cubic easing curve for the progress reached at a given time.
 */
#include "pill/surface/SurfaceMetrics.h"

#include <algorithm>
#include <cmath>

namespace vq {

double SurfaceMetrics::bezierProgress(double t, double duration, double x1, double x2)
{
    // A duration of zero or less counts as already finished.
    double x = duration > 0 ? t / duration : 1;
    if (std::isnan(x))
        x = 0;
    x = std::clamp(x, 0.0, 1.0);
    auto curveX = [&](double u) { return 3 * (1 - u) * (1 - u) * u * x1 + 3 * (1 - u) * u * u * x2 + u * u * u; };
    double lo = 0;
    double hi = 1;
    // Bisection works because x rises with u while x1 and x2 lie in 0...1; forty halvings narrow u
    // to about 1e-12.
    for (int step = 0; step < 40; ++step) {
        const double mid = (lo + hi) / 2;
        if (x > curveX(mid))
            lo = mid;
        else
            hi = mid;
    }
    const double u = (lo + hi) / 2;
    const double y = 3 * (1 - u) * u * u + u * u * u;
    return std::clamp(y, 0.0, 1.0);
}

double SurfaceMetrics::settleProgress(double seconds) { return bezierProgress(seconds, kSettleSeconds, 0.45, 0.25); }

double SurfaceMetrics::glideProgress(double seconds) { return bezierProgress(seconds, kGlideSeconds, 0.37, 0.63); }

} // namespace vq
