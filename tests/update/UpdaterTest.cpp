// The updater's cycle against the fake service, driven by the policy: a background check stages
// the newest signed version; installing it switches `current` and starts the new launcher; a
// launcher that does not start leaves this version running; at quit the switch alone is made.
#include "update/Updater.h"
#include "core/Defaults.h"
#include "support/ServiceTest.h"
#include "update/BackgroundUpdate.h"
#include "update/InstallRoot.h"
#include "update/ReleaseBuilder.h"
#include "update/UpdateUserDriver.h"

#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// The updater is set on an install root that runs 0.1.0 and on a feed offering 9.0, signed with
// the fixture's key. A test starts a check, runs the event loop until the session ends, and then
// compares three places: what the updater has staged, what the policy believes, and where
// `current` points. Starting a launcher and quitting are callbacks that only record, so the test
// process itself goes on.
class UpdaterTest : public ServiceTest {
public:
    TestFolder temp;
    QString root = temp.path() + "/app";
    KeyPair keys = KeyPair::make();
    ScopedShared<Defaults> defaults{std::make_shared<Defaults>()};
    BackgroundUpdate policy{BackgroundUpdate::runningVersions(), *clock};
    UpdateUserDriver driver;
    // Declared after the driver and the policy whose addresses it is given, so it is destroyed
    // before them.
    Updater updater{&driver, &policy};
    QStringList started;
    bool launcherStarts = true;
    int quits = 0;

    UpdaterTest()
    {
        QDir().mkpath(root + "/versions/0.1.0/bin");
        EXPECT_TRUE(InstallRoot(root).switchTo("0.1.0").ok());
        // The launcher's path is the only thing here that tells the updater where the install root
        // is; it points into versions/0.1.0, the running version. Both it and the key are set
        // before start().
        updater.setSetting({root + "/versions/0.1.0/bin/voxquill", keys.publicKey});
        EXPECT_TRUE(updater.start().ok());
        // The first callback's result says whether the launcher started. With launcherStarts false
        // the attempt is still recorded in `started`, but the quit callback must not follow.
        updater.setRelaunching({[this](const QString& launcher) {
                                    started.append(launcher);
                                    return launcherStarts;
                                },
                                [this] { ++quits; }});
        // The policy and the two objects it drives have to know each other before any check: the
        // policy starts sessions through the updater, and the driver brings questions back to its
        // owner.
        policy.updater = &updater;
        policy.userDriver = &driver;
        driver.owner = &policy;
        // The person confirms the restart.
        policy.desktop.ask = [](const BackgroundUpdate::Question&, std::function<void(int)> answered) { answered(0); };
        // The feed's size and signature are both taken from this one byte array, the same bytes
        // the service sends; a second archive could differ and fail the check.
        QByteArray archive = makeArchive(releaseEntries("9.0"));
        fake->on("GET", "/updates/linux/voxquill-9.0.tar.gz", FakeAnswer::raw(200, archive, "application/gzip"));
        fake->on("GET", "/updates/linux/feed.xml",
                 FakeAnswer::raw(
                     200, feedOf({{"9.0", "/updates/linux/voxquill-9.0.tar.gz", archive.size(), keys.sign(archive)}}),
                     "application/rss+xml"));
    }

