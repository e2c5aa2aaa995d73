// The microphone check on a real sound server: the pulse fixture's default microphone speaks, and
// the meter rises with the speech; while the microphone hears silence the bars rest. These tests
// wait in real time, as audio does.
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAudio.h"
#include "onboarding/MicTest.h"
#include "onboarding/Onboarding.h"
#include "shell/LiveAppServices.h"
#include "support/LogCapture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Runs the microphone check with the live recorder against a sound server and watches the meter's
// levels. A file named "quiet" in the fixture's directory switches the microphone: while it exists
// silence is heard, and once it is removed speech is. The recorder reports through the Qt event
// loop, so waitReal keeps that loop turning until a condition holds or its time runs out.
class MicCheckPulseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a missing server is
        // reported once and not as a string of time-outs.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "the case's sound server did not start";
    }
    // Also covers a test that ended early on an assertion, so the microphone is not left silent
    // for the next one.
    void TearDown() override { QFile::remove(quietFile()); }
    static QString quietFile() { return qEnvironmentVariable("VQ_PULSE_DIR") + QStringLiteral("/quiet"); }
    template <class F>
    static bool waitReal(F done, int ms)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    ScopedShared<Defaults> defaultsScope{std::make_shared<Defaults>()};
    ScopedShared<Diagnostics> diagnosticsScope{std::make_shared<test::RecordingDiagnostics>()};
};

TEST_F(MicCheckPulseTest, TheMeterRisesWhileTheMicrophoneHearsSpeechAndRestsInSilence)
{
    Defaults defaults;
    Onboarding::Links flowLinks;
    flowLinks.signedIn = [] { return true; };
    flowLinks.aiConsented = [] { return true; };
    Onboarding flow(std::move(flowLinks), defaults);
    flow.begin(OnboardingRun::full, false);
    // The check belongs to the permissions step and stops once the walkthrough is elsewhere.
    flow.go(OnboardingStep::permissions);

    MicTest::Links links;
    links.microphoneGranted = [] { return true; };
    links.makeRecorder = [] { return LiveAppServices::makeAudioRecorder(); };
    links.ladder = [] { return AudioRecorder::Ladder{std::nullopt}; };
    MicTest test(std::move(links), flow);
    int reports = 0;
    QObject::connect(test.meter(), &MicMeter::levelsChanged, [&] { ++reports; });

    // Created before the start, so that the recording opens on silence.
    QFile quiet(quietFile());
    ASSERT_TRUE(quiet.open(QIODevice::WriteOnly));
    quiet.close();
    test.start();
    ASSERT_TRUE(waitReal([&] { return test.state() == MicTest::State::running; }, 15000));
    // Silence: whole rows of reports leave every bar at rest.
    const int before = reports;
    // Each report pushes one level, so two full rows replace everything the meter held when the
    // count was taken.
    ASSERT_TRUE(waitReal([&] { return reports >= before + 2 * MicMeter::kCount; }, 15000));
    EXPECT_EQ(test.meter()->levels(), QList<qreal>(MicMeter::kCount, MicMeter::kRest));

    QFile::remove(quietFile());
    // Well above the rest height, so faint noise would not pass for speech.
    EXPECT_TRUE(waitReal([&] { return test.meter()->level() > 0.4; }, 15000))
        << "newest level " << test.meter()->level();
    test.stop();
    EXPECT_EQ(test.meter()->levels(), QList<qreal>(MicMeter::kCount, MicMeter::kRest));
}

} // namespace
