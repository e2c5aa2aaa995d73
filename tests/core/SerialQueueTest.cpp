#include "core/SerialQueue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <pthread.h>

using namespace vq;

namespace {

void settleUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(SerialQueueTest, RunsJobsInOrderOnItsOwnNamedThread)
{
    SerialQueue queue(QStringLiteral("com.voxquill.app.audio"));
    std::vector<int> order;
    for (int i = 0; i < 100; ++i)
        queue.async([&order, i] { order.push_back(i); });
    char name[32] = {};
    bool current = false;
    queue.sync([&] {
        pthread_getname_np(pthread_self(), name, sizeof name);
        current = queue.isCurrent();
    });
    ASSERT_EQ(order.size(), 100u);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_STREQ(name, "app.audio");
    EXPECT_TRUE(current);
    EXPECT_FALSE(queue.isCurrent());
}

TEST(SerialQueueTest, RunResumesTheCallerOnItsThreadWithTheResultOrError)
{
    SerialQueue queue(QStringLiteral("test.queue"));
    std::optional<int> value;
    QThread* resumedOn = nullptr;
    auto t = launch([&]() -> QCoro::Task<void> {
        value = co_await queue.run([] { return 42; });
        resumedOn = QThread::currentThread();
    });
    std::string error;
    auto u = launch([&]() -> QCoro::Task<void> {
        try {
            co_await queue.run([]() -> int { throw std::runtime_error("disk"); });
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    });
    settleUntil([&] { return value.has_value() && !error.empty(); });
    EXPECT_EQ(value, 42);
    EXPECT_EQ(resumedOn, QThread::currentThread());
    EXPECT_EQ(error, "disk");
}

TEST(SerialQueueTest, DestructionRunsWhatWasQueued)
{
    std::atomic_int ran = 0;
    {
        SerialQueue queue(QStringLiteral("test.drain"));
        for (int i = 0; i < 10; ++i)
            queue.async([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 10);
}

} // namespace
