// The coach tab's page models without their views: the week line, the headline figures and their
// change, the banner's chips, the focus cards, the list cards' rows, the habits and the ladder.
#include "coach/pages/CoachPages.h"
#include "coach/pages/CoachDays.h"
#include "coach/pages/CoachHabits.h"
#include "coach/pages/CoachLevels.h"
#include "coach/pages/CoachNumbers.h"
#include "coach/pages/CoachOverview.h"
#include "coach/pages/CoachWords.h"
#include "coach/pages/HabitPage.h"
#include "coach/pages/LevelCopy.h"
#include "coach/pages/ShareCard.h"
#include "core/Localized.h"
#include "history/HistoryEntry.h"
#include "kit/PaletteTokens.h"
#include "kit/SymbolTable.h"
#include "support/FakeLearningReport.h"

#include <QJsonDocument>
#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

using namespace vq;
namespace Report = vq::test::FakeLearningReport;

namespace {

// Feeds small, hand-built or fixture data into the coach page models and compares the text, rows,
// numbers and geometry they produce, with no view created. Most tests are tables of cases or
// literal JSON: overviewOf() turns a JSON array of cards into a LearningOverview, a model's show()
// or a free function works on it, and texts() flattens one role of the resulting rows into a list
// that can be compared in one step. The expected strings are English, so the fixture holds the
// process-wide default locale at en_US for the length of each test. A model that is shown twice
// must drop what the first call left.
class CoachPagesTest : public ::testing::Test {
protected:
    // Grouped numbers such as "1,235", month names and "3 PM" depend on the default locale, so
    // without this line the expected texts would vary with the machine.
    CoachPagesTest() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    // The default locale is global to the process; putting C back keeps en_US from reaching tests
    // that run later in the same binary.
    ~CoachPagesTest() override { QLocale::setDefault(QLocale::c()); }

    // Wraps a JSON array of cards in the smallest envelope these tests use. A parse error is
    // recorded as a failure, and an empty overview is returned so the calling test goes on instead
    // of reading a missing value.
    static LearningOverview overviewOf(const char* insights)
    {
        auto overview = Json::parseAs<LearningOverview>(
            QByteArray(R"({"belowThreshold":false,"coachedWords":1,"insights":)") + insights + "}");
        EXPECT_TRUE(overview.ok());
        return overview.valueOr(LearningOverview{});
    }
    // Reads one role from each row. A row without that role adds an empty string rather than being
    // skipped, so positions in the result match positions in the model.
    static QStringList texts(const QList<QVariantMap>& rows, const char* role = "text")
    {
        QStringList all;
        for (const QVariantMap& row : rows)
            all.append(row.value(QLatin1String(role)).toString());
        return all;
    }
};

} // namespace

TEST_F(CoachPagesTest, TheWeekLineSpansSevenDaysWithoutYears)
{
    // The argument is the last day of the span and the first lies six days earlier. From March 4
    // that is February 26 in a 28-day February and February 27 in a leap year; the third case
    // crosses a year and still shows none.
    EXPECT_EQ(CoachPages::weekLine(QDate(2025, 3, 4)), QStringLiteral("Feb 26 \u2013 Mar 4"));
    EXPECT_EQ(CoachPages::weekLine(QDate(2024, 3, 4)), QStringLiteral("Feb 27 \u2013 Mar 4")) << "a leap year";
    EXPECT_EQ(CoachPages::weekLine(QDate(2026, 1, 2)), QStringLiteral("Dec 27 \u2013 Jan 2"));
}

TEST_F(CoachPagesTest, NumbersFromTheServiceSaturateBeforeTheyAreCut)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Halves round away from zero, so -2.5 gives -3, while truncated() cuts toward zero on both
    // sides, so -4.9 gives -4.
    EXPECT_EQ(CoachNumbers::rounded(132.5), 133);
    EXPECT_EQ(CoachNumbers::rounded(-2.5), -3);
    EXPECT_EQ(CoachNumbers::truncated(4.9), 4);
    EXPECT_EQ(CoachNumbers::truncated(-4.9), -4);
    // A finite value beyond the range of qint64 is clamped to the nearest limit. Converting it
    // with a plain cast would be undefined behaviour in C++.
    EXPECT_EQ(CoachNumbers::truncated(1e300), std::numeric_limits<qint64>::max());
    EXPECT_EQ(CoachNumbers::truncated(-1e300), std::numeric_limits<qint64>::min());
    // Infinity and NaN have no integer form and give nullopt; they are not clamped as 1e300 is, so
    // callers must handle the empty case.
    EXPECT_EQ(CoachNumbers::truncated(inf), std::nullopt);
    EXPECT_EQ(CoachNumbers::rounded(std::nan("")), std::nullopt);
    // The unit picks the precision: "words" rounds to a whole number with digit grouping, "per100"
    // keeps one decimal and drops it when it is zero, so 3.0 reads "3".
    EXPECT_EQ(InsightCopy::format(1234.5, QStringLiteral("words")), QStringLiteral("1,235"));
    EXPECT_EQ(InsightCopy::format(2.44, QStringLiteral("per100")), QStringLiteral("2.4"));
    EXPECT_EQ(InsightCopy::format(3.0, QStringLiteral("per100")), QStringLiteral("3"));
}

