#include "core/Clock.h"

#include "core/Shared.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <sys/timerfd.h>
#include <unistd.h>

namespace vq {

namespace {
quint64 readClock(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return quint64(ts.tv_sec) * 1'000'000'000ull + quint64(ts.tv_nsec);
}
} // namespace

Clock& Clock::shared()
{
    return Shared<Clock>::get([] { return std::make_shared<SystemClock>(); });
}

namespace {

// A one-shot timer on the continuous clock: a CLOCK_BOOTTIME timerfd watched by the event loop of
// the thread that made it (QTimer counts monotonic time, which stops while the machine sleeps).
class ContinuousTimer final : public QSocketNotifier {
public:
    // Null when the kernel gives no such timer.
    static ContinuousTimer* start(qint64 ms)
    {
        const int fd = ::timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd < 0)
            return nullptr;
        // A zero expiry would disarm the timer: "now" is one nanosecond.
        const qint64 ns = std::max<qint64>(std::clamp<qint64>(ms, 0, qint64(1) << 40) * 1'000'000, 1);
        itimerspec spec{};
        spec.it_value.tv_sec = time_t(ns / 1'000'000'000);
        spec.it_value.tv_nsec = long(ns % 1'000'000'000);
        if (::timerfd_settime(fd, 0, &spec, nullptr) != 0) {
            ::close(fd);
            return nullptr;
        }
        return new ContinuousTimer(fd);
    }
    ~ContinuousTimer() override
    {
        setEnabled(false); // the event loop stops watching the descriptor before it closes
        ::close(m_fd);
    }

private:
    explicit ContinuousTimer(int fd) : QSocketNotifier(fd, QSocketNotifier::Read), m_fd(fd) { }
    int m_fd;
};

// Stops a timer of either kind, on its own thread.
void stopTimer(QObject* timer)
{
    if (auto* t = qobject_cast<QTimer*>(timer))
        t->stop();
    else if (auto* n = qobject_cast<QSocketNotifier*>(timer))
        n->setEnabled(false);
}

// The repeating timers whose callbacks run on this thread now, the innermost last: one cancelled
// from inside its own callback is deleted once the callback has returned.
thread_local QList<QObject*> t_firing;

} // namespace

// Live timers by id, so cancelTimer works from the thread that started them.
struct SystemClock::Timers {
    std::mutex mutex;
    TimerId next = 1;
    QHash<TimerId, QPointer<QObject>> live;
};

SystemClock::SystemClock() : m_timers(std::make_shared<Timers>()) { }
SystemClock::~SystemClock() = default;

qint64 SystemClock::monotonicMs() const { return qint64(readClock(CLOCK_MONOTONIC) / 1'000'000ull); }
double SystemClock::uptimeSeconds() const { return double(readClock(CLOCK_MONOTONIC)) / 1e9; }
quint64 SystemClock::rawNanoseconds() const { return readClock(CLOCK_MONOTONIC_RAW); }
qint64 SystemClock::continuousMs() const { return qint64(readClock(CLOCK_BOOTTIME) / 1'000'000ull); }
qint64 SystemClock::wallMs() const { return QDateTime::currentMSecsSinceEpoch(); }

Clock::TimerId SystemClock::startTimer(qint64 ms, std::function<void()> fire)
{
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    const TimerId id = track(timer);
    std::weak_ptr<Timers> weak = m_timers;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, id, weak, fire = std::move(fire)] {
        if (auto timers = weak.lock()) {
            std::lock_guard lock(timers->mutex);
            timers->live.remove(id);
        }
        timer->deleteLater();
        fire();
    });
    timer->start(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    return id;
}

Clock::TimerId SystemClock::startContinuousTimer(qint64 ms, std::function<void()> fire)
{
    auto* timer = ContinuousTimer::start(ms);
    if (!timer)
        return startTimer(ms, std::move(fire)); // no timerfd: monotonic time is the nearest
    const TimerId id = track(timer);
    std::weak_ptr<Timers> weak = m_timers;
    QObject::connect(timer, &QSocketNotifier::activated, timer, [timer, id, weak, fire = std::move(fire)] {
        timer->setEnabled(false);
        if (auto timers = weak.lock()) {
            std::lock_guard lock(timers->mutex);
            timers->live.remove(id);
        }
        timer->deleteLater();
        fire();
    });
    return id;
}

Clock::TimerId SystemClock::startRepeatingTimer(qint64 ms, std::function<void()> fire)
{
    auto* timer = new QTimer;
    // Within 5 % of the period, on a round boundary of it: steady polls of the same thread (the
    // pointer's, the permission's, the heartbeat) then share their wake-ups. Below 20 ms the
    // event loop keeps it precise.
    timer->setTimerType(Qt::CoarseTimer);
    const TimerId id = track(timer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fire = std::move(fire)] {
        t_firing.append(timer);
        fire();
        t_firing.removeLast();
    });
    timer->start(int(std::clamp<qint64>(ms, 1, std::numeric_limits<int>::max())));
    return id;
}

Clock::TimerId SystemClock::track(QObject* timer)
{
    std::lock_guard lock(m_timers->mutex);
    const TimerId id = m_timers->next++;
    m_timers->live.insert(id, timer);
    return id;
}

void SystemClock::cancelTimer(TimerId id)
{
    QPointer<QObject> timer;
    {
        std::lock_guard lock(m_timers->mutex);
        timer = m_timers->live.take(id);
    }
    if (!timer)
        return;
    if (t_firing.contains(timer.data())) {
        // Its callback is still on the stack.
        stopTimer(timer);
        timer->deleteLater();
    } else if (timer->thread() == QThread::currentThread()) {
        // Gone at once: a timer cancelled as its owner ends (the application's last turn of the
        // event loop may be over) is not left to a deferred delete that never comes. Its own
        // firing never gets here: it leaves the table before it fires.
        stopTimer(timer);
        delete timer.data();
    } else {
        QMetaObject::invokeMethod(
            timer,
            [timer] {
                if (timer) {
                    stopTimer(timer);
                    timer->deleteLater();
                }
            },
            Qt::QueuedConnection);
    }
}

