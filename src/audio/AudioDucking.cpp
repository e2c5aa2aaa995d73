#include "audio/AudioDucking.h"

#include "core/Shared.h"

namespace vq {

AudioDucking& AudioDucking::shared() { return Shared<AudioDucking>::get(); }

} // namespace vq
