/*
 * Stands in for the audio devices and the capture layer, with results that a test scripts
 * beforehand. FakeAudioCapture makes each queue or engine around a shared state object and keeps
 * that state in a list, so a test can feed sound in and read counters even after the queue or
 * engine is gone. Starting first passes a gate, then asks the capture for a scripted failure, and
 * only then changes the state. Handlers are called on the delivering thread while the state's lock
 * is held.
 */
#include "fakes/FakeAudio.h"

namespace vq::test {

// MARK: devices

void FakeAudioDevices::add(AudioDeviceIndex index, const QString& uid, std::optional<QString> name)
{
    std::lock_guard lock(m_mutex);
    // Adding an index that exists already replaces its device.
    m_devices[index] = Device{uid, std::move(name)};
}

void FakeAudioDevices::remove(const QString& uid)
{
    std::lock_guard lock(m_mutex);
    // Only the device entry goes; the chosen default index stays, and defaultInput() answers
    // nothing while that index has no device.
    std::erase_if(m_devices, [&](const auto& entry) { return entry.second.uid == uid; });
}

void FakeAudioDevices::setDefaultInput(std::optional<AudioDeviceIndex> index)
{
    std::lock_guard lock(m_mutex);
    // The index is not checked here but on reading, so a test may set the default before or after
    // adding the device.
    m_defaultInput = index;
}

void FakeAudioDevices::setDefaultOutput(std::optional<OutputDescription> output)
{
    std::lock_guard lock(m_mutex);
    m_defaultOutput = std::move(output);
}

std::optional<AudioDeviceIndex> FakeAudioDevices::defaultInput()
{
    std::lock_guard lock(m_mutex);
    if (m_defaultInput && m_devices.count(*m_defaultInput))
        return m_defaultInput;
    return std::nullopt;
}

std::optional<AudioDeviceIndex> FakeAudioDevices::deviceID(const QString& uid)
{
    std::lock_guard lock(m_mutex);
    for (const auto& [index, device] : m_devices)
        if (device.uid == uid)
            return index;
    // No device with this uid, for instance after remove().
    return std::nullopt;
}

std::optional<QString> FakeAudioDevices::uid(AudioDeviceIndex device)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(device);
    return it == m_devices.end() ? std::nullopt : std::optional<QString>(it->second.uid);
}

// Nothing is the answer both for an unknown device and for a known device that was added without a
// name.
std::optional<QString> FakeAudioDevices::name(AudioDeviceIndex device)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(device);
    return it == m_devices.end() ? std::nullopt : it->second.name;
}

std::optional<OutputDescription> FakeAudioDevices::defaultOutput()
{
    std::lock_guard lock(m_mutex);
    // Kept apart from the device list: adding or removing devices does not change it.
    return m_defaultOutput;
}

// MARK: gate

void Gate::close()
{
    std::lock_guard lock(m_mutex);
    // Holds back only later callers of pass(); a thread that is already through goes on.
    m_open = false;
}

// Releases all waiting threads and stays open until close(). The lock ends before the
// notification, so a woken thread does not run straight into it.
void Gate::open()
{
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
    }
    m_wake.notify_all();
}

void Gate::pass()
{
    std::unique_lock lock(m_mutex);
    // The condition is checked before sleeping as well as after each wake-up, so an open gate lets
    // callers through at once.
    m_wake.wait(lock, [this] { return m_open; });
}

// MARK: queue

void FakeQueueState::deliver(const QByteArray& pcm)
{
    // The lock is held during the handler, so a stop() on another thread waits for it, and no
    // buffer follows once stop() has returned. Buffers for a queue that is not running are
    // dropped.
    std::lock_guard lock(mutex);
    if (running && onBuffer)
        onBuffer(pcm.constData(), pcm.size());
}

// Plays a queue that ends without being asked. `stopped` is left alone, which keeps this apart
// from stop(), and the handlers stay, so a successful restart() can go on with them. A queue that
// is not running reports nothing.
void FakeQueueState::stopOnItsOwn()
{
    std::lock_guard lock(mutex);
    if (!running)
        return;
    running = false;
    if (onRunningChanged)
        onRunningChanged(false);
}

bool FakeQueueState::isRunning()
{
    std::lock_guard lock(mutex);
    return running;
}

namespace {

// Refers to the capture without owning it, so the capture must outlive the queue. The state is
// shared with the test.
class FakeCaptureQueue final : public CaptureQueue {
public:
    FakeCaptureQueue(FakeAudioCapture& capture, std::shared_ptr<FakeQueueState> state)
        : m_capture(capture), m_state(std::move(state))
    { }
    // Drops the handlers too, so a test still holding the state cannot call into an owner that is
    // gone.
    ~FakeCaptureQueue() override { stop(); }