// A best streak above the current value takes the place of the comparison with last week: 3 days
// against a best of 9 says "Best: 9", but 10 days has passed 9 and falls back to (10 - 8) / 8 =
// 25% more.
TEST_F(CoachPagesTest, AFiguresChangeNamesTheBestStreakOrTheChange)
{
    struct Case {
        double value;
        const char* unit;
        std::optional<double> previous;
        std::optional<double> best;
        std::optional<InsightCopy::Delta> delta;
    };
    // The flag in Delta marks a good change, and its sense depends on the unit: a falling "per100"
    // rate is good, a falling word count is not. Nothing is shown when the values are equal, when
    // there is no previous value, when it is 0 and no percentage exists, or when the change rounds
    // to 0%, as 99.6 against 100 does (0.4%).
    const Case cases[] = {
        {3.25, "per100", 3.25, {}, std::nullopt},
        {3.25, "per100", 4, {}, InsightCopy::Delta{"Down from 4", true}},
        {3.25, "per100", 2.5, {}, InsightCopy::Delta{"Up from 2.5", false}},
        {120, "words", 100, {}, InsightCopy::Delta{"20% more than last week", true}},
        {80, "words", 100, {}, InsightCopy::Delta{"20% less than last week", false}},
        {99.6, "words", 100, {}, std::nullopt},
        {5, "words", 0, {}, std::nullopt},
        {5, "words", {}, {}, std::nullopt},
        {3, "days", 2, 9, InsightCopy::Delta{"Best: 9", true}},
        {10, "days", 8, 9, InsightCopy::Delta{"25% more than last week", true}},
    };
    for (const Case& c : cases) {
        const Insight::Stat stat{c.value, QLatin1String(c.unit), c.previous, c.best, {}};
        EXPECT_EQ(InsightCopy::delta(stat), c.delta) << c.value << " " << c.unit;
    }
}

TEST_F(CoachPagesTest, TheBannersChipsComeFromFourCards)
{
    const LearningOverview full = Json::decode<LearningOverview>(Report::overview()).valueOr(LearningOverview{});
    // The order of the chips is part of what is checked: level, speed, top slip, wins.
    EXPECT_EQ(texts(CoachOverview::chipsOf(full)),
              (QStringList{"Level B2", "130 words a minute", "Top slip: Filler words", "2 wins this week"}));
    // Index 2 is the top slip chip in the list above.
    EXPECT_EQ(CoachOverview::chipsOf(full).at(2).value(QStringLiteral("warm")), true);

    // Wins are cut day by day and only the last seven days count; a speed of 132.5 rounds up.
    const LearningOverview edges = overviewOf(R"([
        {"id":"levels","shape":"list","rows":[{"id":"grammar","label":"G","value":1,"detail":{"band":"C1"}},
                                             {"id":"overall","label":"O","value":1}]},
        {"id":"speed-and-slips","shape":"series","keys":["wpm"],"points":[{"x":"d","values":{"wpm":132.5}}]},
        {"id":"streak-calendar","shape":"series","keys":["wins"],"points":[
            {"x":"1","values":{"wins":5}},{"x":"2","values":{"wins":0.9}},{"x":"3","values":{"wins":0.9}},
            {"x":"4","values":{"wins":null}},{"x":"5","values":{}},{"x":"6","values":{"wins":0}},
            {"x":"7","values":{"wins":0}},{"x":"8","values":{"wins":0.5}}]}])");
    // Only the speed chip survives. The "overall" row has no band, and the band of "grammar" does
    // not stand in for it. There is no card for a top slip. Of the eight win points the first,
    // with 5, is outside the last seven; the rest cut to 0 one by one, whereas summing first would
    // give 0.9 + 0.9 + 0.5 = 2.3 and a chip for 2 wins.
    EXPECT_EQ(texts(CoachOverview::chipsOf(edges)), QStringList{"133 words a minute"});
}

TEST_F(CoachPagesTest, TheOneThingLineShowsATrendOnlyAgainstANumberThatDiffers)
{
    // Builds a row whose only detail is "lastWeek", so each case below varies just the value and
    // the type and size of last week's number.
    const auto line = [](double value, InsightPart lastWeek) {
        return CoachOverview::oneThingLine(
            {QStringLiteral("r"), QStringLiteral("L"), value, {}, {{"lastWeek", lastWeek}}});
    };
    // Both numbers are cut before they are compared: 4.9 and 4.2 both become 4, so there is no
    // difference to show.
    EXPECT_EQ(line(4.9, InsightPart::number(4.2)), QStringLiteral("4 times this week"));
    EXPECT_EQ(line(4.9, InsightPart::number(6)), QStringLiteral("4 times this week, 6 last week"));
    // A text part is not read as a number even when it holds digits, and a 0 for last week,
    // checked next, also leaves the comparison out.
    EXPECT_EQ(line(4.9, InsightPart::text(QStringLiteral("6"))), QStringLiteral("4 times this week"));
    EXPECT_EQ(line(4.9, InsightPart::number(0)), QStringLiteral("4 times this week"));
}

