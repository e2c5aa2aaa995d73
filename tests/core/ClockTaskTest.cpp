/*
 * Drives coroutines that sleep, race, time out or wait for events, mostly on a manual clock that
 * moves only when a case tells it to, so hours pass at once and wake times can be compared
 * exactly. A case starts its tasks, advances the clock, lets queued resumptions run with settle()
 * where needed and then reads what the tasks wrote into its local variables. Those locals are
 * captured by reference and so must outlive the tasks. Two cases use the system clock and the real
 * event loop instead, waiting up to 5 seconds for a timer.
 */
#include "core/Task.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QTest>

#include <string>
#include <vector>

using namespace vq;

namespace {

// The manual clock starts at 1'000'000 ms of monotonic time, which is where absolute values such
// as 1000500 in the cases come from.
class TaskTest : public test::ClockTest {
protected:
    // Handles the events already queued without moving the manual clock; needed where a resumption
    // arrives through the event loop.
    void settle() { QCoreApplication::processEvents(); }
};

// Records when a sleeper woke and how.
QCoro::Task<void> sleeper(std::vector<std::string>& log, std::string name, qint64 ms, CancelToken token, Clock& clock)
{
    // The name and token are parameters by value and live in the coroutine's frame across the
    // wait, while log and clock are references the caller keeps alive. Both endings are logged
    // with the time, so a completed sleep can be told from a cancelled one.
    try {
        co_await vq::sleep(ms, token, clock);
        log.push_back(name + "@" + std::to_string(clock.monotonicMs()));
    } catch (const Cancelled&) {
        log.push_back(name + " cancelled@" + std::to_string(clock.monotonicMs()));
    }
}

TEST_F(TaskTest, SleepersWakeAtTheirVirtualTimeInOrder)
{
    std::vector<std::string> log;
    const qint64 t0 = clock->monotonicMs();
    auto a = sleeper(log, "a", 300, {}, *clock);
    auto b = sleeper(log, "b", 100, {}, *clock);
    auto c = sleeper(log, "c", 100, {}, *clock); // same due time: creation order
    clock->advance(99);
    EXPECT_TRUE(log.empty());
    clock->advance(1);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "b@" + std::to_string(t0 + 100));
    EXPECT_EQ(log[1], "c@" + std::to_string(t0 + 100));
    clock->advance(1000);
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "a@" + std::to_string(t0 + 300)); // fired at its own time within the step
    EXPECT_EQ(clock->monotonicMs(), t0 + 1100);
}

TEST_F(TaskTest, ManualClockMovesWallClockWithMonotonicTime)
{
    const QDateTime start = clock->now();
    clock->advanceSeconds(1.5);
    EXPECT_EQ(start.msecsTo(clock->now()), 1500);
    EXPECT_DOUBLE_EQ(clock->uptimeSeconds(), 1001.5);
    clock->setWallClock(start.addDays(-1)); // a step of the wall clock leaves the monotonic alone
    EXPECT_EQ(clock->monotonicMs(), 1'001'500);
}

