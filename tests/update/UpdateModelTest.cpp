// The self-update decisions, event by event, on plain values.
#include "update/UpdateModel.h"
#include "update/VersionComparator.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

using M = UpdateModel;
using A = M::Action;
using AK = M::Action::Kind;
using E = M::Event;
using EK = M::Event::Kind;
using T = M::Trigger;

// Actions without a version or trigger. Those that carry one are built where they are expected, as
// in A::replyInstall(T::quiet).
const A startCheck = A::plain(AK::startCheck);
const A peekFeed = A::plain(AK::peekFeed);
const A replySkip = A::plain(AK::replySkip);
const A replyDismiss = A::plain(AK::replyDismiss);
const A replyContinue = A::plain(AK::replyContinue);
const A showUI = A::plain(AK::showPlatformUI);

// reduce changes the state in place and returns the actions the caller should carry out, so a test
// feeds events in order and checks both.
class UpdateModelTest : public ::testing::Test {
protected:
    // The running build is 1.0, so 1.0 itself and 0.9 count as old in the tests below.
    M model{&VersionComparator::compare, {QStringLiteral("1.0")}};
    M::State s;

    QList<A> on(const E& e) { return model.reduce(s, e); }
    QList<A> on(EK kind) { return model.reduce(s, E::plain(kind)); }
};

TEST_F(UpdateModelTest, QuietInstallRun)
{
    EXPECT_EQ(on(E::ready("1.1")), QList<A>{});
    EXPECT_EQ(s.staged, M::Staged::ready("1.1"));
    // A tick installs nothing by itself. It starts a check, and the install comes only after the
    // installer has asked and the feed has shown nothing newer.
    EXPECT_EQ(on(EK::quietTick), QList<A>{startCheck});
    EXPECT_EQ(s.pending, T::quiet);
    EXPECT_EQ(on(EK::quietTick), QList<A>{}) << "quiet is already pending";
    EXPECT_EQ(on(E::installerAsked("1.1", false)), QList<A>{peekFeed});
    EXPECT_EQ(on(E::feedSaw("1.1")), QList<A>{A::replyInstall(T::quiet)});
    EXPECT_FALSE(s.pending.has_value());
    EXPECT_EQ(s.session, M::Session::running());
}

TEST_F(UpdateModelTest, QuietInstallSkipsForANewerFeedVersionAndChasesIt)
{
    on(E::ready("1.1"));
    on(EK::quietTick);
    on(E::installerAsked("1.1", false));
    // 1.3 in the feed is above the staged 1.1, so 1.1 is skipped and dropped, and the model wants
    // another check to get 1.3.
    EXPECT_EQ(on(E::feedSaw("1.3")), QList<A>{replySkip});
    EXPECT_EQ(s.chasing, QStringLiteral("1.3"));
    EXPECT_TRUE(s.checkWanted);
    EXPECT_EQ(s.staged, M::Staged{});
    EXPECT_EQ(on(EK::cycleFinished), QList<A>{startCheck}) << "the wanted check starts at once";
    EXPECT_EQ(s.chasing, QStringLiteral("1.3")) << "and leaves the chase alone";
    // The updater delivers an older version than the one chased: it becomes unreachable.
    on(E::downloadStarted("1.2"));
    EXPECT_TRUE(s.unreachable.contains("1.3"));
    EXPECT_FALSE(s.chasing.has_value());
    EXPECT_EQ(on(E::offered("1.2")), QList<A>{replyContinue}) << "an unreachable version no longer wins";
}

TEST_F(UpdateModelTest, TwoOffersChaseThenGiveUp)
{
    on(E::feedSaw("2.0"));
    EXPECT_EQ(on(E::offered("1.5")), QList<A>{replySkip});
    EXPECT_EQ(s.chasing, QStringLiteral("2.0"));
    // The second offer below 2.0 ends the chase: 1.6 is taken rather than skipped as 1.5 was,
    // though 2.0 is still the newest seen.
    EXPECT_EQ(on(E::offered("1.6")), QList<A>{replyContinue});
    EXPECT_TRUE(s.unreachable.contains("2.0"));
    EXPECT_EQ(on(E::offered("0.9")), QList<A>{A::replyDiscard("0.9")});
}

TEST_F(UpdateModelTest, ACycleEndingWithNothingStagedGivesUpTheChase)
{
    // Set without checkWanted. With a check wanted, the end of a cycle keeps the chase, as in the
    // quiet skip above.
    s.chasing = "2.0";
    EXPECT_EQ(on(EK::cycleFinished), QList<A>{});
    EXPECT_TRUE(s.unreachable.contains("2.0"));
}

