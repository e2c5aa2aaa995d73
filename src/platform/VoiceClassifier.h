#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <span>

namespace vq {

// A streaming classifier of the human voice in 16 kHz mono audio. It scores windows of 0.5 s, a
// new window every 0.25 s (half of each window overlaps the one before), once the first 0.5 s has
// been heard. One classifier follows one stream of audio.
class VoiceClassifier {
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kWindowSamples = 8000; // 0.5 s
    static constexpr int kHopSamples = 4000; // 0.25 s

    virtual ~VoiceClassifier() = default;

    // Takes the next samples of the stream; answers the voice scores (0 to 1) of the windows
    // these samples completed, in order. False when the classifier failed: it stays failed.
    virtual bool analyze(std::span<const qint16> samples, QList<float>& scores) = 0;
};

// A classifier of this platform, or null with the reason in `error`.
std::unique_ptr<VoiceClassifier> makeVoiceClassifier(QString* error = nullptr);

} // namespace vq
