/*
 * Hands the makeSelectionOwner factory to Shared, which supplies the process-wide instance.
 */
#include "platform/SelectionOwner.h"

#include "core/Shared.h"

namespace vq {

SelectionOwner& SelectionOwner::shared() { return Shared<SelectionOwner>::get(makeSelectionOwner); }

} // namespace vq
