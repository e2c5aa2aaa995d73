// The background update policy on a fake updater and virtual time: checks, quiet-time installs,
// held answers, the loop breaker, the person's request and a refused build's escalation.
#include "update/BackgroundUpdate.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "core/Shared.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "update/UpdateBreaker.h"
#include "update/Updater.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

using Event = UpdateModel::Event;
using EK = UpdateModel::Event::Kind;

// The updater as the policy sees it: it counts the checks it is asked for.
class FakeUpdater final : public Updater {
public:
    // The base gets null for both of its arguments; the overrides below supply what these tests
    // need from an updater.
    FakeUpdater() : Updater(nullptr, nullptr) { }
    // Set by a test to make a session appear to be running when a scheduled check falls due.
    bool busy = false;
    int backgroundChecks = 0;
    // Kept apart from the background count, because it tells whether the person got the update
    // window or a silent check.
    int windowChecks = 0;
    bool sessionInProgress() const override { return busy; }
    void checkForUpdatesInBackground() override { ++backgroundChecks; }
    void checkForUpdates() override { ++windowChecks; }
    // Never fetched here: the fixture's fetchFeed ignores the address it is given and answers from
    // the feed member.
    QUrl feedUrl() const override { return QUrl("http://127.0.0.1:1/updates/linux/feed.xml"); }
};

// The smallest feed that offers one version: a single item with its version element and nothing
// else.
QByteArray feedOffering(const QString& version)
{
    return QStringLiteral("<rss><channel><item><sparkle:version>%1</sparkle:version></item></channel></rss>")
        .arg(version)
        .toUtf8();
}

// Fixture for a policy that runs as version 1.0 on a virtual clock. Tests play the updater by
// calling the policy's callbacks in the updater's order, move time by hand, and then read the
// answers, the log and the stored defaults.
class BackgroundUpdateTest : public ClockTest {
protected:
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    ScopedShared<SystemLog> installedLog{log};
    // Installed as the shared defaults before the policy is built, so the policy, the breaker and
    // the tests look at one store.
    ScopedShared<Defaults> defaults{std::make_shared<Defaults>()};
    FakeUpdater updater;
    BackgroundUpdate policy{{QStringLiteral("1.0")}, *clock};
    // What the person was asked, and the answer each question gets (the first button unless set).
    QList<BackgroundUpdate::Question> questions;
    int answerWith = 0;
    QList<QUrl> opened;
    int activations = 0;
    bool windowVisible = false;
    bool quiet = true;
    // No value stands for a failed read of the feed.
    std::optional<QByteArray> feed;
    QList<UpdateChoice> answers;

    // Joins the policy to the fixture. The callbacks capture this and read the members when
    // called, so a test can change quiet, feed or answerWith midway.
    BackgroundUpdateTest()
    {
        policy.updater = &updater;
        policy.isQuiet = [this] { return quiet; };
        policy.machine = {"12.0.0", "x86_64"};
        policy.desktop.activate = [this] { ++activations; };
        policy.desktop.mainWindowVisible = [this] { return windowVisible; };
        // Answers within the call, so no dialog is ever left open: the question is recorded first
        // and then gets the chosen button's index.
        policy.desktop.ask = [this](const BackgroundUpdate::Question& q, std::function<void(int)> answered) {
            questions.append(q);
            answered(answerWith);
        };
        policy.desktop.openUrl = [this](const QUrl& url) { opened.append(url); };
        policy.desktop.fetchFeed = [this](const QUrl&, std::function<void(std::optional<QByteArray>)> done) {
            done(feed);
        };
        policy.desktop.siteUrl = QUrl("https://voxquill.test");
    }

    // A reply that notes the choice in answers. An empty list therefore means that the policy is
    // still holding the question.
    UpdateReply recordInto()
    {
        return [this](UpdateChoice c) { answers.append(c); };
    }
    void seconds(double s) { clock->advanceSeconds(s); }
    // A new breaker on each call is enough, because the record of installs lives in the shared
    // defaults and not in the object.
    UpdateBreaker breaker() { return UpdateBreaker(Defaults::shared()); }
    // Records past installs an hour apart, oldest first: for 3 they lie three, two and one hours
    // back, all within the 24 hours that count.
    void fillBreaker(int installs)
    {
        for (int i = installs; i > 0; --i)
            ASSERT_TRUE(breaker().recordAutomaticInstall(clock->now().addSecs(-3600 * i)));
    }
    // 1.1 downloaded and waiting, the cycle over.
    void stage(const QString& v = "1.1") { stageOn(policy, v); }
    // One background cycle in the updater's order: allowed, downloading, ready to install on quit,
    // finished without error. The false marks a background cycle; the update window's own cycle
    // passes true.
    static void stageOn(BackgroundUpdate& on, const QString& v)
    {
        on.mayPerform(false);
        on.willDownload(v);
        on.willInstallOnQuit(v);
        on.didFinishCycle(false, std::nullopt);
    }
};

