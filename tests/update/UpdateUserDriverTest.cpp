// The user driver's routing: the person's own checks are shown in the update windows; a
// background check shows nothing and its questions go to the policy.
#include "update/UpdateUserDriver.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "support/TestClock.h"
#include "update/BackgroundUpdate.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Takes the place of the update windows: each call adds one line to `shown`, and a question's
// reply or a message's acknowledgement is kept instead of being called. The test then acts as the
// person by calling `pending` or `ack`. There is one slot of each kind, so a later question
// replaces the reply of an earlier one.
class RecordingWindows final : public UpdateWindows {
public:
    QStringList shown;
    UpdateReply pending;
    std::function<void()> ack;
    void showChecking() override { shown << "checking"; }
    void showUpdateFound(const QString& v, const QString&, UpdateReply r) override
    {
        shown << "found " + v;
        pending = std::move(r);
    }
    void showDownloadProgress(qint64 received, qint64 expected) override
    {
        shown << QStringLiteral("progress %1/%2").arg(received).arg(expected);
    }
    void showReady(const QString& v, UpdateReply r) override
    {
        shown << "ready " + v;
        pending = std::move(r);
    }
    void showNotFound(std::function<void()> a) override
    {
        shown << "not found";
        ack = std::move(a);
    }
    void showError(const QString& m, std::function<void()> a) override
    {
        shown << "error " + m;
        ack = std::move(a);
    }
    void dismiss() override { shown << "dismissed"; }
};

// The tests call the driver as an updater would and look at both sides of it: `shown` for what
// reached the windows, policy.state() for what the policy learnt, and `answers` for what came back
// through record(). The policy runs as version 1.0, so the 1.1 offered throughout is newer.
class UpdateUserDriverTest : public ClockTest {
protected:
    ScopedShared<Defaults> defaults{std::make_shared<Defaults>()};
    std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
    BackgroundUpdate policy{{QStringLiteral("1.0")}, *clock};
    UpdateUserDriver driver{windows};
    QList<UpdateChoice> answers;

    // The driver gets the address of a member declared before it, so the policy outlives the
    // driver.
    UpdateUserDriverTest() { driver.owner = &policy; }
    UpdateReply record()
    {
        return [this](UpdateChoice c) { answers.append(c); };
    }
};

TEST_F(UpdateUserDriverTest, ABackgroundCheckShowsNothing)
{
    int acks = 0;
    driver.showUpdateNotFound([&acks] { ++acks; });
    driver.showUpdaterError("no network", [&acks] { ++acks; });
    driver.showDownloadProgress(10, 100);
    // Nobody is there to press OK in a background check, so both callbacks have to run inside the
    // calls themselves.
    EXPECT_EQ(acks, 2) << "acknowledged at once";
    driver.showUpdateFound("1.1", {}, false, false, record());
    EXPECT_EQ(answers, QList<UpdateChoice>{UpdateChoice::install}) << "the policy went on with the offer";
    EXPECT_TRUE(windows->shown.isEmpty());
}

TEST_F(UpdateUserDriverTest, ThePersonsCheckIsShownInTheWindows)
{
    driver.userSession = true;
    driver.showUserInitiatedUpdateCheck();
    driver.showUpdateFound("1.1", "Fixes", false, true, record());
    EXPECT_EQ(policy.state().newestKnown, QStringLiteral("1.1")) << "the policy saw the version";
    windows->pending(UpdateChoice::install);
    driver.showDownloadProgress(10, 100);
    // The install chosen in the found window also answers this question, so `answers` gets its
    // second install without a new entry in `shown`.
    driver.showReady(record());
    EXPECT_EQ(windows->shown, (QStringList{"checking", "found 1.1", "progress 10/100"}))
        << "install was chosen: no second window";
    EXPECT_EQ(answers, (QList<UpdateChoice>{UpdateChoice::install, UpdateChoice::install}));
    int acks = 0;
    driver.showUpdateNotFound([&acks] { ++acks; });
    EXPECT_EQ(acks, 0) << "waits for the person";
    windows->ack();
    EXPECT_EQ(acks, 1);
}

TEST_F(UpdateUserDriverTest, DismissingTheReadyWindowTellsThePolicyFirst)
{
    driver.userSession = true;
    driver.showUpdateFound("1.1", {}, false, true, record());
    // Dismissing the found question does not answer the later one: showReady still asks, and its
    // reply replaces this one in `pending`.
    windows->pending(UpdateChoice::dismiss);
    // The policy's state is read inside the reply because the order can only be seen at that
    // moment; after both calls it would look the same either way round.
    driver.showReady([this](UpdateChoice c) {
        EXPECT_EQ(policy.state().staged, UpdateModel::Staged::ready("1.1")) << "ready(v) before the answer";
        answers.append(c);
    });
    windows->pending(UpdateChoice::dismiss);
    EXPECT_EQ(answers.last(), UpdateChoice::dismiss);
}

TEST_F(UpdateUserDriverTest, AnInstallQuestionGoesToThePolicyEvenInThePersonsCheck)
{
    driver.userSession = true;
    // The third argument is what sets this call apart from the one in the person's check above:
    // with it true, the windows are passed over and the policy is left asking about 1.1.
    driver.showUpdateFound("1.1", {}, true, true, record());
    EXPECT_EQ(policy.state().session, UpdateModel::Session::asking("1.1"));
    EXPECT_TRUE(windows->shown.isEmpty());
}

} // namespace
