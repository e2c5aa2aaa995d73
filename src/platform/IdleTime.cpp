#include "platform/IdleTime.h"

#include "core/Shared.h"

namespace vq {

IdleTime& IdleTime::shared() { return Shared<IdleTime>::get(makeIdleTime); }

void IdleTime::installShared(std::shared_ptr<IdleTime> idleTime)
{
    Shared<IdleTime>::install(std::move(idleTime));
}

} // namespace vq
