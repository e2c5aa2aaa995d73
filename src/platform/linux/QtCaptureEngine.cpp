/*
 * Captures audio input on a dedicated thread and passes it to a tap as float samples. Public calls
 * go through onEngineThread when they touch the QAudioSource, which posts a job to an anchor
 * object living on that thread and waits a bounded time for the result. Once running, the source
 * writes bytes into TapSink, which converts them and calls State::deliver, where the tap is
 * invoked. Loss of the device is noticed through the source's state signal or a PulseAudio watch,
 * and both end in lose(). State is shared, so posted jobs can outlive the engine object.
 */
#include "platform/linux/QtCaptureEngine.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <vector>

namespace vq {

namespace {

// How long a call waits for the engine's thread. QAudioSource can block for good when its device
// vanishes while it opens; the engine is then given up (the recorder makes a new one).
constexpr int kThreadAnswerMs = 4000;
// How long a device the sound server knows may take to reach Qt's device list.
constexpr int kDeviceListWaitMs = 1000;
// The capture period: what a stop can still leave unread, and the wait for the first buffer.
constexpr int kPeriodMicroseconds = 20'000;

class TapSink;

} // namespace

struct QtCaptureEngine::State {
    explicit State(std::shared_ptr<PulseConnection> connection) : connection(std::move(connection)) { }

    std::shared_ptr<PulseConnection> connection;
    // Bound to the member declared just above, so the order of the two matters and the connection
    // must not be null.
    PulseConnection& pulse = *connection;
    QThread* thread = nullptr;
    QObject* anchor = nullptr; // lives on `thread`: the target of calls made there
    std::atomic_bool broken{false};
    // Written on the engine's thread and read by isRunning() from other threads without a lock,
    // hence atomic.
    std::atomic_bool running{false};
    std::atomic<uint32_t> sourceIndex{PA_INVALID_INDEX};

    std::mutex mutex; // guards the fields below
    std::optional<AudioDeviceIndex> device;
    std::optional<QString> deviceUid;
    std::function<void()> configurationHandler;

    // Because deliver() keeps this during the tap call, removeTap() returns only after a tap in
    // progress has finished. The mutex is not recursive: a tap must not call installTap() or
    // removeTap() itself.
    std::mutex tapMutex; // held while the tap runs
    TapHandler tap;
    qsizetype tapFrames = 4096;

    // The engine's thread only.
    QAudioSource* source = nullptr;
    QIODevice* sink = nullptr;
    quint64 watch = 0;
    // Tells the state signal handler that a stop was asked for, so it is not taken for a lost
    // device.
    bool stopping = false;

