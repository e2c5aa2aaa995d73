/*
 * Records from the sound server through one libpulse stream and hands the bytes to the caller's
 * handler. start() and restart() close the previous stream and open a new one, waiting until the
 * server has accepted or refused it; from then on onRead and onState run on the loop's thread. The
 * public methods take the connection's lock, and open() and close() rely on it being held.
 * m_running separates a failure during opening, which is returned, from a later loss, which is
 * reported through the running handler.
 */
#include "platform/linux/PulseCaptureQueue.h"

#include <algorithm>

namespace vq {

PulseCaptureQueue::PulseCaptureQueue(std::shared_ptr<PulseConnection> pulse)
    : m_connection(std::move(pulse)), m_pulse(*m_connection)
{ }

// Closing under the lock means no callback can still be using this object when its members go.
PulseCaptureQueue::~PulseCaptureQueue() { stop(); }

std::optional<QueueFailure> PulseCaptureQueue::start(const std::optional<QString>& uid, BufferHandler onBuffer,
                                                     RunningHandler onRunningChanged)
{
    PulseConnection::Lock lock(m_pulse);
    // The old stream goes before the handlers are replaced, so its data cannot reach the new ones.
    close();
    m_uid = uid;
    m_onBuffer = std::move(onBuffer);
    m_onRunningChanged = std::move(onRunningChanged);
    return open();
}

// Reopens with the uid and handlers of the last start(). Answers 0 on success, otherwise the
// failure's status without its step.
qint32 PulseCaptureQueue::restart()
{
    PulseConnection::Lock lock(m_pulse);
    close();
    const auto failure = open();
    return failure ? failure->status : 0;
}

void PulseCaptureQueue::stop()
{
    PulseConnection::Lock lock(m_pulse);
    close();
}

std::optional<QueueFailure> PulseCaptureQueue::open()
{
    using Step = QueueFailure::Step;
    int error = 0;
    pa_context* context = m_pulse.context(&error);
    if (!context)
        return QueueFailure{Step::create, error};
    // Asked beforehand so that a missing device is told apart (Step::device) from a stream that
    // would not start.
    if (m_uid && !pulse::source(m_pulse, *m_uid))
        return QueueFailure{Step::device, PA_ERR_NOENTITY};

    const pa_sample_spec spec{PA_SAMPLE_S16LE, 16000, 1};
    m_stream = pa_stream_new(context, "Voxquill recording", &spec, nullptr);
    if (!m_stream)
        return QueueFailure{Step::create, pa_context_errno(context)};
    // Set before connecting: onState's signal is what wakes the wait below when the stream leaves
    // the creating state.
    pa_stream_set_state_callback(m_stream, &PulseCaptureQueue::onState, this);
    pa_stream_set_read_callback(m_stream, &PulseCaptureQueue::onRead, this);

    pa_buffer_attr attr{};
    // The value -1 leaves a field to the server's default; of these fields, just fragsize is
    // chosen here.
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(-1);
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = kFragmentBytes;
    int flags = PA_STREAM_ADJUST_LATENCY;
    if (m_uid)
        flags |= PA_STREAM_DONT_MOVE;
    const QByteArray device = m_uid ? m_uid->toUtf8() : QByteArray();
    if (pa_stream_connect_record(m_stream, m_uid ? device.constData() : nullptr, &attr, pa_stream_flags_t(flags)) < 0) {
        const int code = pa_context_errno(context);
        close();
        return QueueFailure{Step::start, code};
    }
    m_pulse.waitUntil([this] { return pa_stream_get_state(m_stream) != PA_STREAM_CREATING; },
                      PulseConnection::kOperationTimeoutMs);
    if (pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        int code = pa_context_errno(context);
        // Still creating means the wait ran out, and a zero code would read as success in
        // restart().
        if (pa_stream_get_state(m_stream) == PA_STREAM_CREATING || code == 0)
            code = PA_ERR_TIMEOUT;
        close();
        return QueueFailure{Step::start, code};
    }
    m_running = true;
    return std::nullopt;
}

void PulseCaptureQueue::close()
{
    m_running = false;
    if (!m_stream)
        return;
    // Handlers are cleared first: a stop we asked for is not a stop to report.
    pa_stream_set_state_callback(m_stream, nullptr, nullptr);
    pa_stream_set_read_callback(m_stream, nullptr, nullptr);
    pa_stream_disconnect(m_stream);
    pa_stream_unref(m_stream);
    m_stream = nullptr;
}

void PulseCaptureQueue::onState(pa_stream* stream, void* self)
{
    auto* me = static_cast<PulseCaptureQueue*>(self);
    me->m_pulse.signal();
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if ((state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) && me->m_running) {
        me->m_running = false;
        if (me->m_onRunningChanged)
            me->m_onRunningChanged(false);
    }
}

void PulseCaptureQueue::onRead(pa_stream* stream, size_t, void* self)
{
    auto* me = static_cast<PulseCaptureQueue*>(self);
    for (;;) {
        const size_t readable = pa_stream_readable_size(stream);
        if (readable == 0 || readable == size_t(-1))
            return;
        const void* data = nullptr;
        size_t bytes = 0;
        // With zero bytes the buffer is empty and there is nothing to drop; a hole has a length
        // but no data, and must be dropped.
        if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0)
            return;
        // A hole (no data) is dropped; data is handed on in pieces of at most one fragment.
        if (data && me->m_onBuffer) {
            const char* at = static_cast<const char*>(data);
            for (size_t done = 0; done < bytes;) {
                // For 5000 bytes the pieces are 2048, 2048 and 904. They point into the stream's
                // own buffer, valid until the drop below.
                const size_t piece = std::min<size_t>(kFragmentBytes, bytes - done);
                me->m_onBuffer(at + done, qsizetype(piece));
                done += piece;
            }
        }
        pa_stream_drop(stream);
    }
}

} // namespace vq
