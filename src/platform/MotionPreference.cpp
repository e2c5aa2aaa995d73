/*
 * Holds the reduced-motion flag and announces its changes, with one shared instance behind both
 * accessors.
 */
#include "platform/MotionPreference.h"

#include "core/Shared.h"

namespace vq {

MotionPreference& MotionPreference::shared() { return Shared<MotionPreference>::get(makeMotionPreference); }

std::shared_ptr<MotionPreference> MotionPreference::sharedPointer()
{
    return Shared<MotionPreference>::pointer(makeMotionPreference);
}

void MotionPreference::setReduced(bool reduced)
{
    if (reduced == m_reduced)
        return;
    // Stored before the signal, so a slot calling reduced() sees the new value.
    m_reduced = reduced;
    Q_EMIT changed();
}

} // namespace vq