TEST_F(UpdateModelTest, FeedSawOnlyRaisesTheNewestKnown)
{
    EXPECT_EQ(on(E::feedSaw(std::nullopt)), QList<A>{});
    EXPECT_EQ(s, M::State{}) << "nothing seen, idle: nothing changes";
    on(E::feedSaw("0.9"));
    EXPECT_FALSE(s.newestKnown.has_value()) << "not newer than the running build";
    on(E::feedSaw("1.4"));
    on(E::feedSaw("1.2"));
    EXPECT_EQ(s.newestKnown, QStringLiteral("1.4"));
}

TEST_F(UpdateModelTest, InstallerAskingAboutAnOldVersionIsDiscarded)
{
    struct Case {
        const char* name;
        std::optional<T> pending;
        bool installWhenReady;
        // Expected afterwards: true when a person asked or had confirmed, since the discarded
        // version leaves them without an answer.
        bool userWaiting;
    };
    const Case cases[] = {
        {"for the person", T::user, false, true},
        {"after a confirmation", T::quiet, true, true},
        {"quietly", T::quiet, false, false},
    };
    for (const Case& c : cases) {
        s = {};
        s.pending = c.pending;
        s.installWhenReady = c.installWhenReady;
        s.staged = M::Staged::ready("1.0");
        EXPECT_EQ(on(E::installerAsked("1.0", false)), QList<A>{A::replyDiscard("1.0")}) << c.name;
        EXPECT_FALSE(s.pending.has_value()) << c.name;
        EXPECT_FALSE(s.installWhenReady) << c.name;
        EXPECT_EQ(s.userWaiting, c.userWaiting) << c.name;
        EXPECT_EQ(s.staged, M::Staged{}) << c.name;
        EXPECT_EQ(s.session, M::Session::running()) << c.name;
    }
}

TEST_F(UpdateModelTest, ThePersonAsksWithAStagedUpdate)
{
    on(E::ready("1.2"));
    EXPECT_EQ(on(EK::userClicked), QList<A>{startCheck});
    EXPECT_EQ(on(E::installerAsked("1.2", true)), QList<A>{peekFeed});
    EXPECT_EQ(on(EK::userClicked), QList<A>{}) << "asking already, for the person";
    // The same version seen by a quiet trigger installs at once; for a person the restart is
    // confirmed first.
    EXPECT_EQ(on(E::feedSaw("1.2")), QList<A>{A::confirmRestart("1.2")});
    EXPECT_EQ(on(EK::confirmed), QList<A>{A::replyInstall(T::user)});
}

TEST_F(UpdateModelTest, ThePersonDeclines)
{
    on(E::ready("1.2"));
    on(EK::userClicked);
    on(E::installerAsked("1.2", true));
    EXPECT_EQ(on(E::feedSaw(std::nullopt)), QList<A>{A::confirmRestart("1.2")});
    // Nothing newer is known, so the staged update is only dismissed; in the second half 1.5 is
    // known, and declining skips 1.2 to chase it.
    EXPECT_EQ(on(EK::declined), QList<A>{replyDismiss});
    EXPECT_EQ(on(EK::declined), QList<A>{}) << "nothing asked any more";

    s = {};
    on(E::ready("1.2"));
    on(EK::userClicked);
    on(E::installerAsked("1.2", true));
    EXPECT_EQ(on(E::feedSaw("1.5")), QList<A>{A::confirmRestart("1.5")}) << "the restart names the newer version";
    EXPECT_EQ(on(EK::declined), QList<A>{replySkip});
    EXPECT_EQ(s.chasing, QStringLiteral("1.5"));
}

TEST_F(UpdateModelTest, ThePersonAsksWithoutAStagedUpdate)
{
    EXPECT_EQ(on(EK::userClicked), QList<A>{showUI}) << "idle: the updater's own window";
    on(EK::sessionStarted);
    EXPECT_EQ(on(EK::userClicked), QList<A>{});
    // The click gives no action during a session but is remembered, and ready turns it into a
    // pending user trigger.
    EXPECT_TRUE(s.userWaiting);
    on(E::downloadStarted("1.3"));
    EXPECT_EQ(on(EK::userClicked), QList<A>{A::plain(AK::sayDownloading)});
    EXPECT_EQ(on(E::ready("1.3")), QList<A>{}) << "a session still runs";
    // No check can start inside a running session, so the wish is kept for cycleFinished to act
    // on.
    EXPECT_TRUE(s.checkWanted);
    EXPECT_EQ(s.pending, T::user) << "the waiting person is acted for";
    EXPECT_FALSE(s.userWaiting);
}

