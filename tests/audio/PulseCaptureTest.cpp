// The recorder on a real sound server: the private PulseAudio each case starts, whose
// default microphone plays paced speech. These tests wait in real time, as audio does.
#include "audio/AudioRecorder.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAudio.h"
#include "shell/LiveAppServices.h"
#include "support/LogCapture.h"
#include "support/PipeMicrophone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vq;

namespace {

void waitReal(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

using test::pactl;

enum class Route {
    queue,
    engine
};

class PulseCaptureTest : public ::testing::TestWithParam<Route> {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "the case's sound server did not start";
        qunsetenv("VOXQUILL_FORCE_QUEUE");
        qunsetenv("VOXQUILL_FORCE_ENGINE");
        qputenv(GetParam() == Route::queue ? "VOXQUILL_FORCE_QUEUE" : "VOXQUILL_FORCE_ENGINE", "1");
    }

    QStringList lines() const
    {
        QStringList texts;
        for (const auto& e : log->entries())
            if (e.category == QLatin1String("AudioRecorder"))
                texts << e.text;
        return texts;
    }
    // Waits (in real time, at most `ms`) until a line starting with `prefix` was logged.
    bool waitForLine(const QString& prefix, int ms = 8000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            for (const QString& line : lines())
                if (line.startsWith(prefix))
                    return true;
            waitReal(50);
        }
        return false;
    }
    QString routeLabel() const
    {
        return GetParam() == Route::queue ? QStringLiteral("audio queue") : QStringLiteral("engine");
    }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    ScopedShared<Defaults> defaultsScope{std::make_shared<Defaults>()};
    ScopedShared<Diagnostics> diagnosticsScope{std::make_shared<test::RecordingDiagnostics>()};
};

TEST_P(PulseCaptureTest, ThreeSecondsOfSpeechGiveAThreeSecondWavWithAClearPeak)
{
    const auto made = LiveAppServices::makeAudioRecorder();
    AudioRecorder& recorder = *made;
    std::atomic_int buffers{0};
    // Audio exists from the first buffer on (the engine route's backend takes a while to deliver
    // it), so the take is measured against the time that really passed from then to the stop:
    // the test's own timer may also fire late on a busy machine.
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> firstBufferNs{-1};
    recorder.setOnLevel([&](float, float) {
        qint64 none = -1;
        firstBufferNs.compare_exchange_strong(none, clock.nsecsElapsed());
        ++buffers;
    });
    ASSERT_EQ(QCoro::waitFor(recorder.start({std::nullopt})), std::nullopt);
    EXPECT_TRUE(lines().contains(QStringLiteral("Capture running on the %1 (system default)").arg(routeLabel())));
    EXPECT_EQ(recorder.inputName(), qEnvironmentVariable("VQ_PULSE_MIC_NAME"));
    const qint64 startedNs = clock.nsecsElapsed();
    waitReal(3000);
    const qint64 stoppedNs = clock.nsecsElapsed();
    const double elapsed = double(stoppedNs - startedNs) / 1e9;
    const auto take = QCoro::waitFor(recorder.stopWithPeak());
    ASSERT_GE(firstBufferNs.load(), 0);
    const double seconds = double(take.wav.size() - 44) / 32000.0;
    // The level callback follows its buffer, so the first buffer's audio began before it was seen:
    // by one buffer (about 0.13 s), or by more when a busy machine delivers the first ones late
    // and together. The take holds at least the audio from then on, and at most what the time
    // since the start held.
    const double audible = double(stoppedNs - std::max(firstBufferNs.load(), startedNs)) / 1e9;
    EXPECT_GE(seconds, audible - 0.15);
    EXPECT_LE(seconds, elapsed + 0.15);
    EXPECT_NEAR(elapsed, 3.0, 0.3);
    EXPECT_GT(take.peak, 0.02f); // speech, not silence
    EXPECT_GT(buffers.load(), 10);
    EXPECT_EQ(take.wav.left(4), "RIFF");
}

