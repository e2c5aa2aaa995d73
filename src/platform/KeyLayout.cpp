#include "platform/KeyLayout.h"

#include "core/Shared.h"

namespace vq {

KeyLayout& KeyLayout::shared() { return SharedSlot<KeyLayout>::get(makeKeyLayout); }

void KeyLayout::installShared(std::shared_ptr<KeyLayout> layout)
{
    SharedSlot<KeyLayout>::install(std::move(layout));
}

} // namespace vq
