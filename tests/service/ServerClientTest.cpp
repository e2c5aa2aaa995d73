/*
 * Sends requests through the client to a fake service and checks how answers, network failures,
 * timeouts and cancellation reach the caller, along with what goes over the wire. A typical test
 * scripts answers with `on` (standing) or `queue` (used up in order), builds an authorized
 * request, sends it and examines the `ServiceResult`. Time comes from the fixture's clock, so
 * timeouts and delayed answers happen when a test advances it. Connection managers are shared
 * through `NetSessions`, whose reset count tells whether a failure replaced the pool. Some effects
 * follow after a call has ended, and `settle` lets them run before they are checked.
 */
#include "core/Localized.h"
#include "service/Env.h"
#include "service/MultipartForm.h"
#include "support/ServiceTest.h"

#include <QSignalSpy>
#include <QTcpServer>

using namespace vq;
using namespace vq::test;
using Kind = ClientError::Kind;

namespace {

// Adds one small authorized GET, in a form that can be left running and one that blocks until it
// ends.
class ServerClientTest : public ServiceTest {
protected:
    // GET api/v1/probe with the token, on the pooled manager unless `fresh`.
    QCoro::Task<ServiceResult<QByteArray>> probe(bool fresh = false, CancelToken token = {})
    {
        // Building the request can already fail, for example without a token. The error is then
        // passed on and nothing is sent.
        auto request = co_await client().authorizedRequest(QStringLiteral("api/v1/probe"));
        if (!request)
            co_return std::move(request).error();
        co_return co_await client().send(std::move(*request), fresh, token);
    }
    // Runs the probe to its end. Tests that must act while the request is in flight start `probe`
    // themselves and keep the task.
    ServiceResult<QByteArray> probeNow(bool fresh = false) { return finish(probe(fresh)); }
};

// One row of the status table. Unset members relax the check: without a `reason`, neither the
// reason nor `retryAfter` is compared.
struct StatusCase {
    const char* what;
    FakeAnswer answer;
    Kind kind;
    QString message = {}; // checked when not empty
    std::optional<Unavailable> reason = {};
    std::optional<double> retryAfter = {};
};

// Works on its own copy and returns it, so a table row can add the header within a single
// expression.
FakeAnswer withRetryAfter(FakeAnswer a, const char* value)
{
    a.withHeader("Retry-After", value);
    return a;
}

// Builds a JSON object from pairs inside an expression. If a key is repeated, the later value
// wins.
QJsonObject body(std::initializer_list<QPair<QString, QJsonValue>> members)
{
    QJsonObject o;
    for (const auto& [k, v] : members)
        o.insert(k, v);
    return o;
}

TEST_F(ServerClientTest, EveryStatusOfTheTableGivesItsError)
{
    // The general message expected where the answer brings no usable error text, as with an empty
    // body or one that is not JSON.
    const auto failed = [](qint64 status) { return localized("error.requestFailed %lld", status); };
    // Several statuses depend on the code in the body: 403 is a consent error with
    // "consent_required" but a plain server error with "banned" or no body. Rows at the edges fix
    // the ranges: 599 is still unavailable, 600 is a server error. Retry-After counts when it is a
    // number of seconds, including a fraction such as 1.5, while a date or a negative number gives
    // no delay.
    const std::vector<StatusCase> cases{
        {"401", FakeAnswer::error(401, QStringLiteral("Who?")), Kind::unauthorized},
        {"403 consent", FakeAnswer::error(403, QStringLiteral("Agree first"), QStringLiteral("consent_required")),
         Kind::consentRequired},
        {"403 no body", FakeAnswer::raw(403), Kind::server, failed(403)},
        {"403 other code", FakeAnswer::error(403, QStringLiteral("Nope"), QStringLiteral("banned")), Kind::server,
         QStringLiteral("Nope")},
        {"404 coach gone", FakeAnswer::error(404, QStringLiteral("Gone"), QStringLiteral("coach_gone")),
         Kind::coachGone},
        {"404 message", FakeAnswer::error(404, QStringLiteral("No such thing")), Kind::server,
         QStringLiteral("No such thing")},
        {"409", FakeAnswer::error(409, QStringLiteral("Expired")), Kind::uploadExpired},
        {"422 no code", FakeAnswer::error(422, QStringLiteral("Bad input")), Kind::server, QStringLiteral("Bad input")},
        {"426", FakeAnswer::json(426, body({{QStringLiteral("minVersion"), QStringLiteral("2.0.0")}})),
         Kind::updateRequired},
        {"429 other code",
         withRetryAfter(FakeAnswer::error(429, QStringLiteral("Slow down"), QStringLiteral("rate")), "7"),
         Kind::unavailable, QStringLiteral("Slow down"), Unavailable::http429, 7.0},
        {"429 no code", FakeAnswer::raw(429), Kind::unavailable, failed(429), Unavailable::http429},
        {"408", withRetryAfter(FakeAnswer::raw(408), "1.5"), Kind::unavailable, {}, Unavailable::http408, 1.5},
        {"500", FakeAnswer::error(500, QStringLiteral("Oops")), Kind::unavailable, QStringLiteral("Oops"),
         Unavailable::http5xx},
        {"503 date",
         withRetryAfter(FakeAnswer::raw(503), "Wed, 21 Oct 2015 07:28:00 GMT"),
         Kind::unavailable,
         {},
         Unavailable::http5xx},
        {"599", withRetryAfter(FakeAnswer::raw(599), "-4"), Kind::unavailable, {}, Unavailable::http5xx},
        {"400", FakeAnswer::error(400, QStringLiteral("Malformed")), Kind::server, QStringLiteral("Malformed")},
        {"410", FakeAnswer::error(410, QStringLiteral("Retired")), Kind::server, QStringLiteral("Retired")},
        {"418", FakeAnswer::raw(418, "not json"), Kind::server, failed(418)},
        {"600", FakeAnswer::raw(600), Kind::server, failed(600)},
        // The network layer reads bytes that are not HTTP as a lost connection.
        {"not http", FakeAnswer::notHttp(), Kind::unavailable, {}, Unavailable::offline},
        {"dropped", FakeAnswer::drop(), Kind::unavailable, {}, Unavailable::offline},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fake->on("GET", QStringLiteral("/api/v1/probe"), c.answer); // standing: a dropped request is re-sent
        const auto result = probeNow();
        ASSERT_FALSE(result.ok());
        const ClientError& e = result.error();
        EXPECT_EQ(e.kind, c.kind) << e.message.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(e.message, c.message);
        }
        if (c.reason) {
            EXPECT_EQ(e.reason, *c.reason);
            // Compared even when the row has no delay, so the "503 date" and "599" rows prove that
            // their Retry-After values were ignored.
            EXPECT_EQ(e.retryAfter, c.retryAfter);
        }
    }
}