TEST_F(CoachPagesTest, TheFeedLeavesOutWhatIsMissingAndKeepsItsOwnOrder)
{
    CoachOverview feed;
    // An absent overview is a valid input and leaves the feed not loaded; this differs from a
    // loaded overview that happens to hold few cards.
    feed.show(std::nullopt);
    EXPECT_FALSE(feed.loaded());

    // The service's order and a second "streak" do not change the tiles; a stat week line gives no
    // banner; a pair with one card left shows that card alone.
    feed.show(
        overviewOf(R"([
        {"id":"this-week","shape":"stat","value":1,"unit":"u"},
        {"id":"streak","shape":"stat","value":3,"unit":"days"},
        {"id":"streak","shape":"stat","value":99,"unit":"days"},
        {"id":"words-this-week","shape":"stat","value":120,"unit":"words","previous":100},
        {"id":"by-app","shape":"list","rows":[{"id":"a","label":"org.xfce.mousepad","value":2.14}]},
        {"id":"you-fixed-it","shape":"list","rows":[{"id":"run-ons","label":"Run-ons","value":3.7}]}])"),
        [](const QString& id) { return id == QLatin1String("org.xfce.mousepad") ? QStringLiteral("Mousepad") : id; });
    EXPECT_TRUE(feed.loaded());
    // The "this-week" card is present but has the shape "stat", not a sentence, so it yields no
    // text. A card is used only when both its id and its shape fit.
    EXPECT_TRUE(feed.weekSentence().isEmpty());
    EXPECT_EQ(feed.chips()->count(), 0);
    // The cards were sent with "streak" first, but the tiles come out in the feed's own order.
    EXPECT_EQ(texts(feed.tiles()->rows(), "insightId"), (QStringList{"words-this-week", "streak"}));
    // The value 3 shows that the first of two cards with the same id wins; the later one, with 99,
    // is dropped.
    EXPECT_EQ(texts(feed.tiles()->rows(), "value"), (QStringList{"120", "3"}));
    // ASSERT rather than EXPECT, because the next lines index into the section and its cards and
    // would read out of range if either were empty.
    ASSERT_EQ(feed.sections()->count(), 1);
    const QVariantList cards = feed.sections()->rows().at(0).value(QStringLiteral("cards")).toList();
    ASSERT_EQ(cards.size(), 1);
    const QVariantMap row = cards.at(0).toMap().value(QStringLiteral("rows")).toList().at(0).toMap();
    // The function given to show() turns the app id into a display name. The id itself must
    // survive in "appId", since the label no longer holds it.
    EXPECT_EQ(row.value(QStringLiteral("text")), QStringLiteral("Mousepad"));
    EXPECT_EQ(row.value(QStringLiteral("value")), QStringLiteral("2.1 per 100"));
    EXPECT_EQ(row.value(QStringLiteral("appId")), QStringLiteral("org.xfce.mousepad")) << "its icon is looked up by id";
    EXPECT_TRUE(feed.oneThing().isEmpty());
    // The 3.7 weeks are cut to 3, not rounded to 4, so the line never claims a week that is not
    // complete.
    EXPECT_EQ(feed.fixed().value(QStringLiteral("line")), QStringLiteral("3 weeks clean"));
    EXPECT_EQ(feed.fixed().value(QStringLiteral("habitId")), QStringLiteral("run-ons"));
    EXPECT_TRUE(feed.stepUp().isEmpty());

    // A second show() on the same feed, this time with one unrelated card, also checks that the
    // tiles of the first call are gone. No name function is passed here.
    feed.show(
        overviewOf(R"([{"id":"one-step-up","shape":"sentence","template":"t","text":"Join ideas.","parts":{}}])"));
    // With empty parts there is no band to name, so the label stops after "to " and keeps its
    // trailing space.
    EXPECT_EQ(feed.stepUp().value(QStringLiteral("label")), QStringLiteral("One step up to ")) << "no next band";
    EXPECT_EQ(feed.tiles()->count(), 0);
}

TEST_F(CoachPagesTest, ListRowsGroupByMonthSixAtATime)
{
    Insight::List rows;
    // The missing group in the middle and the repeated month on both sides of it test that rows
    // are gathered by group rather than split wherever the group changes.
    const char* groups[] = {"2025-03", nullptr, "2025-03", "2025-02"};
    for (int i = 0; i < 4; ++i)
        rows.append({QString::number(i),
                     QStringLiteral("r%1").arg(i),
                     double(i),
                     groups[i] ? std::optional<QString>(QLatin1String(groups[i])) : std::nullopt,
                     {}});
    // Nine rows share one group, more than the six that are kept, and each has a numeric "habitId"
    // for the check on its text form further down.
    for (int i = 4; i < 13; ++i)
        rows.append({QString::number(i),
                     QStringLiteral("r%1").arg(i),
                     1.0,
                     QStringLiteral("not-a-month"),
                     {{"habitId", InsightPart::number(7)}}});
    QStringList shown;
    int dividers = 0;
    for (const QVariant& item : InsightCopy::rowItems(QStringLiteral("words-owned"), rows)) {
        const QVariantMap map = item.toMap();
        shown.append(map.value(QStringLiteral("text")).toString());
        dividers += map.value(QStringLiteral("divider")).toBool();
    }
    // Groups stand in the order they first appear, and rows keep their order inside them: r2 joins
    // r0 under March, then r1 follows as a group with no heading. A group name that is not a month
    // is its own heading. Of r4 to r12 only the first six are listed, ending at r9.
    EXPECT_EQ(
        shown,
        (QStringList{"March", "r0", "r2", "r1", "February", "r3", "not-a-month", "r4", "r5", "r6", "r7", "r8", "r9"}));
    // Dividers stand between rows of one group, not between groups: one between r0 and r2, five
    // among the six rows r4 to r9. If r1 belonged to March the total would be 7.
    EXPECT_EQ(dividers, 1 + 5);
    const QVariantMap last = InsightCopy::rowItems(QStringLiteral("x"), rows).last().toMap();
    EXPECT_EQ(last.value(QStringLiteral("habitId")), QStringLiteral("7"))
        << "a number opens the habit in its text form";
    EXPECT_TRUE(last.value(QStringLiteral("appId")).toString().isEmpty()) << "only by-app rows carry an icon";

    // Only the text of the row varies, as the hour is read from the label. Text that is not a
    // number, or a number that is no hour of the day, is returned unchanged, while "+9" still
    // parses as 9.
    const auto label = [](const char* text) {
        return InsightCopy::rowLabel(QStringLiteral("best-hour"),
                                     {QStringLiteral("h"), QLatin1String(text), 1, {}, {}});
    };
    EXPECT_EQ(label("15"), QStringLiteral("3 PM"));
    EXPECT_EQ(label("+9"), QStringLiteral("9 AM"));
    EXPECT_EQ(label("noon"), QStringLiteral("noon"));
    EXPECT_EQ(label("25"), QStringLiteral("25"));
}

