/*
 * Checks the lines PressLatency logs for the time from a press to later milestones. The fixture
 * installs a recording log and a fresh PressLatency, the tests make marks either with explicit
 * times or through the event tap on the manual clock, and lines() gives the logged texts to
 * compare.
 */
#include "hotkeys/PressLatency.h"
#include "core/Shared.h"
#include "fakes/FakeEventSource.h"
#include "hotkeys/EventTapCore.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

using namespace vq;

namespace {

class PressLatencyTest : public test::ClockTest {
protected:
    // Returns the texts in logged order and checks the level on the way; an entry of another
    // category is skipped without a failure.
    QStringList lines() const
    {
        QStringList out;
        for (const auto& e : log->entries())
            if (e.category == QLatin1String("PressLatency")) {
                EXPECT_EQ(e.level, LogLevel::debug);
                out << e.text;
            }
        return out;
    }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    // Members are built in this order and destroyed in reverse, so the recording log is in place
    // before latency exists and outlives it.
    ScopedShared<SystemLog> logScope{log};
    ScopedShared<PressLatency> latency{std::make_shared<PressLatency>()};
};

TEST_F(PressLatencyTest, EachMilestoneOncePerPressWithinFiveSeconds)
{
    constexpr quint64 ms = 1'000'000;
    // Times are unsigned nanoseconds. Starting at 50 s keeps press - 1 from wrapping round.
    const quint64 press = 50'000 * ms;
    PressLatency::mark(PressLatency::mainThread, press); // before any press
    PressLatency::pressed(press);
    PressLatency::mark(PressLatency::mainThread, press + 2 * ms);
    PressLatency::mark(PressLatency::mainThread, press + 3 * ms); // already marked for this press
    PressLatency::mark(PressLatency::pillOrderedIn, press - 1); // earlier than the press
    PressLatency::mark(PressLatency::pillOrderedIn, press + 5000 * ms); // 5 s or more
    PressLatency::mark(PressLatency::pillRevealed, press + 4999 * ms);
    // Logged after the 4999 ms line although its time is earlier: the lines follow the order of
    // the calls.
    PressLatency::mark(PressLatency::firstFrame, press + 23'400'000);
    PressLatency::pressed(press + 6000 * ms); // a new press forgets the names marked
    PressLatency::mark(PressLatency::mainThread, press + 6001 * ms);
    EXPECT_EQ(lines(),
              (QStringList{"tap +0.0 ms", "main thread +2.0 ms", "pill revealed +4999.0 ms", "first frame +23.4 ms",
                           "tap +0.0 ms", "main thread +1.0 ms"}));
}

TEST_F(PressLatencyTest, TheTapStartsTheMeasurementAtItsPressClock)
{
    auto source = std::make_shared<test::FakeEventSource>();
    EventTapCore core(source);
    ASSERT_TRUE(core.install().ok());
    source->modifier(62, EventFlag::control | 0x2000); // the default dictate key
    clock->advance(7);
    PressLatency::mark(PressLatency::mainThread); // now, on the same clock
    source->modifier(62, 0); // a release starts nothing
    clock->advance(5);
    // 7 + 5 = 12 ms since the press. Had the release started a measurement, this would read +5.0
    // after a second tap line.
    PressLatency::mark(PressLatency::beginRecording);
    EXPECT_EQ(lines(), (QStringList{"tap +0.0 ms", "main thread +7.0 ms", "beginRecording +12.0 ms"}));
}

} // namespace
