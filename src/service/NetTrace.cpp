/*
 * Keeps a bounded history of takes and their network requests in memory and turns it into a JSON
 * report. Events about a take find its record by id, while a request gets an entry from begin(),
 * which its metrics sink and finish() fill in later. Takes, entries and the last reset sit in
 * shared records behind one lock. Times are read before that lock is taken, so waiting for it does
 * not shift them.
 */
#include "service/NetTrace.h"

#include "core/Encoding.h"
#include "core/Shared.h"
#include "service/ClientError.h"

#include <QDateTime>
#include <QJsonArray>

namespace vq {

NetTrace::NetTrace(Clock& clock, PathReader readPath) : m_clock(clock), m_readPath(std::move(readPath)) { }

NetTrace& NetTrace::shared() { return Shared<NetTrace>::get(); }

// Intervals are computed from the monotonic value and printed times from the wall value, so a
// change of the system clock does not distort durations.
NetTrace::Stamp NetTrace::now() const { return {m_clock.monotonicMs(), m_clock.wallMs()}; }

// Call with the records' lock held. The search runs from the newest take, and an unknown id gets a
// new record, pushing out the oldest when there are more than kMaxTakes. An event arriving for a
// take already pushed out therefore starts an empty record under the same id.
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

// The callback runs under the lock, so it should only assign fields; calling back into the trace
// from it would lock again.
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
        // A failure uses the same time field as an answer, so the report's text_ms marks whichever
        // outcome was recorded last.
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
    // The list and the caller share this entry, so later changes show up in the report. Once
    // trimmed from the list it can still be finished without harm, but it is no longer reported.
    requests.push_back(entry);
    if (int(requests.size()) > kMaxRequests)
        requests.pop_front();
    return entry;
}

NetSessions::MetricsSink NetTrace::metricsSink(const Entry& entry)
{
    // Holds the records weakly: a request ending after the trace is gone records nothing.
    std::weak_ptr<Records> weak = m_records;
    // A plain pointer, used only after the records prove to be alive, so the clock must live at
    // least as long as they do.
    Clock* clock = &m_clock;
    return [weak, entry, clock](const NetSessions::TransferMetrics& metrics) {
        auto records = weak.lock();
        if (!records)
            return;
        std::optional<Stamp> firstByte;
        if (metrics.firstByteMonoMs) {
            // Works out the wall time of the first byte from its age. With a first byte at 5000, a
            // monotonic time of 5120 and a wall time of 1000120, the age is 120 and the result
            // 1000000.
            const qint64 mono = clock->monotonicMs();
            firstByte = Stamp{*metrics.firstByteMonoMs, clock->wallMs() - (mono - *metrics.firstByteMonoMs)};
        }
        std::lock_guard lock(records->lock);
        entry->firstByte = firstByte;
        entry->reused = metrics.reused;
        entry->proto = metrics.protocol;
    };
}

