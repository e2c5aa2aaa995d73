// The relaunch routine: the new process is told the old one's id and waits for it to end.
#include "app/Relaunch.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace vq;

TEST(RelaunchTest, TheNewProcessWaitsForTheOldOneAtMostTenSeconds)
{
    const QStringList args = Relaunch::arguments(4242, {QStringLiteral("voxquill://open")});
    EXPECT_EQ(args,
              (QStringList{QStringLiteral("--after-pid"), QStringLiteral("4242"), QStringLiteral("voxquill://open")}));
    EXPECT_EQ(Relaunch::awaitedPid(args), 4242);
    EXPECT_EQ(Relaunch::awaitedPid({QStringLiteral("--after-pid")}), std::nullopt);
    EXPECT_EQ(Relaunch::awaitedPid({QStringLiteral("--after-pid"), QStringLiteral("x")}), std::nullopt);
    EXPECT_EQ(Relaunch::awaitedPid({QStringLiteral("--after-pid"), QStringLiteral("-1")}), std::nullopt);

    // The old process ends after 1.2 s: the wait returns then.
    qint64 now = 0;
    const auto sleep = [&](qint64 ms) { now += ms; };
    EXPECT_TRUE(Relaunch::waitForExit(
        7, [&](qint64 pid) { return pid == 7 && now < 1200; }, sleep));
    EXPECT_EQ(now, 1200);
    // One that never ends is waited for no longer than the limit.
    now = 0;
    EXPECT_FALSE(Relaunch::waitForExit(
        7, [](qint64) { return true; }, sleep));
    EXPECT_EQ(now, Relaunch::kWaitMs);

    EXPECT_TRUE(Relaunch::processExists(QCoreApplication::applicationPid()));
}
