#include "platform/KeyInjector.h"

#include "core/Shared.h"

namespace vq {

KeyInjector& KeyInjector::shared() { return SharedSlot<KeyInjector>::get(makeKeyInjector); }

void KeyInjector::installShared(std::shared_ptr<KeyInjector> injector)
{
    SharedSlot<KeyInjector>::install(std::move(injector));
}

} // namespace vq
