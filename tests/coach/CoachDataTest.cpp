// The coach's report store against the fake service on the manual clock: the ladder, staleness,
// one set of reads for quick refreshes, what a failed read keeps, an account change mid-load, and
// the polls of a habit whose examples are still being grouped.
#include "coach/CoachData.h"
#include "coach/LearningApi.h"
#include "support/FakeLearningReport.h"
#include "support/ServiceTest.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;
using vq::test::FakeAnswer;
namespace Report = vq::test::FakeLearningReport;

namespace {

const QString kOverview = QStringLiteral("/api/v1/learning/overview");
const QString kSkills = QStringLiteral("/api/v1/skills");
const QString kScores = QStringLiteral("/api/v1/scores");
const QString kHedging = QStringLiteral("/api/v1/skills/hedging");

class CoachDataTest : public test::ServiceTest {
protected:
    CoachDataTest()
    {
        CoachData::Links links = LearningApi::coachReads(client());
        // Reads `user` at each call, so a test changes the account by assigning to that field.
        links.userId = [this] { return user; };
        store = std::make_unique<CoachData>(std::move(links), *clock);
    }
    // Ends the store while `user`, the client and the clock it works with are still there.
    ~CoachDataTest() override { store.reset(); }

    int asked(const QString& path) const { return int(fake->requests(path).size()); }
    bool awaitAsked(const QString& path, int n) const
    {
        // Waits for at least n requests and then demands exactly n, so a surplus request that has
        // arrived by then fails.
        return QTest::qWaitFor([&] { return asked(path) >= n; }, 5000) && asked(path) == n;
    }
    // A detail of `hedging` whose clusters are still pending.
    static FakeAnswer pendingDetail(bool pending = true)
    {
        QJsonObject detail = Report::detail(QStringLiteral("hedging"));
        detail.insert(QStringLiteral("clustersPending"), pending);
        return FakeAnswer::json(detail);
    }
    // Scores with that window's overall score and those days' overall scores (2025-03-01 on).
    static FakeAnswer scoresWith(std::optional<qint64> overall, const QList<std::optional<qint64>>& days)
    {
        return FakeAnswer::json(vq::test::coachScores(overall, days));
    }

    std::optional<QString> user = QStringLiteral("user-1");
    std::unique_ptr<CoachData> store;
};

} // namespace

TEST(CoachBandsTest, ScoresFallIntoTheLadderAtItsEdges)
{
    // Both sides of each edge are listed: 22 is A1 and 23 is A2, 82 is C1 and 83 is C2. Scores
    // below 0 or above 100 fall into the end bands instead of failing.
    const std::pair<qint64, const char*> cases[] = {{-5, "A1"}, {22, "A1"},  {23, "A2"}, {37, "A2"}, {38, "B1"},
                                                    {52, "B1"}, {53, "B2"},  {67, "B2"}, {68, "C1"}, {82, "C1"},
                                                    {83, "C2"}, {100, "C2"}, {250, "C2"}};
    for (const auto& [score, band] : cases)
        EXPECT_EQ(CoachData::bandLabel(score), QLatin1String(band)) << score;
    EXPECT_EQ(CoachData::bands(), (QStringList{"A1", "A2", "B1", "B2", "C1", "C2"}));
}

