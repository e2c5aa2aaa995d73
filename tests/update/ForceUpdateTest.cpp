// A build the service refuses, and whether the updater can run at all.
#include "update/ForceUpdate.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "support/ErrorOf.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/TestTexts.h"
#include "update/UpdateBreaker.h"
#include "update/Updater.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vq;
using namespace vq::test;

namespace {

// Each test gets a fresh ForceUpdate wired to a recording log, fixed texts, a list that collects
// alerts and the clock from ClockTest, so time moves only by hand. Members are built in
// declaration order: log must stand before installedLog, and alerts before force, whose callback
// appends to it.
class ForceUpdateTest : public ClockTest {
protected:
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> installedLog{log};
    TestTexts texts{{{"update.required.title", "Out of date"},
                     {"update.required.message %@", "Needs %@"},
                     {"update.required.newerVersion", "a newer version"}}};
    QStringList alerts;
    ForceUpdate force{[this](const QString& title, const QString& message) { alerts.append(title + " | " + message); },
                      *clock};

    // The clock counts milliseconds. Widening before the multiplication keeps a large number of
    // minutes from overflowing int.
    void minutesLater(int minutes) { clock->advance(qint64(minutes) * 60'000); }
};

TEST_F(ForceUpdateTest, TellsThePersonAtMostOnceEveryHalfHour)
{
    force.required("9.9.9");
    EXPECT_EQ(alerts, QStringList{"Out of date | Needs 9.9.9"});
    // Time adds up from the first alert: 10, 29, then 31 minutes. A silent call must not restart
    // the wait, or the one at 31 would come only 2 minutes after the last and stay silent too.
    minutesLater(10);
    force.required("9.9.9");
    EXPECT_EQ(alerts.size(), 1) << "10 minutes after the first";
    minutesLater(19);
    force.required("9.9.9");
    EXPECT_EQ(alerts.size(), 1) << "29 minutes after the first";
    minutesLater(2);
    force.required("9.9.9");
    EXPECT_EQ(alerts.size(), 2) << "31 minutes after the first";
    EXPECT_TRUE(log->contains("Server requires client 9.9.9; this is "));
}

TEST_F(ForceUpdateTest, ARefusalNamingNoVersion)
{
    force.required(QString());
    EXPECT_EQ(alerts, QStringList{"Out of date | Needs a newer version"});
    EXPECT_TRUE(log->contains("Server requires client ?; this is "));
}

TEST_F(ForceUpdateTest, APolicyThatCannotActStillLeavesItToTheAlert)
{
    BackgroundUpdate policy;
    force.backgroundUpdate = &policy;
    force.required("2.0");
    EXPECT_EQ(alerts.size(), 1);
}

TEST_F(ForceUpdateTest, ThePolicyIsPausedAfterThreeAutomaticInstallsADay)
{
    // Installed before Defaults::shared() is read below, so the breaker starts from this fresh
    // store and not from counts left elsewhere.
    ScopedShared<Defaults> defaults{std::make_shared<Defaults>()};
    UpdateBreaker breaker(Defaults::shared());
    BackgroundUpdate policy;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(policy.isPaused(clock->now())) << i << " installs";
        ASSERT_TRUE(breaker.recordAutomaticInstall(clock->now()));
        clock->advance(3600'000);
    }
    EXPECT_TRUE(policy.isPaused(clock->now()));
    // The installs were recorded at 0, 1 and 2 hours, and the loop leaves the clock at 3. Adding
    // 21 makes 24, so the first is exactly a day old and no longer counts.
    clock->advance(21 * 3600'000);
    EXPECT_FALSE(policy.isPaused(clock->now())) << "the first has aged out";
}

TEST(Updater, RunsOnlyFromAHomeInstallWithABuiltInKey)
{
    struct Case {
        const char* name;
        QString executable;
        QByteArray key;
        std::optional<Updater::Error> error; // none: it starts
        QString described;
    };
    const QByteArray key(32, 'k');
    const QString installed = "/home/p/.local/share/Voxquill/app/versions/1.2.0/bin/voxquill";
    // Each refused row has a single thing wrong. The row without a key uses the installed path, so
    // its message must name the key and not the folder.
    const Case cases[] = {
        {"a build folder", "/work/build/bin/voxquill", key, Updater::Error::notConfigured,
         "not configured (not running from a home-folder install)"},
        {"a system install", "/usr/local/bin/voxquill", key, Updater::Error::notConfigured,
         "not configured (not running from a home-folder install)"},
        {"no key built in", installed, QByteArray(), Updater::Error::notConfigured,
         "not configured (no update key is built in)"},
        {"a home install with a key", installed, key, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        Updater updater(nullptr, nullptr);
        updater.setSetting({c.executable, c.key});
        const std::optional<Updater::Error> error = test::errorOf(updater.start());
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(error ? updater.describe(*error) : QString(), c.described) << c.name;
        EXPECT_EQ(updater.isConfigured(), !c.error) << c.name;
    }
    Updater live(nullptr, nullptr);
    EXPECT_EQ(test::errorOf(live.start()), Updater::Error::notConfigured) << "a test binary is no home install";
}

} // namespace
