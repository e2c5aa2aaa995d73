#include "update/ForceUpdate.h"

#include "core/Shared.h"

namespace vq {

ForceUpdate& ForceUpdate::shared() { return SharedSlot<ForceUpdate>::get(); }

} // namespace vq
