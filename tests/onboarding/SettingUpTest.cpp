// The setting-up screen's pause on the manual clock: it moves the walkthrough on after its time
// only while the walkthrough still stands at the step, at once when the screen goes early, and
// never when the screen is drawn flat or the pause itself is gone.
#include "onboarding/SettingUpPause.h"

#include "support/TestClock.h"

#include <QCoreApplication>

using namespace vq;
using namespace vq::test;

namespace {

class SettingUpTest : public ClockTest {
protected:
    std::unique_ptr<SettingUpPause> makePause()
    {
        SettingUpPause::Links links;
        links.stillSettingUp = [this] { return settingUp; };
        links.moveOn = [this] { ++movedOn; };
        return std::make_unique<SettingUpPause>(std::move(links), *clock);
    }
    void advance(qint64 ms)
    {
        clock->advance(ms);
        QCoreApplication::processEvents();
    }

    bool settingUp = true;
    int movedOn = 0;
};

TEST_F(SettingUpTest, MovesOnAfterItsTimeOnlyFromItsOwnStep)
{
    const struct {
        const char* what;
        bool flat;
        bool leavesStep;
        bool screenGoesEarly;
        int afterEarly;
        int afterTime;
    } rows[] = {
        {"shown until its time", false, false, false, 0, 1},
        {"drawn flat", true, false, false, 0, 0},
        {"the walkthrough moved elsewhere meanwhile", false, true, false, 0, 0},
        {"the screen goes early", false, false, true, 1, 1},
        {"the screen goes early after the walkthrough moved", false, true, true, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        settingUp = true;
        movedOn = 0;
        auto pause = makePause();
        pause->start(row.flat);
        EXPECT_EQ(pause->phase(), !row.flat) << "the bar slides unless drawn flat";
        advance(SettingUpPause::kPauseMs - 1);
        if (row.leavesStep)
            settingUp = false;
        if (row.screenGoesEarly)
            pause->stop();
        QCoreApplication::processEvents();
        EXPECT_EQ(movedOn, row.afterEarly);
        advance(1);
        EXPECT_EQ(movedOn, row.afterTime);
        advance(SettingUpPause::kPauseMs);
        EXPECT_EQ(movedOn, row.afterTime) << "once at most";
    }
}

// The walkthrough keeps one pause for its life: a later run (one the person asked for) arrives at
// the step again and moves on again, the bar starting from its left end.
TEST_F(SettingUpTest, EachArrivalAtTheStepMovesOnAgain)
{
    auto pause = makePause();
    pause->start(false);
    advance(SettingUpPause::kPauseMs);
    ASSERT_EQ(movedOn, 1);
    pause->stop();
    EXPECT_FALSE(pause->phase()) << "the bar is back at its left end";

    pause->start(false);
    EXPECT_TRUE(pause->phase());
    advance(SettingUpPause::kPauseMs);
    EXPECT_EQ(movedOn, 2) << "the second arrival moved on too";

    // A screen that comes back while the wait still runs starts no second one.
    pause->stop();
    pause->start(false);
    pause->start(false);
    advance(SettingUpPause::kPauseMs);
    EXPECT_EQ(movedOn, 3);
}

TEST_F(SettingUpTest, TimeAsleepCountsAndAPauseThatGoesDoesNothing)
{
    auto pause = makePause();
    pause->start(false);
    clock->suspend(SettingUpPause::kPauseMs);
    QCoreApplication::processEvents();
    EXPECT_EQ(movedOn, 1) << "the wait is on the continuous clock";

    auto gone = makePause();
    gone->start(false);
    gone.reset();
    advance(SettingUpPause::kPauseMs);
    EXPECT_EQ(movedOn, 1);
}

} // namespace
