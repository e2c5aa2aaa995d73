// The walkthrough's microphone check on fake capture routes and the manual clock: no recorder
// without the microphone, levels held within the meter's range, a start overtaken by a stop ended
// once it comes up, a failed start retried by the next, and the test stopping once the
// walkthrough leaves the permissions step.
#include "audio/RecorderFixture.h"

#include "audio/AudioLevel.h"
#include "onboarding/MicTest.h"
#include "onboarding/Onboarding.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

using namespace vq;
using namespace vq::test;

namespace {

// Tests the meter alone, then the microphone check that feeds it from fake capture streams. The
// meter is a fixed row of levels: a push adds the newest at the end and drops the oldest. The
// check makes a recorder through its links, and the stream comes up on other threads, so tests
// spin the event loop until a state or level appears. Two controls fix the timing: the capture's
// queue gate holds a start back, and the manual clock decides when a change of step reaches the
// check.
TEST(MicMeterTest, KeepsFourteenLevelsHeldWithinRestAndFull)
{
    MicMeter meter;
    EXPECT_EQ(meter.levels(), QList<qreal>(14, 0.12));
    // Values are clamped to 0.12 to 1.0: 1.7 shows as 1.0 and 0.05 as 0.12. NaN compares false
    // with everything, so it has its own row to show that it also ends at rest.
    const struct {
        qreal pushed;
        qreal shown;
    } rows[] = {
        {0.5, 0.5},   {1.0, 1.0},   {1.7, 1.0},
        {0.12, 0.12}, {0.05, 0.12}, {0.0, 0.12},
        {-3, 0.12},   {0.3, 0.3},   {std::numeric_limits<qreal>::quiet_NaN(), 0.12},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pushed);
        meter.push(row.pushed);
        ASSERT_EQ(meter.levels().size(), 14);
        EXPECT_DOUBLE_EQ(meter.level(), row.shown);
    }
    // Oldest first: the first of the nine pushed sits ninth from the end.
    EXPECT_DOUBLE_EQ(meter.levels()[14 - 9], 0.5);
    // Nine pushes leave five of the fourteen starting levels in place, so the oldest is still at
    // rest.
    EXPECT_DOUBLE_EQ(meter.levels().first(), 0.12);
    meter.rest();
    EXPECT_EQ(meter.levels(), QList<qreal>(14, 0.12));
}

class MicTestTest : public RecorderTest {
protected:
    MicTestTest()
    {
        Onboarding::Links flowLinks;
        flowLinks.signedIn = [] { return true; };
        flowLinks.aiConsented = [] { return true; };
        flow = std::make_unique<Onboarding>(std::move(flowLinks), defaults, *clock);
        flow->begin(OnboardingRun::full, false);
        flow->go(OnboardingStep::permissions);
        MicTest::Links links;
        // The links read the fixture's members when called, so a test can change the permission or
        // the ladder between starts.
        links.microphoneGranted = [this] { return granted; };
        links.makeRecorder = [this] {
            ++made;
            return makeRecorder(capture);
        };
        links.ladder = [this] { return ladder; };
        test = std::make_unique<MicTest>(std::move(links), *flow, *clock);
    }
    // The gate opens first, so a recorder thread still held there can finish; then the check goes
    // before the walkthrough it refers to.
    ~MicTestTest() override
    {
        capture.queueGate.open();
        test.reset();
        flow.reset();
    }

    // Spins the loop until `done` holds; capture answers come from the recorder's threads.
    template <class F>
    static bool settle(F done)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Asks once more, so a condition that came true in the last turn of the loop still counts.
        return done();
    }
    void startRunning()
    {
        test->start();
        // A fatal assertion leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(settle([this] { return test->state() == MicTest::State::running; }));
    }
    // A buffer of `value` on the newest stream, and its level on the meter.
    bool deliver(qint16 value, qreal expected)
    {
        // In a constant buffer the RMS equals the value itself, so 16384 is 16384 / 32768 = 0.5 of
        // full scale, which the tests expect to fill the bar.
        capture.lastQueue()->deliver(constantPCM(value, 1024));
        return settle([&] { return std::abs(test->meter()->level() - expected) < 1e-3; });
    }
    bool atRest() const { return test->meter()->levels() == QList<qreal>(14, 0.12); }

    Defaults defaults;
    bool granted = true;
    int made = 0;
    AudioRecorder::Ladder ladder{kBuiltin};
    std::unique_ptr<Onboarding> flow;
    std::unique_ptr<MicTest> test;
};

TEST_F(MicTestTest, WithoutTheMicrophoneNothingRecords)
{
    granted = false;
    test->start();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(test->state(), MicTest::State::stopped);
    EXPECT_TRUE(capture.queues().empty());
    EXPECT_TRUE(atRest());
}