TEST_F(BackgroundUpdateTest, ChecksSoonAfterLaunchThenDailyUnlessASessionRuns)
{
    policy.startSchedule();
    // The first check is due at 60 s, so 59 s must not bring it and one more must.
    seconds(59);
    EXPECT_EQ(updater.backgroundChecks, 0);
    seconds(1);
    EXPECT_EQ(updater.backgroundChecks, 1) << "a minute after launch";
    updater.busy = true;
    seconds(24 * 3600);
    EXPECT_EQ(updater.backgroundChecks, 1) << "a session was running at the daily check";
    updater.busy = false;
    // The skipped check is not made up for when the session ends: a further day gives one more
    // check, two in all.
    seconds(24 * 3600);
    EXPECT_EQ(updater.backgroundChecks, 2);
}

TEST_F(BackgroundUpdateTest, InstallsAfterFiveQuietMinutes)
{
    // Makes the policy note that the window should be shown again after the relaunch, which is
    // checked below.
    windowVisible = true;
    feed = feedOffering("1.1");
    stage();
    // Nine quiet polls, one busy one, then ten quiet ones.
    seconds(9 * 30);
    // One busy poll sets the count back to zero. Although 18 of the 19 polls were quiet, the
    // install waits for ten in a row, 10 x 30 s = 300 s.
    quiet = false;
    seconds(30);
    quiet = true;
    seconds(9 * 30);
    EXPECT_EQ(policy.state().pending, std::nullopt) << "the quiet run restarted";
    seconds(30);
    EXPECT_EQ(policy.state().pending, UpdateModel::Trigger::quiet);
    EXPECT_TRUE(log->contains("Quiet for 300 s — installing the newest update"));
    seconds(2);
    ASSERT_EQ(updater.backgroundChecks, 1) << "the check starts 2 s after the tick";

    policy.mayPerform(false);
    policy.installerAsked("1.1", false, recordInto());
    // Runs the work already due without moving the time; the installer's question is answered
    // there.
    clock->runDue();
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::install});
    EXPECT_EQ(breaker().recentInstalls(clock->now()).size(), 1);
    // Two marks are stored for the next start: the time of the silent relaunch, and the wish to
    // show the window again.
    EXPECT_GT(defaults->doubleValue("update.silentRelaunchAt"), 0);
    EXPECT_TRUE(defaults->boolValue("app.showWindowAfterRelaunch"));
    EXPECT_TRUE(
        log->contains("Installing the newest update and relaunching (quiet; automatic install 1 of 3 in 24 h)"));

    // If the app is still running 45 s after the answer, the relaunch did not happen and both
    // marks are withdrawn: 44 s keeps them, one second more removes them.
    seconds(44);
    EXPECT_TRUE(defaults->contains("update.silentRelaunchAt")) << "still within the relaunch watch";
    seconds(1);
    EXPECT_FALSE(defaults->contains("update.silentRelaunchAt"));
    EXPECT_FALSE(defaults->contains("app.showWindowAfterRelaunch"));
}

// A test build's shorter pace: the same first check and the same ten quiet polls, sooner.
TEST_F(BackgroundUpdateTest, AShorterPaceTakesTheSameStepsSooner)
{
    // The pace holds two times in milliseconds: 3 s to the first check and 1.5 s between quiet
    // polls.
    BackgroundUpdate paced{{QStringLiteral("1.0")}, *clock, {3'000, 1'500}};
    paced.updater = &updater;
    paced.isQuiet = [this] { return quiet; };
    paced.machine = policy.machine;
    // The copied callbacks still point at this fixture, so the second policy uses the same feed,
    // questions and answers.
    paced.desktop = policy.desktop;
    paced.startSchedule();
    seconds(2.9);
    EXPECT_EQ(updater.backgroundChecks, 0);
    seconds(0.1);
    EXPECT_EQ(updater.backgroundChecks, 1) << "the first check at the pace's time";

    feed = feedOffering("1.1");
    stageOn(paced, "1.1");
    // Nine polls take 13.5 s; the tenth falls at 15 s, the figure in the log line.
    seconds(9 * 1.5);
    EXPECT_EQ(paced.state().pending, std::nullopt) << "nine quiet polls do not install";
    seconds(1.5);
    EXPECT_EQ(paced.state().pending, UpdateModel::Trigger::quiet) << "the tenth does";
    EXPECT_TRUE(log->contains("Quiet for 15 s — installing the newest update"));
    // The pace leaves the daily interval alone: one first check, one for the install and one after
    // a day make three.
    seconds(24 * 3600);
    EXPECT_EQ(updater.backgroundChecks, 3) << "the install's check, then the daily one as ever";
}

