#pragma once

#include <QString>

#include <optional>

namespace vq {

// The signal watch of one take: when it began, the microphone it names in the no-sound hint,
// when the last live frame came, whether any sound was heard, and the loudest frame. Times are
// seconds on the monotonic clock.
struct AudioLevelMonitor {
    // A frame is live above this RMS; it holds sound from the second.
    static constexpr float kLiveRMS = 0.0f;
    static constexpr float kSoundRMS = 0.0008f;

    double startedAt = 0;
    QString device;
    std::optional<double> lastLiveFrameAt;
    bool heardSound = false;
    float peak = 0;

    // One frame's RMS, reported at `now`.
    void report(float rms, double now)
    {
        if (rms > peak)
            peak = rms;
        if (rms > kLiveRMS)
            lastLiveFrameAt = now;
        if (rms >= kSoundRMS)
            heardSound = true;
    }
};

} // namespace vq
