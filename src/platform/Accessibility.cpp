#include "platform/Accessibility.h"

#include "core/Shared.h"

namespace vq {

Accessibility& Accessibility::shared() { return Shared<Accessibility>::get(makeAccessibility); }

} // namespace vq