TEST(BackgroundUpdatePace, IsTwoWholeMillisecondCountsAboveZero)
{
    using Pace = BackgroundUpdate::Pace;
    // Blanks around a number are accepted. Too few or too many parts, zero, a negative number or a
    // unit make the whole text invalid, with no partial result.
    const struct {
        const char* text;
        std::optional<Pace> pace;
    } cases[] = {
        {"2000,1000", Pace{2000, 1000}}, {" 500 , 250 ", Pace{500, 250}}, {"", std::nullopt},
        {"2000", std::nullopt},          {"2000,1000,5", std::nullopt},   {"0,1000", std::nullopt},
        {"2000,-1", std::nullopt},       {"2s,1s", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pace::parse(QString::fromLatin1(c.text)), c.pace) << c.text;
}

TEST(BackgroundUpdatePace, OnlyATestBuildTakesItFromTheEnvironment)
{
    qputenv(BackgroundUpdate::kTestPaceVariable, "2000,1000");
    const BackgroundUpdate::Pace pace = BackgroundUpdate::Pace::ofBuild();
    // Unset before the checks, so the variable cannot leak into a later test and the last check
    // sees a clean environment.
    qunsetenv(BackgroundUpdate::kTestPaceVariable);
#ifdef VQ_UPDATE_TEST_PACE
    EXPECT_EQ(pace, (BackgroundUpdate::Pace{2000, 1000}));
#else
    EXPECT_EQ(pace, BackgroundUpdate::Pace{}) << "a build without the test key keeps its schedule";
#endif
    EXPECT_EQ(BackgroundUpdate::Pace::ofBuild(), BackgroundUpdate::Pace{}) << "without the variable";
}

TEST_F(BackgroundUpdateTest, ANewerFeedVersionDropsTheStagedOneWithoutRememberingIt)
{
    // The skip keys as they stood: one set, two absent.
    defaults->set("update.skippedVersion", QStringLiteral("0.9"));
    stage("1.1");
    feed = feedOffering("1.2");
    // Ten quiet polls and the 2 s before the check, 302 s in all, bring the policy to the point
    // where the installer asks.
    seconds(10 * 30 + 2);
    // Plays an updater that stores the skipped version while it is being answered. The policy has
    // to put the keys back after the reply: 0.9 returns to the first, and the two that were absent
    // are removed again.
    policy.installerAsked("1.1", false, [this](UpdateChoice c) {
        answers.append(c);
        // The updater remembers what it is told to skip.
        for (const QString& key : BackgroundUpdate::skipKeys())
            defaults->set(key, QStringLiteral("1.1"));
    });
    clock->runDue();
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::skip});
    EXPECT_EQ(defaults->string("update.skippedVersion"), QStringLiteral("0.9"));
    EXPECT_FALSE(defaults->contains("update.skippedMajorVersion"));
    EXPECT_FALSE(defaults->contains("update.skippedMajorSubreleaseVersion"));
    EXPECT_EQ(policy.state().chasing, QStringLiteral("1.2"));
    // Dropping a staged version is not an install and must not use up one of the breaker's three.
    EXPECT_TRUE(breaker().recentInstalls(clock->now()).isEmpty());
}

TEST_F(BackgroundUpdateTest, AFailedFeedReadSeesNothingNewer)
{
    feed = std::nullopt; // a transport error, or a status outside 200–299
    stage("1.1");
    seconds(10 * 30 + 2);
    policy.installerAsked("1.1", false, recordInto());
    // The feed read gives no version to compare with, so the policy goes on with the one it has
    // staged.
    clock->runDue();
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::install}) << "the staged version installs";
}

TEST_F(BackgroundUpdateTest, ANewQuestionDismissesTheHeldOne)
{
    QList<UpdateChoice> first;
    policy.mayPerform(false);
    policy.offered("1.1", [&first](UpdateChoice c) { first.append(c); });
    EXPECT_EQ(first, QList<UpdateChoice>{UpdateChoice::install}) << "go on and download";
    // The clock is not run after this call, so the question stays open until the next offer
    // arrives.
    policy.installerAsked("1.1", false, [&first](UpdateChoice c) { first.append(c); });
    policy.offered("1.2", recordInto());
    EXPECT_EQ(first, (QList<UpdateChoice>{UpdateChoice::install, UpdateChoice::dismiss}));
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::install});
}

