/*
 * Hands out the shared SettingsSync, which it takes from the Shared template.
 */
#include "app/SettingsSync.h"

#include "core/Shared.h"

namespace vq {

SettingsSync& SettingsSync::shared() { return Shared<SettingsSync>::get(); }

} // namespace vq
