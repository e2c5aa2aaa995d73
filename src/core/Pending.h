#pragma once

#include "core/Clock.h"
#include "core/Task.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <mutex>
#include <optional>

namespace vq {

// The result of work already under way, handed over once and awaited by any number of waiters.
// A waiter can give up (a time limit, its own cancel token) without stopping the work: only the
// wait ends. Copies share one state; the first value set wins, later ones are dropped.
template <class T>
class Pending {
public:
    Pending() : d(std::make_shared<State>()) { }

    // Hands the value over; answers false (and drops it) when one was already set.
    bool set(T value) const
    {
        {
            std::lock_guard lock(d->mutex);
            if (d->value)
                return false;
            d->value.emplace(std::move(value));
        }
        d->ready.set();
        return true;
    }

    bool isReady() const { return d->ready.isSet(); }
    std::optional<T> peek() const
    {
        std::lock_guard lock(d->mutex);
        return d->value;
    }

    // The value, or nothing when `withinMs` (when given) passed first on the monotonic clock, or
    // when `token` is cancelled first (at once when it already is). Never throws.
    QCoro::Task<std::optional<T>> wait(std::optional<qint64> withinMs = std::nullopt, CancelToken token = {},
                                       Clock& clock = Clock::shared()) const
    {
        auto state = d; // the wait keeps the state, not the handle it was called on
        if (state->ready.isSet())
            co_return peekOf(*state);
        if (token.isCancelled())
            co_return std::nullopt;
        CancelToken limit = token.child();
        Clock::TimerId timer = 0;
        if (withinMs)
            timer = clock.startTimer(std::max<qint64>(*withinMs, 0), [limit] { limit.cancel(); });
        bool arrived = true;
        try {
            co_await state->ready.wait(limit);
        } catch (const Cancelled&) {
            arrived = false;
        }
        if (timer)
            clock.cancelTimer(timer);
        if (!arrived)
            co_return std::nullopt;
        co_return peekOf(*state);
    }

private:
    struct State {
        std::mutex mutex;
        std::optional<T> value;
        AsyncEvent ready;
    };
    static std::optional<T> peekOf(State& state)
    {
        std::lock_guard lock(state.mutex);
        return state.value;
    }
    std::shared_ptr<State> d;
};

} // namespace vq
