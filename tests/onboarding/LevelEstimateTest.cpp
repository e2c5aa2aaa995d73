// The level step's estimate on the manual clock: the band of the overall score, two attempts 4 s
// apart, none when the person turned progress scores off or the run has an estimate, and the
// real exchange with the service.
#include "onboarding/LevelEstimate.h"
#include "coach/LearningApi.h"
#include "onboarding/OnboardingPractice.h"
#include "support/ServiceTest.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace vq;
using vq::test::FakeAnswer;

namespace {

// Checks how an overall score becomes a level band, first with scripted answers and then through
// the real client against a fake service. An estimate asks its scores link, writes the band into
// the practice as firstRead, and waits on the manual clock before a second attempt. The scripted
// fixture counts requests in asked, so a test can prove both that a request was made and that none
// was. Since a practice that already has an estimate is not asked about again, tests that start
// repeatedly clear it in between.
ScoresResponse scoresWith(std::optional<qint64> overall)
{
    ScoresResponse scores;
    scores.window.overall = overall;
    return scores;
}

// The scores link answers from a script, at once.
class LevelEstimateTest : public test::ClockTest {
protected:
    LevelEstimateTest()
    {
        LevelEstimate::Links links;
        // The coroutine never suspends, so its answer is ready as soon as it is called and the
        // tests can check the outcome right after start().
        links.scores = [this](CancelToken) -> QCoro::Task<ServiceResult<ScoresResponse>> {
            ++asked;
            // An exhausted script answers like a lost connection, so an unexpected extra request
            // is still counted in asked and can be seen.
            if (answers.isEmpty())
                co_return ClientError::of(ClientError::Kind::network, QStringLiteral("offline"));
            co_return answers.takeFirst();
        };
        // Read through the fixture at each call, so a test can switch scores off after the
        // estimate is built.
        links.progressScores = [this] { return progressScores; };
        estimate = std::make_unique<LevelEstimate>(std::move(links), practice, *clock);
    }

