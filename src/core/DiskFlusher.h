#pragma once

#include "core/Files.h"
#include "core/Logger.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vq {

// Makes files durable away from the thread that wrote them: every path handed in is flushed to
// the disk (its content and its name in its folder) by a thread of the flusher's own, in order.
// The files are complete and in place before they are handed in; only their durability waits.
// A failed flush is logged and tried again; destroying the flusher first flushes whatever is
// still pending, so quitting leaves every file on the disk.
class DiskFlusher : public QObject {
    Q_OBJECT
public:
    using Sync = std::function<Result<void, Files::Error>(const QString&)>;
    // Tries per path before giving up on it (the file itself stays in place).
    static constexpr int kAttempts = 3;

    explicit DiskFlusher(Sync sync = &Files::flush, QObject* parent = nullptr);
    ~DiskFlusher() override;

    void flush(const QString& path);

    // Keeps the flusher's thread from starting while a burst of writes is under way, so its
    // flushes do not queue in the file system's journal ahead of the writes still to come; what
    // was handed in meanwhile starts when the last hold goes. Quitting does not wait for a hold.
    class [[nodiscard]] Hold {
    public:
        explicit Hold(DiskFlusher& flusher);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        DiskFlusher& m_flusher;
    };
    Hold hold() { return Hold(*this); }
    // Blocks until every path handed in so far was flushed or given up on.
    void wait();

private:
    struct Job {
        QString path;
        int attempts = 0;
    };
    void run();
    void report();

    Sync m_sync;
    Logger m_log{QStringLiteral("DiskFlusher")};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    std::vector<QString> m_failures; // read by the owner's thread
    int m_holds = 0;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace vq