TEST_F(CoachPagesTest, HabitsSplitByStateWithTheirTrend)
{
    const auto skill = [](QList<qint64> misses) {
        SkillSummary summary;
        for (qint64 m : misses)
            summary.points.append({QStringLiteral("d"), 0, 0, m, 0});
        return summary;
    };
    // Histories of one or two weeks are fresh even when the misses drop from 5 to 4. With three
    // weeks the start matters: 0, 1, 1 is still fresh but 4, 1, 1 is falling. The weeks run from
    // oldest to newest.
    const std::pair<QList<qint64>, HabitTrend> trends[] = {
        {{5}, HabitTrend::fresh},           {{5, 4}, HabitTrend::fresh},         {{0, 1, 1}, HabitTrend::fresh},
        {{4, 1, 1}, HabitTrend::falling},   {{9, 3, 2, 2}, HabitTrend::falling}, {{1, 1, 1, 1}, HabitTrend::steady},
        {{0, 1, 3, 3}, HabitTrend::rising},
    };
    for (const auto& [misses, trend] : trends)
        EXPECT_EQ(habitTrend(skill(misses)), trend) << misses.size();

    CoachHabits habits;
    // The day function returns a constant, so "Fixed since Dec 3" below shows that the status uses
    // its result rather than a date formatted inside the model.
    habits.show(Json::decode<SkillsList>(Report::skills()).toOptional(),
                [](const QString&) { return std::optional<QString>(QStringLiteral("Dec 3")); });
    EXPECT_EQ(texts(habits.working()->rows(), "habitId"), (QStringList{"filler-um", "hedging"}));
    // Ranks count from 1, so the second row has rank 2.
    EXPECT_EQ(habits.working()->rows().at(1).value(QStringLiteral("rank")), 2);
    EXPECT_EQ(texts(habits.fixed()->rows(), "status"), QStringList{"Fixed since Dec 3"});
    // Showing nothing after a report must clear both the loaded flag and the rows of the earlier
    // call.
    habits.show(std::nullopt);
    EXPECT_FALSE(habits.loaded());
    EXPECT_EQ(habits.working()->count(), 0);
}

TEST_F(CoachPagesTest, TheLadderMarksTheCurrentAndNextBands)
{
    // A band without copy of its own falls back to that of C2. "X9" is no known band, and A1 has
    // no goal text of its own although it does have an IELTS range.
    EXPECT_EQ(LevelCopy::name(QStringLiteral("X9")), LevelCopy::name(QStringLiteral("C2")));
    EXPECT_EQ(LevelCopy::goal(QStringLiteral("A1")), LevelCopy::goal(QStringLiteral("C2")));
    EXPECT_EQ(LevelCopy::ielts(QStringLiteral("A1")), QStringLiteral("< 3"));
    EXPECT_EQ(CoachLevels::nextBand(QStringLiteral("B1")), QStringLiteral("B2"));
    // C2 is the top of the ladder, so it has no next band, and neither has an absent band.
    EXPECT_EQ(CoachLevels::nextBand(QStringLiteral("C2")), std::nullopt);
    EXPECT_EQ(CoachLevels::nextBand(std::nullopt), std::nullopt);
}

TEST_F(CoachPagesTest, AHabitPageTitlesItselfUntilItsDetailComesAndCountsEachGroupOutOfAll)
{
    CoachData::Links links;
    // Stands in for the service. The coroutine has no co_await, so its answer is ready when the
    // call returns and the checks after open() need no event loop. The id is taken by value, which
    // keeps it in the coroutine's own frame. Any id but "hedging" fails, which leaves the page
    // without a detail.
    links.detail = [](QString id, CancelToken) -> QCoro::Task<ServiceResult<SkillDetailPayload>> {
        if (id != QLatin1String("hedging"))
            co_return ClientError::of(ClientError::Kind::server);
        SkillDetailPayload detail = Json::decode<SkillDetailPayload>(Report::detail(id)).valueOr(SkillDetailPayload{});
        // Two copies of one cluster stripped of its examples give groups that have nothing of
        // their own to count, while the rest of the detail stays as in the fixture.
        SkillCluster empty = detail.clusters.first();
        empty.examples.clear();
        detail.clusters = {empty, empty};
        co_return detail;
    };
    // Declared before the page that is handed it, so it is destroyed after the page.
    CoachData coach(std::move(links));
    HabitPage page(coach,
                   {[](const QString& id) {
                        return id == QLatin1String("listed") ? std::optional<QString>(QStringLiteral("Listed"))
                                                             : std::nullopt;
                    },
                    {},
                    nullptr});
    // The detail request for this id fails, so the title can come only from the lookup function;
    // the next id is unknown to that function too and gets the generic "Habit".
    page.open(QStringLiteral("listed"));
    EXPECT_FALSE(page.loaded());
    EXPECT_EQ(page.title(), QStringLiteral("Listed"));
    page.open(QStringLiteral("unknown"));
    EXPECT_EQ(page.title(), QStringLiteral("Habit"));
    page.open(QStringLiteral("hedging"));
    ASSERT_TRUE(page.loaded());
    // Once a detail has loaded, its own name is used; the lookup function knows nothing of
    // "hedging".
    EXPECT_EQ(page.title(), QStringLiteral("Hedging"));
    // The total stays 1 with no example left in either group, so it is not the sum of the examples
    // in the groups.
    EXPECT_EQ(texts(page.groups()->rows(), "count"), (QStringList{"0 of 1", "0 of 1"}));
    EXPECT_EQ(texts(page.where()->rows(), "name"), QStringList{"org.xfce.mousepad"});
}

