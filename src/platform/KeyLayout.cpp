/*
 * Fetches the process-wide layout through Shared, with makeKeyLayout as its maker.
 */
#include "platform/KeyLayout.h"

#include "core/Shared.h"

namespace vq {

KeyLayout& KeyLayout::shared() { return Shared<KeyLayout>::get(makeKeyLayout); }

} // namespace vq
