/*
 * Hands the makeTextDetectors factory to Shared, which supplies the process-wide instance.
 */
#include "platform/TextDetectors.h"

#include "core/Shared.h"

namespace vq {

const TextDetectors& TextDetectors::shared() { return Shared<TextDetectors>::get(makeTextDetectors); }

} // namespace vq