struct ManualClock::State {
    struct Timer {
        std::function<void()> fire;
        bool continuous = false;
        qint64 periodNs = 0; // a repeating timer's; 0 for a one-shot one
    };
    mutable std::recursive_mutex mutex;
    quint64 monotonicNs;
    quint64 continuousNs;
    qint64 wallMs;
    TimerId next = 1;
    // (due ns, id) orders timers by due time on the monotonic clock, then by creation. A
    // continuous timer's due time moves earlier with every suspend() (below now once overdue).
    std::map<std::pair<qint64, TimerId>, Timer> timers;

    TimerId start(qint64 ms, std::function<void()> fire, bool continuous, qint64 periodMs = 0)
    {
        std::lock_guard lock(mutex);
        const TimerId id = next++;
        const qint64 due = qint64(monotonicNs) + std::max<qint64>(ms, 0) * 1'000'000;
        timers.emplace(std::make_pair(due, id), Timer{std::move(fire), continuous, periodMs * 1'000'000});
        return id;
    }
};

ManualClock::ManualClock(QDateTime wallStart, qint64 monotonicStartMs) : d(std::make_unique<State>())
{
    d->monotonicNs = quint64(monotonicStartMs) * 1'000'000ull;
    d->continuousNs = d->monotonicNs;
    d->wallMs = wallStart.toMSecsSinceEpoch();
}

ManualClock::~ManualClock() = default;

qint64 ManualClock::monotonicMs() const
{
    std::lock_guard lock(d->mutex);
    return qint64(d->monotonicNs / 1'000'000ull);
}

double ManualClock::uptimeSeconds() const
{
    std::lock_guard lock(d->mutex);
    return double(d->monotonicNs) / 1e9;
}

quint64 ManualClock::rawNanoseconds() const
{
    std::lock_guard lock(d->mutex);
    return d->monotonicNs;
}

qint64 ManualClock::continuousMs() const
{
    std::lock_guard lock(d->mutex);
    return qint64(d->continuousNs / 1'000'000ull);
}

qint64 ManualClock::wallMs() const
{
    std::lock_guard lock(d->mutex);
    return d->wallMs;
}

Clock::TimerId ManualClock::startTimer(qint64 ms, std::function<void()> fire)
{
    return d->start(ms, std::move(fire), false);
}

Clock::TimerId ManualClock::startContinuousTimer(qint64 ms, std::function<void()> fire)
{
    return d->start(ms, std::move(fire), true);
}

Clock::TimerId ManualClock::startRepeatingTimer(qint64 ms, std::function<void()> fire)
{
    const qint64 period = std::max<qint64>(ms, 1);
    return d->start(period, std::move(fire), false, period);
}

void ManualClock::cancelTimer(TimerId id)
{
    std::lock_guard lock(d->mutex);
    for (auto it = d->timers.begin(); it != d->timers.end(); ++it) {
        if (it->first.second == id) {
            d->timers.erase(it);
            return;
        }
    }
}

void ManualClock::advance(qint64 ms)
{
    auto settle = [] {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    };
    settle();
    quint64 target;
    {
        std::lock_guard lock(d->mutex);
        target = d->monotonicNs + quint64(std::max<qint64>(ms, 0)) * 1'000'000ull;
    }
    // Both clocks run while the machine is awake.
    auto moveTo = [this](quint64 ns) {
        if (ns <= d->monotonicNs)
            return;
        const quint64 step = ns - d->monotonicNs;
        d->monotonicNs = ns;
        d->continuousNs += step;
        d->wallMs += qint64(step / 1'000'000ull);
    };
    for (;;) {
        std::function<void()> fire;
        {
            std::lock_guard lock(d->mutex);
            auto it = d->timers.begin();
            if (it == d->timers.end() || it->first.first > qint64(target))
                break;
            moveTo(quint64(std::max<qint64>(it->first.first, 0)));
            const auto [due, id] = it->first;
            if (const qint64 period = it->second.periodNs) {
                // Due again a period on, before it fires: its callback may cancel it.
                fire = it->second.fire;
                auto node = d->timers.extract(it);
                node.key() = std::make_pair(due + period, id);
                d->timers.insert(std::move(node));
            } else {
                fire = std::move(it->second.fire);
                d->timers.erase(it);
            }
        }
        fire();
        settle();
    }
    {
        std::lock_guard lock(d->mutex);
        moveTo(target);
    }
    settle();
}

void ManualClock::suspend(qint64 ms)
{
    {
        std::lock_guard lock(d->mutex);
        const qint64 ns = std::max<qint64>(ms, 0) * 1'000'000;
        d->continuousNs += quint64(ns);
        d->wallMs += ns / 1'000'000;
        std::map<std::pair<qint64, TimerId>, State::Timer> moved;
        for (auto& [key, timer] : d->timers)
            moved.emplace(std::make_pair(timer.continuous ? key.first - ns : key.first, key.second), std::move(timer));
        d->timers.swap(moved);
    }
    runDue();
}

void ManualClock::setWallClock(const QDateTime& now)
{
    std::lock_guard lock(d->mutex);
    d->wallMs = now.toMSecsSinceEpoch();
}

int ManualClock::pendingTimers() const
{
    std::lock_guard lock(d->mutex);
    return int(d->timers.size());
}

} // namespace vq
