#pragma once

#include "platform/AudioCapture.h"
#include "platform/linux/PulseConnection.h"

namespace vq {

// The "queue" route: a record stream asking the sound server for 16 kHz mono s16 directly, in
// fragments of 2048 bytes (64 ms). A stream on a named device is kept on it (never moved to
// another microphone behind the recorder's back); its loss is reported as a stop.
class PulseCaptureQueue final : public CaptureQueue {
public:
    static constexpr uint32_t kFragmentBytes = 2048;

    explicit PulseCaptureQueue(std::shared_ptr<PulseConnection> pulse = PulseConnection::pointer());
    ~PulseCaptureQueue() override;

    std::optional<QueueFailure> start(const std::optional<QString>& uid, BufferHandler onBuffer,
                                      RunningHandler onRunningChanged) override;
    qint32 restart() override;
    void stop() override;

private:
    std::optional<QueueFailure> open();
    void close();
    static void onState(pa_stream* stream, void* self);
    static void onRead(pa_stream* stream, size_t bytes, void* self);

    std::shared_ptr<PulseConnection> m_connection;
    PulseConnection& m_pulse;
    std::optional<QString> m_uid;
    BufferHandler m_onBuffer;
    RunningHandler m_onRunningChanged;
    pa_stream* m_stream = nullptr;
    bool m_running = false;
};

} // namespace vq
