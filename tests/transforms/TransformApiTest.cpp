/*
 * Checks the two service calls against a fake server: what the request carries, how the answer is
 * decoded and which error kind a failure becomes. ServiceTest supplies the fake, the token and the
 * client, and `finish` runs a call to its end.
 */
#include "transforms/TransformApi.h"
#include "support/ServiceTest.h"

using namespace vq;
using namespace vq::test;

namespace {

using TransformApiTest = ServiceTest;

TEST_F(TransformApiTest, ProofreadSendsTheTextAloneAndDecodesTheFindings)
{
    fake->on("POST", QStringLiteral("/api/v1/proofread"),
             FakeAnswer::json({{QStringLiteral("language"), QStringLiteral("en-GB")},
                               {QStringLiteral("corrected"), QStringLiteral("Fine.")}}));
    // Neither padding nor an empty text is trimmed or refused at this level; the limits belong to
    // the callers.
    for (const QString& text : {QStringLiteral("  fine  "), QString()}) {
        const auto answer = finish(TransformApi::proofread(client(), text));
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer->language, QStringLiteral("en-GB"));
        EXPECT_EQ(answer->corrected, QStringLiteral("Fine."));
        const RecordedRequest& r = fake->requests().last();
        EXPECT_EQ(r.header("Content-Type"), QByteArray("application/json"));
        EXPECT_EQ(r.bearerToken(), QByteArray(kToken));
        // Comparing the whole object also catches a field that should not be sent.
        EXPECT_EQ(r.json(), (QJsonObject{{QStringLiteral("text"), text}}));
    }
}

TEST_F(TransformApiTest, TransformSendsTheKindByName)
{
    for (TransformKind kind : kAllTransformKinds) {
        const auto answer = finish(TransformApi::transform(client(), QStringLiteral("make it so"), kind));
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer->text, QStringLiteral("MAKE IT SO")); // the fake's standing answer
        EXPECT_EQ(fake->requests().last().json(),
                  (QJsonObject{{QStringLiteral("text"), QStringLiteral("make it so")},
                               {QStringLiteral("kind"), transformKindName(kind)}}));
    }
}

TEST_F(TransformApiTest, FailuresReachTheCaller)
{
    // This answer has a kind and a text and nothing else, which does not make a full result: a
    // decoding error, not defaults.
    fake->on("POST", QStringLiteral("/api/v1/transform"),
             FakeAnswer::json(
                 {{QStringLiteral("kind"), QStringLiteral("polish")}, {QStringLiteral("text"), QStringLiteral("x")}}));
    EXPECT_EQ(finish(TransformApi::transform(client(), QStringLiteral("ab"), TransformKind::polish)).error().kind,
              ClientError::Kind::decoding);
    fake->on("POST", QStringLiteral("/api/v1/proofread"), FakeAnswer::error(503));
    EXPECT_EQ(finish(TransformApi::proofread(client(), QStringLiteral("ab"))).error().kind,
              ClientError::Kind::unavailable);
    // The 503 answer is still installed, so notSignedIn shows that the lack of a token decides
    // first.
    tokens->setToken(std::nullopt);
    EXPECT_EQ(finish(TransformApi::proofread(client(), QStringLiteral("ab"))).error().kind,
              ClientError::Kind::notSignedIn);
}

} // namespace
