/*
 * Checks what the TermsApi calls put on the wire and how they read the answers, without any store
 * in between. Each test registers an answer on the fake service, waits for the call with finish,
 * then looks at the result and at the last recorded request. Results carry either a value or an
 * error, and the error's kind tells a body that does not decode from a refusal and from a missing
 * sign-in.
 */
#include "dictionary/TermsApi.h"
#include "dictionary/TermJson.h"
#include "support/ServiceTest.h"

using namespace vq;
using namespace vq::test;

namespace {

class TermsApiTest : public ServiceTest {
protected:
    // Gives the newest request, so it has to be read before the next call is made.
    const RecordedRequest& last() const { return fake->requests().last(); }
};

TEST_F(TermsApiTest, FetchReadsTheWholeDictionary)
{
    fake->on("GET", kTermsPath, FakeAnswer::json(payloadJson({termJson(QStringLiteral("Voxquill"))}, true)));
    const auto fetched = finish(TermsApi::fetchTerms(client()));
    ASSERT_TRUE(fetched.ok());
    EXPECT_EQ(fetched->terms.size(), 1);
    EXPECT_TRUE(fetched->insights);
    // The query asks for all terms, and the pair must be the only one in it.
    EXPECT_EQ(last().query.queryItems(),
              (QList<QPair<QString, QString>>{{QStringLiteral("all"), QStringLiteral("1")}}));
    EXPECT_EQ(last().bearerToken(), QByteArray(kToken));

    // The terms are there but insights is missing, and the whole answer is rejected rather than
    // read with a default.
    fake->on("GET", kTermsPath, FakeAnswer::json({{QStringLiteral("terms"), QJsonArray{}}}));
    EXPECT_EQ(finish(TermsApi::fetchTerms(client())).error().kind, ClientError::Kind::decoding);
}

TEST_F(TermsApiTest, TheTermTravelsInTheBody)
{
    // The slash in this term would split a URL path; sent in the body it needs no escaping and the
    // path stays the same.
    const QJsonObject entry = termJson(QStringLiteral("Zürich/HQ"));
    fake->on("POST", kTermsPath,
             FakeAnswer::json({{QStringLiteral("term"), entry}, {QStringLiteral("commonWord"), true}}));
    fake->on("PATCH", kTermsPath, FakeAnswer::json({{QStringLiteral("term"), entry}}));
    fake->on("DELETE", kTermsPath, FakeAnswer::raw(204));

    const auto added = finish(TermsApi::addTerm(client(), QStringLiteral("Zürich/HQ")));
    ASSERT_TRUE(added.ok());
    EXPECT_TRUE(added->commonWord);
    EXPECT_EQ(last().path, kTermsPath);
    // No category was passed, so the body must not contain one, not even as null; the next call
    // shows it when given.
    EXPECT_EQ(last().json(), (QJsonObject{{QStringLiteral("term"), QStringLiteral("Zürich/HQ")}}));
    EXPECT_EQ(last().header("Content-Type"), QByteArray("application/json"));

    ASSERT_TRUE(finish(TermsApi::addTerm(client(), QStringLiteral("Zürich"), TermCategory::place)).ok());
    EXPECT_EQ(last().json(),
              (QJsonObject{{QStringLiteral("term"), QStringLiteral("Zürich")},
                           {QStringLiteral("category"), QStringLiteral("place")}}));

    // The fields carry a term of their own, and the argument wins: zurich is sent and other is
    // lost, so the fields cannot redirect the change to a different term.
    const auto renamed = finish(TermsApi::patchTerm(
        client(), QStringLiteral("zurich"),
        {{QStringLiteral("rename"), QStringLiteral("Zürich/HQ")}, {QStringLiteral("term"), QStringLiteral("other")}}));
    ASSERT_TRUE(renamed.ok());
    EXPECT_EQ(renamed->term, QStringLiteral("Zürich/HQ"));
    EXPECT_EQ(last().method, QByteArray("PATCH"));
    EXPECT_EQ(last().path, kTermsPath);
    EXPECT_EQ(last().json(),
              (QJsonObject{{QStringLiteral("rename"), QStringLiteral("Zürich/HQ")},
                           {QStringLiteral("term"), QStringLiteral("zurich")}}));

    // A spelling that looks like a relative path must not alter the address either.
    EXPECT_TRUE(finish(TermsApi::deleteTerm(client(), QStringLiteral("../admin"))).ok());
    EXPECT_EQ(last().method, QByteArray("DELETE"));
    EXPECT_EQ(last().path, kTermsPath);
    EXPECT_EQ(last().json(), (QJsonObject{{QStringLiteral("term"), QStringLiteral("../admin")}}));
    EXPECT_EQ(last().header("Content-Type"), QByteArray("application/json"));

    // The status alone decides whether a delete worked; a body that is not JSON does no harm.
    fake->on("DELETE", kTermsPath, FakeAnswer::raw(200, "not json at all"));
    EXPECT_TRUE(finish(TermsApi::deleteTerm(client(), QStringLiteral("x"))).ok());
}

TEST_F(TermsApiTest, AnswersThatDoNotDecodeAndRefusals)
{
    // An added term without commonWord does not decode, even though the term itself is complete.
    fake->on("POST", kTermsPath, FakeAnswer::json({{QStringLiteral("term"), termJson(QStringLiteral("Anya"))}}));
    EXPECT_EQ(finish(TermsApi::addTerm(client(), QStringLiteral("Anya"))).error().kind, ClientError::Kind::decoding);
    // A patch has to answer with the term as it now stands; a bare acknowledgement is not enough.
    fake->on("PATCH", kTermsPath, FakeAnswer::json({{QStringLiteral("ok"), true}}));
    EXPECT_EQ(
        finish(TermsApi::patchTerm(client(), QStringLiteral("Anya"), {{QStringLiteral("keep"), true}})).error().kind,
        ClientError::Kind::decoding);

    // Code and character have to pass through unchanged, because TermStore::refusal builds the
    // user's message from them.
    fake->on("POST", kTermsPath, [](const RecordedRequest&) {
        return FakeAnswer::json(422,
                                {{QStringLiteral("error"), QStringLiteral("No.")},
                                 {QStringLiteral("code"), QStringLiteral("unsupported_character")},
                                 {QStringLiteral("character"), QStringLiteral("@")}});
    });
    const auto refused = finish(TermsApi::addTerm(client(), QStringLiteral("a@b")));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().kind, ClientError::Kind::refused);
    EXPECT_EQ(refused.error().code, QStringLiteral("unsupported_character"));
    EXPECT_EQ(refused.error().character, QStringLiteral("@"));

