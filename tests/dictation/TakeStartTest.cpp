// The start of a take in the session: the refusals before it, the microphone's permission and
// its start errors, a start superseded while the microphone opens, the early pill, and what is
// read of the application in front.
#include "TakeEngineFixture.h"
#include "coach/CoachSettings.h"
#include "coach/TipLedger.h"

using namespace vq;

namespace {

class TakeStartTest : public test::TakeEngineTest { };

// Covers the one case where letting go of the dictate key does not abandon a pending start: a
// toggle before the release has already turned the take hands-free.
TEST_F(TakeStartTest, ReleasingWhileStartingAbandonsUnlessTheTakeIsHandsFree)
{
    // With starts held, the recorder answers only at endStart(), so the key events in between
    // reach the session while it is still starting.
    recorder->holdStarts = true;
    press();
    toggle(); // the hands-free key during the start
    EXPECT_TRUE(logged(QStringLiteral("during startup — the take will be hands-free")));
    release();
    EXPECT_TRUE(logged(QStringLiteral("dictate key released during startup — the take is hands-free, it goes on")));
    recorder->endStart();
    settle();
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_TRUE(logged(QStringLiteral("take started — hands-free")));

    // A hands-free take ends on the next toggle, not on a release, and goes straight to
    // transcribing.
    toggle();
    EXPECT_EQ(session->phase(), Phase::transcribing);
    EXPECT_EQ(delivery->handoffs.back().grace, std::nullopt) << "a hands-free take hands no grace facts";
    EXPECT_FALSE(delivery->handoffs.back().graceReport);
}

TEST_F(TakeStartTest, ASupersededStartClosesItsCaptureAndRaisesNothing)
{
    recorder->holdStarts = true;
    press();
    release(); // abandoned while the microphone opens
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(pill->isSessionShown()) << "the early pill is handed back";
    recorder->endStart();
    settle();
    // The start succeeds after its take was abandoned, so the session has to cancel the capture
    // itself; otherwise the microphone would stay open with no take to end it.
    EXPECT_EQ(recorder->cancels, 1) << "the capture opened too late is closed";
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(pill->message().shown());

    // Cancelling while starting: the log names it, no message either.
    press();
    // The call names noSpeech, yet nothing may be shown: a take that never recorded is dropped
    // silently, with only the log line as its trace.
    session->cancelRecording(QStringLiteral("test"), PillMessage::noSpeech);
    EXPECT_TRUE(logged(QStringLiteral("cancelling take before it started (test)")));
    recorder->endStart();
    settle();
    EXPECT_FALSE(pill->message().shown());
    EXPECT_EQ(session->phase(), Phase::idle);
}

// Each press clears one obstacle and runs into the next: sign-in, then consent, then the daily
// limit. No refusal may reach the recorder, hence zero starts up to the last press.
TEST_F(TakeStartTest, RefusalsComeInOrderAndMakeNoTake)
{
    // Both are missing at once, so the sign-in message with no consent request proves that sign-in
    // is checked first.
    account->signedIn = false;
    account->consented = false;
    press();
    EXPECT_EQ(shownMessage(), PillMessage::signInToDictate);
    EXPECT_EQ(account->personActs, 1);
    EXPECT_EQ(account->consentAsks, 0);
    EXPECT_EQ(session->phase(), Phase::idle);

    account->signIn(); // the message waits for exactly this
    EXPECT_FALSE(pill->message().shown());
    press();
    EXPECT_TRUE(logged(QStringLiteral("no consent to the AI providers — not recording; asking")));
    EXPECT_EQ(account->consentAsks, 1);
    EXPECT_FALSE(session->current());

    account->consented = true;
    // The limit ends 3600 s from now and the clock later moves by exactly that, so a hold counts
    // as over at its end time, not one tick after it.
    session->setDailyLimit(DailyLimit{clock->now().addSecs(3600), true});
    press();
    EXPECT_TRUE(logged(QStringLiteral("daily limit holds — not recording")));
    EXPECT_EQ(shownMessage(), PillMessage::dailyLimitEveryone);
    EXPECT_EQ(recorder->starts, 0);

    clock->advance(3600 * 1000);
    session->sessionMessages().dismiss();
    press(); // the hold has passed: cleared, and the take starts
    EXPECT_EQ(session->phase(), Phase::recordingHold);
}

TEST_F(TakeStartTest, ThePillComesAtThePressOnlyWhenTheMicrophoneIsAllowed)
{
    recorder->authorised = false;
    recorder->holdStarts = true;
    press();
    // The start is still pending here; without permission the pill has to wait for the recorder's
    // answer.
    EXPECT_EQ(watch->shows, 0);
    recorder->endStart();
    settle();
    EXPECT_EQ(watch->shows, 1) << "shown once the take started";
    EXPECT_EQ(watch->resets, 1);
}

TEST_F(TakeStartTest, EachStartErrorRaisesItsMessage)
{
    struct Row {
        std::optional<RecorderError> error;
        bool access;
        PillMessage message;
    } rows[] = {
        {RecorderError::noInputDevice(), true, PillMessage::micNotFound},
        {RecorderError::startTimedOut(), true, PillMessage::micNotResponding},
        {RecorderError::captureFailed(), true, PillMessage::micWontStart},
        {RecorderError::queueFailed(QStringLiteral("start"), -3), true, PillMessage::micWontStart},
        {std::nullopt, false, PillMessage::micDenied},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.message.value()));
        // The old session is destroyed before the next is built, as a plain assignment would let
        // both exist for a moment. A new one per row also keeps an earlier message out of the
        // check.
        session.reset();
        session = makeSession();
        crumbs.clear();
        recorder->startError = row.error;
        recorder->access = row.access;
        press();
        EXPECT_EQ(shownMessage(), row.message);
        EXPECT_FALSE(session->current());
        EXPECT_EQ(session->phase(), Phase::idle);
        // A recorder error leaves a breadcrumb, a denied permission does not: the last row has no
        // error and no access, so its list must lack the entry.
        EXPECT_EQ(crumbs.contains(QStringLiteral("start failed")), row.access);
    }
}

TEST_F(TakeStartTest, SelectedWordsAreCountedOnlyWhileTheTipThatUsesThemCanShow)
{
    struct Row {
        const char* name;
        bool showTips;
        bool retired;
        int expected;
    };
    const Row rows[] = {
        {"tips on", true, false, 3},
        {"tips off", false, false, 0},
        {"the tip retired", true, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        settings.coach().setShowTips(row.showTips);
        TipLedger ledger;
        if (row.retired)
            ledger.retired.insert(QStringLiteral("transformsAfterSelection"));
        settings.coach().setTipLedger(ledger);
        settle(); // the session reads its preferences again
        // Reset after settle(), so that only reads made by the take itself are counted.
        selectionReads = 0;
        holdTake();
        EXPECT_EQ(session->current()->selectedWords, row.expected);
        EXPECT_EQ(selectionReads, row.expected ? 1 : 0) << "the field is not read when nothing needs the count";
        // Ends the take, so the next row starts from idle; the assertion stops the loop if it did
        // not.
        escape();
        ASSERT_EQ(session->phase(), Phase::idle);
    }
}

} // namespace