// Continuous waits count the time the machine sleeps; monotonic ones do not.
TEST_F(TaskTest, SuspendedTimeCountsForContinuousSleepsOnly)
{
    std::vector<std::string> log;
    const qint64 t0 = clock->monotonicMs();
    const qint64 c0 = clock->continuousMs();
    auto sleep = [&](std::string name, bool continuous) {
        // name and continuous are copied because they are parameters of the outer lambda, gone by
        // the time the sleep ends.
        return launch([&log, this, t0, name, continuous]() -> QCoro::Task<void> {
            if (continuous)
                co_await continuousSleepUnlessCancelled(3'600'000, {}, *clock);
            else
                co_await sleepUnlessCancelled(3'600'000, {}, *clock);
            log.push_back(name + "@" + std::to_string(clock->monotonicMs() - t0));
        });
    };
    auto monotonic = sleep("monotonic", false);
    auto continuous = sleep("continuous", true);
    auto late = launch([&]() -> QCoro::Task<void> {
        co_await continuousSleepUnlessCancelled(7'200'000, {}, *clock);
        log.push_back("late@" + std::to_string(clock->monotonicMs() - t0));
    });

    clock->suspend(2'400'000); // 40 minutes asleep
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clock->monotonicMs(), t0);
    EXPECT_EQ(clock->continuousMs(), c0 + 2'400'000);
    // Continuous time reaches 2'400'000 + 1'200'000 = 3'600'000 here, which ends that sleep; the
    // monotonic one has had only 1'200'000 of its hour.
    clock->advance(1'200'000);
    EXPECT_EQ(log, (std::vector<std::string>{"continuous@1200000"}));
    // Continuous time goes from 3'600'000 to 13'600'000, past the 7'200'000 of the late sleep,
    // while the monotonic time it logs is still 1'200'000.
    clock->suspend(10'000'000); // a night: the overdue one fires on waking
    EXPECT_EQ(log, (std::vector<std::string>{"continuous@1200000", "late@1200000"}));
    clock->advance(2'400'000);
    EXPECT_EQ(log.back(), "monotonic@3600000");
    EXPECT_EQ(clock->pendingTimers(), 0);
}

// The system clock's continuous timers run on the event loop; a cancelled one never fires.
TEST(SystemClockTest, ContinuousTimersFireAndCancel)
{
    SystemClock clock;
    EXPECT_GE(clock.continuousMs(), clock.monotonicMs());
    bool cancelledFired = false;
    bool fired = false;
    // Cancelled before the event loop gets a turn, so even a delay of 0 has had no chance to fire.
    clock.cancelTimer(clock.startContinuousTimer(0, [&] { cancelledFired = true; }));
    clock.startContinuousTimer(0, [&] { fired = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(cancelledFired);
}

// A repeating timer fires a period apart until it is cancelled, also from its own callback.
TEST_F(TaskTest, ARepeatingTimerFiresEveryPeriodUntilCancelled)
{
    std::vector<qint64> fired;
    // Declared before the timer starts so that the callback can capture it by reference; it holds
    // the real id by the first firing, which needs an advance.
    Clock::TimerId id = 0;
    id = clock->startRepeatingTimer(100, [&] {
        fired.push_back(clock->monotonicMs());
        if (fired.size() == 3)
            clock->cancelTimer(id);
    });
    std::vector<qint64> other;
    const Clock::TimerId outside = clock->startRepeatingTimer(0, [&] { other.push_back(clock->monotonicMs()); });
    clock->advance(2);
    clock->cancelTimer(outside);
    // Ends at 1'001'002, where ten firings would have fit; the cancel inside the third stops the
    // rest.
    clock->advance(1000);
    EXPECT_EQ(fired, (std::vector<qint64>{1000100, 1000200, 1000300}));
    EXPECT_EQ(other, (std::vector<qint64>{1000001, 1000002})) << "a period is at least 1 ms";
    EXPECT_EQ(clock->pendingTimers(), 0);
}

// The system clock's repeating timer runs on the event loop until its own callback cancels it.
TEST(SystemClockTest, ARepeatingTimerFiresUntilItsCallbackCancelsIt)
{
    SystemClock clock;
    int fired = 0;
    Clock::TimerId id = 0;
    id = clock.startRepeatingTimer(1, [&] {
        if (++fired == 3)
            clock.cancelTimer(id);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired >= 3; }, 5000));
    // A timer of 20 ms fires after the cancelled one would have fired again several times.
    bool later = false;
    clock.startTimer(20, [&] { later = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return later; }, 5000));
    EXPECT_EQ(fired, 3);
}

TEST_F(TaskTest, CancelEndsASleepEarly)
{
    std::vector<std::string> log;
    CancelToken token;
    auto a = sleeper(log, "a", 10'000, token, *clock);
    clock->advance(500);
    token.cancel();
    settle();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "a cancelled@1000500");
    EXPECT_EQ(clock->pendingTimers(), 0); // the timer went with it
}

