/*
 * Fetches the process-wide injector through Shared, with makeKeyInjector as its maker.
 */
#include "platform/KeyInjector.h"

#include "core/Shared.h"

namespace vq {

KeyInjector& KeyInjector::shared() { return Shared<KeyInjector>::get(makeKeyInjector); }

} // namespace vq
