/*
 * Checks how ReleaseGrace judges the gap between a key's release and its next press, and how it
 * learns from short gaps. released() notes the time and returns the window to wait; pressed()
 * classifies the gap and, for a short one, counts a glitch and extends the window's end. Count and
 * end are stored in Defaults for each key, and a pin overrides what was learned. Gaps follow the
 * monotonic clock while the end is a wall clock date, so the tests move the two apart.
 */
#include "dictation/ReleaseGrace.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <limits>

using namespace vq;
using Kind = ReleaseGrace::Press::Kind;

namespace {

const QString kKey = QStringLiteral("mod-62");

class ReleaseGraceTest : public test::ClockTest {
protected:
    // A release, `gapMs` later a press.
    ReleaseGrace::Press releaseThenPress(qint64 gapMs, bool inWait = false)
    {
        grace.released(kKey);
        clock->advance(gapMs);
        return grace.pressed(kKey, inWait);
    }
    // Counts in seconds against the wall clock: 3600 is one hour ahead and 86400 a day. The key
    // must have learned something before, since the end is read without a check.
    qint64 hoursAhead() const { return (grace.expiresAt(kKey)->toMSecsSinceEpoch() - clock->wallMs()) / 1000; }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    Defaults defaults;
    // Empty means no pin, so the learned window applies. The callback reads it on each call, and a
    // test may set it at any point.
    std::optional<qint64> pin;
    ReleaseGrace grace{defaults, [this] { return pin; }, *clock};
};

TEST_F(ReleaseGraceTest, GapsAroundEachThreshold)
{
    // Up to 600 ms a gap is a glitch, caught if a wait was running and a cut if not; from 601 to
    // 3000 ms it is a near miss, which teaches nothing. Beyond that the press is clean and its gap
    // is reported as 0.
    struct Row {
        qint64 gap;
        bool inWait;
        ReleaseGrace::Press expected;
        bool learns;
    } rows[] = {
        {0, false, {Kind::cut, 0}, true},           {300, false, {Kind::cut, 300}, true},
        {300, true, {Kind::caught, 300}, true},     {600, false, {Kind::cut, 600}, true},
        {601, false, {Kind::nearMiss, 601}, false}, {3000, true, {Kind::nearMiss, 3000}, false},
        {3001, false, {Kind::clean, 0}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gap);
        // Own defaults for each row, since a glitch learned in one would arm the window in the
        // next.
        Defaults fresh;
        ReleaseGrace g(fresh, {}, *clock);
        g.released(kKey);
        clock->advance(row.gap);
        EXPECT_EQ(g.pressed(kKey, row.inWait), row.expected);
        EXPECT_EQ(fresh.integer(ReleaseGrace::glitchesKey(kKey)), row.learns ? 1 : 0);
        EXPECT_EQ(g.released(kKey), row.learns ? 600 : 0) << "the press arms the window for the next release";
    }
    EXPECT_EQ(grace.pressed(kKey, false), (ReleaseGrace::Press{Kind::clean, 0})) << "no release on record";
}

TEST_F(ReleaseGraceTest, APhantomReleaseLearnsAnHourAndTheWindowLapsesWithIt)
{
    EXPECT_EQ(grace.released(kKey), 0);
    clock->advance(300);
    EXPECT_EQ(grace.pressed(kKey, false), (ReleaseGrace::Press{Kind::cut, 300}));
    EXPECT_EQ(hoursAhead(), 3600);
    EXPECT_EQ(grace.released(kKey), 600);

    clock->advance(3601 * 1000);
    grace.pressed(kKey, false); // long after: clean, and the lapsed grace arms nothing
    EXPECT_EQ(grace.released(kKey), 0);
}

TEST_F(ReleaseGraceTest, RepeatedGlitchesNeverReachBeyondADay)
{
    for (int i = 0; i < 30; ++i) {
        releaseThenPress(100);
        clock->advance(5000);
        EXPECT_LE(hoursAhead(), 86400);
    }
    // The thirtieth glitch put the end exactly a day ahead, and 5 seconds have passed since. The
    // count keeps rising after the end has reached its ceiling.
    EXPECT_EQ(hoursAhead(), 86400 - 5);
    EXPECT_EQ(defaults.integer(ReleaseGrace::glitchesKey(kKey)), 30);
}

TEST_F(ReleaseGraceTest, AClockStepIsNoPhantomRelease)
{
    // The wall clock jumps back and forth between release and press; only the real time counts.
    grace.released(kKey);
    // By the wall clock the press comes almost an hour before its release; 5 seconds really
    // passed, so it is clean.
    clock->setWallClock(clock->now().addSecs(-3600));
    clock->advance(5000);
    EXPECT_EQ(grace.pressed(kKey, false), (ReleaseGrace::Press{Kind::clean, 0}));

    grace.released(kKey);
    clock->setWallClock(clock->now().addSecs(7200));
    clock->advance(200);
    EXPECT_EQ(grace.pressed(kKey, true), (ReleaseGrace::Press{Kind::caught, 200}));
}

// What a hand-edited preferences file may hold: no window from a stamp that is no date, and the
// next glitch learns from now and counts on.
TEST_F(ReleaseGraceTest, HandEditedStampsAndCountsAreMended)
{
    // A count of 3 goes on to 4. A count too large for an integer is first cut to 9.2e18 and then
    // raised by one, and the largest possible count stays put instead of overflowing.
    struct Row {
        const char* name;
        Defaults::Value expiresAt;
        Defaults::Value glitches;
        qint64 counted;
    } rows[] = {
        {"a stamp past any date", 1e300, qint64(3), 4},
        {"a negative stamp", -5.0, 1e300, qint64(9.2e18) + 1},
        {"a stamp as text", QStringLiteral("soon"), std::numeric_limits<qint64>::max(),
         std::numeric_limits<qint64>::max()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        defaults.set(ReleaseGrace::expiresAtKey(kKey), row.expiresAt);
        defaults.set(ReleaseGrace::glitchesKey(kKey), row.glitches);
        EXPECT_EQ(grace.windowMs(kKey), 0);
        releaseThenPress(100);
        EXPECT_EQ(hoursAhead(), 3600);
        EXPECT_EQ(defaults.integer(ReleaseGrace::glitchesKey(kKey)), row.counted);
        clock->advance(10'000);
    }
}

// The wall clock set back a day after a glitch: the window holds, and the next glitch brings its
// end back within a day of the new now.
TEST_F(ReleaseGraceTest, AClockSetBackADayKeepsTheWindowWithinItsCeiling)
{
    releaseThenPress(100);
    clock->setWallClock(clock->now().addDays(-1));
    EXPECT_EQ(grace.windowMs(kKey), 600);
    clock->advance(5000);
    // With the clock a day back, the end lies about 25 hours ahead. This glitch would push it
    // further, but the ceiling pulls it in to 24 hours from now.
    releaseThenPress(100);
    EXPECT_EQ(hoursAhead(), 86400);
    clock->setWallClock(clock->now().addDays(1));
    EXPECT_EQ(grace.windowMs(kKey), 0) << "forward again, a day later the window has lapsed";
}

TEST_F(ReleaseGraceTest, TheServerPinIsClampedAndOverridesLearning)
{
    releaseThenPress(100); // a learned window of 600
    // The pin is held between 0 and 2000 ms: -40 becomes 0 and 600000 becomes 2000. A pin of 0
    // switches the window off even though 600 ms were learned.
    struct Row {
        qint64 pinned;
        qint64 window;
    } rows[] = {{250, 250}, {0, 0}, {-40, 0}, {2000, 2000}, {600000, 2000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pinned);
        pin = row.pinned;
        EXPECT_EQ(grace.windowMs(kKey), row.window);
        grace.pressed(kKey, false);
        EXPECT_EQ(grace.released(kKey), row.window);
    }
    EXPECT_TRUE(log->contains(QStringLiteral("release grace pinned at 600000 ms by the service; clamped to 2000 ms")));
}

TEST_F(ReleaseGraceTest, AReportCarriesTheGapsOnceInOrder)
{
    // Each call adds one gap: 120 and 200 come back during a wait and are caught, 400 is a cut and
    // 1500 a near miss.
    releaseThenPress(120, true);
    releaseThenPress(400, false);
    releaseThenPress(1500, false);
    releaseThenPress(200, true);
    const ReleaseGraceReport first = grace.report(kKey, 600);
    EXPECT_EQ(first.key, kKey);
    EXPECT_EQ(first.graceMs, 600);
    EXPECT_EQ(first.caught, (QList<qint64>{120, 200}));
    EXPECT_EQ(first.cuts, QList<qint64>{400});
    EXPECT_EQ(first.nearMisses, QList<qint64>{1500});
    EXPECT_EQ(first.expiresAt, grace.expiresAt(kKey));
    ASSERT_TRUE(first.expiresAt);

    // The first report emptied the lists, so a gap is sent once. The learned end is not part of
    // that and stays with its key.
    const ReleaseGraceReport second = grace.report(kKey, 0);
    EXPECT_TRUE(second.caught.isEmpty() && second.cuts.isEmpty() && second.nearMisses.isEmpty());
    EXPECT_EQ(grace.report(QStringLiteral("mod-61"), 0).expiresAt, std::nullopt) << "another key learned nothing";
}

} // namespace
