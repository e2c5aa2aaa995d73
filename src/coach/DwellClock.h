#pragma once

#include "coach/TipCountdown.h"
#include "core/Clock.h"

#include <functional>
#include <optional>

namespace vq {

// Runs one TipCountdown on the clock's uptime: brings it up to date, tells its clock face when a
// value changed, wakes itself at the next deadline and reports when the time is up. At most one
// timer, replaced at every run and stopped with the clock. Main thread.
class DwellClock {
public:
    // The wake-up comes this long after the computed deadline.
    static constexpr double kWakeSlack = 0.01;

    struct Links {
        Clock* clock = nullptr;
        // The clock face to show (none: no countdown); told only when a value changed.
        std::function<void(const std::optional<TipClock>&)> publish;
        // The time is up; the countdown is already gone.
        std::function<void()> expired;
    };

    explicit DwellClock(Links links);
    ~DwellClock();
    DwellClock(const DwellClock&) = delete;
    DwellClock& operator=(const DwellClock&) = delete;

    const std::optional<TipCountdown>& countdown() const { return m_countdown; }
    double now() const { return m.clock->uptimeSeconds(); }

    // Replaces the countdown (none: stopped) and runs it.
    void set(std::optional<TipCountdown> countdown);
    // Brings the countdown up to date, shows it and schedules the next wake-up.
    void run();
    // The pointer came to rest on the card, or left it.
    void hold();
    void release();

private:
    void stopTimer();

    Links m;
    std::optional<TipCountdown> m_countdown;
    std::optional<TipClock> m_shown;
    Clock::TimerId m_timer = 0;
};

} // namespace vq