TEST_F(TaskTest, AlreadyCancelledSleepThrowsAtOnceAndSleepUnlessCancelledAnswersFalse)
{
    CancelToken token;
    token.cancel();
    std::vector<std::string> log;
    // Neither an advance nor a turn of the loop follows: the task runs inside the call until its
    // first real wait, and the sleep throws before there is one.
    auto a = sleeper(log, "a", 10, token, *clock);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "a cancelled@1000000");

    std::optional<bool> answer;
    auto b = launch([&]() -> QCoro::Task<void> { answer = co_await sleepUnlessCancelled(10, token, *clock); });
    EXPECT_EQ(answer, false);
    std::optional<bool> slept;
    auto c = launch([&]() -> QCoro::Task<void> { slept = co_await sleepUnlessCancelled(10, {}, *clock); });
    clock->advance(10);
    EXPECT_EQ(slept, true);
}

TEST_F(TaskTest, ChildTokensFollowTheirParentOnly)
{
    CancelToken parent;
    CancelToken child = parent.child();
    CancelToken grandchild = child.child();
    // Cancelling the middle token reaches down to the grandchild but not up to the parent.
    child.cancel();
    EXPECT_FALSE(parent.isCancelled());
    EXPECT_TRUE(grandchild.isCancelled());
    CancelToken other = parent.child();
    int handled = 0;
    // The registration has to be kept: letting go of it removes the handler, as the next case
    // shows.
    auto registration = other.onCancel([&] { ++handled; });
    parent.cancel();
    parent.cancel();
    EXPECT_TRUE(other.isCancelled());
    EXPECT_EQ(handled, 1);
    int late = 0;
    auto lateRegistration = other.onCancel([&] { ++late; }); // runs at once on a cancelled token
    EXPECT_EQ(late, 1);
}

TEST_F(TaskTest, DroppedRegistrationDoesNotRun)
{
    CancelToken token;
    int handled = 0;
    {
        auto registration = token.onCancel([&] { ++handled; });
    }
    token.cancel();
    EXPECT_EQ(handled, 0);
}

TEST_F(TaskTest, RaceCancelsTheLoserAndWaitsForIt)
{
    std::vector<std::string> log;
    std::optional<RaceResult<int>> result;
    bool loserFinished = false;
    auto fast = [&](CancelToken t) -> QCoro::Task<int> {
        co_await vq::sleep(100, t, *clock);
        co_return 1;
    };
    auto slow = [&](CancelToken t) -> QCoro::Task<int> {
        const bool slept = co_await sleepUnlessCancelled(5000, t, *clock);
        if (!slept) {
            log.push_back("slow cancelled");
            // Waits on a fresh token, since t is already cancelled and would end this sleep at
            // once.
            co_await vq::sleep(50, {}, *clock); // clean-up that takes a while
            loserFinished = true;
            // The loser's exception does not reach the caller of race, which still gets the
            // winner's value.
            throw Cancelled{};
        }
        co_return 2;
    };
    auto runner = launch([&]() -> QCoro::Task<void> { result = co_await race<int>(fast, slow); });
    // fast ends at 100 and slow's clean-up at 150, so the race has a winner here but no result
    // until the next advance.
    clock->advance(100);
    settle();
    EXPECT_FALSE(result.has_value()); // still waiting for the loser's clean-up
    ASSERT_EQ(log.size(), 1u);
    clock->advance(50);
    settle();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(loserFinished);
    EXPECT_EQ(result->winner, 0);
    EXPECT_EQ(result->value, 1);
}

