// The coach's report types as the service sends them (what fails the whole answer, what drops one
// card), and the reads of them against the fake service.
#include "coach/LearningApi.h"
#include "support/FakeLearningReport.h"
#include "support/ServiceTest.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace vq;
using vq::test::FakeAnswer;
namespace Report = vq::test::FakeLearningReport;

namespace {

// Pastes the cards' JSON into an overview whose own keys are valid by default, so a failure comes
// from the part a test changes. Since it is plain text, the insights may also be something other
// than a list, and top can be replaced to break the overview's keys.
Decoded<LearningOverview> overviewOf(const char* insightsJson,
                                     const char* top = R"("belowThreshold":false,"coachedWords":3)")
{
    return Json::parseAs<LearningOverview>(QByteArray("{") + top + ",\"insights\":" + insightsJson + "}");
}

// Keeps the order of the cards, so a comparison also catches cards that were moved.
QStringList idsOf(const LearningOverview& overview)
{
    QStringList ids;
    for (const Insight& insight : overview.insights)
        ids.append(insight.id);
    return ids;
}

} // namespace

// A card that can't be read is left out, and the overview still decodes with the others in order.
// In the first case "b" has an unknown shape, so "a" and "c" remain.
TEST(LearningOverviewTest, EachCardStandsOrFallsAlone)
{
    struct Case {
        const char* name;
        const char* insights;
        QStringList kept;
    };
    // An empty list of rows is valid, but one bad row costs its whole card. A stat's "rows" is
    // ignored even when it is the number 5, because that key doesn't belong to its shape.
    const Case cases[] = {
        {"an unknown shape between two good cards",
         R"([{"id":"a","shape":"stat","value":1,"unit":"words"},{"id":"b","shape":"pie"},
             {"id":"c","shape":"list","rows":[]}])",
         {"a", "c"}},
        {"shapes match case", R"([{"id":"a","shape":"Stat","value":1,"unit":"words"}])", {}},
        {"a row without a value drops its card",
         R"([{"id":"a","shape":"list","rows":[{"id":"r","label":"L"}]},{"id":"b","shape":"list","rows":[]}])",
         {"b"}},
        {"a series without keys", R"([{"id":"a","shape":"series","points":[{"x":"2025-01-01","values":{}}]}])", {}},
        {"a sentence part that is a boolean",
         R"([{"id":"a","shape":"sentence","template":"t","text":"t","parts":{"p":true}}])",
         {}},
        {"a stat may carry rows", R"([{"id":"a","shape":"stat","value":1,"unit":"u","rows":5}])", {"a"}},
        {"a card that is not an object", R"([7,{"id":"b","shape":"stat","value":1,"unit":"u"}])", {"b"}},
    };
    for (const Case& c : cases) {
        const auto overview = overviewOf(c.insights);
        // The overview must decode even where no card is kept, because an empty result is not a
        // failure.
        ASSERT_TRUE(overview.ok()) << c.name << ": " << overview.error().description().toStdString();
        EXPECT_EQ(idsOf(*overview), c.kept) << c.name;
    }
}

// The leniency stops at the cards. A missing "insights", a null count and an object in place of
// the list each fail the whole overview.
TEST(LearningOverviewTest, TheOverviewsOwnKeysAreStrict)
{
    EXPECT_FALSE(Json::parseAs<LearningOverview>(R"({"belowThreshold":false,"coachedWords":3})").ok());
    EXPECT_FALSE(overviewOf("[]", R"("belowThreshold":false,"coachedWords":null)").ok());
    EXPECT_FALSE(overviewOf("{}").ok());
}

// The overview drops such a card without an error, so the card is decoded on its own here to see
// the reason. The path is relative to the card.
TEST(LearningOverviewTest, AnUnknownShapeIsNamedInItsError)
{
    const auto insight = Json::parseAs<Insight>(R"({"id":"a","shape":"pie"})");
    ASSERT_FALSE(insight.ok());
    EXPECT_EQ(insight.error().kind, DecodeError::Kind::dataCorrupted);
    EXPECT_EQ(insight.error().path, QStringLiteral("shape"));
    EXPECT_EQ(insight.error().reason, QStringLiteral("unknown shape pie"));
}