TEST_F(ServerClientTest, RefusalsCarryTheirCodeAndCharacter)
{
    // The two queued answers are used in this order, one for each probe below.
    fake->queue("GET", QStringLiteral("/api/v1/probe"),
                FakeAnswer::json(422,
                                 body({{QStringLiteral("error"), QStringLiteral("Not allowed")},
                                       {QStringLiteral("code"), QStringLiteral("reserved_name")},
                                       {QStringLiteral("character"), QStringLiteral("@")}})));
    // A code that is there, but a refusal that does not decode (the character is a number).
    fake->queue("GET", QStringLiteral("/api/v1/probe"),
                FakeAnswer::json(422,
                                 body({{QStringLiteral("error"), QStringLiteral("Odd")},
                                       {QStringLiteral("code"), QStringLiteral("x")},
                                       {QStringLiteral("character"), 5}})));
    const auto first = probeNow();
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(
        first.error(),
        ClientError::refused(QStringLiteral("reserved_name"), QStringLiteral("@"), QStringLiteral("Not allowed")));
    // The refusal is decoded as a whole. Because "character" has the wrong type, the code "x" is
    // lost too and an empty code is expected, while the error text survives. It remains a refusal,
    // unlike a 422 without a code, which is a server error.
    const auto second = probeNow();
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error(), ClientError::refused(QString(), std::nullopt, QStringLiteral("Odd")));
}

