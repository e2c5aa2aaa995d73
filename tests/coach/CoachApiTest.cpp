// The coach's endpoints: what each request carries, how a poll's answer is told apart, and which
// answers of the follow-up, score and scores reads fail.
#include "coach/CoachApi.h"
#include "support/ServiceTest.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace vq;
using vq::test::FakeAnswer;

namespace {

// Without languages the list is empty, which the request body carries as an empty string, not as a
// missing key.
CoachApi::Question question(bool translate, bool gloss, QStringList languages = {})
{
    CoachApi::Question q;
    q.text = QStringLiteral("he go");
    q.translate = translate;
    q.gloss = gloss;
    q.languages = std::move(languages);
    return q;
}

class CoachApiTest : public test::ServiceTest { };

} // namespace

TEST(CoachApiBodyTest, TranslateWinsOverGlossAndLanguagesAreAlwaysSent)
{
    struct Row {
        bool translate;
        bool gloss;
        QStringList languages;
        // The keys a row adds to text and languages. The whole objects are compared, so a flag
        // sent as false instead of being left out would fail.
        QJsonObject extra;
    };
    // With both flags set only `translate` is sent. The first row also has no languages, so it
    // pins the `languages` key as present and empty.
    const QList<Row> rows{
        {true, true, {}, {{QStringLiteral("translate"), true}}},
        {false, true, {QStringLiteral("en")}, {{QStringLiteral("glossOtherLanguage"), true}}},
        {false, false, {QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr")}, {}},
    };
    for (const Row& row : rows) {
        QJsonObject expected{{QStringLiteral("text"), QStringLiteral("he go")},
                             {QStringLiteral("languages"), row.languages.join(QLatin1Char(','))}};
        for (auto it = row.extra.begin(); it != row.extra.end(); ++it)
            expected.insert(it.key(), it.value());
        EXPECT_EQ(CoachApi::questionBody(question(row.translate, row.gloss, row.languages)), expected);
    }
    CoachApi::Question withIds = question(false, false);
    withIds.coachId = QStringLiteral("c");
    withIds.recordId = QStringLiteral("r");
    const QJsonObject body = CoachApi::questionBody(withIds);
    EXPECT_EQ(body.value(QStringLiteral("coachId")).toString(), QStringLiteral("c"));
    EXPECT_EQ(body.value(QStringLiteral("recordId")).toString(), QStringLiteral("r"));
    EXPECT_EQ(body.value(QStringLiteral("languages")).toString(), QString());
}

TEST(CoachApiBodyTest, PollAnswersAreSnapshotsOrFinalResults)
{
    struct Row {
        const char* body;
        // For a decoded answer this is also the index within the Poll variant, whose second
        // alternative is CoachResult.
        int kind; // 0 snapshot, 1 result, -1 failure
    };
    // A missing or null snapshot makes the answer a final result. A snapshot needs a cursor,
    // though an empty one will do, and once there is a snapshot a malformed `tip` beside it is not
    // looked at. The same malformed tip in a final result is a failure.
    const Row rows[] = {
        {R"({"snapshot": {"cursor": {"phase": "lead"}}})", 0},
        {R"({"snapshot": null, "language": "de"})", 1},
        {R"({})", 1},
        {R"({"snapshot": {"lead": {"kind": "grammar"}}})", -1},
        {R"({"snapshot": {"cursor": {}}, "tip": 3})", 0},
        {R"({"tip": 3})", -1},
        {"not json", -1},
    };
    for (const Row& row : rows) {
        const ServiceResult<CoachApi::Poll> poll = CoachApi::decodePoll(QByteArray(row.body));
        // Stops the test on a mismatch, so the branches below look only at a value or an error
        // that is there.
        ASSERT_EQ(bool(poll), row.kind >= 0) << row.body;
        if (poll) {
            EXPECT_EQ(int(poll->index()), row.kind) << row.body;
        } else {
            EXPECT_TRUE(poll.error().is(ClientError::Kind::decoding)) << row.body;
        }
    }
    const auto result = CoachApi::decodePoll(R"({"snapshot": null, "language": "de"})");
    EXPECT_EQ(std::get<CoachResult>(*result).language, QStringLiteral("de"));
}

TEST_F(CoachApiTest, PollAndRecheckCarryTheirKeys)
{
    // An empty object is a valid final result, so the poll succeeds. Only the poll has a queued
    // answer: the recheck is served by what the fake answers on its own.
    fake->queue("POST", QStringLiteral("/api/v1/coach"), FakeAnswer::json({}));
    const auto poll = finish(CoachApi::coachPoll(client(), QStringLiteral("coach-9"), question(false, false),
                                                 CoachCursor{2, CoachCursor::Phase::findings, 3}, true, 1'000));
    ASSERT_TRUE(poll);
    const auto recheck = finish(CoachApi::coachRecheck(client(), QStringLiteral("coach-9"), std::nullopt));
    ASSERT_TRUE(recheck);
    const auto sent = fake->requests(QStringLiteral("/api/v1/coach"));
    ASSERT_EQ(sent.size(), 2);
    // The cursor passed in travels as `after`, with its phase written as a word.
    EXPECT_EQ(sent[0].json().value(QStringLiteral("after")).toObject(),
              (QJsonObject{{QStringLiteral("attempt"), 2},
                           {QStringLiteral("phase"), QStringLiteral("findings")},
                           {QStringLiteral("count"), 3}}));
    EXPECT_EQ(sent[0].json().value(QStringLiteral("coachId")).toString(), QStringLiteral("coach-9"));
    // The whole body is compared: a recheck carries the coach id alone, without the `after`, text
    // or languages of a poll.
    EXPECT_EQ(sent[1].json(), (QJsonObject{{QStringLiteral("coachId"), QStringLiteral("coach-9")}}));
    EXPECT_EQ(sent[0].header("Content-Type"), QByteArray("application/json"));
}

TEST_F(CoachApiTest, FollowUpSendsTheTipsFiveFieldsAndEveryTurn)
{
    CoachTip tip;
    tip.kind = CoachTipKind::gap;
    tip.before = QStringLiteral("perro");
    tip.after = QStringLiteral("dog");
    tip.headline = QStringLiteral("h");
    tip.explanation = QStringLiteral("e");
    // Alternatives and target are filled in only to show that they are not sent: the tip in the
    // body is compared as a whole and has five keys.
    tip.alternatives = {QStringLiteral("pup")};
    tip.target = QStringLiteral("dog");
    // The second turn has no text and its last flag set, and it still counts as a turn of the
    // history sent.
    const QList<CoachChatTurn> turns{{QUuid::createUuid(), CoachChatTurn::Role::user, QStringLiteral("why?"), false},
                                     {QUuid::createUuid(), CoachChatTurn::Role::assistant, QString(), true}};
    const auto answer = finish(
        CoachApi::followUp(client(), QStringLiteral("and?"), tip, QStringLiteral("el perro"), turns));
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->isEmpty());
    // value(0) gives an empty request if none was sent, so the comparisons below fail instead of
    // reading past the end.
    const QJsonObject body = fake->requests(QStringLiteral("/api/v1/coach/followup")).value(0).json();
    EXPECT_EQ(body.value(QStringLiteral("tip")).toObject(),
              (QJsonObject{{QStringLiteral("kind"), QStringLiteral("gap")},
                           {QStringLiteral("before"), QStringLiteral("perro")},
                           {QStringLiteral("after"), QStringLiteral("dog")},
                           {QStringLiteral("headline"), QStringLiteral("h")},
                           {QStringLiteral("explanation"), QStringLiteral("e")}}));
    EXPECT_EQ(body.value(QStringLiteral("history")).toArray().size(), 2);
    EXPECT_EQ(body.value(QStringLiteral("history")).toArray()[1].toObject().value(QStringLiteral("role")).toString(),
              QStringLiteral("assistant"));

    // An answer without a reply is a decoding error here, unlike the empty score answer below,
    // which succeeds with nothing.
    fake->queue("POST", QStringLiteral("/api/v1/coach/followup"), FakeAnswer::json({}));
    const auto bare = finish(CoachApi::followUp(client(), QStringLiteral("and?"), tip, QString(), {}));
    ASSERT_FALSE(bare);
    EXPECT_TRUE(bare.error().is(ClientError::Kind::decoding));
    // No turns are sent as an empty array, not left out.
    EXPECT_EQ(fake->requests(QStringLiteral("/api/v1/coach/followup")).value(1).json().value(QStringLiteral("history")),
              QJsonValue(QJsonArray()));
}

TEST_F(CoachApiTest, ScoreAnswersThatAreNoScoreAreNothingButAFailedRequestFails)
{
    const QString path = QStringLiteral("/api/v1/score");
    struct Row {
        FakeAnswer answer;
        bool ok;
        // What a successful call must hold: nullopt means the request went through but brought no
        // score.
        std::optional<QString> scoreId;
    };
    // A 200 answer without a usable scoreId, whether the key is missing, null or the body is not
    // JSON at all, succeeds with nothing. Only the 500 is an error, so a caller can tell "no
    // score" from "request failed".
    const QList<Row> rows{
        {FakeAnswer::json({{QStringLiteral("scoreId"), QStringLiteral("s-1")}}), true, QStringLiteral("s-1")},
        {FakeAnswer::json({}), true, std::nullopt},
        {FakeAnswer::json({{QStringLiteral("scoreId"), QJsonValue()}}), true, std::nullopt},
        {FakeAnswer::raw(200, "not json"), true, std::nullopt},
        {FakeAnswer::error(500), false, std::nullopt},
    };
    for (const Row& row : rows) {
        fake->queue("POST", path, row.answer);
        const auto scored = finish(CoachApi::scoreDictation(client(), QStringLiteral("[name] said hi"), 3, 2999));
        ASSERT_EQ(bool(scored), row.ok);
        if (scored) {
            EXPECT_EQ(*scored, row.scoreId);
        }
    }
    // All rows send the same arguments, so the first request stands for them. The word count and
    // the milliseconds go out as given, not worked out from the text.
    EXPECT_EQ(fake->requests(path).value(0).json(),
              (QJsonObject{{QStringLiteral("text"), QStringLiteral("[name] said hi")},
                           {QStringLiteral("words"), 3},
                           {QStringLiteral("audioMs"), 2999}}));
}
