#pragma once

#include "audio/SpeechGate.h"
#include "core/SerialQueue.h"

#include <QByteArray>

namespace vq {

// Runs one take's speech gate off the main thread, on "com.voxquill.app.speech-gate", and keeps
// the audio the gate let through. Calls are served in the order they were made.
class SpeechGateRunner {
public:
    struct Fed {
        SpeechGate gate; // a copy of the gate after the slice
        QByteArray fresh; // what passed since the caller's `handed` bytes
    };

    explicit SpeechGateRunner(SpeechGate gate);

    // A slice of PCM captured up to `now`; `handed` is how many passed bytes the caller already took.
    // Cancelling `token` ends either wait with Cancelled (the work still runs).
    QCoro::Task<Fed> feed(QByteArray slice, double now, qsizetype handed, CancelToken token = {});
    // The last slice; answers everything that passed in the take, the gate's flush included.
    QCoro::Task<QByteArray> finish(QByteArray slice, double now, CancelToken token = {});
    // Waits until the work asked for so far has run.
    void sync()
    {
        m_queue.sync([] {});
    }

private:
    SpeechGate m_gate;
    QByteArray m_passed;
    SerialQueue m_queue{QStringLiteral("com.voxquill.app.speech-gate")};
};

} // namespace vq
