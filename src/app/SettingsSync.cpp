#include "app/SettingsSync.h"

#include "core/Shared.h"

namespace vq {

SettingsSync& SettingsSync::shared() { return SharedSlot<SettingsSync>::get(); }

} // namespace vq