TEST_F(BackgroundUpdateTest, AnOldVersionIsRefusedTwice)
{
    // An equal version counts as not newer; 1.0.1 is newer than 1.0.
    EXPECT_FALSE(policy.shouldProceed("1.0"));
    EXPECT_TRUE(log->contains("Feed item 1.0 is not newer than the running 1.0 — not updating to it"));
    EXPECT_TRUE(policy.shouldProceed("1.0.1"));
    // The second barrier: even if such a version is offered after all, it is answered with skip.
    policy.offered("0.9", recordInto());
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::skip});
    EXPECT_TRUE(log->contains("Discarding update 0.9: not newer than the running 1.0"));
}

TEST_F(BackgroundUpdateTest, TheLoopBreakerHoldsAutomaticInstallsButNotThePersons)
{
    fillBreaker(3);
    feed = feedOffering("1.1");
    stage();
    // Twenty polls, twice the ten that would otherwise install.
    seconds(20 * 30);
    EXPECT_EQ(policy.state().pending, std::nullopt) << "the quiet poll never ticks while paused";
    EXPECT_TRUE(policy.state().autoPaused);

    // The person asks and confirms the restart.
    policy.userAskedToUpdate();
    seconds(2);
    ASSERT_EQ(updater.backgroundChecks, 1);
    // A request by the person gets past the pause but needs a confirmation; answerWith is 0, so
    // the first button confirms it.
    policy.installerAsked("1.1", false, recordInto());
    clock->runDue();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, localized("update.ready.title %@", QStringLiteral("1.1")));
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::install});
    EXPECT_EQ(breaker().recentInstalls(clock->now()).size(), 3) << "the person's install is not counted";
    // The mark for a silent relaunch belongs to automatic installs; a restart the person confirmed
    // leaves none.
    EXPECT_FALSE(defaults->contains("update.silentRelaunchAt"));
    EXPECT_TRUE(log->contains("Restart to update 1.1 confirmed from the menu"));
}

TEST_F(BackgroundUpdateTest, APendingAutomaticInstallIsRefusedOnceThreeCount)
{
    feed = feedOffering("1.1");
    stage();
    seconds(10 * 30 + 2);
    ASSERT_EQ(policy.state().pending, UpdateModel::Trigger::quiet);
    // Filled after the install became pending, so the limit has to be checked again when the
    // installer asks and not just at the quiet poll.
    fillBreaker(3); // three installs elsewhere meanwhile
    policy.installerAsked("1.1", false, recordInto());
    clock->runDue();
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_EQ(breaker().recentInstalls(clock->now()).size(), 3) << "nothing recorded";
    EXPECT_TRUE(log->contains("Update loop suspected: refusing automatic install (quiet) — 3 automatic installs in "
                              "the last 24 h; paused until "));
}

TEST_F(BackgroundUpdateTest, ThePersonDecliningKeepsTheUpdateStaged)
{
    answerWith = 1; // "Later"
    stage();
    policy.userAskedToUpdate();
    seconds(2);
    policy.installerAsked("1.1", false, recordInto());
    clock->runDue();
    // Declining answers dismiss, not the skip that drops a staged version, and the person's
    // request is spent.
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::dismiss});
    EXPECT_EQ(policy.state().pending, std::nullopt);
}

TEST_F(BackgroundUpdateTest, ThePersonIsToldOfADownloadUnderWayAndServedWhenItEnds)
{
    // The cycle stops short of willInstallOnQuit(), so the download counts as still under way when
    // the person asks.
    policy.mayPerform(false);
    policy.willDownload("1.1");
    policy.userAskedToUpdate();
    clock->runDue();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, localized("update.downloading.title"));
    EXPECT_EQ(questions[0].buttons, QStringList{localized("update.downloading.ok")});
    // The end of the download is enough: the earlier request was remembered and the person need
    // not ask again.
    policy.willInstallOnQuit("1.1");
    EXPECT_EQ(policy.state().pending, UpdateModel::Trigger::user) << "acting for the waiting person";
}

TEST_F(BackgroundUpdateTest, WithNothingStagedThePersonGetsTheUpdateWindow)
{
    // Neither a staged version nor a download exists here, so the request goes to the updater's
    // own window at once.
    policy.userAskedToUpdate();
    EXPECT_EQ(updater.windowChecks, 1);
    EXPECT_GT(activations, 0) << "brought forward";
}

