#include "audio/SpeechGateRunner.h"

namespace vq {

SpeechGateRunner::SpeechGateRunner(SpeechGate gate) : m_gate(std::move(gate)) { }

// The jobs are made into locals before they are awaited: g++ 12 can destroy a temporary made
// inside a co_await expression twice.
QCoro::Task<SpeechGateRunner::Fed> SpeechGateRunner::feed(QByteArray slice, double now, qsizetype handed,
                                                          CancelToken token)
{
    auto job = [this, slice = std::move(slice), now, handed] {
        m_passed += SpeechGate::bytes(m_gate.ingest(SpeechGate::samples(slice), now));
        const qsizetype from = std::min(handed, m_passed.size());
        return Fed{m_gate, m_passed.mid(from)};
    };
    Fed fed = co_await m_queue.run(std::move(job), std::move(token));
    co_return fed;
}

QCoro::Task<QByteArray> SpeechGateRunner::finish(QByteArray slice, double now, CancelToken token)
{
    auto job = [this, slice = std::move(slice), now] {
        m_passed += SpeechGate::bytes(m_gate.ingest(SpeechGate::samples(slice), now));
        m_passed += SpeechGate::bytes(m_gate.flush());
        return m_passed;
    };
    QByteArray passed = co_await m_queue.run(std::move(job), std::move(token));
    co_return passed;
}

} // namespace vq
