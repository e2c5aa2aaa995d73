// The watch over a recording take: its clock (maximum length, countdown, lost key-up) and, in the
// session on the manual clock, the finish at the maximum length and at a release the tap lost.
#include "SessionFixture.h"
#include "dictation/TakeWatcher.h"
#include "hotkeys/ShortcutSettings.h"

using namespace vq;
using Phase = DictationSession::Phase;

namespace {

// MARK: the watcher's clock

TEST(TakeWatcherClock, CountdownAndTickRateFollowTheTimeLeft)
{
    struct Case {
        qint64 elapsedMs;
        bool maxLength;
        std::optional<int> countdown;
        qint64 nextTickMs;
    };
    const Case cases[] = {
        {0, false, std::nullopt, 1000}, {539'600, false, std::nullopt, 1000}, // 60.4 s left: no countdown yet
        {540'000, false, 60, 200}, // 60.0 s left
        {540'900, false, 60, 200}, // 59.1 s left shows 60
        {599'700, false, 1, 200}, // 0.3 s left shows 1
        {599'999, false, 1, 200},       {600'000, true, std::nullopt, 1000},  {700'000, true, std::nullopt, 1000},
    };
    const TakeWatcher watcher(5'000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsedMs);
        const TakeWatcher::Tick tick = watcher.tick(5'000 + c.elapsedMs);
        EXPECT_EQ(tick.maxLengthReached, c.maxLength);
        EXPECT_EQ(tick.countdown, c.countdown);
        EXPECT_EQ(tick.nextTickMs, c.nextTickMs);
    }
}

TEST(TakeWatcherClock, TwoConsecutiveReleasedTicksOfAHoldTakeEndIt)
{
    struct Look {
        bool holding;
        std::optional<bool> held;
    };
    struct Case {
        const char* name;
        std::vector<Look> looks;
        int finishesAt; // index of the look that ends the take, -1 for none
    };
    const Case cases[] = {
        {"released twice", {{true, false}, {true, false}}, 1},
        {"held in between", {{true, false}, {true, true}, {true, false}}, -1},
        {"cannot tell in between", {{true, false}, {true, std::nullopt}, {true, false}}, -1},
        {"hands-free never", {{false, false}, {false, false}, {false, false}}, -1},
        {"hands-free clears the first", {{true, false}, {false, false}, {true, false}}, -1},
        {"held, then released twice", {{true, true}, {true, false}, {true, false}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TakeWatcher watcher(0);
        int finished = -1;
        for (std::size_t i = 0; i < c.looks.size() && finished < 0; ++i)
            if (watcher.keyUpLost(c.looks[i].holding, c.looks[i].held))
                finished = int(i);
        EXPECT_EQ(finished, c.finishesAt);
    }
}

// MARK: the session

class RecordingWatchTest : public test::SessionTest {
protected:
    // Right Ctrl's device bit, as the desktop's modifier state shows it while the key is down.
    quint64 rightCtrlMask() const
    {
        const Shortcut dictate = ShortcutSettings::defaultDictation();
        const auto* chord = dictate.as<Shortcut::Modifiers>();
        return chord ? Shortcut::deviceMask(chord->codes) : 0;
    }
};

TEST_F(RecordingWatchTest, AHoldTakeCountsDownItsLastMinuteAndFinishesAtTheMaximumLength)
{
    press();
    ASSERT_EQ(session->phase(), Phase::recordingHold);
    watch->clear(); // the take's start clears the countdown
    std::vector<int> shown;
    for (int i = 0; i < 6000; ++i) {
        clock->advance(100);
        if (pill->capsule().remainingSeconds() &&
            (shown.empty() || shown.back() != *pill->capsule().remainingSeconds()))
            shown.push_back(*pill->capsule().remainingSeconds());
        if (session->phase() != Phase::recordingHold)
            break;
    }
    EXPECT_EQ(session->phase(), Phase::transcribing);
    EXPECT_TRUE(logged(QStringLiteral("Hit max recording length; finishing early")));
    EXPECT_TRUE(logged(QStringLiteral("finishing take (hit the maximum length)")));
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_EQ(shown.front(), 60);
    EXPECT_EQ(shown.back(), 1);
    // Written once per value, and cleared when the take ends.
    EXPECT_EQ(watch->countdownWrites, 61);
    EXPECT_FALSE(pill->capsule().remainingSeconds());
    ASSERT_EQ(delivery->handoffs.size(), 1u);
}

TEST_F(RecordingWatchTest, ALostKeyUpFinishesAHoldTakeAtTheSecondReleasedTick)
{
    source->flagsNow = rightCtrlMask();
    press();
    clock->advance(3500);
    source->flagsNow = 0; // the release never reached the tap
    // Ticks come every second from the start: the key is found up at 4 s and again at 5 s.
    clock->advance(1499);
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    clock->advance(1);
    EXPECT_EQ(session->phase(), Phase::transcribing);
    EXPECT_TRUE(logged(QStringLiteral("release event was lost — finishing from polled gesture state")));
    EXPECT_TRUE(logged(QStringLiteral("finishing take (polled gesture state says released)")));
}

TEST_F(RecordingWatchTest, InTheLastMinuteALostKeyUpIsCaughtWithinAFifthOfASecond)
{
    source->flagsNow = rightCtrlMask();
    press();
    clock->advance(545'000);
    source->flagsNow = 0;
    clock->advance(400);
    EXPECT_EQ(session->phase(), Phase::transcribing);
}

TEST_F(RecordingWatchTest, AKeyFoundUpOnceThenDownAgainKeepsTheTake)
{
    source->flagsNow = rightCtrlMask();
    press();
    clock->advance(1000);
    source->flagsNow = 0;
    clock->advance(1000);
    source->flagsNow = rightCtrlMask();
    clock->advance(1000);
    source->flagsNow = 0;
    clock->advance(1000);
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    source->flagsNow.reset(); // cannot tell
    clock->advance(10'000);
    EXPECT_EQ(session->phase(), Phase::recordingHold);
}

TEST_F(RecordingWatchTest, AHandsFreeTakeIgnoresThePolledKeyState)
{
    source->flagsNow = 0;
    toggle();
    ASSERT_EQ(session->phase(), Phase::recordingHandsFree);
    clock->advance(5000);
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
}

TEST_F(RecordingWatchTest, AFinishedTakesWatcherNeverActsAgain)
{
    press();
    release();
    ASSERT_EQ(session->phase(), Phase::transcribing);
    clock->advance(601'000);
    EXPECT_FALSE(logged(QStringLiteral("Hit max recording length; finishing early")));
    EXPECT_EQ(delivery->handoffs.size(), 1u);
}

} // namespace
