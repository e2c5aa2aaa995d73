#include "core/Clock.h"

#include "core/Shared.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <ctime>
#include <map>
#include <mutex>

namespace vq {

namespace {
quint64 readClock(clockid_t id)
{
    timespec ts{};
    clock_gettime(id, &ts);
    return quint64(ts.tv_sec) * 1'000'000'000ull + quint64(ts.tv_nsec);
}
} // namespace

Clock& Clock::shared() { return Shared<Clock>::get([] { return std::make_shared<SystemClock>(); }); }


// Live timers by id, so cancelTimer works from the thread that started them.
struct SystemClock::Timers {
    std::mutex mutex;
    TimerId next = 1;
    QHash<TimerId, QPointer<QTimer>> live;
};

SystemClock::SystemClock() : m_timers(std::make_shared<Timers>()) {}
SystemClock::~SystemClock() = default;

qint64 SystemClock::monotonicMs() const { return qint64(readClock(CLOCK_MONOTONIC) / 1'000'000ull); }
double SystemClock::uptimeSeconds() const { return double(readClock(CLOCK_MONOTONIC)) / 1e9; }
quint64 SystemClock::rawNanoseconds() const { return readClock(CLOCK_MONOTONIC_RAW); }
qint64 SystemClock::wallMs() const { return QDateTime::currentMSecsSinceEpoch(); }

Clock::TimerId SystemClock::startTimer(qint64 ms, std::function<void()> fire)
{
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    TimerId id;
    {
        std::lock_guard lock(m_timers->mutex);
        id = m_timers->next++;
        m_timers->live.insert(id, timer);
    }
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

void SystemClock::cancelTimer(TimerId id)
{
    QPointer<QTimer> timer;
    {
        std::lock_guard lock(m_timers->mutex);
        timer = m_timers->live.take(id);
    }
    if (!timer)
        return;
    if (timer->thread() == QThread::currentThread()) {
        timer->stop();
        timer->deleteLater();
    } else {
        QMetaObject::invokeMethod(timer, [timer] {
            if (timer) {
                timer->stop();
                timer->deleteLater();
            }
        }, Qt::QueuedConnection);
    }
}

struct ManualClock::State {
    mutable std::recursive_mutex mutex;
    quint64 monotonicNs;
    qint64 wallMs;
    TimerId next = 1;
    // (due ns, id) orders timers by due time, then by creation.
    std::map<std::pair<quint64, TimerId>, std::function<void()>> timers;
};

ManualClock::ManualClock(QDateTime wallStart, qint64 monotonicStartMs) : d(std::make_unique<State>())
{
    d->monotonicNs = quint64(monotonicStartMs) * 1'000'000ull;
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

qint64 ManualClock::wallMs() const
{
    std::lock_guard lock(d->mutex);
    return d->wallMs;
}

Clock::TimerId ManualClock::startTimer(qint64 ms, std::function<void()> fire)
{
    std::lock_guard lock(d->mutex);
    const TimerId id = d->next++;
    const quint64 due = d->monotonicNs + quint64(std::max<qint64>(ms, 0)) * 1'000'000ull;
    d->timers.emplace(std::make_pair(due, id), std::move(fire));
    return id;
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
    for (;;) {
        std::function<void()> fire;
        {
            std::lock_guard lock(d->mutex);
            auto it = d->timers.begin();
            if (it == d->timers.end() || it->first.first > target)
                break;
            const quint64 step = it->first.first - d->monotonicNs;
            d->monotonicNs = it->first.first;
            d->wallMs += qint64(step / 1'000'000ull);
            fire = std::move(it->second);
            d->timers.erase(it);
        }
        fire();
        settle();
    }
    {
        std::lock_guard lock(d->mutex);
        d->wallMs += qint64((target - d->monotonicNs) / 1'000'000ull);
        d->monotonicNs = target;
    }
    settle();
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
