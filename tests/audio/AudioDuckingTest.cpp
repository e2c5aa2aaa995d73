// Ducking on a fake output: the ramps, the crumb, the deadline on the manual clock, and the
// recovery at launch.
#include "audio/AudioDucking.h"

#include "core/Files.h"
#include "core/Shared.h"
#include "fakes/FakeMicrophones.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vq {
namespace {

// Runs AudioDucking against a fake output, a hand-moved clock and a pause function that records
// its lengths instead of waiting. A duck lowers the volume in steps and leaves a crumb file with
// the device and original level; restore, the deadline or recovery at launch then uses that
// record. Tests call sync() after duck(), restore(), recover() or a clock change before they read
// the results, while restoreNow() is checked straight away.
class AudioDuckingTest : public test::ClockTest {
protected:
    // Writes the fake's state directly, so it does not appear in output.sets and can stand for a
    // change made outside the ducking code.
    void setLevel(QList<double> channels)
    {
        output.volumes[QStringLiteral("speakers")] = ChannelVolumes{std::move(channels)};
    }
    // Dereferences without a check, so the fake must have a volume for the speakers.
    ChannelVolumes now() { return *output.volume(QStringLiteral("speakers")); }
    // A missing or unreadable crumb gives an empty object, so lookups fall back to default values.
    QJsonObject crumb()
    {
        QFile file(crumbPath);
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject{};
    }

    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    test::FakeOutputVolume output;
    QString crumbPath = AudioDucking::defaultCrumbPath();
    QList<int> pauses;
    // Declared last because it works with the output, the crumb path and the pause list, which
    // therefore exist before it and outlive it.
    AudioDucking ducking{output, crumbPath, *clock, [this](int ms) { pauses.append(ms); }};
};

TEST_F(AudioDuckingTest, RampsDownAndBackWithTheCrumbInBetween)
{
    ducking.duck(630);
    ducking.sync();
    ASSERT_EQ(output.sets.size(), 6);
    // Six equal steps from 0.5 to 0.05: 0.45 / 6 = 0.075, so the first lands on 0.425.
    const double expected[] = {0.425, 0.35, 0.275, 0.2, 0.125, 0.05};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(output.sets[i].level(), expected[i], 1e-9) << i;
    // Pauses fall between steps, so six steps take five of 20 ms, 100 ms in all.
    EXPECT_EQ(pauses, QList<int>(5, 20));
    EXPECT_EQ(crumb().value(QLatin1String("deviceUID")).toString(), QStringLiteral("speakers"));
    EXPECT_DOUBLE_EQ(crumb().value(QLatin1String("original")).toDouble(), 0.5);
    EXPECT_TRUE(log->contains(QStringLiteral("Ducked output 0.5 \u2192 0.05")));

    ducking.restore();
    ducking.sync();
    // Six sets from the way down plus twelve on the way back, so the return ramp has twice as many
    // steps.
    EXPECT_EQ(output.sets.size(), 18);
    EXPECT_NEAR(now().level(), 0.5, 1e-9);
    EXPECT_FALSE(QFile::exists(crumbPath));
    EXPECT_TRUE(log->contains(QStringLiteral("Restored output volume (take ended)")));
}

TEST_F(AudioDuckingTest, AQuietOutputIsLeftAlone)
{
    // The ducked level itself and one just above it: neither is changed, and without a crumb there
    // is nothing to put back later.
    for (double level : {0.05, 0.06}) {
        setLevel({level, level});
        ducking.duck(630);
        ducking.sync();
        EXPECT_TRUE(output.sets.isEmpty()) << level;
        EXPECT_FALSE(QFile::exists(crumbPath));
    }
    EXPECT_TRUE(log->entries().empty());

    output.output.reset();
    ducking.duck(630);
    ducking.sync();
    EXPECT_TRUE(log->contains(QStringLiteral("Nothing to duck: no settable output volume")));
}

TEST_F(AudioDuckingTest, ABalancedOrLoudOutputKeepsItsShape)
{
    setLevel({1.2, 0.6}); // amplified, left louder
    ducking.duck(630);
    ducking.sync();
    // The loudest channel goes to 0.05 and the other keeps its ratio: 1.2 is divided by 24, and
    // 0.6 / 24 = 0.025.
    EXPECT_NEAR(now().channels[0], 0.05, 1e-9);
    EXPECT_NEAR(now().channels[1], 0.025, 1e-9);
    ducking.restore();
    ducking.sync();
    EXPECT_NEAR(now().channels[0], 1.2, 1e-9);
    EXPECT_NEAR(now().channels[1], 0.6, 1e-9);
}

TEST_F(AudioDuckingTest, TheFirstDucksDeadlineStaysAndALateRestoreDoesNothing)
{
    ducking.duck(630);
    clock->advance(100'000);
    ducking.duck(630); // already ducked: changes nothing
    ducking.sync();
    EXPECT_EQ(output.sets.size(), 6);
    clock->advance(530'000); // the first duck's 630 s
    ducking.sync();
    EXPECT_NEAR(now().level(), 0.5, 1e-9);
    EXPECT_TRUE(log->contains(QStringLiteral("Restored output volume (deadline \u2014 the take never ended)")));
    // Counting sets catches a needless ramp that would end on the same level.
    const qsizetype sets = output.sets.size();
    clock->advance(100'000); // the second request's deadline: its duck never happened
    ducking.restore();
    ducking.sync();
    EXPECT_EQ(output.sets.size(), sets);
}

TEST_F(AudioDuckingTest, AVolumeThePersonMovedIsRespected)
{
    ducking.duck(630);
    ducking.sync();
    // 0.3 is far from the ducked 0.05, which marks the change as the person's own. The crumb goes
    // as well, so the next launch does not try to restore.
    setLevel({0.3, 0.3});
    ducking.restoreNow(1.0);
    EXPECT_NEAR(now().level(), 0.3, 1e-9);
    EXPECT_TRUE(log->contains(QStringLiteral("Output volume was changed while ducked; leaving it")));
    EXPECT_FALSE(QFile::exists(crumbPath));
}

TEST_F(AudioDuckingTest, LaunchRecoveryFromACrumb)
{
    struct Case {
        const char* what;
        QByteArray crumb;
        double levelNow;
        double expected;
        bool crumbStays;
    };
    // The crumb holds no ducked level, so the current one is judged by its closeness to 0.05: 0.06
    // still counts as ducked, 0.08 does not. A readable crumb is used up even if its device is
    // gone, while one that cannot be understood stays on disk.
    const Case cases[] = {
        {"left ducked at 0.06", R"({"deviceUID":"speakers","original":0.5})", 0.06, 0.5, false},
        {"moved since, 0.08", R"({"deviceUID":"speakers","original":0.5})", 0.08, 0.08, false},
        {"device gone", R"({"deviceUID":"headphones","original":0.5})", 0.05, 0.05, false},
        {"not JSON", "ducked", 0.05, 0.05, true},
        {"a key missing", R"({"deviceUID":"speakers"})", 0.05, 0.05, true},
    };
    for (const Case& c : cases) {
        setLevel({c.levelNow, c.levelNow});
        ASSERT_TRUE(Files::writeAtomically(crumbPath, c.crumb).ok());
        ducking.recover();
        ducking.sync();
        EXPECT_NEAR(now().level(), c.expected, 1e-9) << c.what;
        EXPECT_EQ(QFile::exists(crumbPath), c.crumbStays) << c.what;
        // The last two crumbs survive recover(), so the loop removes them itself.
        QFile::remove(crumbPath);
    }
    EXPECT_TRUE(log->contains(QStringLiteral("Put back an output volume left ducked by a previous run")));
}

} // namespace
} // namespace vq
