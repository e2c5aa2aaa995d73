/*
 * Sends reports through the calls under test to a fake HTTP service and checks both ends: the
 * request the fake recorded and the result the caller gets back. A test scripts an answer with
 * `on` where the reply matters, runs the coroutine to its end with `finish`, and then reads the
 * result or the last recorded request. The signed-in state lives in the fixture's `tokens`, so
 * clearing the token there changes how the calls that follow it behave.
 */
#include "service/MetricsApi.h"
#include "service/Env.h"
#include "support/ServiceTest.h"

using namespace vq;
using namespace vq::test;

namespace {

using MetricsApiTest = ServiceTest;

TEST_F(MetricsApiTest, ARetryReportCarriesItsFiveFields)
{
    struct Case {
        int attempts;
        bool succeeded;
        Unavailable last;
        const char* wire;
    };
    const Case cases[] = {{3, true, Unavailable::timeout, "timeout"}, {2, false, Unavailable::http5xx, "http_5xx"}};
    // One standing answer serves both cases. Its body is not JSON, so the `ok()` below also shows
    // that a retry report ignores what a successful reply contains.
    fake->on("POST", QStringLiteral("/api/v1/metrics"), FakeAnswer::raw(200, "anything at all"));
    for (const Case& c : cases) {
        const auto sent = finish(MetricsApi::reportRetry(client(), c.attempts, c.succeeded, c.last));
        EXPECT_TRUE(sent.ok());
        const RecordedRequest& r = fake->requests().last();
        EXPECT_EQ(r.header("Content-Type"), QByteArray("application/json"));
        EXPECT_EQ(r.bearerToken(), QByteArray(kToken));
        // The whole object is compared, so an extra field fails the test just as a missing one
        // does. The second case, for example, must arrive with attempts 2 as a number, succeeded
        // false as a boolean and lastError "http_5xx".
        EXPECT_EQ(r.json(),
                  (QJsonObject{{QStringLiteral("kind"), QStringLiteral("retry")},
                               {QStringLiteral("attempts"), c.attempts},
                               {QStringLiteral("succeeded"), c.succeeded},
                               {QStringLiteral("lastError"), QString::fromLatin1(c.wire)},
                               {QStringLiteral("appVersion"), Env::appVersion()}}));
    }
}

TEST_F(MetricsApiTest, ADebugReportGoesAsGivenAndAnswersItsNumber)
{
    // The uneven spaces are deliberate: parsing the report and writing it out again would drop
    // them, and the byte-for-byte comparison of the body below would fail. The 200,000 filler
    // characters make the same check cover a large body.
    QByteArray report = "{\"context\": {\"net_takes\": []},   \"text\": \"" + QByteArray(200'000, 'x') + "\"}";
    fake->on("POST", QStringLiteral("/api/v1/debug-reports"), FakeAnswer::json({{QStringLiteral("seq"), 42}}));
    const auto seq = finish(MetricsApi::fileDebugReport(client(), report));
    ASSERT_TRUE(seq.ok());
    EXPECT_EQ(*seq, 42);
    EXPECT_EQ(fake->requests().last().body, report);

    // Takes the place of the earlier answer on this path. A successful reply without "seq" has to
    // become a decoding error, not a number such as 0.
    fake->on("POST", QStringLiteral("/api/v1/debug-reports"), FakeAnswer::json({{QStringLiteral("ok"), true}}));
    const auto noSeq = finish(MetricsApi::fileDebugReport(client(), "{}"));
    ASSERT_FALSE(noSeq.ok());
    EXPECT_EQ(noSeq.error().kind, ClientError::Kind::decoding);
}

TEST_F(MetricsApiTest, TheStandInTakesHealthReportsFromAnyoneAndNumbersFeedback)
{
    // No answer is scripted in this test, so the replies come from the fake's own handling of
    // these paths. The diagnostic sent first takes no number: the first debug report after it
    // still gets 1.
    EXPECT_TRUE(finish(MetricsApi::reportDiagnostic(client(), "{\"kind\": \"launch\"}")).ok());
    EXPECT_EQ(finish(MetricsApi::fileDebugReport(client(), "{}")).value(), 1);
    EXPECT_EQ(finish(MetricsApi::fileDebugReport(client(), "{}")).value(), 2);
    tokens->setToken(std::nullopt);
    EXPECT_TRUE(finish(MetricsApi::reportDiagnostic(client(), "{\"kind\": \"launch\"}")).ok())
        << "a launch reports before anyone signs in";
}

TEST_F(MetricsApiTest, FailuresReachTheCaller)
{
    fake->on("POST", QStringLiteral("/api/v1/metrics"), FakeAnswer::error(503));
    // The `offline` argument is merely content of the report. The expected kind comes from the 503
    // answer.
    EXPECT_EQ(finish(MetricsApi::reportRetry(client(), 2, false, Unavailable::offline)).error().kind,
              ClientError::Kind::unavailable);
    // Unlike a diagnostic, a debug report needs a token and fails without one.
    tokens->setToken(std::nullopt);
    EXPECT_EQ(finish(MetricsApi::fileDebugReport(client(), "{}")).error().kind, ClientError::Kind::notSignedIn);
}

} // namespace
