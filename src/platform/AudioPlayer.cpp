/*
 * Reaches the shared player through Shared, with makeAudioPlayer as its maker.
 */
#include "platform/AudioPlayer.h"

#include "core/Shared.h"

namespace vq {

AudioPlayer& AudioPlayer::shared() { return Shared<AudioPlayer>::get(makeAudioPlayer); }

} // namespace vq