TEST(LearningOverviewTest, PartsAndSeriesValuesKeepTheirNulls)
{
    // Two cards share the id "s", first a series and then a stat, to settle which one a lookup
    // returns. The row "r" has no detail, while "q" has one part of each kind.
    const auto overview = overviewOf(R"([
        {"id":"s","shape":"series","keys":["a","b"],"points":[{"x":"2025-03-04","values":{"a":1,"b":null}}]},
        {"id":"l","shape":"list","rows":[{"id":"r","label":"L","value":2},
                                         {"id":"q","label":"Q","value":2,"detail":{"n":null,"t":"B2","v":4}}]},
        {"id":"s","shape":"stat","value":9,"unit":"u"}])");
    ASSERT_TRUE(overview.ok());
    // The typed accessor gives null when the card has another shape, so a lookup that found the
    // stat would fail the check below.
    const Insight::Series* series = overview->insight(QStringLiteral("s"))->series();
    ASSERT_NE(series, nullptr) << "the first card of an id is the one found";
    const auto& values = series->points.at(0).values;
    EXPECT_EQ(values.value(QStringLiteral("a")), std::optional<double>(1));
    // value() also returns an empty optional for a key that isn't there. Only contains() shows
    // that the null was kept as an entry.
    EXPECT_TRUE(values.contains(QStringLiteral("b")));
    EXPECT_EQ(values.value(QStringLiteral("b")), std::nullopt);
    const Insight::List* rows = overview->insight(QStringLiteral("l"))->list();
    ASSERT_NE(rows, nullptr);
    // A missing detail reads as no parts and does not fail the row.
    EXPECT_TRUE(rows->at(0).detail.isEmpty());
    const InsightParts& detail = rows->at(1).detail;
    EXPECT_EQ(detail.value(QStringLiteral("n")), InsightPart::none());
    EXPECT_EQ(detail.value(QStringLiteral("t")), InsightPart::text(QStringLiteral("B2")));
    EXPECT_EQ(detail.value(QStringLiteral("v")), InsightPart::number(4));
    EXPECT_EQ(overview->insight(QStringLiteral("missing")), nullptr);
}

// A whole number loses its decimal point, so 12.0 is written as 12. A part without a value has no
// text at all, which is not the same as an empty string.
TEST(LearningOverviewTest, APartIsWrittenAsItsShortestForm)
{
    const std::pair<InsightPart, std::optional<QString>> cases[] = {
        {InsightPart::number(12.0), QStringLiteral("12")},
        {InsightPart::number(12.5), QStringLiteral("12.5")},
        {InsightPart::number(-2.0), QStringLiteral("-2")},
        {InsightPart::number(0.1), QStringLiteral("0.1")},
        {InsightPart::text(QStringLiteral("B2")), QStringLiteral("B2")},
        {InsightPart::none(), std::nullopt},
    };
    for (const auto& [part, text] : cases)
        EXPECT_EQ(part.written(), text);
    // Outside the range of whole numbers the shortest decimal form still reads back the same.
    EXPECT_EQ(InsightPart::number(1e300).written()->toDouble(), 1e300);
}

TEST(SkillsReportTest, HabitsAndWordsRunDimensionByDimension)
{
    // The report goes out as text and is parsed again, so the parser is covered as well as the
    // decoding of the object.
    const auto report = Json::parseAs<SkillsList>(QJsonDocument(Report::skills()).toJson());
    ASSERT_TRUE(report.ok()) << report.error().description().toStdString();
    QStringList habits;
    for (const SkillCategory& habit : report->habits())
        habits.append(habit.id());
    EXPECT_EQ(habits, Report::habitIds());
    QStringList words;
    for (const SkillSummary& word : report->words())
        words.append(word.id);
    EXPECT_EQ(words, (QStringList{"um", "uh", "er", "sort-of"})) << "each habit's items, then its one-offs";
    // A report without dimensions gives an empty list of habits.
    EXPECT_TRUE(SkillsList{}.habits().isEmpty());
}

