/*
 * Reaches the shared image saver through Shared, with makeImageSaver as maker.
 */
#include "platform/ImageSaver.h"

#include "core/Shared.h"

namespace vq {

ImageSaver& ImageSaver::shared() { return Shared<ImageSaver>::get(makeImageSaver); }

} // namespace vq
