#pragma once

#include "platform/AudioCapture.h"
#include "platform/linux/PulseConnection.h"

#include <QAudioDevice>
#include <QAudioFormat>

#include <memory>

namespace vq {

// The "engine" route: a QAudioSource on a thread of its own, capturing the device in its own rate
// and channel count as float samples, handed to the tap in buffers of at most the tap's size.
// The loss of the device (or of the sound server) stops the engine and is reported as a change
// of configuration.
class QtCaptureEngine final : public CaptureEngine {
public:
    explicit QtCaptureEngine(std::shared_ptr<PulseConnection> pulse = PulseConnection::pointer());
    ~QtCaptureEngine() override;

    std::optional<AudioDeviceIndex> currentDevice() override;
    std::optional<EngineError> setDevice(AudioDeviceIndex device) override;
    AudioFormat inputFormat() override;
    AudioFormat outputFormat() override;
    void installTap(qsizetype maxFrames, TapHandler handler) override;
    void removeTap() override;
    std::optional<EngineError> start() override;
    void stop() override;
    bool isRunning() override;
    void setConfigurationHandler(std::function<void()> handler) override;

    struct State;

private:
    AudioFormat deviceFormat(QAudioFormat (*pick)(const QAudioDevice&));
    std::shared_ptr<State> d;
};

} // namespace vq
