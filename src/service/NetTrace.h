#pragma once

#include "core/Clock.h"
#include "platform/NetworkPath.h"
#include "service/NetSessions.h"
#include "service/TraceTag.h"

#include <QJsonObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace vq {

struct ClientError;

// A short in-memory record of the network side of the latest takes, so a feedback report can
// show where a slow or failed take lost its time: key-up, each request's start, first byte and
// end, its connection and protocol, status and diagnostic headers, the answer and the paste, and
// what the network looked like. Nothing is written or sent from here; the feedback report reads
// `report()`. Every method may be called from any thread; one lock guards everything, held only
// for in-memory updates.
class NetTrace {
public:
    static constexpr int kMaxTakes = 20;
    static constexpr int kMaxRequests = 60;

    // A moment, on the monotonic clock (for differences) and the wall clock (for the report's date).
    struct Stamp {
        qint64 monoMs = 0;
        qint64 wallMs = 0;
    };
    struct Request {
        QString leg;
        QString session; // "api", "fresh" or "slices"
        std::optional<int> index;
        qint64 bytes = 0;
        Stamp start;
        std::optional<Stamp> firstByte;
        std::optional<Stamp> end;
        std::optional<int> status;
        std::optional<QString> error;
        std::optional<bool> reused;
        std::optional<QString> proto;
        std::optional<QString> cfRay;
        std::optional<QString> serverTiming;
    };
    struct Take {
        QString id;
        std::optional<Stamp> keyUp;
        std::optional<Stamp> text;
        std::optional<Stamp> pasted;
        std::deque<std::shared_ptr<Request>> requests;
        std::optional<bool> streamed;
        std::optional<bool> rescueWon;
        std::optional<QString> error;
    };
    using Entry = std::shared_ptr<Request>;
    using PathReader = std::function<NetworkPath()>;

    explicit NetTrace(Clock& clock = Clock::shared(), PathReader readPath = &NetworkPath::current);

    static NetTrace& shared();

    void keyUp(const QString& take);
    void pasted(const QString& take);
    void answered(const QString& take, bool streamed, bool rescueWon);
    void failed(const QString& take, const ClientError& error);
    // The pooled connections were replaced, and why.
    void recordReset(const QString& reason);

    // One traced request: `begin` records it under the tag's take, `metricsSink` is handed to the
    // transport for the connection facts, `finish` completes it from the answer or failure.
    Entry begin(const TraceTag& tag, const QString& session, std::optional<int> index, qint64 bytes);
    NetSessions::MetricsSink metricsSink(const Entry& entry);
    void finish(const Entry& entry, const NetResult& result);
    void finish(const Entry& entry, const QString& error);

    // "<domain> <code>": how a failure reads in the trace.
    static QString describe(const NetFailure& failure);
    static QString describe(const ClientError& error);

    // {"network": {...}, "last_reset": {...}, "takes": [...]}, newest take first.
    QJsonObject report() const;
    // The network object of the report, from one reading of the path.
    static QJsonObject describe(const NetworkPath& path);

    // For tests: the takes as they stand.
    std::vector<Take> takes() const;

private:
    struct Records {
        std::mutex lock;
        std::deque<std::shared_ptr<Take>> takes;
        std::optional<std::pair<Stamp, QString>> lastReset;
    };
    Stamp now() const;
    Take& find(const QString& id); // with the lock held
    template <class F>
    void change(const QString& id, F&& apply);

    Clock& m_clock;
    PathReader m_readPath;
    std::shared_ptr<Records> m_records = std::make_shared<Records>();
};

} // namespace vq
