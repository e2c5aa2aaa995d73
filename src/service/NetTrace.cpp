#include "service/NetTrace.h"

#include "core/Shared.h"
#include "service/ClientError.h"

#include <QDateTime>
#include <QJsonArray>

namespace vq {

NetTrace::NetTrace(Clock& clock, PathReader readPath) : m_clock(clock), m_readPath(std::move(readPath)) { }

NetTrace& NetTrace::shared() { return Shared<NetTrace>::get(); }

NetTrace::Stamp NetTrace::now() const { return {m_clock.monotonicMs(), m_clock.wallMs()}; }

NetTrace::Take& NetTrace::find(const QString& id)
{
    auto& takes = m_records->takes;
    for (auto it = takes.rbegin(); it != takes.rend(); ++it) {
        if ((*it)->id == id)
            return **it;
    }
    auto take = std::make_shared<Take>();
    take->id = id;
    takes.push_back(take);
    if (int(takes.size()) > kMaxTakes)
        takes.pop_front();
    return *take;
}

template <class F>
void NetTrace::change(const QString& id, F&& apply)
{
    const Stamp at = now();
    std::lock_guard lock(m_records->lock);
    apply(find(id), at);
}

void NetTrace::keyUp(const QString& take)
{
    change(take, [](Take& t, Stamp at) { t.keyUp = at; });
}

void NetTrace::pasted(const QString& take)
{
    change(take, [](Take& t, Stamp at) { t.pasted = at; });
}

void NetTrace::answered(const QString& take, bool streamed, bool rescueWon)
{
    change(take, [&](Take& t, Stamp at) {
        t.text = at;
        t.streamed = streamed;
        t.rescueWon = rescueWon;
    });
}

void NetTrace::failed(const QString& take, const ClientError& error)
{
    const QString text = describe(error);
    change(take, [&](Take& t, Stamp at) {
        t.text = at;
        t.error = text;
    });
}

void NetTrace::recordReset(const QString& reason)
{
    const Stamp at = now();
    std::lock_guard lock(m_records->lock);
    m_records->lastReset = std::make_pair(at, reason);
}

NetTrace::Entry NetTrace::begin(const TraceTag& tag, const QString& session, std::optional<int> index, qint64 bytes)
{
    auto entry = std::make_shared<Request>();
    entry->leg = tag.leg;
    entry->session = session;
    entry->index = index;
    entry->bytes = bytes;
    entry->start = now();
    std::lock_guard lock(m_records->lock);
    auto& requests = find(tag.take).requests;
    requests.push_back(entry);
    if (int(requests.size()) > kMaxRequests)
        requests.pop_front();
    return entry;
}

NetSessions::MetricsSink NetTrace::metricsSink(const Entry& entry)
{
    // Holds the records weakly: a request ending after the trace is gone records nothing.
    std::weak_ptr<Records> weak = m_records;
    Clock* clock = &m_clock;
    return [weak, entry, clock](const NetSessions::TransferMetrics& metrics) {
        auto records = weak.lock();
        if (!records)
            return;
        std::optional<Stamp> firstByte;
        if (metrics.firstByteMonoMs) {
            const qint64 mono = clock->monotonicMs();
            firstByte = Stamp{*metrics.firstByteMonoMs, clock->wallMs() - (mono - *metrics.firstByteMonoMs)};
        }
        std::lock_guard lock(records->lock);
        entry->firstByte = firstByte;
        entry->reused = metrics.reused;
        entry->proto = metrics.protocol;
    };
}

void NetTrace::finish(const Entry& entry, const NetResult& result)
{
    if (!result) {
        finish(entry, describe(result.error()));
        return;
    }
    const Stamp at = now();
    const NetAnswer& answer = *result;
    auto text = [&](const char* name) -> std::optional<QString> {
        if (const auto value = answer.header(name))
            return QString::fromLatin1(*value);
        return std::nullopt;
    };
    std::lock_guard lock(m_records->lock);
    entry->end = at;
    // An answer that is not HTTP has no status and no headers.
    if (answer.status != 0) {
        entry->status = answer.status;
        entry->cfRay = text("cf-ray");
        entry->serverTiming = text("Server-Timing");
    }
}

void NetTrace::finish(const Entry& entry, const QString& error)
{
    const Stamp at = now();
    std::lock_guard lock(m_records->lock);
    entry->end = at;
    entry->error = error;
}

QString NetTrace::describe(const NetFailure& failure)
{
    return QStringLiteral("QNetworkReply %1").arg(int(failure.code));
}

QString NetTrace::describe(const ClientError& error) { return QStringLiteral("ClientError %1").arg(int(error.kind)); }

std::vector<NetTrace::Take> NetTrace::takes() const
{
    std::lock_guard lock(m_records->lock);
    std::vector<Take> copy;
    for (const auto& take : m_records->takes) {
        Take t = *take;
        for (auto& r : t.requests)
            r = std::make_shared<Request>(*r);
        copy.push_back(std::move(t));
    }
    return copy;
}

QJsonObject NetTrace::describe(const NetworkPath& path)
{
    QJsonObject network{{QStringLiteral("status"), path.status},
                        {QStringLiteral("interfaces"), QJsonArray::fromStringList(path.interfaces)},
                        {QStringLiteral("expensive"), path.expensive},
                        {QStringLiteral("constrained"), path.constrained},
                        {QStringLiteral("ipv4"), path.ipv4},
                        {QStringLiteral("ipv6"), path.ipv6}};
    if (path.proxy) {
        const ProxyFacts& p = *path.proxy;
        network.insert(QStringLiteral("proxy"),
                       QJsonObject{{QStringLiteral("http"), p.http},
                                   {QStringLiteral("https"), p.https},
                                   {QStringLiteral("socks"), p.socks},
                                   {QStringLiteral("pac"), p.pac}});
        QStringList tunnels = p.tunnelInterfaces;
        tunnels.sort();
        network.insert(QStringLiteral("vpn_like"), !tunnels.isEmpty());
        network.insert(QStringLiteral("vpn_interfaces"), QJsonArray::fromStringList(tunnels));
    }
    return network;
}

namespace {

QString formatted(qint64 wallMs) { return QDateTime::fromMSecsSinceEpoch(wallMs, Qt::UTC).toString(Qt::ISODate); }

} // namespace

QJsonObject NetTrace::report() const
{
    // Read outside the lock: the path reading may take a moment and touches no record.
    const QJsonObject network = describe(m_readPath());
    const Stamp current = now();
    std::lock_guard lock(m_records->lock);
    QJsonObject out{{QStringLiteral("network"), network}};
    if (const auto& reset = m_records->lastReset) {
        out.insert(QStringLiteral("last_reset"),
                   QJsonObject{{QStringLiteral("at"), formatted(reset->first.wallMs)},
                               {QStringLiteral("reason"), reset->second}});
    }
    QJsonArray takes;
    for (auto it = m_records->takes.rbegin(); it != m_records->takes.rend(); ++it) {
        const Take& t = **it;
        const Stamp anchor = t.keyUp ? *t.keyUp : !t.requests.empty() ? t.requests.front()->start : current;
        // Differences truncate towards zero; times before the anchor are negative.
        auto ms = [&](const Stamp& s) { return s.monoMs - anchor.monoMs; };
        QJsonObject take{{QStringLiteral("key_up"), formatted(anchor.wallMs)}};
        if (t.text)
            take.insert(QStringLiteral("text_ms"), ms(*t.text));
        if (t.pasted)
            take.insert(QStringLiteral("paste_ms"), ms(*t.pasted));
        if (t.streamed)
            take.insert(QStringLiteral("streamed"), *t.streamed);
        bool rescueStarted = false;
        bool freshUsed = false;
        QJsonArray requests;
        for (const auto& entry : t.requests) {
            const Request& r = *entry;
            rescueStarted = rescueStarted || r.leg == QLatin1String("batch");
            freshUsed = freshUsed || r.session == QLatin1String("fresh");
            QJsonObject request{{QStringLiteral("leg"), r.leg},
                                {QStringLiteral("session"), r.session},
                                {QStringLiteral("bytes"), r.bytes},
                                {QStringLiteral("start_ms"), ms(r.start)}};
            if (r.index)
                request.insert(QStringLiteral("index"), *r.index);
            if (r.firstByte)
                request.insert(QStringLiteral("first_byte_ms"), ms(*r.firstByte));
            if (r.end)
                request.insert(QStringLiteral("end_ms"), ms(*r.end));
            if (r.status)
                request.insert(QStringLiteral("status"), *r.status);
            if (r.error)
                request.insert(QStringLiteral("error"), *r.error);
            if (r.reused)
                request.insert(QStringLiteral("reused"), *r.reused);
            if (r.proto)
                request.insert(QStringLiteral("proto"), *r.proto);
            if (r.cfRay)
                request.insert(QStringLiteral("cf_ray"), *r.cfRay);
            if (r.serverTiming)
                request.insert(QStringLiteral("server_timing"), *r.serverTiming);
            requests.append(request);
        }
        take.insert(QStringLiteral("rescue_started"), rescueStarted);
        if (t.rescueWon)
            take.insert(QStringLiteral("rescue_won"), *t.rescueWon);
        take.insert(QStringLiteral("fresh_used"), freshUsed);
        if (t.error)
            take.insert(QStringLiteral("error"), *t.error);
        take.insert(QStringLiteral("requests"), requests);
        takes.append(take);
    }
    out.insert(QStringLiteral("takes"), takes);
    return out;
}

} // namespace vq