TEST_F(CoachPagesTest, AHabitsWeeklyLineScalesToItsLargestValueAndNeedsTwoPoints)
{
    EXPECT_TRUE(habitSparkline({}, kSparklineSize).isEmpty());
    EXPECT_TRUE(habitSparkline({3}, kSparklineSize).isEmpty()) << "one week draws nothing";
    // All zeros: the scale runs to 0.115 and the line lies on the bottom edge.
    EXPECT_EQ(habitSparkline({0, 0, 0}, kSparklineSize), (QList<QPointF>{{0, 26}, {55, 26}, {110, 26}}));
    // The scale runs to 1.15 times the largest value, here 2 x 1.15 = 2.3. In a height of 23 the
    // value 2 stands 20 above the bottom, at y = 3, and the value 1 stands 10 above it, at y = 13,
    // because y grows downward.
    const QList<QPointF> line = habitSparkline({2, 1}, QSizeF(100, 23));
    ASSERT_EQ(line.size(), 2);
    EXPECT_DOUBLE_EQ(line.at(0).y(), 23 - 23 / 1.15) << "the largest value stands at 1/1.15 of the height";
    EXPECT_DOUBLE_EQ(line.at(1).y(), 23 - 23 / 2.3);
    EXPECT_DOUBLE_EQ(line.at(1).x(), 100);
}

// Each expected bar lists the value text, the height, whether it is this week, the opacity and the
// day text. The last week in the list is this week, and its day text is empty. Heights are 74 x
// rate / largest rate, with the largest taken as at least 0.1 and a bar no lower than 3: a rate of
// 0.05 gives 74 x 0.5 = 37, though its label rounds to "0.1".
TEST_F(CoachPagesTest, AHabitsWeeksDrawAgainstTheLargestRateWithThisWeekInFront)
{
    // Sets only the fields that shape a bar; the other fields of the week keep their defaults.
    const auto week = [](const char* day, std::optional<double> rate, bool counting) {
        HabitWeek w;
        w.week = QLatin1String(day);
        w.rate = rate;
        w.counting = counting;
        return w;
    };
    using Bar = HabitParts::WeekBar;
    // No rate at all: a scale of 1, the lowest bars and a dash over each.
    EXPECT_EQ(HabitParts::weekBars({week("2025-03-03", {}, true), week("2025-03-10", {}, true)}),
              (QList<Bar>{{"\u2013", 3, false, 1, "Mar 3"}, {"\u2013", 3, true, 1, ""}}));
    // Small rates still scale against 0.1; a week not counting is faded unless it is this week.
    EXPECT_EQ(HabitParts::weekBars({week("2025-03-03", 0.05, false), week("bad", 0.0, false)}),
              (QList<Bar>{{"0.1", 37, false, 0.55, "Mar 3"}, {"0", 3, true, 1, ""}}));
    // A single week is this week; the tallest bar is 74 points.
    EXPECT_EQ(HabitParts::weekBars({week("2025-03-03", 2.46, true)}), (QList<Bar>{{"2.5", 74, true, 1, ""}}));
    // Two weeks are needed here, because the last one shows no day and a single week would hide
    // the text being checked.
    EXPECT_EQ(HabitParts::weekBars({week("not a day", 1, true), week("x", 2, true)}).at(0).day,
              QStringLiteral("not a day"))
        << "a day that does not read shows as sent";
}

TEST_F(CoachPagesTest, AHabitsConditionsSayWhatTheyAskAndWhereThePersonStands)
{
    struct Row {
        const char* id;
        std::optional<double> value;
        double threshold;
        bool met;
        const char* statement;
        const char* progress;
    };
    // Progress is given only for a condition that is unmet, has a value and has a known id.
    // "recent" cuts 2.6 to 2, as it counts slips, while "rate" keeps its decimal. The threshold in
    // "recent" is the number of takes looked at, not a limit on slips. An unknown id serves as its
    // own statement.
    const Row rows[] = {
        {"rate", 2.6, 1.5, false, "At most 1.5 slips per 100 words", "now 2.6"},
        {"recent", 2.6, 10, false, "No slips in your last 10 takes", "now 2"},
        {"wild", 3, 5, true, "Said right on your own 5 times", ""},
        {"wild", {}, 5, false, "Said right on your own 5 times", ""},
        {"custom", 4, 1, false, "custom", ""},
    };
    QList<HabitCondition> all;
    for (const Row& row : rows) {
        const HabitCondition condition{QLatin1String(row.id), row.value, row.threshold, row.met};
        all.append(condition);
        EXPECT_EQ(HabitParts::conditionStatement(condition), QLatin1String(row.statement)) << row.id;
        // An absent progress text is compared as an empty string, so the table writes "" for it.
        EXPECT_EQ(HabitParts::conditionProgress(condition).value_or(QString()), QLatin1String(row.progress)) << row.id;
    }
    // The share of conditions met: one of five is 0.2. The empty list needs its own answer, since
    // 0 / 0 has no value.
    EXPECT_DOUBLE_EQ(HabitParts::conditionsMet(all), 0.2);
    EXPECT_DOUBLE_EQ(HabitParts::conditionsMet({}), 0) << "none: an empty meter";
    EXPECT_DOUBLE_EQ(HabitParts::conditionsMet({all.at(2)}), 1);
}