    // Runs the event loop until `done` holds (a guard of real time for loopback traffic).
    static bool waitFor(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(10'000);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asked once more after the loop, so a condition that came true just as the time ran out
        // still counts.
        return done();
    }

    // A version folder a run left behind before installing it: nothing says what it holds now.
    void leaveFolder()
    {
        QDir().mkpath(root + "/versions/9.0/bin");
        QFile left(root + "/versions/9.0/bin/voxquill");
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        // Differs from the launcher in the release, so a test can tell from the contents which of
        // the two is on disk.
        left.write("left behind");
    }
    QByteArray contents(const QString& path) const
    {
        QFile file(root + path);
        // A file that cannot be opened gives an empty array, which fails the comparison with the
        // expected contents.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Runs one check to its end and leaves 9.0 staged with `current` still on 0.1.0, the starting
    // point of the install tests. A fatal assertion in here returns from this helper only, not
    // from the test.
    void stageInBackground()
    {
        updater.checkForUpdatesInBackground();
        // The end of the session is awaited rather than a staged version, so a check that stages
        // nothing ends at once with the assertion below.
        ASSERT_TRUE(waitFor([this] { return !updater.sessionInProgress(); }));
        ASSERT_EQ(updater.staged(), QStringLiteral("9.0"));
        EXPECT_EQ(policy.state().staged, UpdateModel::Staged::ready("9.0"));
        EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("0.1.0")) << "staged, not switched";
    }
};

TEST_F(UpdaterTest, ThePersonsRequestInstallsTheStagedVersionAndRelaunches)
{
    stageInBackground();
    policy.userAskedToUpdate();
    clock->advance(2'000); // the check starts 2 s after the request
    ASSERT_TRUE(waitFor([this] { return quits == 1; }));
    EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("9.0"));
    // The new launcher is started by way of `current`, so the switch has to come before it;
    // started any earlier, that path would still lead to 0.1.0.
    EXPECT_EQ(started, QStringList{root + "/current/bin/voxquill"});
    EXPECT_TRUE(QFileInfo::exists(root + "/versions/0.1.0")) << "the running version stays";
}

TEST_F(UpdaterTest, ALauncherThatDoesNotStartLeavesThisVersionRunning)
{
    launcherStarts = false;
    stageInBackground();
    policy.userAskedToUpdate();
    clock->advance(2'000);
    // Waits for the attempt and not for a quit, since a quit is what must not happen here.
    ASSERT_TRUE(waitFor([this] { return !started.isEmpty(); }));
    EXPECT_EQ(quits, 0);
}

TEST_F(UpdaterTest, AtQuitTheSwitchAloneIsMade)
{
    stageInBackground();
    updater.installOnQuit();
    EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("9.0"));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(quits, 0);
}

TEST_F(UpdaterTest, AVersionFolderAnEarlierRunLeftIsReplacedByTheCheckedDownload)
{
    // Left before the check, under the very name the download will use: a folder called 9.0 must
    // not pass for a finished 9.0.
    leaveFolder();
    stageInBackground();
    EXPECT_EQ(contents("/versions/9.0/bin/voxquill"), QByteArray("#!/bin/sh\necho 9.0\n"));
    EXPECT_EQ(contents("/versions/9.0/VERSION"), QByteArray("9.0\n"));
    // The exact list also shows that no folder used for unpacking stays behind under versions.
    EXPECT_EQ(QDir(root + "/versions").entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"0.1.0", "9.0"}));
}

TEST_F(UpdaterTest, AVersionFolderAnEarlierRunLeftIsNotUsedWhenItsCheckFails)
{
    leaveFolder();
    // The feed's signature for 9.0 is no longer one of the trusted key's.
    const QByteArray archive = makeArchive(releaseEntries("9.0"));
    // The same path is registered again, and the test counts on this answer taking the place of
    // the fixture's. The archive is unchanged and its size is right, so the signature alone is
    // wrong.
    fake->on("GET", "/updates/linux/feed.xml",
             FakeAnswer::raw(
                 200,
                 feedOf({{"9.0", "/updates/linux/voxquill-9.0.tar.gz", archive.size(), KeyPair::make().sign(archive)}}),
                 "application/rss+xml"));
    updater.checkForUpdatesInBackground();
    ASSERT_TRUE(waitFor([this] { return !updater.sessionInProgress(); }));
    EXPECT_EQ(updater.staged(), std::nullopt);
    EXPECT_EQ(policy.state().staged, UpdateModel::Staged{});
    // With nothing staged there is nothing to install, so the call reports false and `current`
    // stays put, although a versions/9.0 folder exists.
    EXPECT_FALSE(updater.installAndRelaunch());
    EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("0.1.0"));
}

TEST_F(UpdaterTest, ASkippedVersionIsNotOfferedAgain)
{
    // Set before the check starts, and equal to the only version in the feed, so the session ends
    // with nothing left to stage.
    defaults->set("update.skippedVersion", QStringLiteral("9.0"));
    updater.checkForUpdatesInBackground();
    ASSERT_TRUE(waitFor([this] { return !updater.sessionInProgress(); }));
    EXPECT_EQ(updater.staged(), std::nullopt);
    EXPECT_EQ(InstallRoot(root).currentVersion(), QStringLiteral("0.1.0"));
}

} // namespace
