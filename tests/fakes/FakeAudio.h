#pragma once

#include "diagnostics/Diagnostics.h"
#include "platform/AudioCapture.h"
#include "platform/AudioDevices.h"

#include <QByteArray>
#include <QMap>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace vq::test {

// Input devices by index, with a default input and a default output.
class FakeAudioDevices final : public AudioDevices {
public:
    void add(AudioDeviceIndex index, const QString& uid, std::optional<QString> name);
    void remove(const QString& uid);
    void setDefaultInput(std::optional<AudioDeviceIndex> index);
    void setDefaultOutput(std::optional<OutputDescription> output);

    std::optional<AudioDeviceIndex> defaultInput() override;
    std::optional<AudioDeviceIndex> deviceID(const QString& uid) override;
    std::optional<QString> uid(AudioDeviceIndex device) override;
    std::optional<QString> name(AudioDeviceIndex device) override;
    std::optional<OutputDescription> defaultOutput() override;

private:
    struct Device {
        QString uid;
        std::optional<QString> name;
    };
    std::mutex m_mutex;
    std::map<AudioDeviceIndex, Device> m_devices;
    std::optional<AudioDeviceIndex> m_defaultInput;
    std::optional<OutputDescription> m_defaultOutput;
};

// A door that start calls wait at while it is closed: a route that comes up late.
class Gate {
public:
    void close();
    void open();
    void pass();

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_open = true;
};

// What a made record stream saw, and the handles to drive it.
struct FakeQueueState {
    std::mutex mutex;
    std::optional<QString> uid;
    CaptureQueue::BufferHandler onBuffer;
    CaptureQueue::RunningHandler onRunningChanged;
    bool running = false;
    bool stopped = false;
    int restarts = 0;

    // Hands PCM to the recorder as the stream's thread would.
    void deliver(const QByteArray& pcm);
    // The stream stops on its own (its device went away).
    void stopOnItsOwn();
    bool isRunning();
};

// What a made engine saw, and the handles to drive it.
struct FakeEngineState {
    std::mutex mutex;
    std::optional<AudioDeviceIndex> device;
    AudioFormat format;
    CaptureEngine::TapHandler tap;
    std::function<void()> configurationHandler;
    bool running = false;
    int starts = 0;
    int stops = 0;
    int tapsInstalled = 0;

    // Hands interleaved float frames of `format` to the tap.
    void deliver(const std::vector<float>& samples, AudioFormat format);
    // The engine reports a change of configuration, stopping first when asked.
    void changeConfiguration(bool stopsEngine);
    bool isRunning();
};

// Both routes in-process: each can fail at a chosen step, come up late, or deliver scripted
// buffers. Scripts are set before a start; made routes are kept for the test to drive.
class FakeAudioCapture final : public AudioCapture {
public:
    explicit FakeAudioCapture(FakeAudioDevices& devices) : m_devices(devices) { }

    // The queue route for `uid` (none: the default) fails at `step`.
    void failQueue(const std::optional<QString>& uid, QueueFailure::Step step, qint32 status);
    // Queue restarts answer these codes in turn (0 once they run out).
    void scriptQueueRestarts(std::deque<qint32> statuses);
    // The engine fails to start on this device with this text.
    void failEngineStart(AudioDeviceIndex device, const QString& text);
    // Engine starts answer these in turn (none = success), before the per-device failures apply.
    void scriptEngineStarts(std::deque<std::optional<QString>> results);
    // Setting the engine's device fails with this text.
    void failEngineDevice(AudioDeviceIndex device, const QString& text);
    // The format the engine captures in (no channels: no usable format).
    void setEngineFormat(AudioFormat format);

    Gate queueGate;
    Gate engineGate;

    std::vector<std::shared_ptr<FakeQueueState>> queues();
    std::vector<std::shared_ptr<FakeEngineState>> engines();
    std::shared_ptr<FakeQueueState> lastQueue();
    std::shared_ptr<FakeEngineState> lastEngine();

    std::unique_ptr<CaptureQueue> makeQueue() override;
    std::unique_ptr<CaptureEngine> makeEngine() override;

    // For the made routes.
    std::optional<QueueFailure> queueFailureFor(const std::optional<QString>& uid);
    qint32 nextQueueRestart();
    std::optional<QString> engineStartFailure(std::optional<AudioDeviceIndex> device);
    std::optional<QString> engineDeviceFailure(AudioDeviceIndex device);
    AudioFormat engineFormat();
    FakeAudioDevices& devices() { return m_devices; }

private:
    FakeAudioDevices& m_devices;
    std::mutex m_mutex;
    QMap<QString, QueueFailure> m_queueFailures;
    std::deque<qint32> m_queueRestarts;
    std::map<AudioDeviceIndex, QString> m_engineStartFailures;
    std::deque<std::optional<QString>> m_engineStarts;
    std::map<AudioDeviceIndex, QString> m_engineDeviceFailures;
    AudioFormat m_engineFormat{48000, 2};
    std::vector<std::shared_ptr<FakeQueueState>> m_queues;
    std::vector<std::shared_ptr<FakeEngineState>> m_engines;
};

// Keeps every audio-start report.
class RecordingDiagnostics final : public Diagnostics {
public:
    struct Report {
        QList<AudioStartFailure> failures;
        std::optional<QString> recovered;
    };
    void reportAudioStartFailure(const QList<AudioStartFailure>& failures,
                                 const std::optional<QString>& recovered) override;
    std::vector<Report> reports();

private:
    std::mutex m_mutex;
    std::vector<Report> m_reports;
};

} // namespace vq::test
