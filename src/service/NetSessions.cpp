#include "service/NetSessions.h"

#include "core/Localized.h"
#include "core/Shared.h"
#include "service/Env.h"
#include "service/NetTrace.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

#include <atomic>

namespace vq {

std::optional<QByteArray> NetAnswer::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

bool NetFailure::isTransient() const
{
    switch (code) {
    case QNetworkReply::TimeoutError: // timed out
    case QNetworkReply::ConnectionRefusedError: // cannot connect to the host
    case QNetworkReply::RemoteHostClosedError: // the connection was lost
    case QNetworkReply::HostNotFoundError: // cannot find the host, DNS failed
    case QNetworkReply::TemporaryNetworkFailureError: // not connected
    case QNetworkReply::NetworkSessionFailedError: // not connected
    case QNetworkReply::UnknownNetworkError: // no route: not connected
        return true;
    default: return false;
    }
}

NetSessions& NetSessions::shared() { return Shared<NetSessions>::get(); }

NetSessions::~NetSessions() { m_life.cancel(); }

NetSessions::Manager NetSessions::make()
{
    auto* manager = new QNetworkAccessManager;
    // Managers live on the main thread, where their requests are started and awaited.
    if (auto* app = QCoreApplication::instance(); app && manager->thread() != app->thread())
        manager->moveToThread(app->thread());
    // The last holder is a request that ended (never inside one of the manager's signals) or the
    // pool: on the manager's thread it goes at once, not on an event-loop turn that may not come.
    return Manager(manager, [](QNetworkAccessManager* m) {
        if (m->thread() == QThread::currentThread())
            delete m;
        else
            m->deleteLater();
    });
}

NetSessions::Pair& NetSessions::current()
{
    if (!m_current)
        m_current = Pair{make(), make()};
    return *m_current;
}

NetSessions::Manager NetSessions::api()
{
    std::lock_guard lock(m_lock);
    return current().api;
}

NetSessions::Manager NetSessions::slices()
{
    std::lock_guard lock(m_lock);
    return current().slices;
}

void NetSessions::reset(const QString& reason)
{
    // The trace's lock is taken and released before this one: never both at once.
    NetTrace::shared().recordReset(reason);
    Pair fresh{make(), make()};
    Pair old;
    {
        std::lock_guard lock(m_lock);
        m_lastReset = ResetRecord{Clock::shared().wallMs(), reason};
        ++m_resets;
        if (m_current)
            old = std::move(*m_current);
        m_current = std::move(fresh);
    }
    // `old` is released here, outside the lock: each old manager goes once its last request ends.
}

std::optional<NetSessions::ResetRecord> NetSessions::lastReset() const
{
    std::lock_guard lock(m_lock);
    return m_lastReset;
}

int NetSessions::resets() const
{
    std::lock_guard lock(m_lock);
    return m_resets;
}

QCoro::Task<NetResult> NetSessions::data(ServiceRequest request, bool fresh, CancelToken token)
{
    // Kept out of the co_await expression: g++ 12 can destroy a conditional's temporary twice there.
    Manager manager = fresh ? make() : api();
    // Every request on the pool ends with it, those nobody awaits included.
    const CancelToken stop = m_life.child();
    const CancelToken::Registration follow = token.onCancel([stop] { stop.cancel(); });
    const std::optional<TraceTag> tag = TraceTag::of(request);
    if (!tag) {
        NetResult result = co_await run(std::move(manager), std::move(request), stop);
        co_return result;
    }
    // Held by the request: a request ended by the pool going may still record its end.
    const std::shared_ptr<NetTrace> tracing = Shared<NetTrace>::pointer();
    NetTrace& trace = *tracing;
    const NetTrace::Entry entry = trace.begin(*tag, fresh ? QStringLiteral("fresh") : QStringLiteral("api"),
                                              std::nullopt, request.body.size());
    try {
        NetResult result = co_await run(std::move(manager), std::move(request), stop, Clock::shared(),
                                        trace.metricsSink(entry));
        trace.finish(entry, result);
        co_return result;
    } catch (const Cancelled&) {
        trace.finish(entry, NetTrace::describe(NetFailure{QNetworkReply::OperationCanceledError, {}}));
        throw;
    }
}

namespace {

QNetworkReply* start(QNetworkAccessManager& manager, const ServiceRequest& r)
{
    const bool noBody = r.body.isEmpty();
    if (r.method == "GET" && noBody)
        return manager.get(r.request);
    if (r.method == "POST")
        return manager.post(r.request, r.body);
    if (r.method == "PUT")
        return manager.put(r.request, r.body);
    if (r.method == "DELETE" && noBody)
        return manager.deleteResource(r.request);
    return manager.sendCustomRequest(r.request, r.method, r.body);
}

// The idle time-out of one request: it fires when no bytes have moved for `timeoutMs`. Activity
// only stamps the time; the one timer re-arms itself for the rest when it fires early.
class IdleWatch : public std::enable_shared_from_this<IdleWatch> {
public:
    IdleWatch(Clock& clock, qint64 timeoutMs, QNetworkReply* reply)
        : m_clock(clock), m_timeoutMs(timeoutMs), m_reply(reply), m_lastActivity(clock.monotonicMs())
    { }
    void arm(qint64 ms)
    {
        std::weak_ptr<IdleWatch> weak = weak_from_this();
        m_timer = m_clock.startTimer(ms, [weak] {
            if (auto self = weak.lock())
                self->fire();
        });
    }
    void touch() { m_lastActivity = m_clock.monotonicMs(); }
    void stop()
    {
        m_stopped = true;
        m_clock.cancelTimer(m_timer);
    }
    bool timedOut() const { return m_timedOut; }

private:
    void fire()
    {
        if (m_stopped)
            return;
        const qint64 idle = m_clock.monotonicMs() - m_lastActivity;
        if (idle < m_timeoutMs) {
            arm(m_timeoutMs - idle);
            return;
        }
        // Recorded before the abort, so the aborted reply reads as a time-out, not a cancel.
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    }

