#include "platform/KeyLayout.h"

#include "core/Shared.h"

namespace vq {

KeyLayout& KeyLayout::shared() { return Shared<KeyLayout>::get(makeKeyLayout); }

void KeyLayout::installShared(std::shared_ptr<KeyLayout> layout)
{
    Shared<KeyLayout>::install(std::move(layout));
}

} // namespace vq