    std::optional<QueueFailure> start(const std::optional<QString>& uid, BufferHandler onBuffer,
                                      RunningHandler onRunningChanged) override
    {
        // Waits before taking the state's lock, so a test can still look at the state while the
        // start hangs.
        m_capture.queueGate.pass();
        // A scripted failure returns before anything is stored, leaving the state as it was.
        if (auto failure = m_capture.queueFailureFor(uid))
            return failure;
        std::lock_guard lock(m_state->mutex);
        m_state->uid = uid;
        m_state->onBuffer = std::move(onBuffer);
        m_state->onRunningChanged = std::move(onRunningChanged);
        m_state->running = true;
        return std::nullopt;
    }
    // Counts failed attempts too. A status other than 0 leaves `running` unchanged.
    qint32 restart() override
    {
        const qint32 status = m_capture.nextQueueRestart();
        std::lock_guard lock(m_state->mutex);
        ++m_state->restarts;
        if (status == 0)
            m_state->running = true;
        return status;
    }
    // May be called repeatedly. It does not report the change through the running handler, unlike
    // stopOnItsOwn().
    void stop() override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->running = false;
        m_state->stopped = true;
        m_state->onBuffer = nullptr;
        m_state->onRunningChanged = nullptr;
    }

private:
    FakeAudioCapture& m_capture;
    std::shared_ptr<FakeQueueState> m_state;
};

// MARK: engine

class FakeCaptureEngine final : public CaptureEngine {
public:
    FakeCaptureEngine(FakeAudioCapture& capture, std::shared_ptr<FakeEngineState> state)
        : m_capture(capture), m_state(std::move(state))
    { }

    // The device set on this engine wins; otherwise the default input is looked up anew on each
    // call, so it follows a changed default. The inner scope frees the state's lock before the
    // devices are asked.
    std::optional<AudioDeviceIndex> currentDevice() override
    {
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->device)
                return m_state->device;
        }
        return m_capture.devices().defaultInput();
    }
    std::optional<EngineError> setDevice(AudioDeviceIndex device) override
    {
        // A refused device leaves the earlier choice in place.
        if (auto failure = m_capture.engineDeviceFailure(device))
            return EngineError{*failure};
        std::lock_guard lock(m_state->mutex);
        m_state->device = device;
        return std::nullopt;
    }
    // Both formats come from the capture at the time of the call, so setEngineFormat() also
    // changes engines made earlier.
    AudioFormat inputFormat() override { return m_capture.engineFormat(); }
    AudioFormat outputFormat() override { return m_capture.engineFormat(); }
    // The requested size is ignored: the test decides how much each deliver() carries. A second
    // tap replaces the first, and the count never goes down.
    void installTap(qsizetype, TapHandler handler) override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->tap = std::move(handler);
        ++m_state->tapsInstalled;
    }
    void removeTap() override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->tap = nullptr;
    }
    std::optional<EngineError> start() override
    {
        m_capture.engineGate.pass();
        // The device is determined after the gate opens, so a default changed during the wait
        // counts. This comes before the lock below because currentDevice() takes the same mutex.
        if (auto failure = m_capture.engineStartFailure(currentDevice()))
            return EngineError{*failure};
        std::lock_guard lock(m_state->mutex);
        m_state->running = true;
        ++m_state->starts;
        return std::nullopt;
    }
    void stop() override
    {
        std::lock_guard lock(m_state->mutex);
        // Only a stop that ends a running engine counts; calling it twice in a row adds 1. The tap
        // and the configuration handler stay for the next start.
        if (m_state->running)
            ++m_state->stops;
        m_state->running = false;
    }
    bool isRunning() override { return m_state->isRunning(); }
    void setConfigurationHandler(std::function<void()> handler) override
    {
        std::lock_guard lock(m_state->mutex);
        m_state->configurationHandler = std::move(handler);
    }

private:
    FakeAudioCapture& m_capture;
    std::shared_ptr<FakeEngineState> m_state;
};

} // namespace

void FakeEngineState::deliver(const std::vector<float>& samples, AudioFormat bufferFormat)
{
    std::lock_guard lock(mutex);
    // The length is given per channel: 960 samples in 2 channels make 480. The lower bound of 1
    // avoids dividing by zero for a format without channels.
    if (running && tap)
        tap(AudioBuffer{bufferFormat, samples.data(), qsizetype(samples.size()) / std::max(bufferFormat.channels, 1)});
}

// The engine is marked as stopped before the handler hears of the change. Such a stop is not added
// to `stops`.
void FakeEngineState::changeConfiguration(bool stopsEngine)
{
    std::lock_guard lock(mutex);
    if (stopsEngine)
        running = false;
    if (configurationHandler)
        configurationHandler();
}

bool FakeEngineState::isRunning()
{
    std::lock_guard lock(mutex);
    return running;
}

// MARK: capture

static QString queueKey(const std::optional<QString>& uid) { return uid.value_or(QStringLiteral("<default>")); }

void FakeAudioCapture::failQueue(const std::optional<QString>& uid, QueueFailure::Step step, qint32 status)
{
    std::lock_guard lock(m_mutex);
    // The failure stays in force for each later start with this uid; no uid is filed under the
    // name for the default device.
    m_queueFailures.insert(queueKey(uid), QueueFailure{step, status});
}