    // Declared before the estimate that writes to it, so it is destroyed after it.
    OnboardingPractice practice;
    QList<ServiceResult<ScoresResponse>> answers;
    bool progressScores = true;
    int asked = 0;
    std::unique_ptr<LevelEstimate> estimate;
};

TEST_F(LevelEstimateTest, TheOverallScoreGivesTheBand)
{
    // 52 and 53 sit on either side of the border between B1 and B2, and a score below zero still
    // gives the lowest band.
    const std::pair<qint64, const char*> rows[] = {{0, "A1"}, {-3, "A1"}, {52, "B1"}, {53, "B2"}, {83, "C2"}};
    for (const auto& [score, band] : rows) {
        // Without this the band from the previous row would count as the run's estimate and
        // start() would ask nothing.
        practice.clear();
        answers = {scoresWith(score)};
        estimate->start(false);
        EXPECT_EQ(practice.firstRead(), QLatin1String(band)) << score;
    }
    EXPECT_EQ(asked, 5);
}

TEST_F(LevelEstimateTest, TwoFailuresMakeExactlyTwoRequestsFourSecondsApartAndLeaveTheGuess)
{
    // Two different kinds of failure: neither being signed out nor an unreadable answer cuts the
    // attempts short.
    answers = {ClientError::of(ClientError::Kind::notSignedIn),
               ClientError::of(ClientError::Kind::decoding, QStringLiteral("not scores"))};
    estimate->start(false);
    EXPECT_EQ(asked, 1);
    // One millisecond short of the wait, so the next step pins the retry to its exact moment.
    clock->advance(LevelEstimate::kRetryMs - 1);
    EXPECT_EQ(asked, 1);
    clock->advance(1);
    EXPECT_EQ(asked, 2);
    // A minute would leave room for many more waits of 4 s, so a third attempt would show up here.
    clock->advance(60'000);
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(practice.firstRead().isEmpty());
}

TEST_F(LevelEstimateTest, AnOverallScoreOnTheSecondAttemptReplacesTheGuess)
{
    // A successful answer without an overall score is treated as a miss and retried like a
    // failure.
    answers = {scoresWith(std::nullopt), scoresWith(70)};
    estimate->start(false);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(practice.firstRead().isEmpty());
    clock->advance(LevelEstimate::kRetryMs);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(practice.firstRead(), QStringLiteral("C1"));
}

TEST_F(LevelEstimateTest, NothingIsAskedWithScoresOffInAStillPictureOrWithAnEstimate)
{
    const struct {
        const char* name;
        bool scoresOn;
        bool flat;
        const char* firstRead;
    } rows[] = {
        {"progress scores off", false, false, ""},
        {"a still picture", true, true, ""},
        {"the run has its estimate", true, false, "B2"},
    };
    for (const auto& row : rows) {
        practice.clear();
        practice.setFirstRead(QString::fromLatin1(row.firstRead));
        progressScores = row.scoresOn;
        // A score is ready in every row, so a wrongly sent request would change firstRead as well
        // as the count. The count is never reset, so it must stay 0 through all three rows.
        answers = {scoresWith(90)};
        estimate->start(row.flat);
        clock->advance(10'000);
        EXPECT_EQ(asked, 0) << row.name;
        EXPECT_EQ(practice.firstRead(), QLatin1String(row.firstRead)) << row.name;
    }
}

TEST_F(LevelEstimateTest, LeavingTheStepEndsTheWaitAndAskingAgainStartsAfresh)
{
    answers = {scoresWith(std::nullopt)};
    estimate->start(false);
    // Shown twice over: one task.
    estimate->start(false);
    EXPECT_EQ(asked, 1);
    // The first attempt gave no score and its retry is pending; stopping must drop that wait, so
    // the 10 s that follow bring no request.
    estimate->stop();
    clock->advance(10'000);
    EXPECT_EQ(asked, 1);
    answers = {scoresWith(40)};
    estimate->start(false);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(practice.firstRead(), QStringLiteral("B1"));
    // The step's task ends with it: nothing runs after the estimate goes.
    practice.clear();
    answers = {scoresWith(std::nullopt)};
    estimate->start(false);
    // Destroyed with a retry pending: the clock then passes the due time, and asked stays at 3,
    // the request just made.
    estimate.reset();
    clock->advance(10'000);
    EXPECT_EQ(asked, 3);
}

// Against the fake service: the request the step sends and the answer it reads.
class LevelEstimateServiceTest : public test::ServiceTest {
protected:
    LevelEstimateServiceTest()
    {
        LevelEstimate::Links links;
        links.scores = [this](CancelToken token) { return LearningApi::fetchScores(client(), std::move(token)); };
        links.progressScores = [] { return true; };
        estimate = std::make_unique<LevelEstimate>(std::move(links), practice, *clock);
    }
    ~LevelEstimateServiceTest() override { estimate.reset(); }

    static FakeAnswer scores(std::optional<qint64> overall)
    {
        QJsonObject window{
            {QStringLiteral("words"), 0}, {QStringLiteral("dictations"), 0}, {QStringLiteral("early"), false}};
        // Without a score the key is left out altogether, not sent as null.
        if (overall)
            window.insert(QStringLiteral("overall"), *overall);
        return FakeAnswer::json({{QStringLiteral("window"), window},
                                 {QStringLiteral("trend"), QJsonObject()},
                                 {QStringLiteral("series"), QJsonArray()}});
    }

    OnboardingPractice practice;
    std::unique_ptr<LevelEstimate> estimate;
};

TEST_F(LevelEstimateServiceTest, ADroppedConnectionThenScoresGiveTheBand)
{
    const QString path = QStringLiteral("/api/v1/scores");
    // The queued drop is used up by the first request; the standing answer below serves the next
    // one.
    fake->queue("GET", path, FakeAnswer::drop());
    fake->on("GET", path, scores(61));
    estimate->start(false);
    ASSERT_TRUE(fake->waitForRequests(1));
    // The first attempt fails, then its wait starts; the second comes 4 s later.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The failure arrives in real time and the retry wait starts only then, so a single
            // advance could come too early. Advancing on each poll makes sure one falls after the
            // wait has begun.
            clock->advance(LevelEstimate::kRetryMs);
            return !practice.firstRead().isEmpty();
        },
        5000));
    EXPECT_EQ(practice.firstRead(), QStringLiteral("B2"));
    const auto sent = fake->requests(path);
    // The clock may have jumped several times, yet the success on the second attempt ends the
    // asking.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.last().bearerToken(), QByteArray(kToken));
}

} // namespace