TEST_F(MicTestTest, LevelsMoveTheBarsAndAStopRestsThem)
{
    startRunning();
    EXPECT_EQ(made, 1);
    // A second start while running must be ignored, not open a second stream.
    test->start();
    EXPECT_EQ(made, 1) << "one recorder at a time";

    EXPECT_TRUE(deliver(16384, 1.0)); // loud: full
    EXPECT_TRUE(deliver(3, 0.12)); // near silence: held at rest height
    // About 0.03 of full scale: a level between the two limits, compared with what AudioLevel
    // gives for the same RMS.
    EXPECT_TRUE(deliver(1000, AudioLevel::forRMS(1000.0f / 32768.0f)));
    EXPECT_FALSE(atRest());

    const auto queue = capture.lastQueue();
    test->stop();
    EXPECT_EQ(test->state(), MicTest::State::stopped);
    EXPECT_TRUE(atRest());
    // The check is stopped at once but its stream ends later on another thread, so the late buffer
    // is delivered only after that.
    ASSERT_TRUE(settle([&] { return queue->stopped; }));
    queue->deliver(constantPCM(16384, 1024));
    QCoreApplication::processEvents();
    EXPECT_TRUE(atRest()) << "a stopped recorder moves no bar";
}

TEST_F(MicTestTest, AStopWhileTheStartIsPendingEndsTheLateRecorder)
{
    // With the gate closed the stream cannot come up, which keeps the check in its starting state
    // for as long as the test needs.
    capture.queueGate.close();
    test->start();
    EXPECT_EQ(test->state(), MicTest::State::starting);
    test->stop();
    EXPECT_EQ(test->state(), MicTest::State::stopped);
    capture.queueGate.open();
    // The stream appears only after the gate opens, so lastQueue() is tested before use. The stop
    // given earlier must still reach it.
    ASSERT_TRUE(settle([&] { return capture.lastQueue() && capture.lastQueue()->stopped; }));
    const auto late = capture.lastQueue();
    EXPECT_FALSE(late->isRunning());
    late->deliver(constantPCM(16384, 1024));
    QCoreApplication::processEvents();
    EXPECT_TRUE(atRest());
    EXPECT_EQ(test->state(), MicTest::State::stopped);

    // A start after it records afresh.
    startRunning();
    EXPECT_EQ(made, 2);
    // A different stream shows that the second start did not revive the one that was stopped late.
    EXPECT_NE(capture.lastQueue(), late);
    EXPECT_TRUE(deliver(16384, 1.0));
}

TEST_F(MicTestTest, AFailedStartLeavesTheBarsAtRestAndTheNextStartTriesAgain)
{
    // An empty ladder offers no route to record from, so the start fails after its recorder was
    // made; that is why made reaches 2 below.
    ladder = {};
    test->start();
    ASSERT_TRUE(settle([this] { return test->state() == MicTest::State::stopped; }));
    EXPECT_TRUE(atRest());
    ladder = {kBuiltin};
    startRunning();
    EXPECT_EQ(made, 2);
}

TEST_F(MicTestTest, EndingTheTestEndsItsStartAndRecorder)
{
    capture.queueGate.close();
    test->start();
    // Whether the route comes up before or after the end, the end leaves nothing recording.
    std::thread opener([this] { capture.queueGate.open(); });
    test->end();
    opener.join();
    EXPECT_EQ(test->state(), MicTest::State::stopped);
    // If the end won the race there may be no stream at all, and then there is nothing to check.
    if (const auto queue = capture.lastQueue()) {
        ASSERT_TRUE(settle([&] { return queue->stopped; }));
        EXPECT_FALSE(queue->isRunning());
    }
    test->start();
    EXPECT_EQ(made, 1) << "an ended test starts nothing";
}

TEST_F(MicTestTest, LeavingThePermissionsStepStopsTheTestOnceTheChangeLanded)
{
    const struct {
        const char* name;
        std::function<void(Onboarding&)> change;
        bool stops;
    } rows[] = {
        {"next step", [](Onboarding& f) { f.go(OnboardingStep::key); }, true},
        {"walkthrough closed", [](Onboarding& f) { f.dismissForNow(); }, true},
        {"away and back at once",
         [](Onboarding& f) {
             // Both moves happen before the clock runs, so when the change lands the walkthrough
             // is on the permissions step again and the recording goes on.
             f.go(OnboardingStep::key);
             f.go(OnboardingStep::permissions);
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row that closes the walkthrough leaves it inactive, so the next row has to begin it
        // again.
        if (!flow->isActive())
            flow->begin(OnboardingRun::full, false);
        flow->go(OnboardingStep::permissions);
        // Lets the step changes made so far land before recording starts, so that they cannot be
        // mistaken for the row's own change.
        clock->runDue();
        startRunning();
        ASSERT_TRUE(deliver(16384, 1.0));
        row.change(*flow);
        EXPECT_EQ(test->state(), MicTest::State::running) << "not before the change has landed";
        clock->runDue();
        EXPECT_EQ(test->state() == MicTest::State::stopped, row.stops);
        EXPECT_EQ(atRest(), row.stops);
        // The last row leaves the check running, so it is stopped here whatever the row expected.
        test->stop();
    }
}

} // namespace
