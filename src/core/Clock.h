#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace vq {

// The one source of time. Deadlines and durations use the monotonic readings; wall-clock dates
// are for stamps only. Tests install a ManualClock to run time-dependent logic in virtual time.
class Clock {
public:
    using TimerId = quint64;

    virtual ~Clock() = default;

    // Milliseconds on the monotonic clock (uptime nanoseconds / 1,000,000).
    virtual qint64 monotonicMs() const = 0;
    // Seconds since boot on the monotonic clock.
    virtual double uptimeSeconds() const = 0;
    // Raw monotonic nanoseconds (never slewed), the press clock.
    virtual quint64 rawNanoseconds() const = 0;
    // Milliseconds on the continuous clock (CLOCK_BOOTTIME): monotonic, but counting the time
    // the machine was suspended as well.
    virtual qint64 continuousMs() const = 0;
    // Wall-clock milliseconds since 1970 (UTC).
    virtual qint64 wallMs() const = 0;
    // Wall-clock now, in local time.
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(wallMs(), Qt::LocalTime); }

    // Calls `fire` once, on the thread that called this, after `ms` of monotonic time. The
    // calling thread must run an event loop (a real clock) or be the one advancing a manual clock.
    virtual TimerId startTimer(qint64 ms, std::function<void()> fire) = 0;
    // The same after `ms` of continuous time: for waits that must count a suspended machine's
    // time (an hourly refresh is due an hour later even when the lid was closed meanwhile).
    virtual TimerId startContinuousTimer(qint64 ms, std::function<void()> fire) = 0;
    // Calls `fire` every `ms` (at least 1) of monotonic time, on the thread that called this,
    // until the timer is cancelled: a steady poll keeps one timer instead of starting one a tick.
    virtual TimerId startRepeatingTimer(qint64 ms, std::function<void()> fire) = 0;
    // Stops a timer of any kind that has not fired (a repeating one, also from its own callback);
    // a no-op for a one-shot timer that has.
    virtual void cancelTimer(TimerId id) = 0;

    // The process-wide clock: a SystemClock unless a test installed another.
    static Clock& shared();
};

class SystemClock final : public Clock {
public:
    SystemClock();
    ~SystemClock() override;
    qint64 monotonicMs() const override;
    double uptimeSeconds() const override;
    quint64 rawNanoseconds() const override;
    qint64 continuousMs() const override;
    qint64 wallMs() const override;
    TimerId startTimer(qint64 ms, std::function<void()> fire) override;
    TimerId startContinuousTimer(qint64 ms, std::function<void()> fire) override;
    TimerId startRepeatingTimer(qint64 ms, std::function<void()> fire) override;
    void cancelTimer(TimerId id) override;

private:
    TimerId track(class QObject* timer);
    struct Timers;
    std::shared_ptr<Timers> m_timers;
};

// Virtual time for tests. Time stands still until advance() moves it; timers due within the
// step fire in order of due time (then of creation), each with the clock set to its due time.
// advance() moves the monotonic and the continuous clock alike; suspend() moves only the
// continuous one (and the wall clock), as a machine asleep does.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime wallStart = QDateTime(QDate(2026, 1, 15), QTime(9, 0)),
                         qint64 monotonicStartMs = 1'000'000);
    ~ManualClock() override;

    qint64 monotonicMs() const override;
    double uptimeSeconds() const override;
    quint64 rawNanoseconds() const override;
    qint64 continuousMs() const override;
    qint64 wallMs() const override;
    TimerId startTimer(qint64 ms, std::function<void()> fire) override;
    TimerId startContinuousTimer(qint64 ms, std::function<void()> fire) override;
    TimerId startRepeatingTimer(qint64 ms, std::function<void()> fire) override;
    void cancelTimer(TimerId id) override;

    // Moves time forward by `ms`, firing every timer due on the way, including timers started by
    // fired callbacks when they fall within the step. Posted events are processed after each
    // firing, so a coroutine woken by a timer runs to its next suspension before the next timer.
    void advance(qint64 ms);
    void advanceSeconds(double seconds) { advance(qint64(seconds * 1000.0 + 0.5)); }
    // Fires what is due now without moving time.
    void runDue() { advance(0); }
    // The machine sleeps for `ms`: the continuous and wall clocks move on, the monotonic clock
    // stands still; continuous timers due meanwhile fire when it wakes.
    void suspend(qint64 ms);
    // Moves the wall clock alone, as a clock step or a time-zone change would.
    void setWallClock(const QDateTime& now);
    int pendingTimers() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace vq