TEST_F(CoachPagesTest, AHabitsBadgeAndHeaderLineFollowItsStateAndWeeks)
{
    // Misses are listed from oldest to newest. An empty list leaves the weeks unset instead of
    // setting an empty list, which is the case of a detail sent without weeks.
    const auto detail = [](std::optional<QString> state, QList<qint64> misses) {
        SkillDetailPayload d;
        d.summary.id = QStringLiteral("hedging");
        d.summary.state = std::move(state);
        if (!misses.isEmpty()) {
            d.weeks = QList<HabitWeek>{};
            for (qint64 m : misses)
                d.weeks->append(HabitWeek{QString(), 0, m, 0, std::nullopt, true});
        }
        return d;
    };
    const std::optional<QString> working = QStringLiteral("working");
    // The number of clean weeks is counted from the weeks given, not taken from the state: a habit
    // marked as fixed whose latest week has 5 misses shows 0.
    EXPECT_EQ(HabitParts::badge(detail(QStringLiteral("fixed"), {5})), QStringLiteral("Fixed · 0 clean weeks"));
    EXPECT_EQ(HabitParts::badge(detail(working, {1, 5, 3})), QStringLiteral("3 this week, 5 the week before"));
    // The week before is left out when it had no misses, when it equals this week, and when there
    // is none.
    for (const QList<qint64>& misses : {QList<qint64>{0, 3}, {3, 3}, {3}})
        EXPECT_EQ(HabitParts::badge(detail(working, misses)), QStringLiteral("3 this week")) << misses.size();
    EXPECT_FALSE(HabitParts::badge(detail(working, {})));

    SkillsList skills;
    SkillCategory category;
    category.skill.id = QStringLiteral("hedging");
    // The area is found by searching the dimensions for the habit's id. The first dimension is
    // empty, so simply taking the first would show "Other".
    skills.dimensions = {SkillDimension{QStringLiteral("d1"), QStringLiteral("Other"), {}},
                         SkillDimension{QStringLiteral("d2"), QStringLiteral("Clarity"), {category}}};
    SkillSummary summary = detail(QStringLiteral("fixed"), {}).summary;
    summary.stateSince = QStringLiteral("2025-03-04");
    EXPECT_EQ(HabitParts::headerLine(summary, skills), QStringLiteral("Clarity · Fixed since Mar 4"));
    // The state is shown only together with its date; without the date just the area remains, with
    // no separator left behind.
    summary.stateSince.reset();
    EXPECT_EQ(HabitParts::headerLine(summary, skills), QStringLiteral("Clarity"));
    summary.id = QStringLiteral("elsewhere");
    summary.state = QStringLiteral("watching");
    summary.stateSince = QStringLiteral("2025-03-04");
    EXPECT_EQ(HabitParts::headerLine(summary, std::nullopt), QString()) << "no area and no known state";
}

TEST_F(CoachPagesTest, AnExampleIsFoundAgainInTheTakeWhereItWasCoached)
{
    const FindingExample example{QStringLiteral("kind of"), QStringLiteral("somewhat"), {}, {}, {}};
    const auto take = [](const char* text, std::optional<CoachTip> tip, QList<CoachAside> also = {}) {
        HistoryEntry entry;
        entry.text = QLatin1String(text);
        entry.tip = std::move(tip);
        entry.also = std::move(also);
        return entry;
    };
    // Two tips are needed: one that does not match the example, and one that carries its exact
    // before and after texts.
    CoachTip other;
    other.before = QStringLiteral("x");
    CoachTip same = other;
    same.before = example.before;
    same.after = example.after;
    CoachAside aside;
    aside.before = example.before;
    aside.after = example.after;

    // A take without a tip is never looked at for its asides; a take whose aside matches is.
    const QList<HistoryEntry> takes{take("untipped", std::nullopt, {aside}),
                                    take("Kind of late, kind of", other, {aside}), take("older", same)};
    // Takes are searched in list order and the first match wins. The first take holds a matching
    // aside but has no tip, so it is passed over; the second matches through its aside although
    // its tip differs, and so comes before "older", whose tip matches.
    const std::optional<HistoryEntry> found = HabitParts::takeOf(example, takes);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->text, QStringLiteral("Kind of late, kind of"));
    // The first occurrence, in any case, is the example; the rest of the take stands around it.
    const HabitParts::Surroundings around = HabitParts::surroundings(example, found);
    EXPECT_TRUE(around.found);
    // The match ignores case and starts at the first character, so nothing stands before it. The
    // second "kind of" stays in the trailing text.
    EXPECT_EQ(around.lead, QString());
    EXPECT_EQ(around.trail, QStringLiteral(" late, kind of"));

    HistoryEntry raw = take("cleaned text", same);
    // When the raw text is present it is searched instead of the cleaned one, which here does not
    // contain the phrase at all.
    raw.rawText = QStringLiteral("it was kind of fine");
    EXPECT_EQ(HabitParts::surroundings(example, raw).lead, QStringLiteral("it was "))
        << "what was said, not the cleanup";
    EXPECT_FALSE(HabitParts::surroundings(example, take("nothing here", same)).found);
    EXPECT_FALSE(HabitParts::takeOf(example, {take("no", other)}));

    // Every part is escaped inside the styling.
    const QString markup = HabitPage::sentenceMarkup(QStringLiteral("<b>"), QStringLiteral("a&b"), QStringLiteral("c"),
                                                     {}, Qt::black, Qt::red, Qt::green);
    EXPECT_TRUE(markup.contains(QStringLiteral("&lt;b&gt;"))) << markup.toStdString();
    EXPECT_TRUE(markup.contains(QStringLiteral("<s><font color=\"#ffff0000\">a&amp;b</font></s>")));
}

TEST_F(CoachPagesTest, AnExamplesDayReadsAsAWeekdayWithinTheWeek)
{
    const QDate today(2025, 3, 12); // a Wednesday
    // The weekday is used from five days back: March 7 is "Fri", but March 6, six days back,
    // already reads as a date.
    EXPECT_EQ(CoachDays::shortDayOrWeekday(QStringLiteral("2025-03-12"), today), QStringLiteral("Wed"));
    EXPECT_EQ(CoachDays::shortDayOrWeekday(QStringLiteral("2025-03-07"), today), QStringLiteral("Fri"));
    EXPECT_EQ(CoachDays::shortDayOrWeekday(QStringLiteral("2025-03-06"), today), QStringLiteral("Mar 6"));
    EXPECT_EQ(CoachDays::shortDayOrWeekday(QStringLiteral("2025-03-13"), today), QStringLiteral("Thu"))
        << "a later day reads as its weekday";
    // The day comes from the date part of the text alone, so a time just before midnight UTC does
    // not move it to the next day.
    EXPECT_EQ(CoachDays::shortDayOrWeekday(QStringLiteral("2025-03-11T23:59:00Z"), today), QStringLiteral("Tue"));
    // Text that holds no date gives an empty optional, leaving the caller to decide what to show.
    EXPECT_FALSE(CoachDays::shortDayOrWeekday(QStringLiteral("soon"), today));
}

