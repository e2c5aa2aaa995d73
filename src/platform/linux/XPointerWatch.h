#pragma once

#include "platform/PointerWatch.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace vq::x11 {

class LazyConnection;

// The pointer read on a thread and an X connection of its own, woken by a kernel timer: each
// reading is one query_pointer round trip there, and the main thread hears only of a reading that
// differs from the one before. The server's answer is compared, so a warp by another client is
// seen like any move. Where the server records pointer events (XMotionFeed), a tick with none
// recorded since the last reading asks nothing, and the timer stops until one is: a pointer that
// stays still costs no wake-up at all. In the server's pixels.
class XPointerWatch final : public PointerWatch {
    Q_OBJECT
public:
    // None when the kernel timer cannot be made.
    static std::unique_ptr<XPointerWatch> make();
    ~XPointerWatch() override;

    void setInterval(double seconds) override;
    double interval() const override { return m_interval; }
    std::optional<Reading> latest() const override;

private:
    XPointerWatch(int timer, int wake) : m_timer(timer), m_wake(wake) { }
    // The reader thread's loop, until the watch goes.
    void run();
    // Runs the kernel timer at `seconds` from now on; 0 stops it. On the reader thread.
    void setTimer(double seconds);
    // One reading, told to the main thread when it differs from `last`.
    void read(LazyConnection& connection, std::optional<Reading>& last);

    const int m_timer;
    const int m_wake;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    // The reader forgets its last reading (the watch was stopped), so the next one is told.
    std::atomic<bool> m_forget{false};
    // A `moved` is posted and not yet delivered: later readings join it.
    std::atomic<bool> m_posted{false};
    mutable std::mutex m_mutex;
    std::optional<Reading> m_latest;
    double m_interval = 0;
    // The interval the reader is asked to run at (m_interval, handed over).
    std::atomic<double> m_wanted{0};
};

} // namespace vq::x11
