#include "pill/surface/StyleTagCollapse.h"

#include <algorithm>

namespace vq {

StyleTagCollapse::Layout StyleTagCollapse::layout(double fraction, double measuredWidth, std::optional<double> trailing,
                                                  double pullIn)
{
    // NaN reads as hidden.
    const double f = fraction >= 0 ? std::min(fraction, 1.0) : 0;
    Layout l;
    l.shown = f;
    l.scale = 0.7 + 0.3 * f;
    // Before its first measurement the tag takes its natural width once mostly shown.
    if (measuredWidth > 0)
        l.frameWidth = measuredWidth * f;
    else if (f <= 0.5)
        l.frameWidth = 0;
    l.trailing = trailing.value_or(0) * f;
    l.leading = trailing ? -pullIn * f : -8 - f * (pullIn - 8);
    return l;
}

StyleTagCollapse::Layout StyleTagCollapse::current() const
{
    return layout(m_fraction, m_measured, m_trailing >= 0 ? std::optional(m_trailing) : std::nullopt, m_pullIn);
}

} // namespace vq