TEST_F(CoachPagesTest, ADayIsReadFromTheFirstTenCharactersAsThreeNumbers)
{
    const struct {
        const char* text;
        std::optional<QDate> day;
    } cases[] = {
        {"2025-03-04", QDate(2025, 3, 4)}, {"2025-03-04T10:30:00.000Z", QDate(2025, 3, 4)},
        {"2025-3-4", QDate(2025, 3, 4)},   {"2025-W10", std::nullopt}, // a year and a week
        {"2025-02-30", std::nullopt},      {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoachDays::dayDate(QString::fromLatin1(c.text)), c.day) << c.text;
    EXPECT_EQ(CoachDays::shortDay(QStringLiteral("2025-03-04T10:30:00Z")), QStringLiteral("Mar 4"));
}

TEST_F(CoachPagesTest, TheScoreCardsSparklineRunsFromZeroToAHundred)
{
    using ShareCard::Dot;
    const QSizeF frame(504, 64);
    struct Row {
        const char* what;
        QList<qint64> scores;
        QList<QPointF> line;
        QList<Dot> dots;
    };
    // Height follows y = 64 x (1 - score / 100), so 40 lies at 38.4 and 100 at 0. Points are
    // spread evenly from edge to edge, which cannot work for a single score; that one is centred
    // at 252 and has a dot but no line. Scores are not clamped: -5 lands at 67.2, below the frame,
    // and 150 at -32, above it.
    const Row rows[] = {
        {"no scores", {}, {}, {}},
        {"one score: a 6-point dot at the middle", {70}, {}, {{{252, 64 * 0.3}, 6}}},
        {"two scores: a line from edge to edge, a 5-point dot on each",
         {40, 60},
         {{0, 38.4}, {504, 25.6}},
         {{{0, 38.4}, 5}, {{504, 25.6}, 5}}},
        {"three scores share the width",
         {0, 100, 50},
         {{0, 64}, {252, 0}, {504, 32}},
         {{{0, 64}, 5}, {{252, 0}, 5}, {{504, 32}, 5}}},
        {"scores outside 0..100 lie outside the frame",
         {-5, 150},
         {{0, 67.2}, {504, -32}},
         {{{0, 67.2}, 5}, {{504, -32}, 5}}},
    };
    for (const Row& row : rows) {
        const ShareCard::Sparkline spark = ShareCard::sparkline(row.scores, frame);
        // QPointF compares approximately, so small rounding differences in the computed
        // coordinates do not fail the match.
        EXPECT_EQ(spark.line, row.line) << row.what;
        EXPECT_EQ(spark.dots, row.dots) << row.what;
    }

    // Only the size of the image is checked, and it must be the same with a full report and with
    // none.
    const QImage card = ShareCard::render(Json::decode<ScoresResponse>(Report::scores()).valueOr(ScoresResponse{}),
                                          QStringLiteral("voxquill.app"));
    EXPECT_EQ(card.size(), QSize(1120, 680));
    EXPECT_EQ(ShareCard::render(ScoresResponse{}, QStringLiteral("voxquill.app")).size(), QSize(1120, 680))
        << "no scores at all";
}

TEST_F(CoachPagesTest, TheScoreCardsColumnsShareTheWidthAndFillTheirTracksByScore)
{
    // Coherence is left unset on purpose, to tell a missing score from a score of 0.
    ScoresResponse::Window window;
    window.grammar = 100;
    window.vocabulary = 0;
    window.fluency = 50;
    const QRectF area(28, 200, 504, 43);
    const QList<ShareCard::Column> columns = ShareCard::columns(window, area);
    // Must stop the test on a mismatch, because the loop below indexes the four-row table by
    // column and would read past its end.
    ASSERT_EQ(columns.size(), 4);
    // Four columns 16 apart across 504 points: 114 each.
    struct Row {
        const char* label;
        const char* value;
        double left;
        double fill; // the fill's width; 0: no fill
    };
    // The width is (504 - 3 x 16) / 4 = 114, so each left edge is 130 past the one before,
    // starting at 28. The fill is the score's share of the track: 50 gives 57. A score of 0 and a
    // missing score both have no fill and differ only in the text, "0" against a dash.
    const Row rows[] = {
        {"report.dimension.grammar", "100", 28, 114},
        {"report.dimension.vocabulary", "0", 158, 0},
        {"report.dimension.coherence", "\u2014", 288, 0},
        {"report.dimension.fluency", "50", 418, 57},
    };
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const ShareCard::Column& column = columns.at(i);
        const Row& row = rows[i];
        EXPECT_EQ(column.label, localized(row.label)) << row.label;
        EXPECT_EQ(column.value, QString::fromUtf8(row.value)) << row.label;
        EXPECT_DOUBLE_EQ(column.track.left(), row.left) << row.label;
        EXPECT_DOUBLE_EQ(column.track.width(), 114) << row.label;
        EXPECT_DOUBLE_EQ(column.track.height(), 6) << row.label;
        EXPECT_DOUBLE_EQ(column.fill.width(), row.fill) << row.label;
        // Without a fill there is no meaningful corner to compare.
        if (row.fill > 0)
            EXPECT_EQ(column.fill.topLeft(), column.track.topLeft()) << row.label;
        // Label over the track over the value, 4 points apart, inside the area.
        EXPECT_DOUBLE_EQ(column.labelBox.top(), area.top()) << row.label;
        EXPECT_DOUBLE_EQ(column.track.top(), column.labelBox.bottom() + 4) << row.label;
        EXPECT_DOUBLE_EQ(column.valueBox.top(), column.track.bottom() + 4) << row.label;
        // The two gaps and the track take 14 of the 43 points, so the label and the value together
        // must fit in 29.
        EXPECT_LE(column.valueBox.bottom(), area.bottom()) << row.label;
    }
    EXPECT_TRUE(columns.at(2).fill.isEmpty()) << "no score: the bare track";
}

