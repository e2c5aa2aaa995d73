#include "service/MetricsApi.h"
#include "service/Env.h"
#include "support/ServiceTest.h"

using namespace vq;
using namespace vq::test;

namespace {

class MetricsApiTest : public ServiceTest {
protected:
    MetricsApi api{client()};
};

TEST_F(MetricsApiTest, ARetryReportCarriesItsFiveFields)
{
    struct Case {
        int attempts;
        bool succeeded;
        Unavailable last;
        const char* wire;
    };
    const Case cases[] = {{3, true, Unavailable::timeout, "timeout"}, {2, false, Unavailable::http5xx, "http_5xx"}};
    fake->on("POST", QStringLiteral("/api/v1/metrics"), FakeAnswer::raw(200, "anything at all"));
    for (const Case& c : cases) {
        const auto sent = finish(api.reportRetry(c.attempts, c.succeeded, c.last));
        EXPECT_TRUE(sent.ok());
        const RecordedRequest& r = fake->requests().last();
        EXPECT_EQ(r.header("Content-Type"), QByteArray("application/json"));
        EXPECT_EQ(r.bearerToken(), QByteArray(kToken));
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
    QByteArray report = "{\"context\": {\"net_takes\": []},   \"text\": \"" + QByteArray(200'000, 'x') + "\"}";
    fake->on("POST", QStringLiteral("/api/v1/debug-reports"), FakeAnswer::json({{QStringLiteral("seq"), 42}}));
    const auto seq = finish(api.fileDebugReport(report));
    ASSERT_TRUE(seq.ok());
    EXPECT_EQ(*seq, 42);
    EXPECT_EQ(fake->requests().last().body, report);

    fake->on("POST", QStringLiteral("/api/v1/debug-reports"), FakeAnswer::json({{QStringLiteral("ok"), true}}));
    const auto noSeq = finish(api.fileDebugReport("{}"));
    ASSERT_FALSE(noSeq.ok());
    EXPECT_EQ(noSeq.error().kind, ClientError::Kind::decoding);
}

TEST_F(MetricsApiTest, FailuresReachTheCaller)
{
    fake->on("POST", QStringLiteral("/api/v1/metrics"), FakeAnswer::error(503));
    EXPECT_EQ(finish(api.reportRetry(2, false, Unavailable::offline)).error().kind, ClientError::Kind::unavailable);
    tokens->setToken(std::nullopt);
    EXPECT_EQ(finish(api.fileDebugReport("{}")).error().kind, ClientError::Kind::notSignedIn);
}

} // namespace
