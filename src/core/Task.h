#pragma once

// Structured waiting over QCoro: cancel tokens, sleeps and time-outs that end early on cancel,
// a race of two tasks that cancels the loser and waits for it, and a resume-once guard.

#include "core/Clock.h"

#include <QCoro/QCoroTask>

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace vq {

// Thrown by an await that ends because its task was cancelled.
struct Cancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

// Shared cancellation state. Copies refer to the same state; a default token is never cancelled
// until cancel() is called on it or on a copy. Children are cancelled with their parent.
class CancelToken {
public:
    CancelToken();

    bool isCancelled() const;
    // Cancels the token and every child; handlers run once, on the calling thread.
    void cancel() const;
    // Throws Cancelled when the token is cancelled: the check after every await.
    void throwIfCancelled() const;

    // A token cancelled with this one (and on its own without affecting this one).
    CancelToken child() const;

    // Runs `handler` once when the token is cancelled (at once if it already is). Destroying the
    // returned handle unregisters the handler.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&&) noexcept = default;
        Registration& operator=(Registration&&) noexcept;
        ~Registration();
        void reset();

    private:
        friend class CancelToken;
        struct Impl;
        std::shared_ptr<Impl> m_impl;
    };
    [[nodiscard]] Registration onCancel(std::function<void()> handler) const;

    // A token that is never cancelled through this handle's holder (for callers with no task).
    static CancelToken none() { return {}; }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Resumes a suspended coroutine at most once, on the thread that suspended it. The first of
// several racing completions (timer, cancel, answer) wins; later ones do nothing.
class ResumeOnce : public std::enable_shared_from_this<ResumeOnce> {
public:
    ResumeOnce() = default;
    // Binds the handle and the thread to resume on (the current thread).
    void bind(std::coroutine_handle<> handle);
    // Returns true for the first caller only.
    bool claim();
    // Resumes the bound coroutine now, on the current thread, when claimed first.
    bool resumeNow();
    // Posts the resumption to the bound thread's event loop, unless already claimed. Held by a
    // shared pointer, it is claimed when the posted resumption runs, so a cancel on the bound
    // thread meanwhile still resumes at once: an event loop that ended before the post ran would
    // otherwise leave the coroutine suspended for good.
    bool resumeQueued();
    // Resumes now when called on the bound thread, else posts it there. A cancel takes this
    // path: an owner that cancels its task as it goes sees the task end before it is gone,
    // without an event loop turn that may never come.
    bool resume();

private:
    std::atomic_bool m_claimed{false};
    std::coroutine_handle<> m_handle;
    class QThread* m_thread = nullptr;
};

// Posts `fn` to run on `thread`'s event loop (the current thread's when null).
void postToThread(class QThread* thread, std::function<void()> fn);

// Sleeps `ms` on `clock`; throws Cancelled when the token is cancelled first (at once if it
// already is). A cancelled sleep ends early.
QCoro::Task<void> sleep(qint64 ms, CancelToken token = {}, Clock& clock = Clock::shared());
// The same, answering false instead of throwing when cancelled.
QCoro::Task<bool> sleepUnlessCancelled(qint64 ms, CancelToken token = {}, Clock& clock = Clock::shared());
// sleepUnlessCancelled() on the continuous clock: time the machine spends suspended counts.
QCoro::Task<bool> continuousSleepUnlessCancelled(qint64 ms, CancelToken token = {}, Clock& clock = Clock::shared());

// A one-shot event that coroutines can wait for. set() wakes every waiter (queued on each
// waiter's thread); a wait after set() returns at once.
class AsyncEvent {
public:
    AsyncEvent();
    void set();
    bool isSet() const;
    // Waits for set(); throws Cancelled when the token is cancelled first.
    QCoro::Task<void> wait(CancelToken token = {});

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Runs a lambda coroutine with its captures kept alive for the whole run. Calling a capturing
// lambda coroutine directly is a trap: the lambda (and so its captures) dies at the end of the
// statement while the coroutine still runs.
template <class F>
auto launch(F lambda) -> std::invoke_result_t<F>
{
    co_return co_await lambda();
}

template <class T>
using TaskFactory = std::function<QCoro::Task<T>(CancelToken)>;

namespace detail {

template <class T>
struct Slot {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Stored> value;
    std::exception_ptr error;
};

template <class T>
QCoro::Task<void> runInto(TaskFactory<T> make, CancelToken token, std::shared_ptr<Slot<T>> slot,
                          std::function<void()> done)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await make(token);
            slot->value.emplace();
        } else {
            slot->value.emplace(co_await make(token));
        }
    } catch (...) {
        slot->error = std::current_exception();
    }
    done();
}

} // namespace detail

