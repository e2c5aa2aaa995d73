// Microphones and ducking on a real sound server: the private PulseAudio of the "pulse" fixture
// (a null sink as the default output, the pipe-source microphone "vq_mic"). Microphones are
// plugged and unplugged with pactl; the sink's volume is read back with pactl too.
#include "audio/AudioDucking.h"
#include "audio/MicrophoneSelection.h"
#include "audio/MicrophoneSettings.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "support/LogCapture.h"
#include "support/PipeMicrophone.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace vq {
namespace {

using test::pactl;

// The sink's channel volumes in percent, as pactl prints them ("front-left: 32768 /  50% / ...").
QList<int> sinkPercents()
{
    // Only the first line of the output is searched, as the channels stand there. The pattern
    // takes the digits directly before a percent sign, so "32768 /  50%" gives 50 and the raw
    // value is passed over.
    const QString text = pactl({QStringLiteral("get-sink-volume"), QStringLiteral("vq_speakers")});
    QList<int> percents;
    const QRegularExpression percent(QStringLiteral("(\\d+)%"));
    for (auto it = percent.globalMatch(text.section(QLatin1Char('\n'), 0, 0)); it.hasNext();)
        percents.append(it.next().captured(1).toInt());
    return percents;
}

void setSinkPercents(const QString& left, const QString& right)
{
    pactl({QStringLiteral("set-sink-volume"), QStringLiteral("vq_speakers"), left, right});
}

// Runs the event loop until the condition holds or the time is up, then asks the condition once
// more, so a change made by the last round of events still counts. The condition is called many
// times and must bear that.
bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class MicrophonesPulseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, though TearDown still does.
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "the case's sound server did not start";
        setSinkPercents(QStringLiteral("50%"), QStringLiteral("50%"));
    }
    void TearDown() override
    {
        // Going over the map yields its values, the module numbers that pactl needs. unplug()
        // takes its entry out of the map, so a module is not unloaded a second time here.
        for (const QString& module : modules)
            pactl({QStringLiteral("unload-module"), module});
        setSinkPercents(QStringLiteral("50%"), QStringLiteral("50%"));
    }

    // A new pipe-source microphone; answers its uid.
    QString plug(const QString& tag)
    {
        // The uid is made of the tag and the process id, so plugging the same tag again in one run
        // gives the same uid.
        const QString source = QStringLiteral("vq_%1_%2").arg(tag).arg(::getpid());
        const QString module = test::plugPipeMicrophone(source, QStringLiteral("Mic-") + tag);
        EXPECT_FALSE(module.isEmpty());
        modules.insert(source, module);
        return source;
    }
    void unplug(const QString& source) { pactl({QStringLiteral("unload-module"), modules.take(source)}); }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    QMap<QString, QString> modules;
};

TEST_F(MicrophonesPulseTest, ListsMicrophonesButNeverMonitors)
{
    const QList<MicrophoneInfo> inputs = MicrophoneDevices::shared().inputs();
    QStringList uids;
    for (const MicrophoneInfo& m : inputs)
        uids << m.uid;
    EXPECT_TRUE(uids.contains(qEnvironmentVariable("VQ_PULSE_MIC"))) << uids.join(QLatin1Char(' ')).toStdString();
    // PulseAudio offers a ".monitor" source for a sink, which records what is being played. The
    // null sink has one, so this loop has something to catch.
    for (const QString& uid : uids)
        EXPECT_FALSE(uid.endsWith(QLatin1String(".monitor"))) << uid.toStdString();
    const auto fallback = MicrophoneDevices::shared().defaultInput();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->name, qEnvironmentVariable("VQ_PULSE_MIC_NAME"));
    EXPECT_FALSE(fallback->hardware) << "a pipe source is no hardware device";
}

