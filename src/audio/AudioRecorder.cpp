/*
 * Opens a capture on the first usable rung of a ladder, collects its samples in m_samples and
 * hands them back as a WAV. Control runs on m_audioQueue: start, stop, cancel and the recovery
 * handlers are jobs there, so they change the engine, capture queue and restart budget one at a
 * time. Samples take another path: capture callbacks convert or measure a buffer, append it and
 * report its level without passing through that queue. Recovery works only between a successful
 * beginCapture and stopCapture, the span in which m_capturing is true.
 */
#include "audio/AudioRecorder.h"

#include "audio/AudioLevel.h"
#include "audio/WavFile.h"
#include "core/Clock.h"
#include "core/Once.h"
#include "core/Task.h"
#include "platform/SampleConverter.h"

namespace vq {

namespace {

// Only the exact value "1" switches a flag on; "true", "0" or an unset variable leaves it off.
bool environmentFlag(const char* name) { return qgetenv(name) == "1"; }

// ["uid", "system default"]
QString ladderText(const AudioRecorder::Ladder& ladder)
{
    QStringList items;
    for (const auto& entry : ladder)
        items << QLatin1Char('"') + entry.value_or(QStringLiteral("system default")) + QLatin1Char('"');
    return QLatin1Char('[') + items.join(QLatin1String(", ")) + QLatin1Char(']');
}

} // namespace

// The engine tap's converter, kept from buffer to buffer and replaced when the format changes.
struct AudioRecorder::ConverterSlot {
    // Null until the first buffer, and again after a format the converter cannot handle, so the
    // next buffer tries afresh.
    std::unique_ptr<SampleConverter> converter;
};

AudioRecorder::AudioRecorder(AudioCapture& capture, AudioDevices& devices, Diagnostics& diagnostics,
                             std::function<bool()> advancedDiagnostics)
    : m_capture(capture)
    , m_devices(devices)
    , m_diagnostics(diagnostics)
    , m_advancedDiagnostics(std::move(advancedDiagnostics))
{
    // The engine is made here and only ever replaced, never dropped, because stopCapture and the
    // handlers use m_engine without a null check, even in takes that run on the queue route.
    m_engine = m_capture.makeEngine();
    observeConfiguration();
}

// An empty function counts as off.
bool AudioRecorder::advancedDiagnosticsOn() const { return m_advancedDiagnostics && m_advancedDiagnostics(); }

AudioRecorder::~AudioRecorder()
{
    // Tearing down as a queue job puts it behind a start or stop already waiting, and sync blocks
    // until it has run. The handler goes too, since it captures this and would add further jobs.
    m_audioQueue.sync([this] {
        tearDownCapture();
        // No configuration change reaches the queue from here on.
        m_engine->setConfigurationHandler({});
    });
}

// MARK: start

QCoro::Task<std::optional<RecorderError>> AudioRecorder::start(Ladder ladder, CancelToken token)
{
    // Shared by the queue job, the timer and this coroutine, because the coroutine can end while
    // the other two still hold it. Whoever claims `once` decides the outcome; only the job or the
    // timer writes `error`, and does so before setting `done`, so the waiter reads a finished
    // value.
    struct Race {
        Once once;
        std::optional<RecorderError> error;
        AsyncEvent done;
    };
    auto race = std::make_shared<Race>();
    m_audioQueue.async([this, ladder = std::move(ladder), race] {
        const auto error = beginCapture(ladder);
        if (race->once.claim()) {
            race->error = error;
            race->done.set();
            return;
        }
        // The caller was already told of the time-out; a late failure needs no word.
        if (!error) {
            m_log.error("Engine came up after the start timeout — tearing it down");
            tearDownCapture();
        }
    });
    Clock& clock = Clock::shared();
    // The timer's callback gets a copy of the logger so that it needs nothing from the recorder
    // itself.
    const Logger log = m_log;
    const auto timer = clock.startTimer(kStartTimeoutMs, [race, log] {
        if (!race->once.claim())
            return;
        log.error("Audio engine start timed out after ", double(kStartTimeoutMs) / 1000.0, "s");
        race->error = RecorderError::startTimedOut();
        race->done.set();
    });
    bool cancelled = false;
    try {
        co_await race->done.wait(token);
    } catch (const Cancelled&) {
        // Only noted here and rethrown below, so that the timer is cancelled on this path as well.
        cancelled = true;
        (void)race->once.claim(); // a capture that comes up after this is torn down
    }
    clock.cancelTimer(timer);
    if (cancelled)
        throw Cancelled{};
    co_return race->error;
}

std::optional<RecorderError> AudioRecorder::beginCapture(const Ladder& ladder)
{
    // A second start without a stop in between discards the earlier take, samples included.
    if (m_capturing || m_captureQueue) {
        m_log.error("start over a capture still running — closing it first");
        tearDownCapture();
    }
    // Must come before the attach: buffers can arrive as soon as a route starts, and a later reset
    // would throw away the beginning of the take.
    m_samples.resetForTake();
    if (advancedDiagnosticsOn())
        m_log.notice("[diag] take requested, ladder ", ladderText(ladder), ", default input ", defaultInputName(),
                     ", default output ", defaultOutputDescription());
    if (auto error = attachFirstWorkingRung(ladder))
        return error;
    // Set only after a route is up, so a failed start leaves it false. State notices sent during
    // the attach are queued behind this job and therefore find it true.
    m_capturing = true;
    // One budget for the whole take, spent by engine restarts and queue restarts alike.
    m_restartsLeft = kRestartBudget;
    if (advancedDiagnosticsOn()) {
        // Baseline for the first heartbeat line; bytes that came in during the attach are not
        // counted as growth.
        m_heartbeatBytes = m_samples.size();
        m_heartbeat.start();
    }
    m_log.info("Recording started");
    return std::nullopt;
}

QList<AudioRecorder::Rung> AudioRecorder::rungsOf(const Ladder& ladder)
{
    QList<Rung> rungs;
    for (qsizetype i = 0; i < ladder.size(); ++i) {
        const auto& uid = ladder[i];
        // Labels follow the position in the ladder, not among the survivors: for "a", "b", none
        // they are "chosen microphone", "next microphone 1" and "system default", and "b" stays
        // "next microphone 1" when "a" is unplugged.
        Rung rung;
        rung.uid = uid;
        if (!uid)
            rung.label = QStringLiteral("system default");
        else if (i == 0)
            rung.label = QStringLiteral("chosen microphone");
        else
            rung.label = QStringLiteral("next microphone %1").arg(i);
        if (uid) {
            rung.device = m_devices.deviceID(*uid);
            if (!rung.device) {
                m_log.error("Ladder rung ", i, " is no longer connected — skipped");
                continue;
            }
        } else {
            // The default rung is kept even if no default input is found. The queue route needs
            // only the missing uid, and attachEngine then leaves the engine's device as it is.
            rung.device = m_devices.defaultInput();
        }
        rungs.append(rung);
    }
    return rungs;
}

std::optional<RecorderError> AudioRecorder::attachFirstWorkingRung(const Ladder& ladder)
{
    // This stands if no attempt is made at all, as when the ladder is empty or its microphones are
    // all gone. Otherwise the last failed attempt decides the answer.
    AttachFailure lastError = RecorderError::noInputDevice();
    QList<AudioStartFailure> failures;
    const bool forceEngine = environmentFlag("VOXQUILL_FORCE_ENGINE");
    const bool forceQueue = environmentFlag("VOXQUILL_FORCE_QUEUE");
    bool engineFailed = false;

    for (const Rung& rung : rungsOf(ladder)) {
        if (!forceEngine) {
            const auto failure = attachQueue(rung.uid);
            if (!failure) {
                adoptRoute(rung, Route::queue, failures);
                return std::nullopt;
            }
            const QString text = failure->code == RecorderError::Code::queueFailed
                ? QStringLiteral("AudioQueue %1 failed (%2)").arg(failure->step).arg(failure->status)
                : failure->localizedDescription();
            lastError = *failure;
            failures.append(
                {{QStringLiteral("rung"), attemptName(rung, Route::queue)}, {QStringLiteral("error"), text}});
            m_log.error("Audio queue rejected (", rung.label, "): ", text);
        }
        if (forceQueue)
            continue; // with both routes forced off, the rung is passed over
        // After an engine failure the next engine attempt gets a new engine, so nothing from the
        // failed one carries over. The first attempt uses the engine at hand.
        if (engineFailed)
            rebuildEngine(QStringLiteral("previous rung failed"));
        const auto failure = attachEngine(rung.device);
        if (!failure) {
            adoptRoute(rung, Route::engine, failures);
            return std::nullopt;
        }
        lastError = *failure;
        const QString text = describe(*failure);
        // The formats must be read before stopEngine, while the engine is still as it was when it
        // failed.
        failures.append({{QStringLiteral("rung"), attemptName(rung, Route::engine)},
                         {QStringLiteral("error"), text},
                         {QStringLiteral("formats"), nodeFormats()}});
        m_log.error("Engine rejected (", rung.label, "): ", text);
        // attachEngine can fail with its tap already installed; this removes it before the next
        // rung is tried.
        stopEngine();
        engineFailed = true;
    }

    // No successful attempt is named, which marks the whole start as failed.
    m_diagnostics.reportAudioStartFailure(failures, std::nullopt);
    // Callers get only a RecorderError, so an EngineError becomes the general captureFailed; its
    // own description survives in the report and the log.
    if (const auto* error = std::get_if<RecorderError>(&lastError))
        return *error;
    return RecorderError::captureFailed();
}

void AudioRecorder::adoptRoute(const Rung& rung, Route route, const QList<AudioStartFailure>& failures)
{
    const bool queue = route == Route::queue;
    if (rung.device)
        m_activeDeviceName = deviceName(*rung.device);
    else
        m_activeDeviceName = queue ? QStringLiteral("system default") : QStringLiteral("engine default");
    setInputName(rung.device);
    // Kept for recovery too: handleConfigurationChange opens the audio queue on this same
    // identifier.
    setActiveUID(rung.uid);
    m_log.info("Capture running on the ", queue ? "audio queue" : "engine", " (", rung.label, ")");
    // The queue is the usual route: only a success after failures is news. The engine always is.
    if (!queue || !failures.isEmpty())
        m_diagnostics.reportAudioStartFailure(failures, attemptName(rung, route));
}

QString AudioRecorder::attemptName(const Rung& rung, Route route)
{
    return rung.label + (route == Route::queue ? QStringLiteral(" · audio queue") : QStringLiteral(" · engine"));
}

std::optional<RecorderError> AudioRecorder::attachQueue(const std::optional<QString>& uid)
{
    auto queue = m_capture.makeQueue();
    // Each attempt takes a fresh number, even one that fails, so a late notice from an earlier
    // queue cannot match the current one.
    const quint64 id = ++m_nextQueueId;
    // Samples are consumed directly on the calling thread, while running changes hop to
    // m_audioQueue. As this method runs there itself, such a change is handled only after
    // m_captureQueue and its id are set.
    const auto failure = queue->start(
        uid, [this](const char* data, qsizetype bytes) { consumeQueueBuffer(data, bytes); },
        [this, id](bool running) { m_audioQueue.async([this, id, running] { queueRunningChanged(id, running); }); });
    if (failure)
        return RecorderError::queueFailed(QString::fromLatin1(QueueFailure::stepName(failure->step)), failure->status);
    m_captureQueue = std::move(queue);
    m_captureQueueId = id;
    return std::nullopt;
}

std::optional<AudioRecorder::AttachFailure> AudioRecorder::attachEngine(std::optional<AudioDeviceIndex> device)
{
    // With no device, or the one already in use, the engine is left alone; otherwise it is stopped
    // before the switch.
    if (device && device != m_engine->currentDevice()) {
        m_engine->stop();
        if (auto error = m_engine->setDevice(*device))
            return AttachFailure(*error);
        m_log.info("Input switched to ", deviceName(*device));
    }
    // Read after the switch, so it describes the new device. The negated comparison below also
    // rejects a NaN rate.
    const AudioFormat format = m_engine->outputFormat();
    if (!(format.sampleRate > 0) || format.channels <= 0)
        return AttachFailure(RecorderError::noInputDevice());
    // A new slot per attach, owned by the tap's callback, so a converter lives as long as the tap
    // that uses it and is not shared with a later one.
    auto slot = std::make_shared<ConverterSlot>();
    // The tap goes in before the engine starts so that the first buffers are not missed.
    m_engine->installTap(kTapFrames, [this, slot](const AudioBuffer& buffer) { consumeTapBuffer(buffer, *slot); });
    if (auto error = m_engine->start())
        return AttachFailure(*error);
    return std::nullopt;
}

void AudioRecorder::stopCapture()
{
    // Cleared first: stopping the routes may itself raise notices, and their queued handlers must
    // find no take to rescue. Calling this with nothing running is harmless, as the destructor and
    // cancel rely on.
    m_capturing = false;
    m_heartbeat.stop();
    stopEngine();
    if (m_captureQueue) {
        m_captureQueue->stop();
        m_captureQueue.reset();
    }
}

void AudioRecorder::tearDownCapture()
{
    // Stopping comes before clearing, or buffers still arriving would refill the emptied store.
    stopCapture();
    m_samples.clear();
}

void AudioRecorder::stopEngine()
{
    m_engine->removeTap();
    m_engine->stop();
}

void AudioRecorder::rebuildEngine(const QString& reason)
{
    // The old engine's handler is removed before it stops, so its shutdown is not taken for a
    // configuration change; observeConfiguration then installs one on the new engine.
    m_engine->setConfigurationHandler({});
    stopEngine();
    m_engine = m_capture.makeEngine();
    observeConfiguration();
    m_log.info("Audio engine rebuilt: ", reason);
}

// MARK: samples

void AudioRecorder::consumeQueueBuffer(const char* data, qsizetype bytes)
{
    // Two bytes make one sample: 640 bytes are 320 samples, or 20 ms at 16 kHz.
    if (bytes <= 0)
        return;
    // An odd trailing byte is kept but not measured.
    const float rms = AudioLevel::rmsOfInt16(reinterpret_cast<const qint16*>(data), bytes / 2);
    m_samples.append(data, bytes, rms);
    reportLevel(rms);
}

void AudioRecorder::consumeTapBuffer(const AudioBuffer& buffer, ConverterSlot& slot)
{
    // Made on the first buffer and again whenever the format differs. With an unusable format the
    // buffer is dropped before its level is measured.
    if (!slot.converter || !(slot.converter->inputFormat() == buffer.format)) {
        slot.converter = std::make_unique<SampleConverter>(buffer.format);
        if (!slot.converter->isValid()) {
            slot.converter.reset();
            return;
        }
    }
    if (buffer.samples && buffer.frames > 0) {
        // Measured on the first channel before conversion: with two channels it reads samples 0,
        // 2, 4 and so on. The peak is raised separately because the append below passes no RMS.
        const float rms = AudioLevel::rmsOfFloats(buffer.samples, buffer.frames, buffer.format.channels);
        m_samples.raisePeak(rms);
        reportLevel(rms);
    }
    // Output frames expected, plus 16 to spare for the truncated fraction. At 48000 Hz in and
    // 16000 Hz out, 4096 frames give 1365 + 16 = 1381, and the reserve is 2762 bytes at two bytes
    // per mono sample.
    const qsizetype capacity = qsizetype(double(buffer.frames) * SampleConverter::kTargetRate /
                                         buffer.format.sampleRate) +
        16;
    QByteArray pcm;
    pcm.reserve(capacity * 2);
    if (const auto error = slot.converter->convert(buffer, capacity, pcm)) {
        m_log.error("Sample conversion failed: ", *error);
        return;
    }
    if (!pcm.isEmpty())
        m_samples.append(pcm.constData(), pcm.size());
}

void AudioRecorder::reportLevel(float rms)
{
    // The lock covers only the copy of the pointer. The handler runs outside it, so it may call
    // setOnLevel itself, and the copy keeps it alive if it is replaced meanwhile; a replaced
    // handler can thus still finish one call.
    std::shared_ptr<const LevelHandler> handler;
    {
        std::lock_guard lock(m_levelMutex);
        handler = m_onLevel;
    }
    // An RMS of 0.01 gives (-2 + 4) / 3.3, a level of about 0.61.
    if (handler && *handler)
        (*handler)(AudioLevel::forRMS(rms), rms);
}

void AudioRecorder::setOnLevel(LevelHandler handler)
{
    std::lock_guard lock(m_levelMutex);
    m_onLevel = handler ? std::make_shared<const LevelHandler>(std::move(handler)) : nullptr;
}

QByteArray AudioRecorder::drainNewSamples() { return m_samples.drainNew(); }

QCoro::Task<AudioRecorder::Take> AudioRecorder::stopWithPeak(CancelToken token)
{
    // Being a job on the same queue, the stop waits behind a start that is still attaching.
    co_return co_await m_audioQueue.run([this] { return finishTake(); }, token);
}

AudioRecorder::Take AudioRecorder::finishTake()
{
    // Capture ends before the samples are taken, so the tail of the take is included and nothing
    // is appended to the emptied store.
    stopCapture();
    const QByteArray pcm = m_samples.takeAll();
    const float peak = m_samples.peak();
    m_log.notice("Recording stopped, ", pcm.size(), " PCM bytes from ", m_activeDeviceName, ", peak RMS ", peak);
    return Take{WavFile::fromPcm(pcm), peak};
}

void AudioRecorder::cancel()
{
    // A start queued earlier still runs first and is then torn down.
    m_audioQueue.async([this] { tearDownCapture(); });
}

QCoro::Task<bool> AudioRecorder::requestMicrophoneAccess() { co_return true; }

// MARK: mid-take recovery

void AudioRecorder::observeConfiguration()
{
    // The handler only queues a job, because the handling touches the engine and the budget, which
    // belong to m_audioQueue.
    m_engine->setConfigurationHandler([this] { m_audioQueue.async([this] { handleConfigurationChange(); }); });
}

void AudioRecorder::handleConfigurationChange()
{
    const bool running = m_engine->isRunning();
    m_log.notice("Audio configuration changed (capturing: ", m_capturing, ", engine running: ", running,
                 ", input: ", m_activeDeviceName, ", input format: ", m_engine->outputFormat().description(), ")");
    // Nothing to do without a take, when the audio queue carries it, or when the engine kept
    // running through the change.
    if (!m_capturing || m_captureQueue || running)
        return;
    if (m_restartsLeft >= 1) {
        --m_restartsLeft;
        // Started again in place, with the tap from attachEngine still installed. With a budget of
        // 3, three stops get this attempt and a fourth goes straight to the audio queue.
        const auto error = m_engine->start();
        if (!error) {
            m_log.notice("Engine restarted mid-take after the configuration change");
            return;
        }
        m_log.error("Engine restart after configuration change failed: ",
                    error->description.isEmpty() ? QStringLiteral("?") : error->description);
    }
    // Giving up on the engine spends the rest of the budget, so queueRunningChanged will not
    // restart the queue that takes over.
    m_restartsLeft = 0;
    // The engine must be silent before the queue opens, or both would append to the same take.
    stopEngine();
    // If this fails, m_capturing stays true and the samples so far are kept for finishTake.
    if (const auto failure = attachQueue(activeUID())) {
        m_log.error("Audio queue could not take over mid-take: ", failure->localizedDescription());
        return;
    }
    m_log.notice("Take moved to the audio queue on ", m_activeDeviceName);
}

void AudioRecorder::queueRunningChanged(quint64 queue, bool running)
{
    // Acts only on a stop of the queue now in use; notices from a replaced queue, or ones that
    // arrive after the take, are ignored.
    if (!m_capturing || !m_captureQueue || queue != m_captureQueueId || running)
        return;
    m_log.notice("Audio queue stopped mid-take on ", m_activeDeviceName);
    // With the budget spent the take gains no more sound, but what it has remains until it is
    // stopped or cancelled.
    if (m_restartsLeft <= 0)
        return;
    --m_restartsLeft;
    // The same queue object and id stay in place, so a further stop is recognised and uses up
    // another restart.
    const qint32 status = m_captureQueue->restart();
    if (status == 0)
        m_log.notice("Audio queue restarted mid-take");
    else
        m_log.error("Audio queue restart failed (", status, ")");
}

// MARK: heartbeat

void AudioRecorder::logHeartbeat()
{
    // A heartbeat queued just before the stop can run after it.
    if (!m_capturing)
        return;
    const auto [size, peak] = m_samples.sizeAndPeak();
    // Growth since the previous line shows whether sound still flows: about 32000 bytes per second
    // at 16 kHz mono 16-bit, and 0 when capture has stalled.
    const qsizetype growth = size - m_heartbeatBytes;
    m_heartbeatBytes = size;
    m_log.notice("[diag] heartbeat: +", growth, " bytes, engine running ", m_engine->isRunning(), ", queue ",
                 m_captureQueue != nullptr, ", peak ", peak, ", on ", m_activeDeviceName);
}

// MARK: helpers

void AudioRecorder::waitForQueue()
{
    // The queue runs jobs in order, so once this empty one has run, those before it have too.
    m_audioQueue.sync([] {});
}

void AudioRecorder::setInputName(std::optional<AudioDeviceIndex> device)
{
    if (!device)
        device = m_devices.defaultInput();
    // Stays empty when there is no device or the device has no name; unlike deviceName, no
    // substitute is made up.
    m_samples.setInputName(device ? m_devices.name(*device) : std::nullopt);
}

QString AudioRecorder::deviceName(AudioDeviceIndex device)
{
    // An unnamed device with index 7 becomes "input device 7".
    return m_devices.name(device).value_or(QStringLiteral("input device %1").arg(device));
}

QString AudioRecorder::defaultInputName()
{
    const auto device = m_devices.defaultInput();
    return device ? deviceName(*device) : QStringLiteral("none");
}

QString AudioRecorder::defaultOutputDescription()
{
    const auto output = m_devices.defaultOutput();
    if (!output)
        return QStringLiteral("none");
    return QStringLiteral("%1 @ %2 Hz").arg(output->name).arg(output->sampleRate);
}

QString AudioRecorder::nodeFormats()
{
    const AudioFormat hw = m_engine->inputFormat();
    const AudioFormat client = m_engine->outputFormat();
    return LogLine::of("hw ", hw.sampleRate, "/", hw.channels, " client ", client.sampleRate, "/", client.channels)
        .text();
}

void AudioRecorder::setActiveUID(std::optional<QString> uid)
{
    // Written on m_audioQueue but read through activeUID by callers on other threads, hence the
    // lock and the returned copy.
    std::lock_guard lock(m_activeMutex);
    m_activeUID = std::move(uid);
}

std::optional<QString> AudioRecorder::activeUID() const
{
    std::lock_guard lock(m_activeMutex);
    return m_activeUID;
}

std::optional<QString> AudioRecorder::inputName() const { return m_samples.inputName(); }

QString AudioRecorder::describe(const AttachFailure& failure)
{
    if (const auto* error = std::get_if<RecorderError>(&failure))
        return error->localizedDescription();
    // The variant has just two alternatives, so this get cannot throw once RecorderError is ruled
    // out.
    return std::get<EngineError>(failure).description;
}

} // namespace vq
