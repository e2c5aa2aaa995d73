#pragma once

#include <QtGlobal>

#include <optional>

namespace vq {

// The clock of one recording: the maximum take length, the countdown of its last minute, how
// long to sleep between ticks, and the check for a dictate-key release the tap never delivered.
// Times are milliseconds on the monotonic clock. A value: the session's watcher task drives it.
class TakeWatcher {
public:
    static constexpr qint64 kMaxTakeMs = 600'000;
    static constexpr qint64 kCountdownLeadMs = 60'000;
    static constexpr qint64 kTickMs = 1'000;
    static constexpr qint64 kFinalTickMs = 200;
    // Consecutive ticks that must find the key up before the take finishes.
    static constexpr int kReleasedTicks = 2;

    struct Tick {
        bool maxLengthReached = false;
        // Whole seconds left, rounded up, in the countdown window only.
        std::optional<int> countdown;
        // The sleep before the next tick.
        qint64 nextTickMs = kTickMs;
    };

    explicit TakeWatcher(qint64 startedMs) : m_startedMs(startedMs) { }

    Tick tick(qint64 nowMs) const;

    // One look at the dictate key: `holding` is whether the take is a hold recording, `held` the
    // polled key state (none: cannot tell). True when the take must finish: the key was found up
    // at this tick and the one before.
    bool keyUpLost(bool holding, std::optional<bool> held);

private:
    qint64 m_startedMs;
    int m_releasedTicks = 0;
};

} // namespace vq
