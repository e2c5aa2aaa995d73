#include "audio/AudioDucking.h"

#include "core/Shared.h"

namespace vq {

AudioDucking& AudioDucking::shared() { return SharedSlot<AudioDucking>::get(); }

} // namespace vq