TEST_F(UpdateModelTest, CycleFinishedShowsTheWindowOnce)
{
    // The person's request was not met in this cycle and no check is wanted, so the updater's
    // window is shown instead.
    s.pending = T::user;
    s.userWaiting = true;
    s.staged = M::Staged::ready("1.2");
    EXPECT_EQ(on(EK::cycleFinished), QList<A>{showUI});
    EXPECT_EQ(s.staged, M::Staged{});

    s = {};
    s.pending = T::quiet;
    s.staged = M::Staged::ready("1.2");
    EXPECT_EQ(on(EK::cycleFinished), QList<A>{}) << "a quiet install that did not happen";
    EXPECT_EQ(s.staged, M::Staged{});

    s = {};
    // A wanted check goes before the window, and the person's request is carried into the next
    // cycle.
    s.checkWanted = true;
    s.pending = T::user;
    s.userWaiting = true;
    s.staged = M::Staged::downloading("1.2");
    EXPECT_EQ(on(EK::cycleFinished), QList<A>{startCheck});
    EXPECT_EQ(s.pending, T::user);
    EXPECT_TRUE(s.userWaiting);
    EXPECT_EQ(s.staged, M::Staged{}) << "a download the cycle did not finish is gone";
}

TEST_F(UpdateModelTest, ForcedUpdates)
{
    EXPECT_EQ(on(EK::forced), QList<A>{startCheck}) << "nothing staged: check";
    EXPECT_TRUE(s.forced);
    on(EK::cycleFinished);
    // Once forced is set, a staged version is acted on without a new event; in the quiet run above
    // ready gave no action.
    EXPECT_EQ(on(E::ready("1.4")), QList<A>{startCheck});
    EXPECT_EQ(s.pending, T::forced);
    on(E::installerAsked("1.4", false));
    // A forced install goes ahead even with no version from the feed, and without a confirmation.
    EXPECT_EQ(on(E::feedSaw(std::nullopt)), QList<A>{A::replyInstall(T::forced)});

    s = {};
    s.staged = M::Staged::ready("1.4");
    EXPECT_EQ(on(EK::forced), QList<A>{startCheck});
    EXPECT_EQ(on(EK::forced), QList<A>{}) << "the first forced trigger is still pending";

    s = {};
    s.staged = M::Staged::ready("1.4");
    s.pending = T::user;
    on(EK::forced);
    // The same flag that a confirmation sets outside a question, so the next question can end in
    // an install without asking the person.
    EXPECT_TRUE(s.installWhenReady) << "a person's request overtaken by a forced update";

    s = {};
    // The pause holds back the check but not the mark, so forced is still set when the pause ends.
    s.autoPaused = true;
    EXPECT_EQ(on(EK::forced), QList<A>{});
    EXPECT_TRUE(s.forced);
    s.staged = M::Staged::downloading("1.4");
    s.autoPaused = false;
    EXPECT_EQ(on(EK::forced), QList<A>{}) << "downloading: wait";
}

TEST_F(UpdateModelTest, PausedAutomaticInstalls)
{
    s.staged = M::Staged::ready("1.2");
    s.autoPaused = true;
    EXPECT_EQ(on(EK::quietTick), QList<A>{});

    // The installer asks with nothing pending: paused and forced answers dismiss...
    s = {};
    s.forced = true;
    s.autoPaused = true;
    s.session = M::Session::asking("1.2");
    EXPECT_EQ(on(E::feedSaw(std::nullopt)), QList<A>{replyDismiss});
    // ...but a confirmation still installs for the person.
    s = {};
    s.forced = true;
    s.autoPaused = true;
    s.session = M::Session::asking("1.2");
    EXPECT_EQ(on(EK::confirmed), QList<A>{A::replyInstall(T::user)});
}

TEST_F(UpdateModelTest, AConfirmationOutsideAQuestionWaitsForTheNext)
{
    EXPECT_EQ(on(EK::confirmed), QList<A>{});
    EXPECT_TRUE(s.installWhenReady);
    // The kept confirmation does not skip the look at the feed; it only makes the restart question
    // unnecessary afterwards.
    EXPECT_EQ(on(E::installerAsked("1.1", false)), QList<A>{peekFeed});
    EXPECT_EQ(on(E::feedSaw(std::nullopt)), QList<A>{A::replyInstall(T::user)});
}

TEST_F(UpdateModelTest, ChecksWhileBusy)
{
    EXPECT_EQ(on(EK::checkBusy), QList<A>{});
    // A busy updater means that a session runs already, so the state is corrected to match and the
    // check is kept for later.
    EXPECT_EQ(s.session, M::Session::running());
    EXPECT_TRUE(s.checkWanted);
    on(EK::sessionStarted);
    EXPECT_EQ(s.session, M::Session::running());
    EXPECT_EQ(M::describe(T::quiet) + M::describe(T::user) + M::describe(T::forced), QStringLiteral("quietuserforced"));
}

} // namespace
