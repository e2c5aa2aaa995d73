#pragma once

#include "core/Clock.h"
#include "core/Result.h"
#include "core/Task.h"
#include "service/ServiceRequest.h"

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QNetworkAccessManager;

namespace vq {

// What came back from the service: the status (0 for an answer that is not HTTP), the body and
// the headers.
struct NetAnswer {
    int status = 0;
    QByteArray body;
    QList<QNetworkReply::RawHeaderPair> headers;

    // The first header of that name (names compare without case), or nothing.
    std::optional<QByteArray> header(const QByteArray& name) const;
};

// A request that got no answer.
struct NetFailure {
    // QNetworkReply's code; TimeoutError for the client's own idle time-out.
    QNetworkReply::NetworkError code = QNetworkReply::UnknownNetworkError;
    QString description;

    // Time-outs and failures to reach the service at all: worth trying again later.
    bool isTransient() const;
    bool isTimeout() const { return code == QNetworkReply::TimeoutError; }
};

using NetResult = Result<NetAnswer, NetFailure>;

// The network managers requests run on: a pooled pair (`api` for calls, `slices` for streamed
// audio), replaced as a whole after a transient failure, and one-off managers for fresh requests.
// A manager is kept alive by the requests running on it, so a replaced one finishes its requests
// and then goes away. Requests are started and awaited on the main thread.
class NetSessions {
public:
    using Manager = std::shared_ptr<QNetworkAccessManager>;

    // What the transport saw of one request's connection, for the network trace.
    struct TransferMetrics {
        std::optional<qint64> firstByteMonoMs; // when the answer's head arrived
        bool reused = false; // no new connection was opened for it
        QString protocol; // "http/1.1", "h2"
    };
    using MetricsSink = std::function<void(const TransferMetrics&)>;

    static NetSessions& shared();
    NetSessions() = default;
    // Cancels every request still running on the pool: each ends before the pool is gone.
    ~NetSessions();
    NetSessions(const NetSessions&) = delete;
    NetSessions& operator=(const NetSessions&) = delete;

    // Cancelled as the pool goes: the token of requests nobody awaits (reports, a stream's
    // delete), so that none outlives the pool.
    CancelToken lifetime() const { return m_life; }
    // Ends every request on the pool now, and every later one at once, even while others still
    // hold the pool: the shell calls it as the application ends, when no answer can come.
    void endRequests() { m_life.cancel(); }

    // Runs one request on a one-off manager when `fresh`, else on `api`. Throws Cancelled when
    // `token` is cancelled first, or the pool goes first (the request is aborted). A request carrying a trace tag is
    // recorded in the network trace under its take.
    QCoro::Task<NetResult> data(ServiceRequest request, bool fresh, CancelToken token = {});
    // Runs one request on `manager`: the engine under `data`, for callers with their own manager.
    // `metrics`, when given, learns the connection facts once a request went out.
    static QCoro::Task<NetResult> run(Manager manager, ServiceRequest request, CancelToken token = {},
                                      Clock& clock = Clock::shared(), MetricsSink metrics = {});
    // How many requests run now in the whole process: started by `run` and not yet ended (answered,
    // failed or cancelled). Any thread.
    static int running();

    Manager api();
    Manager slices();
    // Replaces both pooled managers; requests in flight finish on the old ones.
    void reset(const QString& reason);

    struct ResetRecord {
        qint64 wallMs = 0;
        QString reason;
    };
    std::optional<ResetRecord> lastReset() const;
    // How many times the pair has been replaced.
    int resets() const;

    // A manager as the client uses them.
    static Manager make();

private:
    struct Pair {
        Manager api;
        Manager slices;
    };
    Pair& current(); // with m_lock held
    CancelToken m_life;

    mutable std::mutex m_lock;
    std::optional<Pair> m_current;
    std::optional<ResetRecord> m_lastReset;
    int m_resets = 0;
};

} // namespace vq
