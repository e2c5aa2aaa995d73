#include "diagnostics/MainThreadSampler.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vq;

namespace {

// Busy in a frame of its own until told to stop, so the sample has something to find.
[[gnu::noinline]] void spinUntil(std::atomic<bool>& spinning, const std::atomic<bool>& stop)
{
    spinning = true;
    while (!stop.load())
        asm volatile("" ::: "memory");
}

// The real sampler on this process: the test's main thread is the main thread, kept busy while
// another thread samples it by signal.
TEST(SamplerTest, TheMainThreadsStackAndStateAreReadFromAnotherThread)
{
    MainThreadSampler::prepare();
    std::atomic<bool> spinning{false};
    std::atomic<bool> stop{false};
    QStringList frames;
    std::optional<MainThreadWatchdog::ThreadInfo> info;
    std::thread watcher([&] {
        while (!spinning)
            std::this_thread::yield();
        info = MainThreadSampler::basicInfo();
        frames = MainThreadSampler::sampleStack(2'000);
        stop = true;
    });
    spinUntil(spinning, stop);
    watcher.join();

    ASSERT_TRUE(info);
    EXPECT_EQ(info->runState, 1); // running: it spins
    EXPECT_GT(info->cpu, 0.0);
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_TRUE(frames.first().startsWith(QStringLiteral("diagnostics_tests+0x")))
        << frames.join(QLatin1Char('\n')).toStdString();
}

TEST(SamplerTest, AddressesOutsideEveryImageAreShownPlain)
{
    EXPECT_EQ(MainThreadSampler::describe({0x10, 0xabc}), (QStringList{"0x10", "0xabc"}));
    const QStringList own = MainThreadSampler::describe({quintptr(&spinUntil) + 4});
    ASSERT_EQ(own.size(), 1);
    EXPECT_TRUE(own[0].startsWith(QStringLiteral("diagnostics_tests+0x")));
}

TEST(SamplerTest, RunStatesFollowTheKernelsLetters)
{
    const std::pair<char, int> cases[] = {{'R', 1}, {'T', 2}, {'t', 2}, {'S', 3}, {'I', 3},
                                          {'D', 4}, {'Z', 5}, {'X', 5}, {'?', 0}};
    for (const auto& [letter, state] : cases)
        EXPECT_EQ(MainThreadSampler::runStateOf(letter), state) << letter;
}

} // namespace
