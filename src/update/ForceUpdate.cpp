#include "update/ForceUpdate.h"

#include "core/Shared.h"

namespace vq {

ForceUpdate& ForceUpdate::shared() { return Shared<ForceUpdate>::get(); }

} // namespace vq
