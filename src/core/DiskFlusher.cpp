/*
 * Flushes queued paths on a worker thread. flush() adds a path and wakes run(), which takes one
 * job at a time, calls m_sync with the lock released and puts a failed job back at the end of the
 * queue. Failure texts gather in m_failures until report() logs them. m_mutex guards the queue,
 * the failures, the hold count and both flags.
 */
#include "core/DiskFlusher.h"

#include <algorithm>
#include <chrono>

namespace vq {

namespace {
// Between two tries of a path that failed; quitting skips the wait.
constexpr std::chrono::milliseconds kRetryPause{1000};
} // namespace

DiskFlusher::DiskFlusher(Sync sync, QObject* parent)
    : QObject(parent), m_sync(std::move(sync)), m_thread([this] { run(); })
{ }

DiskFlusher::~DiskFlusher()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
    // Queued report() calls still pending are dropped with this object, so the last failures are
    // logged here, after the join.
    report();
}

void DiskFlusher::flush(const QString& path)
{
    {
        std::lock_guard lock(m_mutex);
        // A path already waiting is flushed once, with whatever it holds by then.
        if (std::none_of(m_jobs.begin(), m_jobs.end(), [&](const Job& job) { return job.path == path; }))
            m_jobs.push_back({path, 0});
    }
    m_wake.notify_all();
}

DiskFlusher::Hold::Hold(DiskFlusher& flusher) : m_flusher(flusher)
{
    std::lock_guard lock(m_flusher.m_mutex);
    ++m_flusher.m_holds;
}

DiskFlusher::Hold::~Hold()
{
    {
        std::lock_guard lock(m_flusher.m_mutex);
        --m_flusher.m_holds;
    }
    m_flusher.m_wake.notify_all();
}

void DiskFlusher::wait()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    lock.unlock();
    report();
}

void DiskFlusher::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Stopping overrides holds, and the thread returns only once the queue is empty.
        m_wake.wait(lock, [this] { return m_stopping || (!m_jobs.empty() && m_holds == 0); });
        if (m_jobs.empty()) {
            if (m_stopping)
                return;
            continue;
        }
        Job job = m_jobs.front();
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        const Result<void, Files::Error> synced = m_sync(job.path);
        lock.lock();
        // A file deleted meanwhile has nothing left to keep.
        if (!synced && synced.error() != Files::Error::notFound) {
            const Files::Error error = synced.error();
            // With kAttempts at 3, the first two failures raise attempts to 1 and 2 and retry; the
            // third gives up.
            const bool givenUp = ++job.attempts >= kAttempts;
            m_failures.push_back(job.path + QStringLiteral(": ") + Files::describe(error) +
                                 (givenUp ? QStringLiteral(" (given up)") : QStringLiteral(" (will try again)")));
            QMetaObject::invokeMethod(
                this, [this] { report(); }, Qt::QueuedConnection);
            if (!givenUp) {
                // m_busy stays true through this pause, so wait() does not count the job, which is
                // out of m_jobs, as finished.
                m_wake.wait_for(lock, kRetryPause, [this] { return m_stopping; });
                m_jobs.push_back(job);
            }
        }
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

void DiskFlusher::report()
{
    std::vector<QString> failures;
    {
        std::lock_guard lock(m_mutex);
        // Taking the texts out under the lock lets the logging below run without holding up the
        // worker.
        failures.swap(m_failures);
    }
    for (const QString& failure : failures)
        m_log.error("Could not flush ", failure);
}

} // namespace vq