// Any answer, an HTTP error status included, is recorded by its status; the error text is for
// requests that got no answer.
void NetTrace::finish(const Entry& entry, const NetResult& result)
{
    if (!result) {
        // Delegated before any locking, because the other overload takes the lock itself.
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
    // Only the code's number is kept, so a time-out reads "QNetworkReply 4"; the failure's
    // description is left out.
    return QStringLiteral("QNetworkReply %1").arg(int(failure.code));
}

QString NetTrace::describe(const ClientError& error) { return QStringLiteral("ClientError %1").arg(int(error.kind)); }

std::vector<NetTrace::Take> NetTrace::takes() const
{
    std::lock_guard lock(m_records->lock);
    std::vector<Take> copy;
    for (const auto& take : m_records->takes) {
        Take t = *take;
        // Copying a take copies only pointers to its requests. Each request is cloned too, or the
        // caller would read entries without the lock while finish() or a sink writes to them.
        for (auto& r : t.requests)
            r = std::make_shared<Request>(*r);
        copy.push_back(std::move(t));
    }
    return copy;
}

QJsonObject NetTrace::describe(const NetworkPath& path)
{
    Json::ObjectWriter network;
    network.required("status", path.status)
        .required("interfaces", path.interfaces)
        .required("expensive", path.expensive)
        .required("constrained", path.constrained)
        .required("ipv4", path.ipv4)
        .required("ipv6", path.ipv6);
    // Without proxy facts the VPN keys are missing as well, so an absent vpn_like means unknown,
    // not false.
    if (path.proxy) {
        const ProxyFacts& p = *path.proxy;
        Json::ObjectWriter proxy;
        proxy.required("http", p.http).required("https", p.https).required("socks", p.socks).required("pac", p.pac);
        QStringList tunnels = p.tunnelInterfaces;
        tunnels.sort();
        network.required("proxy", proxy.finish())
            .required("vpn_like", !tunnels.isEmpty())
            .required("vpn_interfaces", tunnels);
    }
    return network.finish();
}

namespace {

// Qt::ISODate drops the milliseconds: 1500 gives "1970-01-01T00:00:01Z".
QString formatted(qint64 wallMs) { return QDateTime::fromMSecsSinceEpoch(wallMs, Qt::UTC).toString(Qt::ISODate); }

} // namespace

QJsonObject NetTrace::report() const
{
    // Read outside the lock: the path reading may take a moment and touches no record.
    const QJsonObject network = describe(m_readPath());
    const Stamp current = now();
    // Held to the end, because the loops read the live entries and not copies.
    std::lock_guard lock(m_records->lock);
    Json::ObjectWriter out;
    out.required("network", network);
    if (const auto& reset = m_records->lastReset) {
        Json::ObjectWriter last;
        last.required("at", formatted(reset->first.wallMs)).required("reason", reset->second);
        out.required("last_reset", last.finish());
    }
    QJsonArray takes;
    for (auto it = m_records->takes.rbegin(); it != m_records->takes.rend(); ++it) {
        const Take& t = **it;
        // Every time in a take is relative to this anchor: the key-up, else the start of the
        // oldest request still kept, else the time of this report. With a key-up at 10000, a
        // request started at 9400 gives -600 and a text at 10850 gives 850. The key_up field
        // prints the anchor, so it is present even when no key-up was recorded.
        const Stamp anchor = t.keyUp ? *t.keyUp : !t.requests.empty() ? t.requests.front()->start : current;
        // Differences truncate towards zero; times before the anchor are negative.
        auto ms = [&](const Stamp& s) { return s.monoMs - anchor.monoMs; };
        auto msOf = [&](const std::optional<Stamp>& s) { return s ? std::optional<qint64>(ms(*s)) : std::nullopt; };
        Json::ObjectWriter take;
        take.required("key_up", formatted(anchor.wallMs))
            .optional("text_ms", msOf(t.text))
            .optional("paste_ms", msOf(t.pasted))
            .optional("streamed", t.streamed);
        bool rescueStarted = false;
        bool freshUsed = false;
        QJsonArray requests;
        for (const auto& entry : t.requests) {
            const Request& r = *entry;
            // Both flags are derived from the requests still in the list, so one trimmed by
            // begin() no longer counts.
            rescueStarted = rescueStarted || r.leg == QLatin1String("batch");
            freshUsed = freshUsed || r.session == QLatin1String("fresh");
            Json::ObjectWriter request;
            request.required("leg", r.leg)
                .required("session", r.session)
                .required("bytes", r.bytes)
                .required("start_ms", ms(r.start))
                .optional("index", r.index)
                .optional("first_byte_ms", msOf(r.firstByte))
                .optional("end_ms", msOf(r.end))
                .optional("status", r.status)
                .optional("error", r.error)
                .optional("reused", r.reused)
                .optional("proto", r.proto)
                .optional("cf_ray", r.cfRay)
                .optional("server_timing", r.serverTiming);
            requests.append(request.finish());
        }
        take.required("rescue_started", rescueStarted)
            .optional("rescue_won", t.rescueWon)
            .required("fresh_used", freshUsed)
            .optional("error", t.error)
            .required("requests", requests);
        takes.append(take.finish());
    }
    out.required("takes", takes);
    return out.finish();
}

} // namespace vq
