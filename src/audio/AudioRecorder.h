#pragma once

#include "audio/CaptureHeartbeat.h"
#include "audio/RecorderError.h"
#include "audio/SampleBuffer.h"
#include "core/Logger.h"
#include "core/SerialQueue.h"
#include "diagnostics/Diagnostics.h"
#include "platform/AudioCapture.h"
#include "platform/AudioDevices.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

namespace vq {

class SampleConverter;

// Records one microphone, or else the next one on a ladder that works, into 16 kHz mono 16-bit
// PCM, through the "queue" route (the sound server records the target format) or the "engine"
// route (the device's own format, converted here). Keeps a running take alive through the loss
// of its device as far as a budget of restarts allows, and writes a diagnostic heartbeat
// (CaptureHeartbeat) when the advanced-diagnostics flag is on. A take ends as a WavFile.
//
// Start, stop, cancel, recovery and the heartbeat's lines run in order on the queue
// "com.voxquill.app.audio". The recorder is made and destroyed on a thread that runs an event
// loop (its owner's); the heartbeat's timers run there.
class AudioRecorder {
public:
    // Microphone identifiers, best first; none stands for the system's default input.
    using Ladder = QList<std::optional<QString>>;
    // Called on the capture thread once per capture buffer with (level in 0...1, RMS).
    using LevelHandler = std::function<void(float level, float rms)>;

    struct Take {
        QByteArray wav;
        float peak = 0;
    };

    static constexpr qint64 kStartTimeoutMs = 8000;
    static constexpr int kRestartBudget = 3;
    static constexpr qsizetype kTapFrames = 4096;

    // Records through `capture` and `devices`; hands failed starts to `diagnostics`, and writes
    // the diagnostic lines and heartbeat while `advancedDiagnostics` answers true (asked at each
    // take, on the recorder's queue). All must outlive the recorder.
    AudioRecorder(AudioCapture& capture, AudioDevices& devices, Diagnostics& diagnostics,
                  std::function<bool()> advancedDiagnostics);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Answers when capture runs (no error) or why it could not start: every rung failed, no
    // rung was usable, or nothing came up within 8.0 s (a later success is then torn down).
    // Cancelling `token` ends the wait with Cancelled; a capture that comes up later is torn down.
    QCoro::Task<std::optional<RecorderError>> start(Ladder ladder, CancelToken token = {});
    // Ends the take: the whole take as a WAV, and its peak RMS. Never fails; cancelling `token`
    // ends the wait with Cancelled (the capture still stops).
    QCoro::Task<Take> stopWithPeak(CancelToken token = {});
    // Tears the capture down and drops its samples; returns at once.
    void cancel();
    // The bytes recorded since the last drain (callable from any thread).
    QByteArray drainNewSamples();

    void setOnLevel(LevelHandler handler);
    // The identifier of the rung that captures (none for the default rung); read after start.
    std::optional<QString> activeUID() const;
    // The name of the input device the capture runs on, when it could be named.
    std::optional<QString> inputName() const;
    // The current (or last) take's peak RMS.
    float peakRMS() const { return m_samples.peak(); }

    // Waits until the work queued so far on the recorder's queue has run.
    void waitForQueue();

    // Whether capture is allowed: Linux desktops let every process of the session record.
    static QCoro::Task<bool> requestMicrophoneAccess();

private:
    bool advancedDiagnosticsOn() const;
    // The two ways a rung can record, in the order they are tried.
    enum class Route {
        queue,
        engine
    };
    struct Rung {
        QString label;
        std::optional<QString> uid;
        std::optional<AudioDeviceIndex> device;
    };
    using AttachFailure = std::variant<RecorderError, EngineError>;
    struct ConverterSlot;

    // On the queue.
    std::optional<RecorderError> beginCapture(const Ladder& ladder);
    // The ladder's rungs still connected, each with its label and device.
    QList<Rung> rungsOf(const Ladder& ladder);
    // Tries each rung on the queue route, then on the engine, until one records.
    std::optional<RecorderError> attachFirstWorkingRung(const Ladder& ladder);
    std::optional<RecorderError> attachQueue(const std::optional<QString>& uid);
    std::optional<AttachFailure> attachEngine(std::optional<AudioDeviceIndex> device);
    // The rung records on `route`: names it, reports the failures before it, and logs it.
    void adoptRoute(const Rung& rung, Route route, const QList<AudioStartFailure>& failures);
    // Ends the capture (heartbeat, engine, capture queue); the samples stay.
    void stopCapture();
    // Ends the capture and drops its samples.
    void tearDownCapture();
    void stopEngine();
    void rebuildEngine(const QString& reason);
    void observeConfiguration();
    void handleConfigurationChange();
    void queueRunningChanged(quint64 queue, bool running);
    void logHeartbeat();
    Take finishTake();

    // On capture threads.
    void consumeQueueBuffer(const char* data, qsizetype bytes);
    void consumeTapBuffer(const AudioBuffer& buffer, ConverterSlot& slot);
    void reportLevel(float rms);

    // Helpers.
    // Sets the name inputName() answers: the device's, or the default input's for none.
    void setInputName(std::optional<AudioDeviceIndex> device);
    QString deviceName(AudioDeviceIndex device);
    QString defaultInputName();
    QString defaultOutputDescription();
    QString nodeFormats();
    void setActiveUID(std::optional<QString> uid);
    static QString describe(const AttachFailure& failure);
    // "chosen microphone · audio queue": a rung on a route, as the start report names it.
    static QString attemptName(const Rung& rung, Route route);

    Logger m_log{QStringLiteral("AudioRecorder")};
    AudioCapture& m_capture;
    AudioDevices& m_devices;
    Diagnostics& m_diagnostics;
    const std::function<bool()> m_advancedDiagnostics;

    // Written on the queue.
    std::unique_ptr<CaptureEngine> m_engine;
    bool m_capturing = false;
    int m_restartsLeft = 0;
    std::unique_ptr<CaptureQueue> m_captureQueue;
    quint64 m_captureQueueId = 0;
    quint64 m_nextQueueId = 0;
    QString m_activeDeviceName = QStringLiteral("none");
    qsizetype m_heartbeatBytes = 0; // the take's size at the last heartbeat line

    mutable std::mutex m_activeMutex;
    std::optional<QString> m_activeUID;

    SampleBuffer m_samples;
    std::mutex m_levelMutex;
    std::shared_ptr<const LevelHandler> m_onLevel;

    CaptureHeartbeat m_heartbeat{m_audioQueue, [this] { logHeartbeat(); }};

    // Last, so it is destroyed first: its remaining jobs run while everything else still exists.
    SerialQueue m_audioQueue{QStringLiteral("com.voxquill.app.audio")};
};

} // namespace vq
