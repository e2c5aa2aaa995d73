#include "platform/KeyInjector.h"

#include "core/Shared.h"

namespace vq {

KeyInjector& KeyInjector::shared() { return Shared<KeyInjector>::get(makeKeyInjector); }

void KeyInjector::installShared(std::shared_ptr<KeyInjector> injector)
{
    Shared<KeyInjector>::install(std::move(injector));
}

} // namespace vq
