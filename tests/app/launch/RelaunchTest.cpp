// The relaunch routine: the new process is told the old one's id and waits for it to end.
#include "app/launch/Relaunch.h"
#include "app/AppReset.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace vq;

// Checks the two halves of replacing a running instance: the handover of a process id with a
// bounded wait, and the order of steps in a reset. Effects are passed in as functions, so time is
// a plain counter and the reset's steps are names appended to a list.
TEST(RelaunchTest, TheNewProcessWaitsForTheOldOneAtMostTenSeconds)
{
    const QStringList args = Relaunch::arguments(4242, {QStringLiteral("voxquill://open")});
    EXPECT_EQ(args,
              (QStringList{QStringLiteral("--after-pid"), QStringLiteral("4242"), QStringLiteral("voxquill://open")}));
    EXPECT_EQ(Relaunch::awaitedPid(args), 4242);
    // A missing value, a non-number and a negative id all count as no process to wait for.
    EXPECT_EQ(Relaunch::awaitedPid({QStringLiteral("--after-pid")}), std::nullopt);
    EXPECT_EQ(Relaunch::awaitedPid({QStringLiteral("--after-pid"), QStringLiteral("x")}), std::nullopt);
    EXPECT_EQ(Relaunch::awaitedPid({QStringLiteral("--after-pid"), QStringLiteral("-1")}), std::nullopt);

    // The old process ends after 1.2 s: the wait returns then.
    qint64 now = 0;
    // Sleeping just moves the counter, so the test takes no real time. The sleeps must add up to
    // exactly 1200 and later exactly kWaitMs, so a polling step that overshoots either fails here.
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

TEST(AppResetTest, TheResetForgetsInOrderThenStartsAFreshInstanceAndEndsThisOne)
{
    QStringList calls;
    // Both answers are captured by reference, so changing them later still affects the links
    // already handed to the reset.
    bool confirmed = false;
    bool starts = true;
    AppReset::Links links;
    links.noteRelaunch = [&] { calls << QStringLiteral("note"); };
    links.closeWindow = [&] { calls << QStringLiteral("close"); };
    links.signOut = [&] { calls << QStringLiteral("signOut"); };
    links.removePreferences = [&] { calls << QStringLiteral("removePreferences"); };
    links.confirm = [&] {
        calls << QStringLiteral("ask");
        return confirmed;
    };
    links.startNewInstance = [&] {
        calls << QStringLiteral("start");
        return starts;
    };
    links.terminate = [&] { calls << QStringLiteral("terminate"); };
    AppReset reset(links);

    reset.requestFromMenu();
    EXPECT_EQ(calls, QStringList{QStringLiteral("ask")}) << "cancelled: nothing is touched";

    calls.clear();
    confirmed = true;
    reset.requestFromMenu();
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("ask"), QStringLiteral("close"), QStringLiteral("signOut"),
                           QStringLiteral("removePreferences"), QStringLiteral("start"), QStringLiteral("terminate")}))
        << "a reset relaunches without resuming";

    calls.clear();
    starts = false;
    // A direct relaunch skips the question, the sign-out and the removal of preferences; passing
    // true adds the note, which comes before the start.
    reset.relaunch(true);
    EXPECT_EQ(calls, (QStringList{QStringLiteral("note"), QStringLiteral("start"), QStringLiteral("terminate")}))
        << "a failed start still ends this instance";
}