TEST_F(ServerClientTest, DailyLimitsEndAtUtcMidnightOrAfterRetryAfter)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(22, 30), Qt::UTC);
    // The limit's end is computed from the wall clock, so it must be set before the first probe.
    clock->setWallClock(now);
    const QDateTime midnight(QDate(2026, 3, 11), QTime(0, 0), Qt::UTC);
    struct Case {
        const char* code;
        const char* retryAfter; // null: none
        QDateTime until;
        bool everyone;
    };
    // A positive Retry-After wins over midnight: "120" at 22:30:00 gives 22:32:00. When the header
    // is missing, "0" or not a number, the limit ends at the next UTC midnight, 90 minutes away.
    // `everyone` follows from the code alone.
    const std::vector<Case> cases{
        {"daily_limit_user", nullptr, midnight, false},
        {"daily_limit_global", "120", now.addSecs(120), true},
        {"daily_limit_user", "0", midnight, false},
        {"daily_limit_user", "soon", midnight, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + (c.retryAfter ? c.retryAfter : "-"));
        FakeAnswer answer = FakeAnswer::error(429, QStringLiteral("Enough for today"), QString::fromLatin1(c.code));
        if (c.retryAfter)
            answer.withHeader("Retry-After", c.retryAfter);
        fake->queue("GET", QStringLiteral("/api/v1/probe"), answer);
        const auto result = probeNow();
        ASSERT_FALSE(result.ok());
        ASSERT_EQ(result.error().kind, Kind::dailyLimit);
        EXPECT_EQ(result.error().dailyLimit.until, c.until);
        EXPECT_EQ(result.error().dailyLimit.everyone, c.everyone);
    }
}