// Reports are strict at every depth, unlike the overview's cards: one missing key four levels down
// fails everything. An optional key such as the streak may be null.
TEST(SkillsReportTest, ARequiredKeyAnywhereFailsTheWholeReport)
{
    // Qt's JSON objects and arrays are values, so each level taken out here is a copy. A change to
    // the skill reaches the report only when every level is put back, from the inside out.
    QJsonObject report = Report::skills();
    QJsonArray dimensions = report.value(QStringLiteral("dimensions")).toArray();
    QJsonObject fluency = dimensions.at(0).toObject();
    QJsonArray categories = fluency.value(QStringLiteral("categories")).toArray();
    QJsonObject habit = categories.at(0).toObject();
    QJsonObject skill = habit.value(QStringLiteral("skill")).toObject();
    skill.insert(QStringLiteral("streak"), QJsonValue::Null);
    habit.insert(QStringLiteral("skill"), skill);
    categories.replace(0, habit);
    fluency.insert(QStringLiteral("categories"), categories);
    dimensions.replace(0, fluency);
    report.insert(QStringLiteral("dimensions"), dimensions);
    const auto withNullStreak = Json::decode<SkillsList>(report);
    ASSERT_TRUE(withNullStreak.ok());
    EXPECT_EQ(withNullStreak->habits().at(0).skill.streak, std::nullopt);

    // The report holds its own copy of the skill from the first round, so the whole chain has to
    // be put back again after this removal.
    skill.remove(QStringLiteral("windowHits"));
    habit.insert(QStringLiteral("skill"), skill);
    categories.replace(0, habit);
    fluency.insert(QStringLiteral("categories"), categories);
    dimensions.replace(0, fluency);
    report.insert(QStringLiteral("dimensions"), dimensions);
    const auto broken = Json::decode<SkillsList>(report);
    ASSERT_FALSE(broken.ok());
    // The path gives the keys and list positions from the top of the report down to the missing
    // key.
    EXPECT_EQ(broken.error().path, QStringLiteral("dimensions[0].categories[0].skill.windowHits"));
}

// The summary's keys, such as the id and state, lie beside the detail's own in one object, with no
// nested summary. The rule and the weeks may be missing.
TEST(SkillsReportTest, ADetailReadsTheSummaryFromItsOwnObject)
{
    QJsonObject detail = Report::detail(QStringLiteral("hedging"));
    detail.remove(QStringLiteral("rule"));
    detail.remove(QStringLiteral("weeks"));
    const auto lean = Json::decode<SkillDetailPayload>(detail);
    ASSERT_TRUE(lean.ok()) << lean.error().description().toStdString();
    EXPECT_EQ(lean->summary.id, QStringLiteral("hedging"));
    EXPECT_EQ(lean->summary.state, QStringLiteral("working"));
    EXPECT_EQ(lean->rule, std::nullopt);
    EXPECT_EQ(lean->weeks, std::nullopt);
    ASSERT_EQ(lean->examples.size(), 1);
    // Two examples of one day and one before text are the same example.
    FindingExample other = lean->examples.at(0);
    other.after = QStringLiteral("something else");
    EXPECT_EQ(other.id(), lean->examples.at(0).id());

    // Unlike the rule and the weeks, this key is required.
    detail.remove(QStringLiteral("clustersPending"));
    EXPECT_FALSE(Json::decode<SkillDetailPayload>(detail).ok());
}

