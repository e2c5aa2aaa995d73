/*
 * Tests a point against a capsule of the target's current width and height.
 */
#include "kit/CapsuleMask.h"

#include "kit/KitRules.h"

namespace vq {

void CapsuleMask::setTarget(QQuickItem* target)
{
    if (target == m_target)
        return;
    m_target = target;
    Q_EMIT targetChanged();
}

bool CapsuleMask::contains(const QPointF& point) const
{
    // Without a target, or once it is destroyed, no point counts.
    return m_target && KitRules::capsuleContains(m_target->width(), m_target->height(), point.x(), point.y());
}

} // namespace vq
