#pragma once

#include <QtGlobal>

namespace vq {

// When a recording take's streamed upload drains the recorder and hands audio on: every 5 s
// without a speech gate; with one, the gate is fed every 0.5 s (its nudges stay timely) while
// what it passed reaches the upload at most once per 5 s. Milliseconds on the monotonic clock.
class HandoffCadence {
public:
    static constexpr qint64 kSliceMs = 5'000;
    static constexpr qint64 kGateFeedMs = 500;
    static constexpr qint64 kHandoffSpacingMs = 5'000;

    explicit HandoffCadence(qint64 startedMs) : m_lastHandoffMs(startedMs) { }

    // The wait before the next drain.
    static qint64 waitMs(bool gated) { return gated ? kGateFeedMs : kSliceMs; }

    // Whether gated audio is handed on now; when it is, the spacing counts from now, whether or
    // not the hand-off carries any audio.
    bool handOffDue(qint64 nowMs)
    {
        if (nowMs - m_lastHandoffMs < kHandoffSpacingMs)
            return false;
        m_lastHandoffMs = nowMs;
        return true;
    }

private:
    qint64 m_lastHandoffMs;
};

} // namespace vq