TEST_P(PulseCaptureTest, AMicrophoneUnpluggedMidTakeEndsTheTakeWithWhatItHas)
{
    const QString pid = QString::number(::getpid());
    const QString source = QStringLiteral("vq_plug_") + pid;
    const QString name = QStringLiteral("Plugged-Mic-") + pid;
    const QString module = test::plugPipeMicrophone(source, name);
    ASSERT_FALSE(module.isEmpty());

    const auto made = LiveAppServices::makeAudioRecorder();
    AudioRecorder& recorder = *made;
    ASSERT_EQ(QCoro::waitFor(recorder.start({source})), std::nullopt);
    QElapsedTimer capturing;
    capturing.start();
    EXPECT_EQ(recorder.activeUID(), source);
    waitReal(1000);
    const double beforeUnplug = double(capturing.nsecsElapsed()) / 1e9;
    pactl({QStringLiteral("unload-module"), module});
    const double afterUnplug = double(capturing.nsecsElapsed()) / 1e9;

    if (GetParam() == Route::queue) {
        EXPECT_TRUE(waitForLine(QStringLiteral("Audio queue restart failed (")));
        const QStringList texts = lines();
        EXPECT_TRUE(texts.contains(QStringLiteral("Audio queue stopped mid-take on ") + name));
        EXPECT_TRUE(texts.contains(QStringLiteral("Audio queue restart failed (5)"))); // no such entity
    } else {
        EXPECT_TRUE(waitForLine(QStringLiteral("Audio queue could not take over mid-take")));
        const QStringList texts = lines();
        EXPECT_FALSE(
            texts
                .filter(QStringLiteral("Audio configuration changed (capturing: true, engine running: false, input: ") +
                        name)
                .isEmpty());
        EXPECT_TRUE(texts.contains(
            QStringLiteral("Engine restart after configuration change failed: input device %1 is not connected")
                .arg(source)));
    }
    const qsizetype before = recorder.drainNewSamples().size();
    waitReal(300);
    EXPECT_TRUE(recorder.drainNewSamples().isEmpty()); // nothing more arrives
    const auto take = QCoro::waitFor(recorder.stopWithPeak());
    const double seconds = double(take.wav.size() - 44) / 32000.0;
    // What was recorded up to the unplugging (a new pipe microphone may hand over up to 0.5 s
    // it held before the take), and nothing after it.
    EXPECT_GT(before, 0);
    EXPECT_GT(seconds, beforeUnplug - 0.4);
    EXPECT_LT(seconds, afterUnplug + 0.6);
}

INSTANTIATE_TEST_SUITE_P(Routes, PulseCaptureTest, ::testing::Values(Route::queue, Route::engine),
                         [](const auto& info) { return info.param == Route::queue ? "Queue" : "Engine"; });

TEST(PulseDevicesTest, DevicesAreFoundByIdentifierAndIndexZeroIsADevice)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "the case's sound server did not start";
    auto devices = makeAudioDevices();
    const auto mic = devices->deviceID(qEnvironmentVariable("VQ_PULSE_MIC"));
    ASSERT_TRUE(mic);
    EXPECT_EQ(devices->defaultInput(), mic);
    EXPECT_EQ(devices->name(*mic), qEnvironmentVariable("VQ_PULSE_MIC_NAME"));
    EXPECT_EQ(devices->uid(*mic), qEnvironmentVariable("VQ_PULSE_MIC"));
    EXPECT_EQ(devices->deviceID(QStringLiteral("vq_no_such_mic")), std::nullopt);
    // The null sink's monitor was the server's first source: index 0, a device like any other.
    EXPECT_EQ(devices->deviceID(QStringLiteral("vq_speakers.monitor")), AudioDeviceIndex(0));
    const auto output = devices->defaultOutput();
    ASSERT_TRUE(output);
    EXPECT_EQ(output->name, QStringLiteral("Test-Speakers"));
    EXPECT_GT(output->sampleRate, 0u);
}

} // namespace
