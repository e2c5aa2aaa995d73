#pragma once

#include "pill/PillValues.h"

#include <optional>

namespace vq {

// The countdown of a card on the pill, in system uptime seconds: how long it stays, how much of
// that is left, and whether it runs, is held by the pointer, or waits to resume. A value; the
// timer that wakes it is DwellClock's.
struct TipCountdown {
    // A paused countdown resumes this long after the pointer leaves.
    static constexpr double kResumeDelay = 2;
    // An engaged card leaves at most this long after the pointer leaves it.
    static constexpr double kAfterRead = 4;

    double total = 0;
    double left = 0; // as of the moment it last stopped running
    std::optional<double> runningSince;
    bool held = false; // the pointer rests on the card: it never resumes by itself
    std::optional<double> resumeAt;

    friend bool operator==(const TipCountdown&, const TipCountdown&) = default;

    // A fresh countdown of `total` seconds: held when the pointer is already over the pill,
    // running from `now` otherwise.
    static TipCountdown start(double total, bool pointerOver, double now);
    // The short countdown of an engaged card the pointer left: what was left of an earlier one,
    // never more than kAfterRead.
    static TipCountdown afterRead(std::optional<double> leftBefore, double now);

    bool running() const { return runningSince.has_value(); }
    double secondsLeft(double now) const;
    // A pending resume that is due by `now` has started running from its resume moment.
    TipCountdown resumed(double now) const;
    bool isUp(double now) const;
    // The published form; a total of 0 gives a fraction of 0.
    TipClock clock(double now) const;
    // When the countdown next needs attention; none while held or stopped.
    std::optional<double> deadline() const;
    // Paused under the pointer.
    TipCountdown holding(double now) const;
    // The pointer left: a held countdown resumes kResumeDelay later.
    TipCountdown releasing(double now) const;
};

} // namespace vq