TEST_F(ServerClientTest, TwoHundredsAnswerTheirBodyEvenEmpty)
{
    // A 200 with no body and a 204 must both succeed with an empty array. An empty body is not an
    // error at this level, where nothing is decoded.
    fake->queue("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200, "payload"));
    fake->queue("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200));
    fake->queue("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(204));
    EXPECT_EQ(*probeNow(), QByteArray("payload"));
    EXPECT_EQ(*probeNow(), QByteArray());
    EXPECT_EQ(*probeNow(), QByteArray());
}

TEST_F(ServerClientTest, ConsentLapseAndUpdateRequiredReactAfterTheCallFailed)
{
    // The spy has to exist before the probes, since it records just the signals emitted after its
    // creation.
    QSignalSpy updates(&client(), &ServerClient::updateRequired);
    fake->queue("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::error(403, {}, QStringLiteral("consent_required")));
    fake->queue("GET", QStringLiteral("/api/v1/probe"),
                FakeAnswer::json(426, body({{QStringLiteral("minVersion"), QStringLiteral("3.1")}})));
    fake->queue("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(426));
    EXPECT_EQ(probeNow().error().kind, Kind::consentRequired);
    // The token source hears of the lapse after the failed call has returned, so pending events
    // must run before the count is read.
    settle();
    EXPECT_EQ(tokens->consentLapses(), 1);
    EXPECT_EQ(probeNow().error().kind, Kind::updateRequired);
    EXPECT_EQ(probeNow().error().kind, Kind::updateRequired);
    settle();
    // One signal for each 426 answer, in order.
    ASSERT_EQ(updates.count(), 2);
    EXPECT_EQ(updates[0][0].toString(), QStringLiteral("3.1"));
    // The second 426 had no body. The signal is sent all the same, with a null string in place of
    // a version.
    EXPECT_TRUE(updates[1][0].toString().isNull());
}

TEST_F(ServerClientTest, AStallPastTheIdleTimeOutIsATimeoutAndReplacesThePool)
{
    fake->on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::stall());
    // Both managers are remembered before the stall so that they can be compared with those in use
    // after the reset.
    const auto oldApi = NetSessions::shared().api();
    const auto oldSlices = NetSessions::shared().slices();
    auto task = probe();
    // The request must have reached the fake before the clock moves. Otherwise the time could pass
    // before the stall has begun.
    ASSERT_TRUE(fake->waitForRequests(1));
    // Stops 1 ms short of the limit to show that the call is still waiting. The single millisecond
    // added afterwards ends it, which fixes the limit exactly.
    clock->advance(ServerClient::kTimeoutMs - 1);
    settle();
    EXPECT_FALSE(task.isReady());
    clock->advance(1);
    const auto result = finish(task);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, Kind::unavailable);
    EXPECT_EQ(result.error().reason, Unavailable::timeout);
    EXPECT_EQ(result.error().retryAfter, std::nullopt);
    // A single reset replaces both the API manager and the slices manager, even though the request
    // that stalled used just one path.
    EXPECT_EQ(NetSessions::shared().resets(), 1);
    EXPECT_NE(NetSessions::shared().api(), oldApi);
    EXPECT_NE(NetSessions::shared().slices(), oldSlices);
    ASSERT_TRUE(NetSessions::shared().lastReset());
    // The recorded reason contains the number of the Qt error, so a cut-off by the idle watch is
    // logged as a timeout.
    EXPECT_EQ(NetSessions::shared().lastReset()->reason,
              QStringLiteral("request %1").arg(int(QNetworkReply::TimeoutError)));
}

TEST_F(ServerClientTest, AFreshRequestTimesOutWithoutReplacingThePool)
{
    fake->on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::stall());
    // `true` asks for a fresh connection outside the pool. Its timeout says nothing about the
    // pooled connections, so the reset count must stay at 0.
    auto task = probe(true);
    ASSERT_TRUE(fake->waitForRequests(1));
    clock->advance(ServerClient::kTimeoutMs);
    const auto result = finish(task);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().reason, Unavailable::timeout);
    EXPECT_EQ(NetSessions::shared().resets(), 0);
}

TEST_F(ServerClientTest, ALateAnswerWithinTheTimeOutArrives)
{
    // The delay runs on the test clock, so the answer is released when the clock is advanced by
    // the same 60,000 ms below.
    fake->on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200, "late").after(60'000));
    auto task = probe();
    ASSERT_TRUE(fake->waitForRequests(1));
    clock->advance(60'000);
    const auto result = finish(task);
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    EXPECT_EQ(*result, QByteArray("late"));
    // The idle watch has stopped with the request.
    clock->advance(ServerClient::kTimeoutMs);
    // A watch still running after the answer would have fired during this last advance and reset
    // the pool.
    EXPECT_EQ(NetSessions::shared().resets(), 0);
}

TEST_F(ServerClientTest, ARefusedConnectionIsOffline)
{
    // Closes the fake's port, so the connection is refused at once and no clock advance is needed.
    fake->stopListening();
    const auto result = probeNow();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, Kind::unavailable);
    EXPECT_EQ(result.error().reason, Unavailable::offline);
    EXPECT_FALSE(result.error().message.isEmpty());
    // A lost connection on the pool replaces it, just as a timeout does.
    EXPECT_EQ(NetSessions::shared().resets(), 1);
}

TEST_F(ServerClientTest, ACancelledCallThrowsTheCancellation)
{
    fake->on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::stall());
    CancelToken token;
    // The token is passed by value, yet cancelling the local one stops the running call, because
    // copies share their state.
    auto task = probe(false, token);
    ASSERT_TRUE(fake->waitForRequests(1));
    token.cancel();
    // Cancellation arrives as an exception, not as an error inside the result, so callers that
    // check `ok()` alone do not handle it.
    EXPECT_THROW((void)finish(task), Cancelled);
    // A cancelled request is no sign of a bad connection, so the pool stays.
    EXPECT_EQ(NetSessions::shared().resets(), 0);
}