TEST_F(CoachDataTest, TheStartBandIsTheFirstScoredDayWhenItIsLower)
{
    struct Case {
        const char* name;
        std::optional<qint64> overall;
        QList<std::optional<qint64>> days;
        std::optional<CoachData::Start> start;
    };
    // An overall 60 is B2. In the second case March 1 has no score, so March 2 with 30 (A2) is the
    // start, although the 10 after it is lower still. In the third case 55 is also B2: bands are
    // compared, not scores, so there is no start, and the later 10 does not count.
    const Case cases[] = {
        {"no overall score", std::nullopt, {30}, std::nullopt},
        {"the first scored day is lower", 60, {std::nullopt, 30, 10}, CoachData::Start{"A2", "2025-03-02"}},
        {"the first scored day is as high", 60, {55, 10}, std::nullopt},
        {"no scored day", 60, {std::nullopt}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Empties the store, so scores from the row before cannot pass for this row's.
        store->reset();
        fake->on("GET", kScores, scoresWith(c.overall, c.days));
        finish(store->refresh());
        EXPECT_EQ(store->startBand(), c.start) << c.name;
        EXPECT_EQ(store->band().has_value(), c.overall.has_value()) << c.name;
    }
}

TEST_F(CoachDataTest, ARefreshLoadsAllThreeAndAStaleOneComesAfterFiveMinutes)
{
    EXPECT_TRUE(store->allHabits().isEmpty());
    // Nothing has been loaded yet, which counts as stale.
    finish(store->refreshIfStale());
    ASSERT_TRUE(store->overview() && store->skills() && store->scores());
    EXPECT_EQ(store->allHabits().size(), Report::habitIds().size());
    EXPECT_EQ(store->band(), QStringLiteral("B2"));
    EXPECT_EQ(fake->requests(kSkills).at(0).query.toString(), QStringLiteral("window=90"));

    // 299 s after the load the data is still fresh. One second more makes exactly 300 s, which
    // already counts as stale, and all three parts are read again.
    clock->advance(299'000);
    finish(store->refreshIfStale());
    EXPECT_EQ(asked(kOverview), 1);
    clock->advance(1'000);
    finish(store->refreshIfStale());
    EXPECT_EQ(asked(kOverview), 2);
    EXPECT_EQ(asked(kSkills), 2);
    EXPECT_EQ(asked(kScores), 2);
}

TEST_F(CoachDataTest, TwoQuickRefreshesSendOneSetOfReads)
{
    // The scores answer is held back for 1 s of the manual clock, so the load is still open while
    // the test checks that the second refresh joined it.
    fake->on("GET", kScores, FakeAnswer::json(Report::scores()).after(1'000));
    auto first = store->refresh();
    auto second = store->refresh();
    EXPECT_TRUE(store->isLoading());
    ASSERT_TRUE(awaitAsked(kScores, 1));
    clock->advance(1'000);
    finish(first);
    finish(second);
    EXPECT_FALSE(store->isLoading());
    EXPECT_EQ(asked(kOverview), 1);
    EXPECT_EQ(asked(kSkills), 1);
}

TEST_F(CoachDataTest, AFailedReadKeepsItsOldPartAndStillStampsTheLoad)
{
    finish(store->refresh());
    // A copy, to compare with what the store holds after the failed read.
    const SkillsList before = *store->skills();
    fake->on("GET", kSkills, FakeAnswer::error(500));
    QJsonObject overview = Report::overview();
    // A value that tells the new overview from the old one, to show that a failed skills read does
    // not hold back the other parts.
    overview.insert(QStringLiteral("coachedWords"), 7);
    fake->on("GET", kOverview, FakeAnswer::json(overview));
    clock->advance(CoachData::kStaleMs);
    finish(store->refresh());
    EXPECT_EQ(store->skills(), before);
    EXPECT_EQ(store->overview()->coachedWords, 7);
    // The load is stamped even though one read failed, so refreshIfStale does not ask for the
    // failed part again until the usual interval has passed.
    EXPECT_EQ(store->fetchedAt(), clock->monotonicMs());
}

TEST_F(CoachDataTest, SigningOutMidLoadEmptiesTheStoreAndDropsTheLateAnswers)
{
    finish(store->refresh());
    // With the overview unanswered, the load is still running when the account goes.
    fake->on("GET", kOverview, FakeAnswer::stall());
    clock->advance(CoachData::kStaleMs);
    auto load = store->refresh();
    ASSERT_TRUE(awaitAsked(kOverview, 2));
    // The store learns the account through the userId link, so the user must be gone before it is
    // told to look.
    user.reset();
    store->accountMayHaveChanged();
    EXPECT_FALSE(store->isLoading());
    EXPECT_FALSE(store->overview() || store->skills() || store->scores());
    // The abandoned load must still come to an end for its caller, although its overview request
    // gets no answer.
    finish(load);
    settle();
    EXPECT_FALSE(store->overview() || store->skills() || store->scores());
    EXPECT_EQ(store->fetchedAt(), std::nullopt);
    EXPECT_EQ(asked(kOverview), 2) << "signed out, the refresh after the reset only empties";
}

TEST_F(CoachDataTest, ADetailStillBeingGroupedIsAskedForUpToSixTimes)
{
    int stored = 0;
    // Counts stored answers. The loop waits on this before moving the clock, since the interval to
    // the next poll runs from the store and time moved earlier would not count towards it.
    QObject::connect(store.get(), &CoachData::detailsChanged, [&stored] { ++stored; });
    fake->on("GET", kHedging, pendingDetail());
    finish(store->loadDetail(QStringLiteral("hedging"), 0));
    ASSERT_TRUE(store->details().contains(QStringLiteral("hedging")));
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Each poll waits from the moment the answer before it was stored.
        ASSERT_TRUE(QTest::qWaitFor([&] { return stored == attempt; }, 5000)) << attempt;
        // One millisecond short of the interval must send nothing. The single millisecond added
        // below must send the next poll.
        clock->advance(CoachData::kPollMs - 1);
        settle();
        EXPECT_EQ(asked(kHedging), attempt) << "not before 6 s";
        clock->advance(1);
        ASSERT_TRUE(awaitAsked(kHedging, attempt + 1)) << attempt;
    }
    // The load asked for by the test is attempt 0 and five polls follow, so six answers are
    // stored. The last is still pending, yet ten more intervals bring no seventh request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stored == 6; }, 5000));
    clock->advance(10 * CoachData::kPollMs);
    settle();
    EXPECT_EQ(asked(kHedging), 6) << "attempts 0 to 5";
}

TEST_F(CoachDataTest, AGroupedDetailEndsThePollAndAResetCancelsIt)
{
    fake->on("GET", kHedging, pendingDetail());
    finish(store->loadDetail(QStringLiteral("hedging"), 0));
    // The second load comes while a poll from the first is waiting. Its finished answer must
    // cancel that poll, or a third request would show after two intervals.
    fake->on("GET", kHedging, pendingDetail(false));
    finish(store->loadDetail(QStringLiteral("hedging"), 0));
    EXPECT_FALSE(store->details().value(QStringLiteral("hedging")).clustersPending);
    clock->advance(2 * CoachData::kPollMs);
    settle();
    EXPECT_EQ(asked(kHedging), 2);

    // A pending detail sets up a new poll, which the reset has to cancel along with emptying the
    // details. The count of 3 is the two loads above and this one.
    fake->on("GET", kHedging, pendingDetail());
    finish(store->loadDetail(QStringLiteral("hedging"), 0));
    store->reset();
    EXPECT_TRUE(store->details().isEmpty());
    clock->advance(2 * CoachData::kPollMs);
    settle();
    EXPECT_EQ(asked(kHedging), 3);
}
