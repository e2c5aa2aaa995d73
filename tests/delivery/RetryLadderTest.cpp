/*
 * Each test feeds RetryLadder::run a script of attempts and checks what the ladder did between
 * them. The scripted steps take virtual time, and the fixture's helper moves the clock until the
 * ladder ends, so waits of many seconds cost no real time. Hooks installed by the fixture count
 * the filed failures and record the retry numbers shown and the final reports, while each attempt
 * notes when it began. The tests then compare those records, the recorded system log and the
 * returned outcome.
 */
#include "delivery/RetryLadder.h"
#include "core/Shared.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>

#include <deque>

using namespace vq;
using namespace vq::test;

namespace {

ClientError unavailable(Unavailable reason, std::optional<double> retryAfter = std::nullopt)
{
    return ClientError::unavailable(reason, retryAfter, QStringLiteral("try later"));
}

// One scripted attempt: how long it takes (virtual ms) and what it answers.
struct Step {
    // Zero means the attempt answers without touching the clock, so start times then show the
    // ladder's waits alone.
    qint64 takesMs = 0;
    std::optional<ClientError> error; // none: a transcript
};

class RetryLadderTest : public ClockTest {
protected:
    RetryLadderTest()
    {
        // The duration must come through unchanged: 1.5 is what every run in these tests passes
        // in. The fresh id returned here is what the ladder can hand back as failedEntry.
        hooks.fileFailure = [this](const QByteArray&, double duration) {
            ++filed;
            EXPECT_DOUBLE_EQ(duration, 1.5);
            return QUuid::createUuid();
        };
        hooks.showRetrying = [this](int next) { shown.push_back(next); };
        hooks.reportRetry = [this](int attempts, bool succeeded, Unavailable last) {
            reports.push_back({attempts, succeeded, last});
        };
    }

    // The step is taken by value so that it lives in the coroutine's frame across the sleep. The
    // start is noted before anything else, so even an attempt that never finishes is counted.
    static QCoro::Task<ServiceResult<QString>> play(Step step, int n, std::vector<qint64>* startedAt, Clock* clock)
    {
        startedAt->push_back(clock->monotonicMs());
        if (step.takesMs > 0)
            co_await vq::sleep(step.takesMs, {}, *clock);
        if (step.error)
            co_return *step.error;
        co_return QStringLiteral("text of try %1").arg(n);
    }

    // Runs the ladder over the scripted attempts, moving virtual time until it ends.
    RetryLadder::Outcome<QString> run(std::vector<Step> script, std::optional<QUuid> entry = std::nullopt)
    {
        // The queue is shared so that copies of the lambda below all pop from the same script.
        auto steps = std::make_shared<std::deque<Step>>(script.begin(), script.end());
        RetryLadder::Attempt<QString> attempt = [this, steps](int n) {
            // An attempt beyond the script fails the test but still gets a default step, which is
            // an immediate success, so the ladder can end instead of reading an empty queue.
            EXPECT_FALSE(steps->empty()) << "attempt " << n << " was not expected";
            const Step step = steps->empty() ? Step{} : steps->front();
            if (!steps->empty())
                steps->pop_front();
            return play(step, n, &startedAt, clock.get());
        };
        // The clock is not set back between runs within one test, so start times are measured from
        // here.
        const qint64 origin = clock->monotonicMs();
        auto task = RetryLadder::run<QString>(QByteArray(48044, 'w'), 1.5, entry, attempt, hooks, token, *clock);
        // The cap is 1,000 steps of 100 ms, or 100 s of virtual time, well past the longest
        // script.
        for (int i = 0; i < 1000 && !task.isReady(); ++i)
            clock->advance(100);
        // This shifts every entry in the list, not just this run's. A test that runs the ladder
        // again and checks the times must clear startedAt first.
        for (auto& t : startedAt)
            t -= origin;
        EXPECT_TRUE(task.isReady());
        return QCoro::waitFor(task);
    }

    struct Report {
        int attempts;
        bool succeeded;
        Unavailable last;
        bool operator==(const Report&) const = default;
    };