TEST_F(ServerClientTest, NoTokenIsNotSignedInAndNothingIsSent)
{
    tokens->setToken(std::nullopt);
    const auto result = probeNow();
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().kind, Kind::notSignedIn);
    // An empty token counts as no token. Otherwise the request would go out with an empty bearer
    // value.
    tokens->setToken(QString());
    EXPECT_EQ(probeNow().error().kind, Kind::notSignedIn);
    // Gives a request that was wrongly started time to arrive before the list is found empty.
    settle();
    EXPECT_TRUE(fake->requests().isEmpty());
}

TEST_F(ServerClientTest, EveryRequestCarriesTheCommonHeaders)
{
    // The version is set on the application itself, which outlives this test, so tests that depend
    // on it set their own.
    QCoreApplication::setApplicationVersion(QStringLiteral("4.5.6"));
    fake->on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200));
    fake->on("POST", QStringLiteral("/api/v1/open"), FakeAnswer::json({{QStringLiteral("ok"), true}}));
    ASSERT_TRUE(probeNow(false).ok());
    ASSERT_TRUE(probeNow(true).ok());
    const QJsonObject payload{{QStringLiteral("name"), QStringLiteral("x")}};
    // The last argument turns authorization off, so this request must arrive without the token.
    ASSERT_TRUE(finish(client().postJSON(QStringLiteral("api/v1/open"), payload, false)).ok());
    // A request that brings its own values gets the client's.
    ServiceRequest own = ServerClient::plainRequest(QStringLiteral("api/v1/probe"));
    // Deliberately different from the client's values. The loop below expects "4.5.6" and "1" here
    // too, so `send` overwrites what the request brought.
    own.setHeader("X-App-Version", "9.9");
    own.setHeader("X-Consent-Aware", "0");
    ASSERT_TRUE(finish(client().send(own)).ok());

    const auto& seen = fake->requests();
    ASSERT_EQ(seen.size(), 4);
    for (const auto& r : seen) {
        SCOPED_TRACE(r.method.toStdString() + " " + r.path.toStdString());
        EXPECT_EQ(r.header("X-App-Version"), QByteArray("4.5.6"));
        EXPECT_EQ(r.header("X-Consent-Aware"), QByteArray("1"));
    }
    // The indexes follow the order of sending: pooled probe, fresh probe, open POST, then the
    // request with its own headers. The first two carry the token and the last two have no
    // Authorization header at all.
    EXPECT_EQ(seen[0].bearerToken(), QByteArray(kToken));
    EXPECT_EQ(seen[1].bearerToken(), QByteArray(kToken));
    EXPECT_EQ(seen[2].header("Authorization"), std::nullopt);
    EXPECT_EQ(seen[2].header("Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(seen[2].json(), payload);
    EXPECT_EQ(seen[3].header("Authorization"), std::nullopt);
}

TEST_F(ServerClientTest, WithoutAnApplicationVersionTheHeaderSaysZero)
{
    // An empty string leaves the application without a version. The header is still sent, with
    // "0.0.0" as its value.
    QCoreApplication::setApplicationVersion(QString());
    fake->on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200));
    ASSERT_TRUE(probeNow().ok());
    EXPECT_EQ(fake->requests().at(0).header("X-App-Version"), QByteArray("0.0.0"));
}

