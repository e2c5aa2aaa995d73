#pragma once

#include "core/Clock.h"
#include "core/Pending.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QCoro/QCoroTask>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vq {

// Hedging a streamed take at key-up. The streamed road (the service holds most of the audio,
// the request names the stream and carries the tail) is the fast one while the stream is
// healthy, but its last slice can keep it waiting for seconds; the whole-recording road always
// works. `race` waits for the stream's handle and, when it has not come after `hedgeAfterMs`
// (or at once when there is none), also sends the whole recording (the rescue). The first
// answer wins; the other request is cancelled and awaited before `race` returns.
namespace StreamHedge {

// The delay after which the rescue starts while the handle is still awaited.
inline constexpr qint64 kHedgeAfterMs = 2'500;

template <class H>
using HandleSource = std::function<QCoro::Task<std::optional<H>>()>;
// One transcription request: with a handle it names the stream, with none it sends the whole
// recording. Cancelling the token aborts it (it then throws Cancelled).
template <class H, class R>
using Sender = std::function<QCoro::Task<ServiceResult<R>>(std::optional<H>, CancelToken)>;

namespace detail {

template <class H, class R>
struct Leg {
    enum class Kind {
        handle,
        answered,
        failed,
        hedge,
        cancelled
    };
    Kind kind = Kind::hedge;
    std::optional<H> handle;
    std::optional<ServiceResult<R>> result;
};

// What the children report, in the order they report it. Main thread.
template <class L>
class Reports {
public:
    void push(L leg)
    {
        m_items.push_back(std::move(leg));
        m_arrived.set();
    }
    // The next report, or nothing once `token` is cancelled (at once, on this thread).
    QCoro::Task<std::optional<L>> next(CancelToken token)
    {
        while (m_items.empty()) {
            m_arrived = AsyncEvent();
            AsyncEvent arrived = m_arrived;
            try {
                co_await arrived.wait(token);
            } catch (const Cancelled&) {
                co_return std::nullopt;
            }
        }
        std::optional<L> leg(std::move(m_items.front()));
        m_items.pop_front();
        co_return leg;
    }

private:
    std::deque<L> m_items;
    AsyncEvent m_arrived;
};

template <class H>
QCoro::Task<void> feedHandle(HandleSource<H> source, Pending<std::optional<H>> out)
{
    try {
        out.set(co_await source());
    } catch (...) {
        out.set(std::nullopt);
    }
}

template <class H, class R>
QCoro::Task<void> awaitHandle(Pending<std::optional<H>> pending, CancelToken token,
                              std::shared_ptr<Reports<Leg<H, R>>> reports)
{
    const std::optional<std::optional<H>> got = co_await pending.wait(std::nullopt, token);
    Leg<H, R> leg{Leg<H, R>::Kind::handle, got ? *got : std::nullopt, std::nullopt};
    reports->push(std::move(leg));
}

template <class H, class R>
QCoro::Task<void> hedgeAfter(qint64 ms, CancelToken token, Clock& clock, std::shared_ptr<Reports<Leg<H, R>>> reports)
{
    (void)co_await sleepUnlessCancelled(ms, token, clock);
    reports->push(Leg<H, R>{Leg<H, R>::Kind::hedge, std::nullopt, std::nullopt});
}

template <class H, class R>
QCoro::Task<void> request(Sender<H, R> send, std::optional<H> handle, CancelToken token,
                          std::shared_ptr<Reports<Leg<H, R>>> reports)
{
    using Kind = typename Leg<H, R>::Kind;
    try {
        ServiceResult<R> result = co_await send(std::move(handle), token);
        const Kind kind = result.ok() ? Kind::answered : Kind::failed;
        reports->push(Leg<H, R>{kind, std::nullopt, std::move(result)});
    } catch (const Cancelled&) {
        reports->push(Leg<H, R>{Kind::cancelled, std::nullopt, std::nullopt});
    }
}

} // namespace detail

// The answer of the first request that succeeds; otherwise the error of the request that failed
// last (a streamed request that fails while no rescue runs is the race's failure at once).
// Cancelling `token` cancels both requests and throws Cancelled. The handle source runs on its
// own and is neither cancelled nor awaited.
template <class H, class R>
QCoro::Task<ServiceResult<R>> race(qint64 hedgeAfterMs, HandleSource<H> handle, Sender<H, R> send,
                                   CancelToken token = {}, Clock& clock = Clock::shared())
{
    using L = detail::Leg<H, R>;
    using Kind = typename L::Kind;
    token.throwIfCancelled();
    auto reports = std::make_shared<detail::Reports<L>>();
    const CancelToken group = token.child();
    std::vector<QCoro::Task<void>> children;

    Pending<std::optional<H>> handleResult;
    (void)detail::feedHandle<H>(std::move(handle), handleResult); // independent of the race
    children.push_back(detail::awaitHandle<H, R>(handleResult, group, reports));
    children.push_back(detail::hedgeAfter<H, R>(hedgeAfterMs, group, clock, reports));

    bool rescueStarted = false;
    bool awaitingHandle = true;
    int inFlight = 0;
    std::optional<ClientError> lastError;
    auto start = [&](std::optional<H> h) {
        children.push_back(detail::request<H, R>(send, std::move(h), group, reports));
        ++inFlight;
    };

    std::optional<ServiceResult<R>> outcome;
    while (!outcome && !token.isCancelled()) {
        std::optional<L> next = co_await reports->next(token);
        if (!next)
            break; // cancelled: the children end with the group below
        L& leg = *next;
        switch (leg.kind) {
        case Kind::handle:
            awaitingHandle = false;
            if (leg.handle) {
                start(std::move(leg.handle));
            } else if (!rescueStarted) {
                rescueStarted = true;
                start(std::nullopt);
            } else if (inFlight == 0 && lastError) {
                outcome.emplace(*lastError);
            }
            break;
        case Kind::hedge:
            if (awaitingHandle && !rescueStarted) {
                rescueStarted = true;
                start(std::nullopt);
            } else if (inFlight == 0 && lastError) {
                outcome.emplace(*lastError);
            }
            break;
        case Kind::answered: outcome.emplace(std::move(*leg.result)); break;
        case Kind::failed:
            --inFlight;
            lastError = leg.result->error();
            if (!rescueStarted || inFlight == 0)
                outcome.emplace(*lastError);
            break;
        case Kind::cancelled: --inFlight; break;
        }
    }
    // Nothing of the race outlives it: the loser is cancelled and awaited, the timer stopped.
    group.cancel();
    for (auto& child : children)
        co_await child;
    token.throwIfCancelled();
    co_return std::move(*outcome);
}

} // namespace StreamHedge

} // namespace vq
