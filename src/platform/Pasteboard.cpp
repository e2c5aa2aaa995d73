/*
 * Fetches the process-wide clipboard through Shared, with makePasteboard as its maker.
 */
#include "platform/Pasteboard.h"

#include "core/Shared.h"

namespace vq {

Pasteboard& Pasteboard::shared() { return Shared<Pasteboard>::get(makePasteboard); }

} // namespace vq
