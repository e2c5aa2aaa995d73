#pragma once

#include "audio/SpeechGate.h"
#include "core/Task.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace vq {

class SpeechGateRunner;

// The speech gate of a hands-free take, as finishing sees it: the gate's last flush, and how
// much of the take the streamed upload received before and through the gate.
struct GatedAudio {
    // Ingests the last slice (captured at `now`, system uptime), flushes the gate and answers
    // the whole gated PCM of the take; a cancel of the token ends the wait with Cancelled.
    std::function<QCoro::Task<QByteArray>(QByteArray lastSlice, double now, CancelToken token)> finish;
    qint64 handed = 0; // gated bytes already handed to the streamed upload
    qint64 prefixBytes = 0; // ungated bytes streamed before the gate started
    // The runner feeding the gate (its identity tells a newer take's gate apart), and the copy
    // of the gate it last answered, which the session ticks.
    std::shared_ptr<SpeechGateRunner> runner;
    SpeechGate gate;

    // What a gated take delivers: the ungated prefix of the recording followed by the gated
    // speech, as a WAV, and the gated bytes the upload has not received yet.
    struct Spliced {
        QByteArray wav;
        QByteArray tail;
    };
    static Spliced splice(const QByteArray& recordingWav, qint64 prefixBytes, const QByteArray& gated, qint64 handed);
};

} // namespace vq