void FakeAudioCapture::scriptQueueRestarts(std::deque<qint32> statuses)
{
    std::lock_guard lock(m_mutex);
    // Replaces whatever was left of an earlier script.
    m_queueRestarts = std::move(statuses);
}

void FakeAudioCapture::failEngineStart(AudioDeviceIndex device, const QString& text)
{
    std::lock_guard lock(m_mutex);
    // Applies to each start on this device, except where scriptEngineStarts() still has a result
    // waiting.
    m_engineStartFailures[device] = text;
}

void FakeAudioCapture::scriptEngineStarts(std::deque<std::optional<QString>> results)
{
    std::lock_guard lock(m_mutex);
    // One entry per start, in order; an empty entry means that start succeeds.
    m_engineStarts = std::move(results);
}

void FakeAudioCapture::failEngineDevice(AudioDeviceIndex device, const QString& text)
{
    std::lock_guard lock(m_mutex);
    m_engineDeviceFailures[device] = text;
}

void FakeAudioCapture::setEngineFormat(AudioFormat format)
{
    std::lock_guard lock(m_mutex);
    m_engineFormat = format;
}

// Returns a copy of the list, oldest first, but its pointers lead to the live states.
std::vector<std::shared_ptr<FakeQueueState>> FakeAudioCapture::queues()
{
    std::lock_guard lock(m_mutex);
    return m_queues;
}

std::vector<std::shared_ptr<FakeEngineState>> FakeAudioCapture::engines()
{
    std::lock_guard lock(m_mutex);
    return m_engines;
}

std::shared_ptr<FakeQueueState> FakeAudioCapture::lastQueue()
{
    std::lock_guard lock(m_mutex);
    // Null until the first queue is made.
    return m_queues.empty() ? nullptr : m_queues.back();
}

std::shared_ptr<FakeEngineState> FakeAudioCapture::lastEngine()
{
    std::lock_guard lock(m_mutex);
    return m_engines.empty() ? nullptr : m_engines.back();
}

std::unique_ptr<CaptureQueue> FakeAudioCapture::makeQueue()
{
    auto state = std::make_shared<FakeQueueState>();
    {
        std::lock_guard lock(m_mutex);
        // The state is listed before the queue is handed out, so a test can find it while start()
        // still waits at the gate.
        m_queues.push_back(state);
    }
    return std::make_unique<FakeCaptureQueue>(*this, state);
}

std::unique_ptr<CaptureEngine> FakeAudioCapture::makeEngine()
{
    auto state = std::make_shared<FakeEngineState>();
    {
        std::lock_guard lock(m_mutex);
        // Listed in order of creation, which is what lastEngine() relies on.
        m_engines.push_back(state);
    }
    return std::make_unique<FakeCaptureEngine>(*this, state);
}

std::optional<QueueFailure> FakeAudioCapture::queueFailureFor(const std::optional<QString>& uid)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_queueFailures.find(queueKey(uid));
    return it == m_queueFailures.end() ? std::nullopt : std::optional<QueueFailure>(*it);
}

// Takes one scripted status per call and answers 0, success, once none are left. With {-1, 0} the
// first restart fails and the later ones succeed.
qint32 FakeAudioCapture::nextQueueRestart()
{
    std::lock_guard lock(m_mutex);
    if (m_queueRestarts.empty())
        return 0;
    const qint32 status = m_queueRestarts.front();
    m_queueRestarts.pop_front();
    return status;
}

std::optional<QString> FakeAudioCapture::engineStartFailure(std::optional<AudioDeviceIndex> device)
{
    std::lock_guard lock(m_mutex);
    // The script goes first, and its empty entries count as well: a scripted success lets a start
    // through even on a device marked as failing. Only an exhausted script leads to the lookup by
    // device.
    if (!m_engineStarts.empty()) {
        std::optional<QString> result;
        result.swap(m_engineStarts.front());
        m_engineStarts.pop_front();
        return result;
    }
    if (device) {
        const auto it = m_engineStartFailures.find(*device);
        if (it != m_engineStartFailures.end())
            return it->second;
    }
    return std::nullopt;
}

std::optional<QString> FakeAudioCapture::engineDeviceFailure(AudioDeviceIndex device)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_engineDeviceFailures.find(device);
    // Unlike scripted starts, this failure is not used up by asking.
    return it == m_engineDeviceFailures.end() ? std::nullopt : std::optional<QString>(it->second);
}

AudioFormat FakeAudioCapture::engineFormat()
{
    std::lock_guard lock(m_mutex);
    return m_engineFormat;
}

// MARK: diagnostics

void RecordingDiagnostics::reportAudioStartFailure(const QList<AudioStartFailure>& failures,
                                                   const std::optional<QString>& recovered)
{
    std::lock_guard lock(m_mutex);
    m_reports.push_back({failures, recovered});
}

std::vector<RecordingDiagnostics::Report> RecordingDiagnostics::reports()
{
    std::lock_guard lock(m_mutex);
    // A copy, so a test can go through it while further reports come in.
    return m_reports;
}

} // namespace vq::test
