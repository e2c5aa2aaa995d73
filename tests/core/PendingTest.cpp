#include "core/Pending.h"
#include "support/TestClock.h"

#include <QCoreApplication>

using namespace vq;

namespace {

class PendingTest : public test::ClockTest {
protected:
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Work that hands over `value` after `ms` of virtual time.
    static QCoro::Task<void> produce(Pending<int> out, int value, qint64 ms, Clock& clock)
    {
        co_await vq::sleep(ms, {}, clock);
        out.set(value);
    }
};

TEST_F(PendingTest, ATimeLimitEndsTheWaitButNotTheWork)
{
    Pending<int> result;
    auto work = produce(result, 7, 12'000, *clock);
    auto waiting = result.wait(10'000, {}, *clock);
    clock->advance(9'999);
    EXPECT_FALSE(waiting.isReady());
    clock->advance(1);
    settle();
    ASSERT_TRUE(waiting.isReady());
    EXPECT_EQ(QCoro::waitFor(waiting), std::nullopt);
    clock->advance(2'000);
    settle();
    EXPECT_TRUE(work.isReady());
    EXPECT_EQ(result.peek(), 7);
    EXPECT_EQ(clock->pendingTimers(), 0); // the wait's timer went with it
}

TEST_F(PendingTest, AnEarlyValueIsSeenAtOnceAndALaterOneIsDropped)
{
    Pending<int> result;
    EXPECT_TRUE(result.set(1));
    EXPECT_FALSE(result.set(2));
    auto waiting = result.wait(10'000, {}, *clock);
    EXPECT_TRUE(waiting.isReady());
    EXPECT_EQ(QCoro::waitFor(waiting), 1);
}

TEST_F(PendingTest, ACancelledWaiterGetsNothingAndOthersStillGetTheValue)
{
    Pending<int> result;
    CancelToken cancelled;
    cancelled.cancel();
    auto atOnce = result.wait(std::nullopt, cancelled, *clock);
    EXPECT_TRUE(atOnce.isReady());
    EXPECT_EQ(QCoro::waitFor(atOnce), std::nullopt);

    CancelToken later;
    auto first = result.wait(std::nullopt, later, *clock);
    auto second = result.wait(std::nullopt, {}, *clock);
    later.cancel();
    settle();
    ASSERT_TRUE(first.isReady());
    EXPECT_EQ(QCoro::waitFor(first), std::nullopt);
    EXPECT_FALSE(second.isReady());
    result.set(5);
    settle();
    ASSERT_TRUE(second.isReady());
    EXPECT_EQ(QCoro::waitFor(second), 5);
}

} // namespace
