/*
 * Keeps a sliding window of levels whose length stays at kCount, so level() has a last element to
 * read.
 */
#include "onboarding/MicMeter.h"

#include <algorithm>
#include <cmath>

namespace vq {

MicMeter::MicMeter(QObject* parent) : QObject(parent), m_levels(kCount, kRest) { }

void MicMeter::push(qreal level)
{
    m_levels.removeFirst();
    // NaN is tested apart because it would pass through both comparisons; 0.05 becomes 0.12 and
    // 1.4 becomes 1.
    m_levels.append(std::isnan(level) ? kRest : std::max(std::min(level, qreal(1)), kRest));
    Q_EMIT levelsChanged();
}

void MicMeter::rest()
{
    m_levels = QList<qreal>(kCount, kRest);
    Q_EMIT levelsChanged();
}

} // namespace vq
