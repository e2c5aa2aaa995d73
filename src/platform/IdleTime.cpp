#include "platform/IdleTime.h"

#include "core/Shared.h"

namespace vq {

IdleTime& IdleTime::shared() { return SharedSlot<IdleTime>::get(makeIdleTime); }

void IdleTime::installShared(std::shared_ptr<IdleTime> idleTime)
{
    SharedSlot<IdleTime>::install(std::move(idleTime));
}

} // namespace vq