TEST_F(ServerClientTest, ARedirectToAnotherOriginNeverCarriesTheToken)
{
    // A second fake listens at its own address, so the redirect leads to a different origin.
    FakeService elsewhere(*clock);
    ASSERT_TRUE(elsewhere.start());
    elsewhere.on("GET", QStringLiteral("/collect"), FakeAnswer::raw(200, "got it"));
    const QByteArray target = elsewhere.origin().toString().toUtf8() + "/collect";
    fake->on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(302).withHeader("Location", target));
    const auto result = probeNow();
    // A 302 is handed back as a failure and is not followed.
    EXPECT_FALSE(result.ok());
    // A redirect followed late would show up at the second fake only after pending events have
    // run.
    settle();
    for (const auto& r : elsewhere.requests())
        EXPECT_EQ(r.header("Authorization"), std::nullopt);
    // Stricter than the loop before it: no request may arrive there, with or without a token. The
    // loop is there to name a leaked token as such.
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

TEST_F(ServerClientTest, QueryItemsKeepTheirDelimitersAndNoneGivesNoQuery)
{
    const auto plain = finish(client().authorizedRequest(QStringLiteral("api/v1/probe")));
    ASSERT_TRUE(plain.ok());
    // Without items the URL has no question mark at all, not an empty query.
    EXPECT_FALSE(plain->request.url().hasQuery());
    EXPECT_EQ(plain->request.url().path(), QStringLiteral("/api/v1/probe"));

    // Holds characters that mean something in a URL. Left unescaped, "&" would end the value after
    // "a", "#" would start a fragment and "+" could be read as a space.
    const QString tricky = QStringLiteral("a&b=c+d #e/é");
    auto request = finish(client().authorizedRequest(
        QStringLiteral("api/v1/probe"), {{QStringLiteral("q"), tricky}, {QStringLiteral("n"), QStringLiteral("2")}}));
    ASSERT_TRUE(request.ok());
    fake->on("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200));
    ASSERT_TRUE(finish(client().send(*request)).ok());
    const auto& seen = fake->requests().at(0);
    // Decoded fully, the value must equal the original string, which shows that nothing was split
    // off or changed on the way.
    EXPECT_EQ(seen.query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), tricky);
    EXPECT_EQ(seen.query.queryItemValue(QStringLiteral("n")), QStringLiteral("2"));
}

TEST_F(ServerClientTest, AnIdGoesIntoThePathAsOneSegment)
{
    // The fake is given the encoded path. If the id "a/b?c" went in as it stands, "/" would start
    // another segment and "?c" would become a query, and the request would miss this route.
    fake->on("DELETE", QStringLiteral("/api/v1/terms/a%2Fb%3Fc"), FakeAnswer::raw(204));
    auto request = finish(client().authorizedRequest(QStringLiteral("api/v1/terms/") +
                                                     ServerClient::pathSegment(QStringLiteral("a/b?c"))));
    ASSERT_TRUE(request.ok());
    // The built request is a GET unless its method is changed.
    request->method = "DELETE";
    const auto result = finish(client().send(*request));
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString() << " "
                             << request->request.url().toString(QUrl::FullyEncoded).toStdString();
    ASSERT_EQ(fake->requests().size(), 1);
}