    RetryLadder::Hooks hooks;
    CancelToken token;
    int filed = 0;
    std::vector<int> shown;
    std::vector<Report> reports;
    std::vector<qint64> startedAt;
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    // Must stay declared after log, since its initialiser reads it.
    ScopedShared<SystemLog> logScope{log};
};

TEST_F(RetryLadderTest, AFirstSuccessChangesNothing)
{
    const auto outcome = run({{500, std::nullopt}});
    ASSERT_TRUE(outcome.result.ok());
    EXPECT_EQ(*outcome.result, QStringLiteral("text of try 1"));
    EXPECT_EQ(filed, 0);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(log->contains(QStringLiteral("Dictation try")));
    EXPECT_EQ(outcome.failedEntry, std::nullopt);
}

TEST_F(RetryLadderTest, OfflineThenSuccessRetriesOnceAndReports)
{
    const auto outcome = run({{0, unavailable(Unavailable::offline)}, {0, std::nullopt}});
    ASSERT_TRUE(outcome.result.ok());
    EXPECT_EQ(*outcome.result, QStringLiteral("text of try 2"));
    EXPECT_EQ(startedAt, (std::vector<qint64>{0, 2'000}));
    EXPECT_TRUE(log->contains(QStringLiteral("Dictation try 1 unavailable (offline); retrying in 2.0 s")));
    EXPECT_EQ(filed, 1);
    EXPECT_TRUE(outcome.failedEntry);
    EXPECT_EQ(shown, (std::vector<int>{2}));
    // The attempt count includes the first try, and the reason is that of the last unavailable
    // answer even though the take succeeded.
    EXPECT_EQ(reports, (std::vector<Report>{{2, true, Unavailable::offline}}));
}

TEST_F(RetryLadderTest, ThreeFailuresWaitTwoThenFourSecondsAndReportTheLast)
{
    const auto outcome = run({{1'000, unavailable(Unavailable::timeout)},
                              {1'000, unavailable(Unavailable::http5xx)},
                              {1'000, unavailable(Unavailable::http408)}});
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error().reason, Unavailable::http408);
    // Each wait follows the failure: 1 s + 2 s, then 1 s + 4 s.
    EXPECT_EQ(startedAt, (std::vector<qint64>{0, 3'000, 8'000}));
    EXPECT_EQ(filed, 1); // once, on the first wait
    EXPECT_EQ(shown, (std::vector<int>{2, 3}));
    // One report covers the whole ladder; the two earlier reasons do not appear in it.
    EXPECT_EQ(reports, (std::vector<Report>{{3, false, Unavailable::http408}}));
    EXPECT_TRUE(log->contains(QStringLiteral("Dictation try 2 unavailable (http_5xx); retrying in 4.0 s")));
}

// The ordinary first wait would be 2 s. A hint of 30 is cut to 10 s, 0.5 shortens the wait to 500
// ms, and 0 retries at the same virtual instant, so zero counts as a given value and not as a
// missing one.
TEST_F(RetryLadderTest, RetryAfterReplacesTheWaitUpToTenSeconds)
{
    struct Case {
        double retryAfter;
        qint64 secondStart;
        const char* line;
    };
    const Case cases[] = {
        {30, 10'000, "retrying in 10.0 s"}, {0.5, 500, "retrying in 0.5 s"}, {0, 0, "retrying in 0.0 s"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retryAfter);
        startedAt.clear();
        reports.clear();
        const auto outcome = run({{0, unavailable(Unavailable::http429, c.retryAfter)}, {0, std::nullopt}});
        EXPECT_TRUE(outcome.result.ok());
        EXPECT_EQ(startedAt, (std::vector<qint64>{0, c.secondStart}));
        EXPECT_TRUE(log->contains(QString::fromLatin1(c.line)));
    }
}

// A retry happens only if its wait would end inside 45 s from the start. At 43.5 s the next 2 s
// wait would end at 45.5, so there is none. In the last case the second attempt starts at 1 + 2 =
// 3 s and fails at 43; the 4 s wait would end at 47.
TEST_F(RetryLadderTest, TheWindowEdge)
{
    struct Case {
        const char* what;
        std::vector<Step> script;
        int attempts;
        std::vector<Report> reports;
    };
    const std::vector<Case> cases{
        {"a first failure at 40 s still retries (40 + 2 < 45)",
         {{40'000, unavailable(Unavailable::timeout)}, {0, std::nullopt}},
         2,
         {{2, true, Unavailable::timeout}}},
        {"a first failure at 43.5 s is thrown at once, unreported",
         {{43'500, unavailable(Unavailable::timeout)}},
         1,
         {}},
        {"a second failure at 43 s ends the ladder, reporting two attempts",
         {{1'000, unavailable(Unavailable::offline)}, {40'000, unavailable(Unavailable::http5xx)}},
         2,
         {{2, false, Unavailable::http5xx}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startedAt.clear();
        reports.clear();
        run(c.script);
        EXPECT_EQ(int(startedAt.size()), c.attempts);
        EXPECT_EQ(reports, c.reports);
    }
}

TEST_F(RetryLadderTest, OtherFailuresAreNotRetriedButReportedAfterARetry)
{
    const auto daily = ClientError::daily(DailyLimit{});
    const auto outcome = run({{0, unavailable(Unavailable::http5xx)}, {0, daily}});
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error(), daily);
    // The daily limit is the result, but the report keeps http5xx, the last reason that was an
    // unavailability.
    EXPECT_EQ(reports, (std::vector<Report>{{2, false, Unavailable::http5xx}}));

    reports.clear();
    const auto refused = run({{0, ClientError::of(ClientError::Kind::unauthorized)}});
    EXPECT_EQ(refused.result.error().kind, ClientError::Kind::unauthorized);
    // A failure on the first attempt that is not retried produces no report.
    EXPECT_TRUE(reports.empty());
}

TEST_F(RetryLadderTest, AnEntryAlreadyFiledIsKept)
{
    const QUuid entry = QUuid::createUuid();
    const auto outcome = run({{0, unavailable(Unavailable::offline)}, {0, std::nullopt}}, entry);
    EXPECT_EQ(filed, 0);
    // The id passed in comes back as it was, and the filing hook is not called a second time.
    EXPECT_EQ(outcome.failedEntry, entry);
}

TEST_F(RetryLadderTest, CancellingDuringAWaitEndsWithoutAReport)
{
    RetryLadder::Attempt<QString> attempt = [this](int n) {
        return play(Step{0, unavailable(Unavailable::offline)}, n, &startedAt, clock.get());
    };
    // Started by hand because the run helper would move time to the end and leave no moment to
    // cancel.
    auto task = RetryLadder::run<QString>({}, 1.5, std::nullopt, attempt, hooks, token, *clock);
    clock->advance(1'000);
    token.cancel();
    QCoreApplication::processEvents();
    // The retry was due at 2 s, so this passes it; a wait that survived the cancel would record a
    // second start.
    clock->advance(5'000);
    ASSERT_TRUE(task.isReady());
    bool cancelled = false;
    // Cancellation surfaces as an exception from the awaited task, not as an error result, so it
    // is caught inside a coroutine.
    auto check = [&]() -> QCoro::Task<void> {
        try {
            co_await task;
        } catch (const Cancelled&) {
            cancelled = true;
        }
    };
    QCoro::waitFor(launch(check));
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(startedAt.size(), 1u);
    EXPECT_TRUE(reports.empty());
}

} // namespace
