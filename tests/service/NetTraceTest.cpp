/*
 * Feeds a trace with key-ups, requests, answers and pastes under a test clock, then reads it back
 * as a list of takes or as a JSON report. Events are tied together by the take's string id, while
 * a request is opened with `begin` and closed by passing the returned entry to `finish`. The list
 * of takes runs from oldest to newest and the report runs the other way, so the same take sits at
 * opposite ends. Times depend on the order of calls and clock advances, which makes that order
 * part of what is tested.
 */
#include "service/NetTrace.h"
#include "support/TestClock.h"

#include <QJsonArray>

using namespace vq;
using namespace vq::test;

namespace {

class NetTraceTest : public ClockTest {
protected:
    // The lambda reads `path` when it is called, so a test can change the path after the trace
    // exists and the next report shows the change.
    NetTrace trace{*clock, [this] { return path; }};
    NetworkPath path;

    // Gives an empty array when the key is missing or is not an array, so a test should check the
    // size before it indexes.
    QJsonArray takes() const { return trace.report().value(QStringLiteral("takes")).toArray(); }
    // Opens a request under the given take and returns the entry that `finish` needs. A take that
    // is not known yet comes into being this way, without a key-up.
    NetTrace::Entry slice(const QString& take, int index)
    {
        return trace.begin(TraceTag{take, QStringLiteral("slice")}, QStringLiteral("slices"), index, 100);
    }
};

TEST_F(NetTraceTest, KeepsTheLatestTwentyTakesAndSixtyRequestsEach)
{
    // Ids run from take-0 to take-20, one more than is kept, so take-0 drops out and take-1
    // becomes the oldest.
    for (int i = 0; i < 21; ++i)
        trace.keyUp(QStringLiteral("take-%1").arg(i));
    // If this call added a take, the front below would be take-2.
    trace.pasted(QStringLiteral("take-20")); // an existing take, not a new one
    auto all = trace.takes();
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(all.front().id, QStringLiteral("take-1"));
    EXPECT_TRUE(all.back().pasted);

    // Indexes 0 to 60 make 61 requests. The first is dropped, which leaves 60 with index 1 at the
    // front.
    for (int i = 0; i < 61; ++i)
        slice(QStringLiteral("take-20"), i);
    // Read again because `all` was filled before these requests were made.
    all = trace.takes();
    ASSERT_EQ(all.back().requests.size(), 60u);
    EXPECT_EQ(all.back().requests.front()->index, 1);
}

TEST_F(NetTraceTest, TimesAreMillisecondsFromKeyUpOrTheFirstRequest)
{
    // Opened 2,000 ms before the key-up of the same take. The key-up is still the zero point, so
    // this request must later show a start of -2,000.
    const auto early = slice(QStringLiteral("a"), 0);
    clock->advance(2'000);
    trace.keyUp(QStringLiteral("a"));
    // Taken before the clock moves on, so it holds the wall time of the key-up itself.
    const QDateTime keyUp = QDateTime::fromMSecsSinceEpoch(clock->wallMs(), Qt::UTC);
    clock->advance(1'234);
    trace.answered(QStringLiteral("a"), true, false);
    // Closed 1,234 ms after the key-up, at the same clock time as the answer, so "end_ms" and
    // "text_ms" agree. The two response headers come back in the report as "cf_ray" and
    // "server_timing".
    trace.finish(early, NetResult(NetAnswer{200, {}, {{"cf-ray", "abc-FRA"}, {"Server-Timing", "asr;dur=812"}}}));
    // A take with requests and no key-up: its first request is the anchor.
    const auto other = slice(QStringLiteral("b"), 0);
    clock->advance(40);
    // `describe` turns the network failure into a value that `finish` accepts in place of an
    // answer.
    trace.finish(other, NetTrace::describe(NetFailure{QNetworkReply::TimeoutError, {}}));

    const QJsonArray list = takes();
    ASSERT_EQ(list.size(), 2);
    const QJsonObject b = list[0].toObject(); // newest first
    const QJsonObject a = list[1].toObject();
    EXPECT_EQ(a.value(QStringLiteral("key_up")).toString(), keyUp.toString(Qt::ISODate));
    EXPECT_EQ(a.value(QStringLiteral("text_ms")), 1'234);
    EXPECT_EQ(a.value(QStringLiteral("streamed")), true);
    EXPECT_EQ(a.value(QStringLiteral("rescue_won")), false);
    // Flags that were not set are written as false, whereas a time that was not measured, such as
    // "paste_ms" below, is left out.
    EXPECT_EQ(a.value(QStringLiteral("rescue_started")), false);
    EXPECT_EQ(a.value(QStringLiteral("fresh_used")), false);
    EXPECT_FALSE(a.contains(QStringLiteral("paste_ms")));
    const QJsonObject r = a.value(QStringLiteral("requests")).toArray()[0].toObject();
    EXPECT_EQ(r.value(QStringLiteral("start_ms")), -2'000);
    EXPECT_EQ(r.value(QStringLiteral("end_ms")), 1'234);
    EXPECT_EQ(r.value(QStringLiteral("status")), 200);
    EXPECT_EQ(r.value(QStringLiteral("cf_ray")), QStringLiteral("abc-FRA"));
    EXPECT_EQ(r.value(QStringLiteral("server_timing")), QStringLiteral("asr;dur=812"));

    const QJsonObject failed = b.value(QStringLiteral("requests")).toArray()[0].toObject();
    // With no key-up, the request's own start is the zero point, so it runs from 0 to 40.
    EXPECT_EQ(failed.value(QStringLiteral("start_ms")), 0);
    EXPECT_EQ(failed.value(QStringLiteral("end_ms")), 40);
    EXPECT_EQ(failed.value(QStringLiteral("error")),
              QStringLiteral("QNetworkReply %1").arg(int(QNetworkReply::TimeoutError)));
    // Facts that a failed request does not have are absent from the object, not written as null or
    // zero.
    for (const char* key : {"status", "cf_ray", "server_timing", "first_byte_ms", "reused", "proto"})
        EXPECT_FALSE(failed.contains(QLatin1String(key))) << key;
}

TEST_F(NetTraceTest, TheNetworkObjectAndTheEmptyReport)
{
    path.status = QStringLiteral("satisfied");
    path.interfaces = {QStringLiteral("wired:enp3s0")};
    path.ipv4 = true;
    QJsonObject report = trace.report();
    // QJsonObject returns its keys sorted, so the expected lists are alphabetical. The exact match
    // also shows that "last_reset" is missing until a reset has been recorded.
    EXPECT_EQ(report.keys(), (QStringList{QStringLiteral("network"), QStringLiteral("takes")}));
    EXPECT_TRUE(report.value(QStringLiteral("takes")).toArray().isEmpty());
    // "constrained", "expensive" and "ipv6" appear although the test did not set them, while the
    // proxy and VPN keys stay out until there are proxy facts.
    EXPECT_EQ(report.value(QStringLiteral("network")).toObject().keys(),
              (QStringList{QStringLiteral("constrained"), QStringLiteral("expensive"), QStringLiteral("interfaces"),
                           QStringLiteral("ipv4"), QStringLiteral("ipv6"), QStringLiteral("status")}));

    // The interfaces are given as wg0, tun0 and expected as tun0, wg0, so the report lists them
    // alphabetically.
    path.proxy = ProxyFacts{true, false, false, false, {QStringLiteral("wg0"), QStringLiteral("tun0")}};
    trace.recordReset(QStringLiteral("rescue won"));
    report = trace.report();
    const QJsonObject network = report.value(QStringLiteral("network")).toObject();
    EXPECT_EQ(network.value(QStringLiteral("proxy")).toObject().value(QStringLiteral("http")), true);
    EXPECT_EQ(network.value(QStringLiteral("vpn_like")), true);
    EXPECT_EQ(network.value(QStringLiteral("vpn_interfaces")).toArray(),
              QJsonArray({QStringLiteral("tun0"), QStringLiteral("wg0")}));
    EXPECT_EQ(report.value(QStringLiteral("last_reset")).toObject().value(QStringLiteral("reason")),
              QStringLiteral("rescue won"));
}

} // namespace
