#pragma once

#include "platform/AudioDevices.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

// The two ways the recorder can capture a microphone. The "queue" route records 16 kHz mono
// 16-bit PCM straight from the sound server; the "engine" route captures the device in its own
// format and leaves the conversion to the recorder.

// A format of captured audio: interleaved frames of `channels` samples.
struct AudioFormat {
    double sampleRate = 0;
    int channels = 0;

    bool operator==(const AudioFormat&) const = default;
    // "2 ch, 48000 Hz, float32"
    QString description() const;
};

// Interleaved float samples in [-1, 1], `frames` frames of `format`.
struct AudioBuffer {
    AudioFormat format;
    const float* samples = nullptr;
    qsizetype frames = 0;
};

// The step at which opening a record stream failed, with the sound server's error code.
struct QueueFailure {
    enum class Step {
        create,
        device,
        start
    };
    Step step = Step::create;
    qint32 status = 0;

    // "create", "device" or "start"
    static const char* stepName(Step step);
};

// A record stream of 16 kHz mono signed 16-bit little-endian PCM.
class CaptureQueue {
public:
    // Up to 2048 bytes of PCM at a time, on the stream's own thread.
    using BufferHandler = std::function<void(const char* data, qsizetype bytes)>;
    // Called with false, on the stream's own thread, when the stream stopped without being asked.
    using RunningHandler = std::function<void(bool running)>;

    virtual ~CaptureQueue() = default;

    // Creates the stream, points it at `uid` (the default input when none) and starts it.
    virtual std::optional<QueueFailure> start(const std::optional<QString>& uid, BufferHandler onBuffer,
                                              RunningHandler onRunningChanged) = 0;
    // Starts a stream that stopped on its own again, on the same device: 0, or the error code.
    virtual qint32 restart() = 0;
    // Stops at once; no handler runs after it returns.
    virtual void stop() = 0;
};

// A failure of the engine, in words for the log and the diagnostics.
struct EngineError {
    QString description;
};

// A capture of one input device in that device's own format, delivered to one tap.
class CaptureEngine {
public:
    // On the engine's own thread, buffers of at most the tap's frame count.
    using TapHandler = std::function<void(const AudioBuffer& buffer)>;

    virtual ~CaptureEngine() = default;

    // The device the engine captures: the one last set, else the current default input.
    virtual std::optional<AudioDeviceIndex> currentDevice() = 0;
    // Captures `device` from the next start on.
    virtual std::optional<EngineError> setDevice(AudioDeviceIndex device) = 0;
    // The device's own format, and the format the tap receives (no channels when unknown).
    virtual AudioFormat inputFormat() = 0;
    virtual AudioFormat outputFormat() = 0;

    virtual void installTap(qsizetype maxFrames, TapHandler handler) = 0;
    // No tap call runs after it returns.
    virtual void removeTap() = 0;
    virtual std::optional<EngineError> start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() = 0;

    // `handler` runs, on any thread, when the engine's configuration changed under it (its
    // device went away, the sound server failed): the engine has stopped by then.
    virtual void setConfigurationHandler(std::function<void()> handler) = 0;
};

// Makes the routes' objects; one per recorder attempt.
class AudioCapture {
public:
    virtual ~AudioCapture() = default;
    virtual std::unique_ptr<CaptureQueue> makeQueue() = 0;
    virtual std::unique_ptr<CaptureEngine> makeEngine() = 0;

    static AudioCapture& shared();
};

// The routes of this machine's sound server.
std::shared_ptr<AudioCapture> makeAudioCapture();

} // namespace vq
