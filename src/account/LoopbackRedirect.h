#pragma once

#include "account/SignInError.h"
#include "core/Clock.h"
#include "core/Pending.h"
#include "core/Result.h"
#include "core/Task.h"

#include <QMap>
#include <QString>
#include <QThread>

#include <memory>
#include <variant>

namespace vq {

class LoopbackListener;

// The small HTTP server that takes the browser's redirect at the end of a Google sign-in: it
// listens on 127.0.0.1 on a port the system picks, on a thread of its own, takes the first GET of
// "/" whose state matches and that carries "code" or "error", and answers that tab once the
// sign-in knows how it ended. Any local program can connect while it listens, so it holds at most
// 16 connections, closes one idle for 10 s, reads at most 32 KiB of a request head and never a
// body, and escapes what its pages say. One listener serves one attempt. Used from the main
// thread.
class LoopbackRedirect {
public:
    using Parameters = QMap<QString, QString>;
    using Outcome = std::variant<Parameters, SignInError>;

    enum class Page {
        signedIn,
        didNotComplete,
        notFound
    };

    struct Limits {
        int maxConnections = 16;
        qint64 idleMs = 10'000;
        qint64 maxHeadBytes = 32'768;
    };

    ~LoopbackRedirect();
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    // Binds the listener; a failure is `failed` with the system's reason.
    static Result<std::unique_ptr<LoopbackRedirect>, SignInError> start(const QString& expectedState,
                                                                        const Limits& limits);
    static Result<std::unique_ptr<LoopbackRedirect>, SignInError> start(const QString& expectedState);

    quint16 port() const { return m_port; }
    // The accepted redirect's parameters, or `timedOut` after `timeoutMs` of continuous time, or
    // `canceled` (cancel(), stop(), or `token`).
    QCoro::Task<Outcome> awaitCallback(qint64 timeoutMs, CancelToken token = {}, Clock& clock = Clock::shared());
    // Answers the tab that carried the accepted redirect; nothing when none is held.
    void respond(Page page);
    // Ends the wait as cancelled; the listener keeps listening until stop().
    void cancel();
    // Answers a held tab with `didNotComplete`, ends the wait, and closes the listener and every
    // connection. Returns once the listener is closed.
    void stop();

    // A page as the listener sends it: the whole HTTP answer.
    static QByteArray render(Page page);

private:
    LoopbackRedirect() = default;

    Pending<Outcome> m_outcome;
    QThread m_thread;
    LoopbackListener* m_listener = nullptr;
    quint16 m_port = 0;
    bool m_stopped = false;
};

} // namespace vq