    void deliver(const AudioFormat& format, const float* samples, qsizetype frames)
    {
        std::lock_guard lock(tapMutex);
        if (!tap)
            return;
        // Splits one delivery into pieces the tap accepts: 10000 frames with a limit of 4096
        // arrive as 4096, 4096 and 1808. Offsets count samples, so the second piece of a stereo
        // stream starts at sample 8192.
        for (qsizetype at = 0; at < frames; at += tapFrames) {
            const qsizetype n = std::min(tapFrames, frames - at);
            tap(AudioBuffer{format, samples + at * format.channels, n});
        }
    }
};

namespace {

// Receives QAudioSource's bytes, turns whole frames into float samples and hands them on.
class TapSink final : public QIODevice {
public:
    TapSink(QtCaptureEngine::State* state, const QAudioFormat& format) : m_state(state), m_format(format)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override
    {
        // The source may hand over bytes that end inside a frame, so they are collected first and
        // only whole frames are converted. With 8-byte frames, 20 bytes give 2 frames and leave 4
        // bytes for the next write.
        m_pending.append(data, len);
        const int frameBytes = m_format.bytesPerFrame();
        const int channels = m_format.channelCount();
        if (frameBytes <= 0 || channels <= 0)
            return len;
        const qsizetype frames = m_pending.size() / frameBytes;
        m_floats.resize(size_t(frames * channels));
        const char* at = m_pending.constData();
        const qsizetype samples = frames * channels;
        switch (m_format.sampleFormat()) {
        case QAudioFormat::Float: std::memcpy(m_floats.data(), at, size_t(samples) * sizeof(float)); break;
        case QAudioFormat::Int16:
            // Dividing by 32768 maps -32768 to exactly -1.0 and 32767 to just under 1.0.
            for (qsizetype i = 0; i < samples; ++i)
                m_floats[size_t(i)] = float(reinterpret_cast<const qint16*>(at)[i]) / 32768.0f;
            break;
        case QAudioFormat::Int32:
            // The division is done in double, since a float cannot hold all 32-bit integers
            // exactly; rounding to float comes last.
            for (qsizetype i = 0; i < samples; ++i)
                m_floats[size_t(i)] = float(double(reinterpret_cast<const qint32*>(at)[i]) / 2147483648.0);
            break;
        case QAudioFormat::UInt8:
            // Unsigned samples have their silence at 128: 0 becomes -1.0, 128 becomes 0 and 255
            // about 0.992.
            for (qsizetype i = 0; i < samples; ++i)
                m_floats[size_t(i)] = (float(reinterpret_cast<const quint8*>(at)[i]) - 128.0f) / 128.0f;
            break;
        default: m_pending.clear(); return len;
        }
        m_pending.remove(0, frames * frameBytes);
        m_state->deliver(AudioFormat{double(m_format.sampleRate()), channels}, m_floats.data(), frames);
        // The full length is reported even when a partial frame was kept back, because those bytes
        // have been taken over into m_pending.
        return len;
    }

private:
    QtCaptureEngine::State* m_state;
    QAudioFormat m_format;
    QByteArray m_pending;
    std::vector<float> m_floats;
};

// Runs `job` on the engine's thread and waits for its answer, for a bounded time.
template <class R>
std::optional<R> onEngineThread(const std::shared_ptr<QtCaptureEngine::State>& d, std::function<R()> job)
{
    // Once a call has timed out, later ones fail at once instead of each waiting the full time
    // again.
    if (d->broken)
        return std::nullopt;
    // A job posted to the current thread could not run while this function waits for it, so it is
    // run directly. This lets a handler called from lose() stop or restart the engine.
    if (QThread::currentThread() == d->thread)
        return job();
    // Shared with the job, because after a timeout this function is gone while the job may still
    // finish and set the value.
    auto answer = std::make_shared<std::promise<R>>();
    std::future<R> future = answer->get_future();
    QMetaObject::invokeMethod(
        d->anchor, [job = std::move(job), answer] { answer->set_value(job()); }, Qt::QueuedConnection);
    if (future.wait_for(std::chrono::milliseconds(kThreadAnswerMs)) != std::future_status::ready) {
        d->broken = true;
        return std::nullopt;
    }
    return future.get();
}

// The Qt device with this identifier (the default input when none); when asked, waits briefly for
// one the sound server already has to reach Qt's list.
std::optional<QAudioDevice> qtDevice(const std::optional<QString>& uid, bool waitForList = false)
{
    if (!uid) {
        QAudioDevice device = QMediaDevices::defaultAudioInput();
        return device.isNull() ? std::nullopt : std::optional<QAudioDevice>(device);
    }
    const QByteArray id = uid->toUtf8();
    // Looks before it sleeps, at 0, 25, 50 and so on up to 1000 ms. The total stays below
    // kThreadAnswerMs, so the wait alone does not make the engine count as broken.
    for (int waited = 0;; waited += 25) {
        for (const QAudioDevice& device : QMediaDevices::audioInputs())
            if (device.id() == id)
                return device;
        if (!waitForList || waited >= kDeviceListWaitMs)
            return std::nullopt;
        QThread::msleep(25);
    }
}

QAudioFormat captureFormat(const QAudioDevice& device)
{
    QAudioFormat format = device.preferredFormat();
    QAudioFormat floats = format;
    floats.setSampleFormat(QAudioFormat::Float);
    // Asks for float at the device's own rate and channel count; if Qt refuses that, TapSink
    // converts from the preferred sample type.
    return device.isFormatSupported(floats) ? floats : format;
}

void stopOnThread(QtCaptureEngine::State& d)
{
    d.stopping = true;
    // The watch goes first, so no new loss report is asked for while the source is being taken
    // down. Each step tolerates a part that was never set up, which lets a failed start and a
    // repeated stop come through here.
    if (d.watch) {
        d.pulse.unwatchSources(d.watch);
        d.watch = 0;
    }
    if (d.source) {
        d.source->stop();
        delete d.source;
        d.source = nullptr;
    }
    // Deleted after the source, which writes into it.
    delete d.sink;
    d.sink = nullptr;
    d.sourceIndex = PA_INVALID_INDEX;
    d.running = false;
    d.stopping = false;
}

// The device or the server went away: stop, then tell the owner.
void lose(const std::shared_ptr<QtCaptureEngine::State>& d)
{
    // Both ways of noticing a loss may queue a call for the same event; the first clears the
    // source and the second ends here.
    if (!d->source)
        return;
    stopOnThread(*d);
    std::function<void()> handler;
    {
        // The handler is copied and then called without the lock, so it may call back into the
        // engine, including setConfigurationHandler(). It runs on the engine's thread.
        std::lock_guard lock(d->mutex);
        handler = d->configurationHandler;
    }
    if (handler)
        handler();
}

std::optional<EngineError> startOnThread(const std::shared_ptr<QtCaptureEngine::State>& d,
                                         const std::optional<QString>& uid)
{
    // Already capturing counts as success, and the running device is kept even if another has been
    // chosen since.
    if (d->source)
        return std::nullopt;
    const auto device = qtDevice(uid, true);
    if (!device)
        return EngineError{uid ? QStringLiteral("input device %1 is not available").arg(*uid)
                               : QStringLiteral("there is no default input device")};
    const QAudioFormat format = captureFormat(*device);
    auto* source = new QAudioSource(*device, format);
    // At 48000 Hz in stereo float, 20 ms are 960 frames of 8 bytes, or 7680 bytes.
    source->setBufferSize(format.bytesForDuration(kPeriodMicroseconds));
    auto* sink = new TapSink(d.get(), format);
    // The callbacks hold a weak reference, so a pending signal or watch does not keep the state
    // alive.
    std::weak_ptr<QtCaptureEngine::State> weak = d;
    QObject::connect(source, &QAudioSource::stateChanged, source, [weak, source](QAudio::State state) {
        auto d = weak.lock();
        if (!d || state != QAudio::StoppedState || d->stopping || d->source != source ||
            source->error() == QAudio::NoError)
            return;
        // Not from inside the source's own signal: losing it deletes it.
        QMetaObject::invokeMethod(
            d->anchor,
            [weak, source] {
                auto d = weak.lock();
                if (d && d->source == source)
                    lose(d);
            },
            Qt::QueuedConnection);
    });
    // Stored before start(), because the signal handler compares against d->source and
    // stopOnThread() frees only what is stored here.
    d->source = source;
    d->sink = sink;
    source->start(sink);
    if (source->error() != QAudio::NoError || source->state() == QAudio::StoppedState) {
        // Read before stopOnThread() deletes the source.
        const int error = int(source->error());
        stopOnThread(*d);
        return EngineError{QStringLiteral("audio input could not start (error %1)").arg(error)};
    }
    {
        PulseConnection::Lock lock(d->pulse);
        const auto facts = pulse::source(d->pulse, QString::fromUtf8(device->id()));
        d->sourceIndex = facts ? facts->index : PA_INVALID_INDEX;
    }
    d->watch = d->pulse.watchSources([weak](uint32_t index) {
        auto d = weak.lock();
        // PA_INVALID_INDEX passes as a loss whatever the source is; any other index has to be the
        // captured one. If the lookup above found nothing, only PA_INVALID_INDEX gets through.
        if (!d || (index != PA_INVALID_INDEX && index != d->sourceIndex))
            return;
        QMetaObject::invokeMethod(
            d->anchor,
            [weak] {
                if (auto d = weak.lock())
                    lose(d);
            },
            Qt::QueuedConnection);
    });
    d->running = true;
    return std::nullopt;
}

EngineError unanswered() { return EngineError{QStringLiteral("the audio input did not answer")}; }

} // namespace

QtCaptureEngine::QtCaptureEngine(std::shared_ptr<PulseConnection> pulse) : d(std::make_shared<State>(std::move(pulse)))
{
    d->thread = new QThread;
    d->thread->setObjectName(QStringLiteral("audio-engine"));
    d->anchor = new QObject;
    d->anchor->moveToThread(d->thread);
    // The anchor lives on the thread, so it is deleted there when the thread finishes.
    QObject::connect(d->thread, &QThread::finished, d->anchor, &QObject::deleteLater);
    d->thread->start();
}

QtCaptureEngine::~QtCaptureEngine()
{
    // The tap is removed first, so its owner gets no more samples while the rest shuts down.
    // stop() may itself find the thread stuck, which is why `broken` is checked after it.
    removeTap();
    stop();
    if (d->broken) {
        // The thread is stuck inside the audio library: it is left behind, never joined.
        return;
    }
    d->thread->quit();
    d->thread->wait();
    delete d->thread;
}

std::optional<AudioDeviceIndex> QtCaptureEngine::currentDevice()
{
    {
        // Scoped so that this mutex is released before the connection is locked. The methods here
        // never hold both, which rules out a deadlock through lock order.
        std::lock_guard lock(d->mutex);
        if (d->device)
            return d->device;
    }
    PulseConnection::Lock lock(d->pulse);
    const auto server = pulse::server(d->pulse);
    const auto source = server ? pulse::source(d->pulse, server->defaultSource) : std::nullopt;
    return source ? std::optional<AudioDeviceIndex>(source->index) : std::nullopt;
}

std::optional<EngineError> QtCaptureEngine::setDevice(AudioDeviceIndex device)
{
    std::optional<pulse::SourceFacts> source;
    {
        PulseConnection::Lock lock(d->pulse);
        source = pulse::source(d->pulse, uint32_t(device));
    }
    if (!source)
        return EngineError{QStringLiteral("input device %1 is not connected").arg(device)};
    std::lock_guard lock(d->mutex);
    d->device = device;
    // The index serves PulseAudio lookups, while the name is what qtDevice() matches against Qt's
    // device ids. The choice takes effect at the next start.
    d->deviceUid = source->name;
    return std::nullopt;
}

// The format Qt reports for the engine's device, read on the engine's thread.
AudioFormat QtCaptureEngine::deviceFormat(QAudioFormat (*pick)(const QAudioDevice&))
{
    std::optional<QString> uid;
    {
        std::lock_guard lock(d->mutex);
        uid = d->deviceUid;
    }
    const auto format = onEngineThread<AudioFormat>(d, [uid, pick] {
        const auto device = qtDevice(uid);
        if (!device)
            return AudioFormat{};
        const QAudioFormat f = pick(*device);
        return AudioFormat{double(f.sampleRate()), f.channelCount()};
    });
    // A missing device and an engine that did not answer both give a default AudioFormat.
    return format.value_or(AudioFormat{});
}

AudioFormat QtCaptureEngine::inputFormat()
{
    return deviceFormat([](const QAudioDevice& device) { return device.preferredFormat(); });
}

AudioFormat QtCaptureEngine::outputFormat() { return deviceFormat(captureFormat); }

void QtCaptureEngine::installTap(qsizetype maxFrames, TapHandler handler)
{
    std::lock_guard lock(d->tapMutex);
    // At least 1, since deliver() advances by this amount and would never end with 0.
    d->tapFrames = std::max<qsizetype>(maxFrames, 1);
    d->tap = std::move(handler);
}

void QtCaptureEngine::removeTap()
{
    std::lock_guard lock(d->tapMutex);
    d->tap = nullptr;
}

std::optional<EngineError> QtCaptureEngine::start()
{
    std::optional<QString> uid;
    {
        std::lock_guard lock(d->mutex);
        uid = d->deviceUid;
    }
    // QAudioSource waits for good on a device that is gone: ask the server first.
    {
        // The lock is released before the job is posted: startOnThread() takes it on the other
        // thread, and holding it here would block that until the timeout.
        PulseConnection::Lock lock(d->pulse);
        int error = 0;
        if (!d->pulse.context(&error))
            return EngineError{
                QStringLiteral("the sound server is not reachable (%1)").arg(QString::fromUtf8(pa_strerror(error)))};
        const auto server = pulse::server(d->pulse);
        const QString name = uid ? *uid : (server ? server->defaultSource : QString());
        if (name.isEmpty() || !pulse::source(d->pulse, name))
            return EngineError{uid ? QStringLiteral("input device %1 is not connected").arg(*uid)
                                   : QStringLiteral("there is no default input device")};
    }
    auto self = d;
    // Two optionals are nested: the outer is empty when the thread did not answer, the inner when
    // the start succeeded.
    const auto answer = onEngineThread<std::optional<EngineError>>(d, [self, uid] { return startOnThread(self, uid); });
    return answer ? *answer : std::optional<EngineError>(unanswered());
}

void QtCaptureEngine::stop()
{
    auto self = d;
    // Waits for the teardown, so on a responsive thread the source is gone when this returns. The
    // answer itself is not needed.
    onEngineThread<bool>(d, [self] {
        stopOnThread(*self);
        return true;
    });
}

bool QtCaptureEngine::isRunning() { return d->running; }

void QtCaptureEngine::setConfigurationHandler(std::function<void()> handler)
{
    std::lock_guard lock(d->mutex);
    d->configurationHandler = std::move(handler);
}

} // namespace vq