TEST_F(CoachPagesTest, TheScoreCardsTrendArrowIsColouredByDirection)
{
    // The expected colour for "down" and "flat" is the palette's evergreen made partly
    // transparent; "up" alone has a colour of its own.
    QColor calm = PaletteTokens::evergreen();
    calm.setAlphaF(0.45);
    using ShareCard::TrendGlyph;
    // Only the three listed words have an arrow. Another word, even one close in meaning such as
    // "rising", gives none, just as an absent trend does.
    const std::pair<std::optional<QString>, std::optional<TrendGlyph>> rows[] = {
        {QStringLiteral("up"), TrendGlyph{QStringLiteral("arrow.up.right"), PaletteTokens::oak()}},
        {QStringLiteral("down"), TrendGlyph{QStringLiteral("arrow.down.right"), calm}},
        {QStringLiteral("flat"), TrendGlyph{QStringLiteral("arrow.right"), calm}},
        {QStringLiteral("rising"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [trend, glyph] : rows) {
        EXPECT_EQ(ShareCard::trendGlyph(trend), glyph) << trend.value_or(QStringLiteral("(none)")).toStdString();
        // Looks each symbol up in the table as well, so a name that the table lacks fails here and
        // not as a blank on the card.
        if (glyph)
            EXPECT_TRUE(SymbolTable::codePoint(glyph->symbol)) << glyph->symbol.toStdString();
    }
}

TEST_F(CoachPagesTest, WordsSaidComeLatestFirstAndTheRestWaitToBeTried)
{
    // Makes one word with a total count, a last encounter and hits per day. The points are dated
    // from 2025-03-01 onward, and the pattern has room for one digit, so at most nine of them give
    // valid dates.
    const auto word = [](const char* id, qint64 hits, const char* last, QList<qint64> weeklyHits) {
        SkillSummary w;
        w.id = w.key = QLatin1String(id);
        w.hitCount = hits;
        w.lastEncounterAt = QLatin1String(last);
        int day = 0;
        for (qint64 h : weeklyHits)
            w.points.append({QStringLiteral("2025-03-0%1").arg(++day), 0, h, 0, 0});
        return w;
    };
    SkillSummary before = word("b", 2, "2025-03-02", {1, 0});
    before.beforeForm = QStringLiteral("gonna");
    before.targetForm = QStringLiteral("going to");
    SkillCategory habit;
    habit.skill.state = QStringLiteral("fixed");
    // The list is deliberately not in the expected order: "a" is the oldest but comes first, while
    // "b" and "c" share a last encounter and so test whether ties stay as they were.
    habit.items = {word("a", 1, "2025-03-01", {0, 0, 1}), before, word("c", 3, "2025-03-02", {}),
                   word("n", 0, "2025-03-05", {}), word("negative", -1, "2025-03-06", {})};
    SkillsList report;
    report.dimensions = {SkillDimension{QStringLiteral("d"), QStringLiteral("D"), {habit}}};

    CoachWords words;
    words.show(report, [](const QString& day) {
        return std::optional<QString>(QStringLiteral("<") + day + QStringLiteral(">"));
    });
    // Rows are sorted by last encounter, newest first. A word shows its target form when it has
    // one, as "b" does.
    EXPECT_EQ(texts(words.said()->rows(), "target"), (QStringList{"going to", "c", "a"}))
        << "equal encounters keep their order";
    // The last day is that of the latest point with a hit, not the last encounter: "b" was last
    // met on March 2, but its only hit lies on March 1. A word without points has no last day even
    // though its count is 3.
    EXPECT_EQ(texts(words.said()->rows(), "lastDay"), (QStringList{"<2025-03-01>", "", "<2025-03-03>"}));
    // A word with an earlier form tells when it was first caught and counts from there; the others
    // just give the count.
    EXPECT_EQ(texts(words.said()->rows(), "caption").at(0),
              QStringLiteral("Caught first on <2025-03-01>, said right 2 times since"));
    EXPECT_EQ(texts(words.said()->rows(), "caption").at(1), QStringLiteral("Said right 3 times"));
    // This is the latest last day among all rows. It belongs to "a", the bottom row, so it cannot
    // be read from the first row.
    EXPECT_EQ(words.latest(), QStringLiteral("<2025-03-03>"));
    EXPECT_EQ(words.fixedCount(), QStringLiteral("1"));
    EXPECT_EQ(words.usedCount(), QStringLiteral("3"));
    // Only a count of exactly 0 means not yet tried.
    EXPECT_EQ(texts(words.notYet()->rows(), "target"), QStringList{"n"}) << "a negative count is in neither list";

    // The title's closing word in the accent's italic; the texts escaped.
    const QString title = CoachWords::titleMarkup(QColor(0x11, 0x22, 0x33));
    // The closing full stop stands outside the italic and the colour.
    EXPECT_TRUE(title.endsWith(QStringLiteral("<i><font color=\"#112233\">") + localized("coach.words.title.now") +
                               QStringLiteral("</font></i>.")))
        << title.toStdString();
    EXPECT_TRUE(title.startsWith(localized("coach.words.title.before").toHtmlEscaped()));

    // An empty report replaces the earlier one, so the day from the first call must not remain.
    words.show(SkillsList{}, {});
    EXPECT_EQ(words.latest(), QStringLiteral("\u2014")) << "no word said: a dash";
}