TEST_F(ServerClientTest, SeveralRequestsAreInFlightAtOnce)
{
    // Answers are handed out in the order requests arrive, so the first probe must have reached
    // the fake before the second starts. Otherwise the two could swap answers.
    fake->queue("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200, "slow").after(5'000));
    fake->queue("GET", QStringLiteral("/api/v1/probe"), FakeAnswer::raw(200, "quick"));
    auto slow = probe();
    ASSERT_TRUE(fake->waitForRequests(1));
    auto quick = probe();
    // The clock has not moved, so the slow answer is still held back. The second call can finish
    // just because it does not wait for the first.
    EXPECT_EQ(*finish(quick), QByteArray("quick"));
    EXPECT_FALSE(slow.isReady());
    clock->advance(5'000);
    EXPECT_EQ(*finish(slow), QByteArray("slow"));
}

TEST_F(ServerClientTest, AFormBodyKeepsItsPartsIntact)
{
    MultipartForm form;
    // The line break followed by two dashes looks like the start of a boundary line. The text must
    // come through whole, umlauts included.
    form.addText("note", QStringLiteral("Grüße\r\n--not a boundary"));
    form.addFile("blob", "blob.bin", "application/octet-stream", QByteArray(70'000, '\x7f'));
    // A null string still produces a part, with an empty body.
    form.addText("empty", QString());
    ServiceRequest request = ServerClient::plainRequest(QStringLiteral("api/v1/form"));
    request.method = "POST";
    // The header names the boundary that separates the parts in the body, so both must come from
    // the same form.
    request.setHeader("Content-Type", form.contentType());
    request.body = form.finish();
    fake->on("POST", QStringLiteral("/api/v1/form"), FakeAnswer::raw(204));
    ASSERT_TRUE(finish(client().send(request)).ok());
    const RecordedRequest& seen = fake->requests().at(0);
    ASSERT_TRUE(seen.multipart && seen.multipart->valid) << seen.multipart->problem.toStdString();
    EXPECT_EQ(seen.multipart->boundary, form.boundary());
    // The parts arrive in the order they were added.
    ASSERT_EQ(seen.partNames(), (QList<QByteArray>{"note", "blob", "empty"}));
    EXPECT_EQ(QString::fromUtf8(seen.part("note")->body), QStringLiteral("Grüße\r\n--not a boundary"));
    EXPECT_EQ(seen.part("blob")->body, QByteArray(70'000, '\x7f'));
    EXPECT_TRUE(seen.part("empty")->body.isEmpty());
}

TEST_F(ServerClientTest, AnAnswerThatDoesNotDecodeIsADecodingError)
{
    struct Named {
        QString name;
        static Decoded<Named> fromJson(const QJsonValue& v)
        {
            Json::ObjectReader read(v, "a name");
            // `required` notes a missing or mistyped field in the reader, and `finish` then
            // returns either the value or that reason, so it has to come after the reads.
            Named named{read.required<QString>("name")};
            return read.finish(named);
        }
    };
    // Three answers for the three calls below, in order: a good one, one with a number where a
    // string belongs, and one that is not JSON. The HTTP exchange succeeds each time, so the two
    // failures come from decoding alone.
    fake->queue("POST", QStringLiteral("/api/v1/named"),
                FakeAnswer::json({{QStringLiteral("name"), QStringLiteral("Ada")}}));
    fake->queue("POST", QStringLiteral("/api/v1/named"), FakeAnswer::json({{QStringLiteral("name"), 3}}));
    fake->queue("POST", QStringLiteral("/api/v1/named"), FakeAnswer::raw(200, "<html>"));
    auto good = finish(client().postJSON<Named>(QStringLiteral("api/v1/named"), {}, true));
    ASSERT_TRUE(good.ok());
    EXPECT_EQ(good->name, QStringLiteral("Ada"));
    // The decoder's reason reaches the error.
    const auto mistyped = finish(client().postJSON<Named>(QStringLiteral("api/v1/named"), {}, true));
    ASSERT_FALSE(mistyped.ok());
    EXPECT_EQ(mistyped.error().kind, Kind::decoding);
    // The text names the field as well as the expected and actual types, which is what makes such
    // an error traceable.
    EXPECT_TRUE(mistyped.error().message.contains(QStringLiteral("name: expected a string, found a number")))
        << mistyped.error().message.toStdString();
    // A web page sent with status 200 is reported as a decoding error, with a message different
    // from that of a mistyped field.
    const auto notJson = finish(client().postJSON<Named>(QStringLiteral("api/v1/named"), {}, true));
    ASSERT_FALSE(notJson.ok());
    EXPECT_EQ(notJson.error().kind, Kind::decoding);
    EXPECT_TRUE(notJson.error().message.contains(QStringLiteral("not valid JSON")))
        << notJson.error().message.toStdString();
}

} // namespace
