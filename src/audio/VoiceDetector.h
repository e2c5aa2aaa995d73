#pragma once

#include "core/Logger.h"
#include "core/SerialQueue.h"
#include "platform/VoiceClassifier.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <mutex>
#include <span>

namespace vq {

// What the speech gate asks of a detector: how likely a hop of audio holds a voice (0 to 1).
class VoiceDetector {
public:
    virtual ~VoiceDetector() = default;
    virtual float voiceScore(std::span<const qint16> hop) = 0;
};

// The voice detector over the platform's classifier, for one take. A hop before the first whole
// window scores 0; a hop that completes two windows scores the larger. Once the classifier failed
// every hop scores 1.0: the rest of the take passes the gate whole rather than being dropped.
class ClassifierVoiceDetector final : public VoiceDetector {
public:
    explicit ClassifierVoiceDetector(std::unique_ptr<VoiceClassifier> classifier);
    float voiceScore(std::span<const qint16> hop) override;

private:
    std::unique_ptr<VoiceClassifier> m_classifier;
    bool m_failed = false;
    Logger m_log{"SpeechGate"};
};

// Keeps one detector built ahead of time, so a hands-free take gets a warm one without delay.
// Detectors are built on "com.voxquill.app.voice-detector".
class VoiceDetectorSpare {
public:
    using Factory = std::function<std::unique_ptr<VoiceClassifier>(QString* error)>;

    explicit VoiceDetectorSpare(Factory factory = makeVoiceClassifier);
    ~VoiceDetectorSpare();

    // Starts building a spare unless one is ready or being built; returns at once.
    void prepare();
    // The ready spare (then none is ready), or null.
    std::shared_ptr<VoiceDetector> take();
    // Waits until a build under way has ended.
    void sync();

    static VoiceDetectorSpare& shared();

private:
    Factory m_factory;
    Logger m_log{"SpeechGate"};
    std::mutex m_mutex;
    std::shared_ptr<VoiceDetector> m_spare;
    bool m_building = false;
    SerialQueue m_queue{QStringLiteral("com.voxquill.app.voice-detector")};
};

} // namespace vq