TEST_F(TaskTest, RaceRethrowsTheWinnersErrorAndCancelsBothOnParentCancel)
{
    auto failing = [&](CancelToken t) -> QCoro::Task<int> {
        co_await vq::sleep(10, t, *clock);
        throw std::runtime_error("boom");
    };
    auto slow = [&](CancelToken t) -> QCoro::Task<int> {
        co_await vq::sleep(5000, t, *clock);
        co_return 2;
    };
    std::string error;
    auto r1 = launch([&]() -> QCoro::Task<void> {
        try {
            // failing ends first, at 10 ms, so its exception is the outcome of the race even
            // though slow could have returned a value.
            co_await race<int>(failing, slow);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    });
    clock->advance(10);
    settle();
    EXPECT_EQ(error, "boom");

    CancelToken parent;
    bool cancelled = false;
    auto r2 = launch([&]() -> QCoro::Task<void> {
        try {
            // Both sides need 5000 ms, so at 10 ms only the parent token can end the race.
            co_await race<int>(slow, slow, parent);
        } catch (const Cancelled&) {
            cancelled = true;
        }
    });
    clock->advance(10);
    parent.cancel();
    settle();
    settle();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(TaskTest, WithTimeoutFiresOrPassesTheValue)
{
    auto work = [&](qint64 ms) {
        // ms is copied because the returned callable outlives the call to work.
        return [this, ms](CancelToken t) -> QCoro::Task<QString> {
            co_await vq::sleep(ms, t, *clock);
            co_return QStringLiteral("done");
        };
    };
    // The outer optional tells whether the wait has ended, the inner one whether there was a value
    // or a time-out.
    std::optional<std::optional<QString>> late, early;
    auto a = launch([&]() -> QCoro::Task<void> { late = co_await withTimeout<QString>(1000, work(5000)); });
    auto b = launch([&]() -> QCoro::Task<void> { early = co_await withTimeout<QString>(1000, work(200)); });
    clock->advance(200);
    settle();
    ASSERT_TRUE(early.has_value());
    EXPECT_EQ(early->value_or(QString()), QStringLiteral("done"));
    EXPECT_FALSE(late.has_value());
    // 200 + 800 reaches the limit of 1000 while the work would need 5000. No timer left means that
    // the abandoned work's sleep and the unused time limit are both gone.
    clock->advance(800);
    settle();
    ASSERT_TRUE(late.has_value());
    EXPECT_FALSE(late->has_value()); // timed out
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(TaskTest, ResumeOnceLetsOnlyTheFirstCompletionThrough)
{
    ResumeOnce once;
    EXPECT_TRUE(once.claim());
    EXPECT_FALSE(once.claim());
    EXPECT_FALSE(once.resumeNow());
}

TEST_F(TaskTest, AsyncEventWakesEveryWaiterAndLateWaitersPassAtOnce)
{
    AsyncEvent event;
    int woken = 0;
    auto w1 = launch([&]() -> QCoro::Task<void> {
        co_await event.wait();
        ++woken;
    });
    auto w2 = launch([&]() -> QCoro::Task<void> {
        co_await event.wait();
        ++woken;
    });
    settle();
    EXPECT_EQ(woken, 0);
    event.set();
    settle();
    EXPECT_EQ(woken, 2);
    auto w3 = launch([&]() -> QCoro::Task<void> {
        co_await event.wait();
        ++woken;
    });
    // w3 began after set() and finished inside launch, without a turn of the loop.
    EXPECT_EQ(woken, 3);
}

// An event set just as the loop ends queues its waiter's resumption on a turn that never comes:
// the waiter's owner cancelling it must still end the wait, at once.
TEST_F(TaskTest, ACancelEndsAWaitWhoseEventWasSetButNotYetDelivered)
{
    AsyncEvent event;
    CancelToken owner;
    bool ended = false;
    auto waiter = launch([&]() -> QCoro::Task<void> {
        co_await event.wait(owner);
        ended = true;
    });
    event.set();
    EXPECT_FALSE(ended) << "the resumption is queued";
    owner.cancel();
    EXPECT_TRUE(ended) << "the cancel resumed the wait without a turn of the loop";
    settle(); // the queued resumption finds the wait already ended
    // The late resumption must not resume the coroutine again, which has already run to its end.
    EXPECT_TRUE(waiter.isReady());
}

} // namespace
