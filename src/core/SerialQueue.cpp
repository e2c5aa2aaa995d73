/*
 * Feeds jobs from a mutex-guarded deque to one worker thread, which takes them from the front in
 * loop(). async() appends and wakes the worker; sync() goes through async() and blocks until its
 * job reports back. The destructor sets m_stopping and joins, so the worker empties the deque
 * first.
 */
#include "core/SerialQueue.h"

#include <pthread.h>

namespace vq {

namespace {
thread_local const SerialQueue* t_currentQueue = nullptr;
}

SerialQueue::SerialQueue(QString label) : m_label(std::move(label))
{
    m_thread = std::thread([this] { loop(); });
    nameThread(m_thread, m_label);
}

void SerialQueue::nameThread(std::thread& thread, const QString& label)
{
    // Thread names hold 15 bytes: drop the common prefix so the distinct part shows.
    QString shortName = label;
    if (shortName.startsWith(QLatin1String("com.voxquill.")))
        shortName = shortName.mid(13);
    // "com.voxquill.audio" ends up as "audio"; pthread_setname_np rejects a longer name rather
    // than cutting it.
    const QByteArray name = shortName.toUtf8().left(15);
    pthread_setname_np(thread.native_handle(), name.constData());
}

SerialQueue::~SerialQueue()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void SerialQueue::async(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SerialQueue::sync(const std::function<void()>& job)
{
    Q_ASSERT_X(!isCurrent(), "SerialQueue::sync", "called from the queue's own thread");
    if (isCurrent()) {
        job(); // release builds: run inline rather than deadlock
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneWake;
    bool done = false;
    async([&] {
        job();
        // Notifying under the lock keeps the caller from returning, and destroying doneWake,
        // before notify_one() has finished.
        std::lock_guard lock(doneMutex);
        done = true;
        doneWake.notify_one();
    });
    std::unique_lock lock(doneMutex);
    doneWake.wait(lock, [&] { return done; });
}

bool SerialQueue::isCurrent() const { return t_currentQueue == this; }

void SerialQueue::loop()
{
    t_currentQueue = this;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Empty here means stopping, as the wait ends only for that or for a job.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        // Runs unlocked, so a job may queue more; an exception escaping it ends the process.
        job();
    }
}

} // namespace vq