TEST_F(BackgroundUpdateTest, AnUrgentCheckIsThrottledUnlessAnUpdateIsStaged)
{
    ASSERT_TRUE(policy.installUrgently());
    seconds(2);
    EXPECT_EQ(updater.backgroundChecks, 1);
    // Ends the cycle, so that the throttle and not an open session is what holds back the next
    // call.
    policy.didFinishCycle(false, std::nullopt);
    seconds(30);
    policy.installUrgently();
    seconds(2);
    EXPECT_EQ(updater.backgroundChecks, 1) << "30 s after the first";
    seconds(30);
    // This call falls 64 s after the first (2 + 30 + 2 + 30), past the minute.
    policy.installUrgently();
    seconds(2);
    EXPECT_EQ(updater.backgroundChecks, 2) << "over a minute after the first";

    policy.didFinishCycle(false, std::nullopt);
    stage();
    const int before = log->entries().size();
    policy.installUrgently();
    policy.installUrgently();
    int acted = 0;
    for (const auto& e : log->entries())
        acted += e.text.contains("This build is refused — installing the newest update as soon as it is ready");
    // Two lines come from the first and third calls above and two from the calls just made; the
    // throttled call logs none.
    EXPECT_EQ(acted, 2 + 2) << "with an update staged every call acts (" << before << ")";
}

TEST_F(BackgroundUpdateTest, ARefusedBuildThatStagesNothingEscalatesWhenThePersonComes)
{
    // Marks the build as refused. Without this call the same failed check would owe the person
    // nothing, as the next test shows.
    policy.installUrgently();
    seconds(2);
    policy.mayPerform(false);
    policy.didFinishCycle(false, QStringLiteral("1002: the feed cannot be read"));
    // The policy gives its verdict on the empty check only after a short delay, so the time has to
    // move before the reason is read.
    seconds(3);
    EXPECT_EQ(policy.owedReason(), QStringLiteral("background check staged nothing (1002: the feed cannot be read)"));
    EXPECT_TRUE(log->contains("Forced update stuck — background check staged nothing"));

    // The person's next request opens the update window instead of a plain click.
    policy.userAskedToUpdate();
    EXPECT_EQ(updater.windowChecks, 1);
    EXPECT_EQ(policy.escalation(), BackgroundUpdate::Escalation::updateWindow);
    // Spent by the request: the reason leads to the update window once and is then cleared.
    EXPECT_EQ(policy.owedReason(), std::nullopt);
    EXPECT_EQ(policy.state().session.kind, UpdateModel::Session::Kind::idle) << "no userClicked was sent";

    // That window's cycle fails: the download page.
    policy.mayPerform(true);
    policy.didFinishCycle(true, QStringLiteral("1003: no network"));
    EXPECT_EQ(policy.escalation(), BackgroundUpdate::Escalation::downloadPage);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, localized("update.failed.title"));
    // The page is derived from siteUrl and opens after the failure question has been answered.
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://voxquill.test/download")});
}

TEST_F(BackgroundUpdateTest, EscalationNeedsARefusedBuild)
{
    // The same failed cycle as in the test before, but with no refused build: nothing is owed and
    // the escalation stays silent.
    policy.mayPerform(false);
    policy.didFinishCycle(false, QStringLiteral("1002: the feed cannot be read"));
    seconds(3);
    policy.userAskedToUpdate();
    EXPECT_EQ(policy.owedReason(), std::nullopt);
    EXPECT_EQ(policy.escalation(), BackgroundUpdate::Escalation::silent);
    EXPECT_FALSE(log->contains("Forced update stuck"));
}

TEST_F(BackgroundUpdateTest, ARefusedBuildWhileAutomaticInstallsArePausedOwesTheReason)
{
    fillBreaker(3);
    policy.installUrgently();
    // Said and owed within the call itself: no time passes and no check runs, because the pause
    // alone keeps the update from installing.
    EXPECT_TRUE(log->contains("This build is refused, but automatic installs are paused until "));
    EXPECT_EQ(policy.owedReason(), QStringLiteral("automatic installs paused after 3 in 24 h"));
}

TEST(BackgroundUpdateWithoutUpdater, LeavesARefusedBuildToTheAlert)
{
    // No updater is set, so installUrgently() has nothing to ask and returns false, which tells
    // the caller that the policy did not take the matter on.
    BackgroundUpdate policy({QStringLiteral("1.0")});
    EXPECT_FALSE(policy.installUrgently());
}

} // namespace