// Which side of a race finished first, with its value.
template <class T>
struct RaceResult {
    int winner = 0; // 0 for the first task, 1 for the second
    typename detail::Slot<T>::Stored value;
};

// Runs two tasks at once, each with a child token of `token`. The first to finish wins, by
// value or by error; the loser is cancelled and awaited before the race returns, so nothing of
// it outlives the race. The winner's error is rethrown. Cancelling `token` cancels both and the
// race throws Cancelled.
template <class T>
QCoro::Task<RaceResult<T>> race(TaskFactory<T> first, TaskFactory<T> second, CancelToken token = {})
{
    token.throwIfCancelled();
    CancelToken tokens[2] = {token.child(), token.child()};
    std::shared_ptr<detail::Slot<T>> results[2] = {std::make_shared<detail::Slot<T>>(),
                                                   std::make_shared<detail::Slot<T>>()};
    AsyncEvent finished[2];
    AsyncEvent anyFinished;
    auto winner = std::make_shared<std::atomic_int>(-1);
    std::optional<QCoro::Task<void>> runs[2];
    for (int i = 0; i < 2; ++i) {
        runs[i].emplace(detail::runInto<T>(i == 0 ? first : second, tokens[i], results[i],
                                           [i, winner, finished, anyFinished]() mutable {
                                               int none = -1;
                                               winner->compare_exchange_strong(none, i);
                                               finished[i].set();
                                               anyFinished.set();
                                           }));
    }
    co_await anyFinished.wait();
    const int w = winner->load();
    tokens[1 - w].cancel();
    co_await finished[1 - w].wait();
    for (auto& r : runs)
        co_await std::move(*r);
    token.throwIfCancelled();
    if (results[w]->error)
        std::rethrow_exception(results[w]->error);
    co_return RaceResult<T>{w, std::move(*results[w]->value)};
}

// Runs a task with a deadline. Answers its value, or nothing when `ms` passed first (the task is
// then cancelled and awaited). Cancelling `token` cancels the task and throws Cancelled; any other
// error of the task is rethrown.
template <class T>
QCoro::Task<std::optional<typename detail::Slot<T>::Stored>>
withTimeout(qint64 ms, TaskFactory<T> make, CancelToken token = {}, Clock& clock = Clock::shared())
{
    using Stored = typename detail::Slot<T>::Stored;
    token.throwIfCancelled();
    CancelToken inner = token.child();
    auto slot = std::make_shared<detail::Slot<T>>();
    auto timedOut = std::make_shared<std::atomic_bool>(false);
    AsyncEvent finished;
    const auto timer = clock.startTimer(ms, [timedOut, inner] {
        timedOut->store(true);
        inner.cancel();
    });
    auto run = detail::runInto<T>(std::move(make), inner, slot, [finished]() mutable { finished.set(); });
    co_await finished.wait();
    co_await std::move(run);
    clock.cancelTimer(timer);
    token.throwIfCancelled();
    if (timedOut->load())
        co_return std::optional<Stored>{};
    if (slot->error)
        std::rethrow_exception(slot->error);
    co_return std::optional<Stored>{std::move(*slot->value)};
}

} // namespace vq
