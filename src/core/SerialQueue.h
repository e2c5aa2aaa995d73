#pragma once

#include "core/Task.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vq {

// A named thread running jobs one at a time, in the order they were queued.
class SerialQueue {
public:
    // `label` names the queue; the thread is named after it, without "com.voxquill." and cut to
    // 15 bytes (the Linux limit).
    explicit SerialQueue(QString label);
    // Runs the jobs already queued, then ends the thread.
    ~SerialQueue();

    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const QString& label() const { return m_label; }

    // Queues `job` and returns at once.
    void async(std::function<void()> job);
    // Queues `job` and waits until it has run. Calling it from the queue's own thread would wait
    // forever: a programming error, caught in debug builds.
    void sync(const std::function<void()>& job);
    // True on the queue's own thread.
    bool isCurrent() const;

    // Runs `job` on the queue and resumes the awaiting coroutine on its own thread with the
    // result (or the job's exception). Cancelling `token` ends the wait at once with Cancelled;
    // the job still runs.
    template <class Fn>
    auto run(Fn job, CancelToken token = {}) -> QCoro::Task<std::invoke_result_t<Fn>>;

    // Names `thread` after a queue label, as the queues' own threads are named.
    static void nameThread(std::thread& thread, const QString& label);

private:
    void loop();

    QString m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

template <class Fn>
auto SerialQueue::run(Fn job, CancelToken token) -> QCoro::Task<std::invoke_result_t<Fn>>
{
    using R = std::invoke_result_t<Fn>;
    struct Result {
        std::conditional_t<std::is_void_v<R>, std::monostate, std::optional<R>> value;
        std::exception_ptr error;
    };
    auto result = std::make_shared<Result>();
    AsyncEvent done;
    async([job = std::move(job), result, done]() mutable {
        try {
            if constexpr (std::is_void_v<R>)
                job();
            else
                result->value.emplace(job());
        } catch (...) {
            result->error = std::current_exception();
        }
        done.set();
    });
    co_await done.wait(token);
    if (result->error)
        std::rethrow_exception(result->error);
    if constexpr (!std::is_void_v<R>)
        co_return std::move(*result->value);
}

} // namespace vq