    // Without a token the call fails before anything is sent, which the unchanged request count
    // shows.
    tokens->setToken(std::nullopt);
    const int before = fake->requests().size();
    EXPECT_EQ(finish(TermsApi::fetchTerms(client())).error().kind, ClientError::Kind::notSignedIn);
    EXPECT_EQ(fake->requests().size(), before);
}

TEST_F(TermsApiTest, LearningSendsThePairsAndTheApp)
{
    fake->on("POST", QStringLiteral("/api/v1/terms/learn"),
             FakeAnswer::json({{QStringLiteral("terms"), QJsonArray{QStringLiteral("iPhone")}}}));
    // The first pair has no context and the second has one, to show that a missing context is left
    // out of the JSON.
    const QList<EditPair> pairs{{QStringLiteral("iphone"), QStringLiteral("iPhone"), std::nullopt},
                                {QStringLiteral("you"), QStringLiteral("you soon"), QStringLiteral("see you soon")}};
    const auto learned = finish(TermsApi::learnCorrections(client(), pairs, QStringLiteral("org.xfce.mousepad")));
    ASSERT_TRUE(learned.ok());
    // Unlike the other calls, this one answers with plain spellings and not with term objects.
    EXPECT_EQ(*learned, QStringList{QStringLiteral("iPhone")});
    EXPECT_EQ(last().json(),
              (QJsonObject{{QStringLiteral("pairs"),
                            QJsonArray{QJsonObject{{QStringLiteral("original"), QStringLiteral("iphone")},
                                                   {QStringLiteral("corrected"), QStringLiteral("iPhone")}},
                                       QJsonObject{{QStringLiteral("original"), QStringLiteral("you")},
                                                   {QStringLiteral("corrected"), QStringLiteral("you soon")},
                                                   {QStringLiteral("context"), QStringLiteral("see you soon")}}}},
                           {QStringLiteral("app"), QStringLiteral("org.xfce.mousepad")}}));

    // With no pairs the request is still sent, holding an empty array. A missing member would read
    // as undefined, which is not equal to it.
    ASSERT_TRUE(finish(TermsApi::learnCorrections(client(), {}, QStringLiteral("x"))).ok());
    EXPECT_EQ(last().json().value(QStringLiteral("pairs")), QJsonValue(QJsonArray{}));

    // An empty object lacks the list of terms, so it is a decoding error and not an empty result.
    fake->on("POST", QStringLiteral("/api/v1/terms/learn"), FakeAnswer::json({}));
    EXPECT_EQ(finish(TermsApi::learnCorrections(client(), pairs, QStringLiteral("x"))).error().kind,
              ClientError::Kind::decoding);
}

} // namespace
