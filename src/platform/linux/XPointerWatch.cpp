#include "platform/linux/XPointerWatch.h"

#include "platform/linux/XConnection.h"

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

// How long a reading waits for the server.
constexpr int kReplyWaitMs = 250;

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
    // The first reading one interval from now, as a repeating timer would take it.
    const itimerspec spec{timespecOf(seconds), timespecOf(seconds)};
    ::timerfd_settime(m_timer, 0, &spec, nullptr);
    if (seconds > 0 && !m_thread.joinable())
        m_thread = std::thread([this] { run(); });
}

std::optional<PointerWatch::Reading> XPointerWatch::latest() const
{
    const std::lock_guard lock(m_mutex);
    return m_latest;
}

void XPointerWatch::run()
{
    // Named for a reading of the process's threads (top, /proc).
    ::pthread_setname_np(::pthread_self(), "vq-pointer");
    LazyConnection connection;
    std::optional<Reading> last;
    pollfd fds[2] = {{m_timer, POLLIN, 0}, {m_wake, POLLIN, 0}};
    while (!m_quit) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (m_quit)
            return;
        uint64_t expirations = 0;
        if ((fds[0].revents & POLLIN) && ::read(m_timer, &expirations, sizeof expirations) > 0)
            read(connection, last);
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