TEST(ScoresResponseTest, OptionalScoresAndRequiredCounts)
{
    const auto full = Json::decode<ScoresResponse>(Report::scores());
    ASSERT_TRUE(full.ok()) << full.error().description().toStdString();
    EXPECT_EQ(full->window.overall, 64);
    EXPECT_EQ(full->trend.coherence, QStringLiteral("down"));

    // Without any scores the response is still valid, and an empty trend is enough. The scores,
    // the day's pace and the language come out as empty optionals, not as 0.
    const auto lean = Json::parseAs<ScoresResponse>(
        R"({"window":{"words":1,"dictations":1,"early":true},"trend":{},"series":[{"day":"2025-01-01","words":3}]})");
    ASSERT_TRUE(lean.ok());
    EXPECT_EQ(lean->window.overall, std::nullopt);
    EXPECT_EQ(lean->series.at(0).wpm, std::nullopt);
    EXPECT_EQ(lean->language, std::nullopt);

    // Each body lacks one required key: the window's "early", the whole "series", and the "words"
    // of a day.
    const char* failing[] = {
        R"({"window":{"words":1,"dictations":1},"trend":{},"series":[]})",
        R"({"window":{"words":1,"dictations":1,"early":true},"trend":{}})",
        R"({"window":{"words":1,"dictations":1,"early":true},"trend":{},"series":[{"day":"2025-01-01"}]})",
    };
    for (const char* json : failing)
        EXPECT_FALSE(Json::parseAs<ScoresResponse>(json).ok()) << json;
}

class LearningApiTest : public test::ServiceTest { };

TEST_F(LearningApiTest, TheFakesReportDecodesThroughEveryRead)
{
    const auto overview = finish(LearningApi::fetchOverview(client()));
    ASSERT_TRUE(overview.ok()) << overview.error().message.toStdString();
    // A card that doesn't decode is dropped without failing the read, so ok() alone would miss it.
    // Equal sizes show that every card the fake sends was read.
    EXPECT_EQ(overview->insights.size(), Report::overview().value(QStringLiteral("insights")).toArray().size());
    const auto skills = finish(LearningApi::fetchSkills(client(), LearningApi::kSkillsWindowDays));
    ASSERT_TRUE(skills.ok()) << skills.error().message.toStdString();
    ASSERT_TRUE(finish(LearningApi::fetchScores(client())).ok());
    for (const QString& id : Report::habitIds())
        EXPECT_TRUE(finish(LearningApi::fetchSkillDetail(client(), id)).ok()) << id.toStdString();

    // The habit details are fetched from paths below this one, yet the count is 1, so only
    // requests for exactly this path are listed. The query carries the window of days passed in
    // above.
    const auto asked = fake->requests(QStringLiteral("/api/v1/skills"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.at(0).query.toString(), QStringLiteral("window=90"));
    EXPECT_EQ(asked.at(0).bearerToken(), QByteArray(kToken));
}

TEST_F(LearningApiTest, AHabitIdIsOnePathSegmentAndPathNamesAreRefused)
{
    // The slash and the question mark must arrive encoded, as %2F and %3F. Unencoded, "a/b?c"
    // would become two path segments and a query.
    fake->on("GET", QStringLiteral("/api/v1/skills/a%2Fb%3Fc"),
             FakeAnswer::json(Report::detail(QStringLiteral("hedging"))));
    EXPECT_TRUE(finish(LearningApi::fetchSkillDetail(client(), QStringLiteral("a/b?c"))).ok());
    // An empty id would leave no segment, and "." and ".." have a meaning of their own in a path.
    // They are refused as decoding errors before any request is made, which the count of 1 at the
    // end confirms.
    for (const QString& id : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        const auto refused = finish(LearningApi::fetchSkillDetail(client(), id));
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().kind, ClientError::Kind::decoding);
    }
    EXPECT_EQ(fake->requests().size(), 1);
}

TEST_F(LearningApiTest, ReadsNeedASessionAndSayWhatDidNotDecode)
{
    // The body has a trend but no window, and the error message has to name the missing key.
    fake->on("GET", QStringLiteral("/api/v1/scores"), FakeAnswer::json({{QStringLiteral("trend"), QJsonObject()}}));
    const auto broken = finish(LearningApi::fetchScores(client()));
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error().kind, ClientError::Kind::decoding);
    EXPECT_TRUE(broken.error().message.contains(QStringLiteral("window"))) << broken.error().message.toStdString();

    // Without a token the read fails before reaching the service, so the request count stays at 1
    // from the read above.
    tokens->setToken(std::nullopt);
    const auto signedOut = finish(LearningApi::fetchOverview(client()));
    ASSERT_FALSE(signedOut.ok());
    EXPECT_EQ(signedOut.error().kind, ClientError::Kind::notSignedIn);
    EXPECT_EQ(fake->requests().size(), 1);
}
