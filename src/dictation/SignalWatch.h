#pragma once

#include "audio/AudioLevelMonitor.h"

namespace vq {

// What a recording microphone's signal says at a moment: sound was heard, the microphone looks
// dead (no live frame for a while), it is live but quiet long enough for a hint, or nothing yet.
class SignalWatch {
public:
    // No live frame this long (since the last one, or since the watch began): dead.
    static constexpr double kDeadAfterSeconds = 2.5;
    // Live but nothing heard this long after the watch began: the quiet hint.
    static constexpr double kQuietHintAfterSeconds = 4.0;

    enum class Verdict {
        none,
        soundHeard,
        dead,
        quiet
    };

    static Verdict judge(const AudioLevelMonitor& monitor, double now);
};

} // namespace vq
