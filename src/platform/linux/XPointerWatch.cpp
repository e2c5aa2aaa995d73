#include "platform/linux/XPointerWatch.h"

#include "platform/linux/XConnection.h"
#include "platform/linux/XMotionFeed.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cmath>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace vq::x11 {

namespace {

timespec timespecOf(double seconds)
{
    const double whole = std::floor(seconds);
    return timespec{time_t(whole), long((seconds - whole) * 1e9)};
}

} // namespace

std::unique_ptr<XPointerWatch> XPointerWatch::make()
{
    const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (timer < 0)
        return nullptr;
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake < 0) {
        ::close(timer);
        return nullptr;
    }
    return std::unique_ptr<XPointerWatch>(new XPointerWatch(timer, wake));
}

XPointerWatch::~XPointerWatch()
{
    if (m_thread.joinable()) {
        m_quit = true;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    ::close(m_timer);
    ::close(m_wake);
}

void XPointerWatch::setInterval(double seconds)
{
    seconds = seconds > 0 ? seconds : 0;
    if (seconds > 0 && seconds == m_interval)
        return;
    m_interval = seconds;
    if (seconds == 0) {
        m_forget = true;
        const std::lock_guard lock(m_mutex);
        m_latest.reset();
    }
    // The reader sets its timer: the first reading one interval from now, as a repeating timer
    // would take it.
    m_wanted = seconds;
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
    if (seconds > 0 && !m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

std::optional<PointerWatch::Reading> XPointerWatch::latest() const
{
    const std::lock_guard lock(m_mutex);
    return m_latest;
}

void XPointerWatch::setTimer(double seconds)
{
    const itimerspec spec{timespecOf(seconds), timespecOf(seconds)};
    ::timerfd_settime(m_timer, 0, &spec, nullptr);
}

void XPointerWatch::run()
{
    // Named for a reading of the process's threads (top, /proc).
    ::pthread_setname_np(::pthread_self(), "vq-pointer");
    LazyConnection connection;
    // Opened with each connection; without it (no RECORD extension) every tick asks the server.
    std::unique_ptr<XMotionFeed> feed;
    quint64 feedFor = 0;
    std::optional<Reading> last;
    double interval = 0;
    // The timer runs; with a feed it stops after a tick that found nothing recorded.
    bool ticking = false;
    // The pointer may have moved since the last reading: nothing proves it did not.
    bool moved = true;
    const auto readNow = [&] {
        if (XConnection* x = connection.get(); x && connection.generation() != feedFor) {
            feedFor = connection.generation();
            feed = XMotionFeed::open();
        }
        read(connection, last);
        moved = false;
    };
    const auto drainFeed = [&] {
        if (!feed)
            return;
        moved = feed->drain() || moved;
        // Without its feed the watch asks at every tick again.
        if (feed->ended()) {
            feed.reset();
            moved = true;
        }
    };
    while (!m_quit) {
        // While the timer runs, what is recorded waits for its tick.
        pollfd fds[3] = {{m_timer, POLLIN, 0}, {m_wake, POLLIN, 0}, {feed && !ticking ? feed->fd() : -1, POLLIN, 0}};
        if (::poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (m_quit)
            return;
        uint64_t count = 0;
        // A new interval, or a stop and start since the last look (the next reading is told).
        if ((fds[1].revents & POLLIN) && ::read(m_wake, &count, sizeof count) > 0 &&
            (m_wanted != interval || m_forget)) {
            interval = m_wanted;
            ticking = interval > 0;
            setTimer(interval);
            moved = true;
            // Stopped, the watch hears of no motion either (the next start opens a feed again):
            // a feed left unread would pile its stream up in the server.
            if (interval == 0) {
                feed.reset();
                feedFor = 0;
            }
        }
        if (fds[2].revents) {
            drainFeed();
            // Motion after a quiet time is read at once, then at the interval while it goes on.
            if (moved && interval > 0) {
                readNow();
                ticking = true;
                setTimer(interval);
            }
        }
        if ((fds[0].revents & POLLIN) && ::read(m_timer, &count, sizeof count) > 0) {
            drainFeed();
            if (!feed || moved || m_forget) {
                readNow();
            } else {
                // Nothing recorded over a whole interval: the pointer is where the last reading
                // found it until the feed tells otherwise.
                ticking = false;
                setTimer(0);
            }
        }
    }
}

void XPointerWatch::read(LazyConnection& connection, std::optional<Reading>& last)
{
    if (m_forget.exchange(false))
        last.reset();
    XConnection* x = connection.get();
    if (!x)
        return;
    const auto reply = awaitReply<xcb_query_pointer_reply_t>(x->get(), xcb_query_pointer(x->get(), x->root()).sequence,
                                                             QDeadlineTimer(kReplyWaitMs));
    x->discardEvents();
    if (!reply)
        return;
    const Reading now{QPoint(reply->root_x, reply->root_y), (reply->mask & XCB_BUTTON_MASK_1) != 0};
    if (last == now)
        return;
    last = now;
    {
        const std::lock_guard lock(m_mutex);
        m_latest = now;
    }
    if (!m_posted.exchange(true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_posted = false;
                Q_EMIT moved();
            },
            Qt::QueuedConnection);
}

} // namespace vq::x11