TEST_F(MicrophonesPulseTest, FollowsPlugsWithOneListingPerBurstAndAnnouncesTheFavourite)
{
    Defaults defaults;
    PreferenceStore preferences{defaults};
    MicrophoneSettings microphoneSettings{preferences};
    // No clock is passed, unlike in the tests on fakes, so the quiet period passes in real time
    // and each step has to be waited for.
    MicrophoneSelection selection(MicrophoneDevices::shared(), microphoneSettings);
    int applied = 0;
    QObject::connect(&selection, &MicrophoneSelection::listingApplied, [&] { ++applied; });
    QList<QPair<MicrophoneSelection::Switch, std::optional<QString>>> switches;
    selection.onSwitch = [&](MicrophoneSelection::Switch m, std::optional<QString> name) {
        switches.append({m, name});
    };
    selection.startListening();
    ASSERT_TRUE(waitFor([&] { return applied == 1; }));

    // Two microphones plugged at once: one listing after the quiet period.
    const QString first = plug(QStringLiteral("first"));
    const QString second = plug(QStringLiteral("second"));
    ASSERT_TRUE(waitFor([&] { return applied == 2; }));
    // The condition never holds, so this only keeps events running for 800 ms, long enough for a
    // surplus listing to show up. Its false result is expected and ignored.
    waitFor([] { return false; }, 800);
    EXPECT_EQ(applied, 2);
    // The fixture's own microphone and the two just plugged make three.
    EXPECT_EQ(selection.connected().size(), 3);

    // The latest choice goes to the front, so the favourites are now first, then second. That is
    // why second takes over when first is unplugged.
    selection.choose(second);
    selection.choose(first);
    ASSERT_EQ(selection.resolved().device->uid, first);

    unplug(first);
    ASSERT_TRUE(waitFor([&] { return !switches.isEmpty(); }));
    EXPECT_EQ(switches[0],
              qMakePair(MicrophoneSelection::Switch::otherInUse, std::optional<QString>(QStringLiteral("Mic-second"))));
    const QString again = plug(QStringLiteral("first"));
    // The returning microphone must have the old uid, or it would be a new device and not the
    // favourite coming back.
    ASSERT_EQ(again, first);
    ASSERT_TRUE(waitFor([&] { return switches.size() == 2; }));
    EXPECT_EQ(
        switches[1],
        qMakePair(MicrophoneSelection::Switch::favouriteBack, std::optional<QString>(QStringLiteral("Mic-first"))));
}

TEST_F(MicrophonesPulseTest, DucksTheSinkAndPutsItBackKeepingTheBalance)
{
    AudioDucking ducking(OutputVolume::shared(), AudioDucking::defaultCrumbPath());
    ducking.duck(630);
    // sync() stands before each reading of the sink, so the requested change has been carried out
    // when pactl is asked.
    ducking.sync();
    EXPECT_EQ(sinkPercents(), (QList<int>{5, 5}));
    // The crumb file is there only while the volume is lowered; its presence later tells that a
    // run ended without restoring.
    EXPECT_TRUE(QFile::exists(AudioDucking::defaultCrumbPath()));
    ducking.restore();
    ducking.sync();
    EXPECT_EQ(sinkPercents(), (QList<int>{50, 50}));
    EXPECT_FALSE(QFile::exists(AudioDucking::defaultCrumbPath()));

    // Uneven channels show that ducking aims at a level and not at a fraction: the louder one goes
    // from 60 to 5, as 50 did before, and the other follows in the same proportion, 30 * 5 / 60 =
    // 2.5. As pactl prints whole percents, the tolerance accepts 2 or 3.
    setSinkPercents(QStringLiteral("60%"), QStringLiteral("30%"));
    ducking.duck(630);
    ducking.sync();
    const QList<int> ducked = sinkPercents();
    ASSERT_EQ(ducked.size(), 2);
    EXPECT_EQ(ducked[0], 5);
    EXPECT_NEAR(ducked[1], 2.5, 0.6) << "the right channel stays at half the left";
    ducking.restore();
    ducking.sync();
    // Both channels return to their own values, not to a common one.
    EXPECT_EQ(sinkPercents(), (QList<int>{60, 30}));
}

TEST_F(MicrophonesPulseTest, AProcessKilledWhileDuckedIsPutRightAtTheNextLaunch)
{
    // Ducking happens in a process of its own, because it has to be killed without ending the
    // test.
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(QStringLiteral(VQ_PROBE_PATH),
                {QStringLiteral("duck"), QStringLiteral("--hold"), QStringLiteral("60")});
    // The first line the probe prints is taken as the sign that it has ducked; the volume is read
    // only after that.
    ASSERT_TRUE(waitFor([&] {
        probe.waitForReadyRead(50);
        return probe.canReadLine();
    }));
    EXPECT_EQ(sinkPercents(), (QList<int>{5, 5}));
    ::kill(pid_t(probe.processId()), SIGKILL);
    // SIGKILL cannot be handled, so the probe has no chance to restore the volume. Waiting for its
    // end makes sure that it no longer touches the sink or the file.
    probe.waitForFinished(5000);
    ASSERT_TRUE(QFile::exists(AudioDucking::defaultCrumbPath()));

    // This object has not ducked anything itself, so the volume to return to must come from what
    // the killed process left at the crumb path.
    AudioDucking next(OutputVolume::shared(), AudioDucking::defaultCrumbPath());
    next.recover();
    next.sync();
    EXPECT_EQ(sinkPercents(), (QList<int>{50, 50}));
    EXPECT_FALSE(QFile::exists(AudioDucking::defaultCrumbPath()));
    EXPECT_TRUE(log->contains(QStringLiteral("Put back an output volume left ducked by a previous run")));
}

} // namespace
} // namespace vq
