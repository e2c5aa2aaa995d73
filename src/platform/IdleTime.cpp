/*
 * Reaches the shared idle-time reader through Shared, with makeIdleTime as maker.
 */
#include "platform/IdleTime.h"

#include "core/Shared.h"

namespace vq {

IdleTime& IdleTime::shared() { return Shared<IdleTime>::get(makeIdleTime); }

} // namespace vq
