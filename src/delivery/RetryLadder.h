#pragma once

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QByteArray>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class ServerClient;

// A finished take is not given up at the first failure when the service is briefly unreachable
// or overloaded: at most three attempts, a fixed or service-given wait between them, all within
// 45 s of the first. Only `unavailable` is retried; every other failure goes straight back. While
// it waits, the recording is filed as a failed history entry (nothing said is lost if every
// attempt fails or the application quits) and the pill shows the attempt to come. When a retry
// was needed, how it ended is reported to the service. Main thread.
class RetryLadder {
public:
    static constexpr int kMaxAttempts = 3;
    static constexpr qint64 kFirstWaitMs = 2'000;
    static constexpr qint64 kLaterWaitMs = 4'000;
    static constexpr qint64 kWaitCapMs = 10'000;
    static constexpr qint64 kWindowMs = 45'000;

    // What the ladder does around its waits; each may be left empty.
    struct Hooks {
        // Files the take as a failed entry; answers its id. At most once per take.
        std::function<QUuid(const QByteArray& wav, double duration)> fileFailure;
        // Shows "retrying, attempt n" when no new take is under way.
        std::function<void(int nextAttempt)> showRetrying;
        // Reports how the retries ended; returns at once, nothing waits for it.
        std::function<void(int attempts, bool succeeded, Unavailable lastError)> reportRetry;
    };

    template <class R>
    using Attempt = std::function<QCoro::Task<ServiceResult<R>>(int attempt)>;

    template <class R>
    struct Outcome {
        ServiceResult<R> result;
        std::optional<QUuid> failedEntry; // the entry that stands for the take, when filed
    };

    // Runs `attempt` (1, 2, 3) until one succeeds, the failure is not `unavailable`, the attempts
    // run out or the next wait would reach the window. `failedEntry` is the entry already filed
    // for the take, if any. Cancelling `token` ends the ladder with Cancelled (no report).
    template <class R>
    static QCoro::Task<Outcome<R>> run(QByteArray wav, double duration, std::optional<QUuid> failedEntry,
                                       Attempt<R> attempt, Hooks hooks, CancelToken token = {},
                                       Clock& clock = Clock::shared());

    // The wait after attempt `attempt` failed with `error`, before the cap.
    static qint64 waitAfter(int attempt, const ClientError& error);
    // A report hook that posts the retry metric through `client` in a task of its own, dropping
    // any failure of it.
    static std::function<void(int, bool, Unavailable)> reportingTo(std::shared_ptr<ServerClient> client);
    // "2.0", "2.5": how a wait reads in the log.
    static QString seconds(qint64 ms);

private:
    static Logger log() { return Logger{QStringLiteral("DictationSession")}; }
};

template <class R>
QCoro::Task<RetryLadder::Outcome<R>> RetryLadder::run(QByteArray wav, double duration, std::optional<QUuid> failedEntry,
                                                      Attempt<R> attempt, Hooks hooks, CancelToken token, Clock& clock)
{
    const qint64 started = clock.monotonicMs();
    int n = 1;
    std::optional<Unavailable> lastFailure;
    auto report = [&](int attempts, bool succeeded, Unavailable reason) {
        if (hooks.reportRetry)
            hooks.reportRetry(attempts, succeeded, reason);
    };
    for (;;) {
        ServiceResult<R> result = co_await attempt(n);
        if (result) {
            if (lastFailure)
                report(n, true, *lastFailure);
            co_return Outcome<R>{std::move(result), failedEntry};
        }
        const ClientError error = result.error();
        if (!error.is(ClientError::Kind::unavailable)) {
            if (lastFailure)
                report(n, false, *lastFailure);
            co_return Outcome<R>{std::move(result), failedEntry};
        }
        token.throwIfCancelled();
        if (n == kMaxAttempts) {
            report(kMaxAttempts, false, error.reason);
            co_return Outcome<R>{std::move(result), failedEntry};
        }
        const qint64 delay = std::min(kWaitCapMs, waitAfter(n, error));
        if (clock.monotonicMs() - started + delay >= kWindowMs) {
            if (n == 2)
                report(2, false, error.reason);
            co_return Outcome<R>{std::move(result), failedEntry};
        }
        log().notice("Dictation try ", n, " unavailable (", wireName(error.reason), "); retrying in ", seconds(delay),
                     " s");
        if (!failedEntry && hooks.fileFailure)
            failedEntry = hooks.fileFailure(wav, duration);
        if (hooks.showRetrying)
            hooks.showRetrying(n + 1);
        (void)co_await sleepUnlessCancelled(delay, token, clock);
        token.throwIfCancelled();
        ++n;
        lastFailure = error.reason;
    }
}

} // namespace vq