    Clock& m_clock;
    const qint64 m_timeoutMs;
    QPointer<QNetworkReply> m_reply;
    qint64 m_lastActivity;
    Clock::TimerId m_timer = 0;
    bool m_timedOut = false;
    bool m_stopped = false;
};

} // namespace

namespace {

std::atomic<int> g_running{0};

// Counts a request as running for as long as its frame lives.
struct Running {
    Running() { ++g_running; }
    ~Running() { --g_running; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

} // namespace

int NetSessions::running() { return g_running.load(); }

QCoro::Task<NetResult> NetSessions::run(Manager manager, ServiceRequest request, CancelToken token, Clock& clock,
                                        MetricsSink metrics)
{
    token.throwIfCancelled();
    const Running counted;
    // The managers' one default header; a value the request carries wins.
    if (!request.request.hasRawHeader("X-App-Version"))
        request.request.setRawHeader("X-App-Version", Env::appVersion().toUtf8());

    QNetworkReply* reply = start(*manager, request);
    AsyncEvent finished;
    QObject::connect(reply, &QNetworkReply::finished, reply, [finished]() mutable { finished.set(); });
    auto watch = std::make_shared<IdleWatch>(clock, request.timeoutMs, reply);
    auto touch = [watch] { watch->touch(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, touch);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, touch);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, touch);
    // Connection facts: a request that never saw its socket connect went out on a kept one.
    struct Seen {
        bool connecting = false;
        bool sent = false;
        std::optional<qint64> firstByte;
    };
    auto seen = std::make_shared<Seen>();
    if (metrics) {
        QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply, [seen] { seen->connecting = true; });
        QObject::connect(reply, &QNetworkReply::requestSent, reply, [seen] { seen->sent = true; });
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [seen, &clock] {
            if (!seen->firstByte)
                seen->firstByte = clock.monotonicMs();
        });
    }
    watch->arm(request.timeoutMs);

    // A cancel resumes the request at once when it comes on this thread (else on this thread's
    // next turn), so an owner that cancels as it goes sees the request end before it is gone.
    const QPointer<QNetworkReply> guarded = reply;
    bool cancelledFirst = false;
    try {
        co_await finished.wait(token);
    } catch (const Cancelled&) {
        cancelledFirst = true;
    }
    watch->stop();
    // Never inside the reply's own signal here (the event resumes its waiter on a later turn):
    // the reply goes at once.
    const std::unique_ptr<QNetworkReply> owned(guarded.data());
    if (cancelledFirst) {
        if (owned)
            owned->abort();
        throw Cancelled{};
    }
    if (token.isCancelled())
        throw Cancelled{};
    if (watch->timedOut())
        co_return NetFailure{QNetworkReply::TimeoutError, localized("error.timedOut")};

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (metrics && (seen->sent || seen->firstByte)) {
        const bool h2 = reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
        metrics({seen->firstByte, !seen->connecting, h2 ? QStringLiteral("h2") : QStringLiteral("http/1.1")});
    }
    if (status.isValid())
        co_return NetAnswer{status.toInt(), reply->readAll(), reply->rawHeaderPairs()};
    switch (reply->error()) {
    case QNetworkReply::NoError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::ProtocolUnknownError:
        // Something answered, but not in HTTP.
        co_return NetAnswer{0, reply->readAll(), {}};
    default: co_return NetFailure{reply->error(), reply->errorString()};
    }
}

} // namespace vq
