/*
 * Starts a take with two tasks side by side: one gets the microphone's permission and opens the
 * capture, the other reads metadata, typing context and the selected word count into a shared
 * MetaRead. The start task joins them: once the capture is open it waits for the read, copies the
 * results into the take and only then reports it started. A take that is refused access or
 * superseded has its capture ticket withdrawn.
 */
#include "dictation/TakeStart.h"

#include "dictation/SessionCollaborators.h"
#include "dictation/Take.h"
#include "hotkeys/PressLatency.h"

namespace vq {

namespace {

// The recorder's start; a cancel of `life` answers as a failed start (the caller looks at its token).
QCoro::Task<std::optional<RecorderError>> startUnlessCancelled(TakeRecorder* recorder, AudioRecorder::Ladder ladder,
                                                               CancelToken life)
{
    // This preset error is what comes back when the token is already cancelled or the start throws
    // Cancelled, since nothing then replaces it.
    std::optional<RecorderError> error = RecorderError::captureFailed();
    if (life.isCancelled())
        co_return error;
    try {
        error = co_await recorder->start(std::move(ladder), life);
    } catch (const Cancelled&) { }
    co_return error;
}

} // namespace

// The request metadata of one take, once read.
struct TakeStart::MetaRead {
    AsyncEvent done;
    std::optional<DictationMeta> meta;
    std::optional<TypingContext> context;
    int selectedWords = 0;
};

TakeStart::TakeStart(Host& host, TakeRecorder& recorder, const TakeContext& context, CancelToken life)
    : m_host(host), m_recorder(recorder), m_context(context), m_life(std::move(life))
{ }

void TakeStart::begin(std::shared_ptr<Take> take, std::optional<RunningApp> app, Reads reads,
                      AudioRecorder::Ladder ladder, CaptureLine::After after)
{
    // Shared, so the reader can still write its results when the start task has already returned
    // early.
    auto meta = std::make_shared<MetaRead>();
    m_tasks.add(readMeta(meta, std::move(app), reads, m_life));
    m_tasks.add(startTask(std::move(take), std::move(ladder), std::move(after), meta, m_life));
}

QCoro::Task<void> TakeStart::readMeta(std::shared_ptr<MetaRead> read, std::optional<RunningApp> app, Reads reads,
                                      CancelToken life)
{
    // The answer lands in `read` for the start task; the session is touched only while it lives.
    try {
        // The reads run one after another, and one the context does not provide leaves its field
        // at the default. The latter two also need their flag in `reads`.
        if (m_context.readMeta)
            read->meta = co_await m_context.readMeta(app, reads.formatting, life);
        if (!life.isCancelled() && reads.captureContext && m_context.readContext)
            read->context = co_await m_context.readContext(app, life);
        if (!life.isCancelled() && reads.countSelectedWords && m_context.readSelectedWords)
            read->selectedWords = co_await m_context.readSelectedWords(app, life);
    } catch (const Cancelled&) {
        co_return; // the session is going, and the start task with it
    }
    // Set even when all reads were skipped, or the start task would keep waiting with the capture
    // open.
    read->done.set();
}

QCoro::Task<void> TakeStart::startTask(std::shared_ptr<Take> take, AudioRecorder::Ladder ladder,
                                       CaptureLine::After after, std::shared_ptr<MetaRead> meta, CancelToken life)
{
    const bool granted = co_await m_recorder.requestAccess();
    // After each await in this task `life` is checked first, before the host is touched.
    if (life.isCancelled())
        co_return;
    if (!granted) {
        m_host.captureLine().withdraw(take->captureTicket);
        m_host.accessDenied(take);
        co_return;
    }
    // Another take may have replaced this one during the wait for access; withdrawing here avoids
    // opening a capture for it.
    if (!m_host.isStarting(*take)) {
        m_host.captureLine().withdraw(take->captureTicket);
        co_return;
    }
    m_host.noteRecording("starting");

    TakeRecorder* recorder = &m_recorder;
    // Captures the recorder and copies of the ladder and token, so the capture line can call it
    // without going through this object.
    auto start = [recorder, ladder, life]() { return startUnlessCancelled(recorder, ladder, life); };
    const Result<bool, RecorderError> opened = co_await m_host.captureLine().open(take->captureTicket, std::move(after),
                                                                                  start, life);
    if (life.isCancelled())
        co_return;
    // Only an error is reported as a failed start; an answer of false goes on to the withdrawal at
    // the end.
    if (!opened) {
        m_host.startFailed(take, opened.error());
        co_return;
    }
    m_host.noteRecording("on");
    PressLatency::mark(PressLatency::captureRunning);
    try {
        co_await meta->done.wait(life);
    } catch (const Cancelled&) { }
    if (life.isCancelled())
        co_return;
    take->meta = meta->meta;
    take->context = meta->context;
    take->selectedWords = meta->selectedWords;
    PressLatency::mark(PressLatency::contextSnapshot);
    // Checked again because the take may have been superseded while the capture opened or the read
    // finished.
    if (*opened && m_host.isStarting(*take))
        m_host.takeStarted(take);
    else
        m_host.captureLine().withdraw(take->captureTicket);
}

} // namespace vq
