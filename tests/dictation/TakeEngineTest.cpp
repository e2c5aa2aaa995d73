// The take engine of the dictation session on the manual clock: the hotkey table, cancelling,
// release grace, the takes' bookkeeping and the pill's messages (the start of a take and its
// hand-off have their own files).
#include "TakeEngineFixture.h"
#include "audio/WavFile.h"
#include "coach/CoachSettings.h"
#include "coach/ProTipSession.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/DictationSession.h"
#include "dictation/StyleAnnouncement.h"
#include "dictation/TakeTipLinks.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakePasteboard.h"
#include "pill/PillWatch.h"
#include "shell/AppDelegate.h"
#include "style/StyleSettings.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

using namespace vq;
using Phase = DictationSession::Phase;
using Event = HotkeyMonitor::Event;
using EventKind = HotkeyMonitor::Event::Kind;

namespace {

using test::TakeEngineTest;

// MARK: a session that goes

TEST_F(TakeEngineTest, NothingRunsForASessionThatIsGone)
{
    // With stops held, the release leaves a stop waiting on its gate when the session is
    // destroyed, which is the case under test.
    recorder->holdStops = true;
    holdTake();
    release(); // its stop still runs
    session->sessionMessages().raise(PillMessage::outage); // the message clock and the probe run
    // The recorder goes with the session, and its list of gates with it. The copies let the test
    // open the gates afterwards, when anything still waiting on them would go on.
    std::deque<AsyncEvent> stops = recorder->stopGates;
    session.reset();
    for (AsyncEvent& stop : stops)
        stop.set();
    // A minute is long enough for several probes, which come about every ten seconds while an
    // outage shows, and signing in would set a stopped probe going again. A count of zero
    // therefore means that neither outlived the session.
    clock->advance(60'000);
    account->signIn();
    EXPECT_EQ(probes, 0) << "the probe ended with its session; the stop's hand-off never ran";
}

// MARK: the hotkey table

TEST_F(TakeEngineTest, TheHandleTableRowByRow)
{
    // One cell of the table: the phase the session is brought to, the event it then gets and the
    // phase it must be in straight afterwards.
    struct Row {
        const char* name;
        Phase from;
        Event event;
        Phase after;
    };
    const Event down = Event::dictateDown(rightCtrl), up = Event::dictateUp(rightCtrl);
    const Event esc = Event::of(EventKind::cancel), hf = Event::of(EventKind::handsFreeToggle),
                resync = Event::of(EventKind::dictateResync), proofread = Event::of(EventKind::proofread),
                transform = Event::transform(TransformKind::polish), paste = Event::pasteRecent(1, 0);
    // A delivery under way does not block the next take: key down and toggle start one while
    // transcribing, whereas key up and Escape leave the phase alone. Escape does not end a take
    // that is still starting, but letting go of the key does.
    const Row rows[] = {
        {"down while holding", Phase::recordingHold, down, Phase::recordingHold},
        {"down while hands-free", Phase::recordingHandsFree, down, Phase::transcribing},
        {"down while starting", Phase::starting, down, Phase::starting},
        {"down while idle", Phase::idle, down, Phase::starting},
        {"down while transcribing", Phase::transcribing, down, Phase::starting},
        {"up while holding", Phase::recordingHold, up, Phase::transcribing},
        {"up while starting", Phase::starting, up, Phase::idle},
        {"up while hands-free", Phase::recordingHandsFree, up, Phase::recordingHandsFree},
        {"up while idle", Phase::idle, up, Phase::idle},
        {"up while transcribing", Phase::transcribing, up, Phase::transcribing},
        {"Escape while holding", Phase::recordingHold, esc, Phase::idle},
        {"Escape while hands-free", Phase::recordingHandsFree, esc, Phase::idle},
        {"Escape while starting", Phase::starting, esc, Phase::starting},
        {"Escape while idle", Phase::idle, esc, Phase::idle},
        {"Escape while transcribing", Phase::transcribing, esc, Phase::transcribing},
        {"toggle while holding", Phase::recordingHold, hf, Phase::recordingHandsFree},
        {"toggle while hands-free", Phase::recordingHandsFree, hf, Phase::transcribing},
        {"toggle while starting", Phase::starting, hf, Phase::starting},
        {"toggle while idle", Phase::idle, hf, Phase::starting},
        {"toggle while transcribing", Phase::transcribing, hf, Phase::starting},
        {"resync while idle", Phase::idle, resync, Phase::starting},
        {"resync while holding", Phase::recordingHold, resync, Phase::recordingHold},
        {"resync while starting", Phase::starting, resync, Phase::starting},
        {"proofread while holding", Phase::recordingHold, proofread, Phase::recordingHold},
        {"transform while holding", Phase::recordingHold, transform, Phase::recordingHold},
        {"paste again while holding", Phase::recordingHold, paste, Phase::recordingHold},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets its own session, so no take, echo guard or pending start from the row
        // before can affect it.
        session.reset();
        session = makeSession();
        // Set again for each row because `makeSession` brings a new recorder. A held start keeps
        // the session in `starting` until `endStart()` opens the gate.
        recorder->holdStarts = true;
        switch (row.from) {
        case Phase::idle: break;
        // The gate stays shut, so the phase cannot move on before the row's event arrives.
        case Phase::starting: session->handle(down); break;
        case Phase::recordingHold:
            session->handle(down);
            recorder->endStart();
            break;
        case Phase::recordingHandsFree:
            session->handle(hf);
            recorder->endStart();
            break;
        case Phase::transcribing:
            session->handle(down);
            recorder->endStart();
            // The recording has to be running before the key goes up. Handled while still
            // starting, the release would drop the take and lead to idle, as the row "up while
            // starting" shows.
            settle();
            session->handle(up);
            break;
        }
        settle();
        ASSERT_EQ(session->phase(), row.from);
        session->handle(row.event);
        // Read before anything settles: a row states what `handle` does at once, not what the
        // tasks it sets going do later.
        EXPECT_EQ(session->phase(), row.after);
        // Rows that start a take leave its gate shut. The gates are opened here, so that no start
        // is left waiting when the next row replaces the session.
        while (!recorder->startGates.empty())
            recorder->endStart();
        settle();
    }
}

TEST_F(TakeEngineTest, EscapeClosesTheMicrophoneMenuFirstThenCancels)
{
    holdTake();
    // Setting the rows opens the menu, even when the list is empty.
    pill->micMenu().setRows(QList<MicMenuRow>{});
    escape();
    EXPECT_FALSE(pill->micMenu().micMenuOpen());
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    EXPECT_TRUE(logged(QStringLiteral("mic menu dismissed, nothing chosen")));

    // With the menu closed, the same key now reaches the take.
    escape();
    EXPECT_TRUE(logged(QStringLiteral("cancelling take (Escape)")));
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_TRUE(delivery->handoffs.empty()) << "a cancelled take is never delivered";
    // Once no take runs, the hotkey side must let Escape through to other applications again.
    EXPECT_FALSE(session->hotkey().shouldInterceptEscape());
    EXPECT_EQ(crumbs.last(), QStringLiteral("stopped")) << "hang reports see no recording running";
    EXPECT_FALSE(pill->isSessionShown());
    EXPECT_FALSE(session->current());
}

TEST_F(TakeEngineTest, TheEchoOfAHandsFreeToggleIsIgnoredOnce)
{
    // The two gaps stand on either side of the limit: a toggle 249 ms after the one that ended a
    // take is dropped, one at 250 ms counts.
    for (const qint64 gap : {249, 250}) {
        SCOPED_TRACE(gap);
        toggle();
        ASSERT_EQ(session->phase(), Phase::recordingHandsFree);
        toggle();
        delivery->retire(delivery->handoffs.size() - 1);
        settle();
        clock->advance(gap);
        // Stands in for a press on the bar. The flag is meant for the next take, so an ignored
        // toggle has to use it up too, or a later take started by key would be marked as the
        // bar's.
        session->gestures().setNextTakeFromBar(true);
        toggle();
        EXPECT_EQ(session->phase(), gap == 249 ? Phase::idle : Phase::recordingHandsFree);
        if (gap == 249) {
            EXPECT_TRUE(logged(QStringLiteral(
                "hands-free toggle 249 ms after the one that ended a take — ignored as its echo (phase idle)")));
            toggle(); // the guard is used up: the next toggle counts at once
            EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
            EXPECT_FALSE(session->current()->fromBar) << "the ignored echo cleared the bar's flag";
        } else {
            EXPECT_TRUE(session->current()->fromBar);
        }
        // Either branch leaves a hands-free take running. It is ended here, and the second that
        // follows keeps the next round's first toggle from being taken for an echo of this one.
        toggle();
        delivery->retire(delivery->handoffs.size() - 1);
        clock->advance(1000);
    }
}

TEST_F(TakeEngineTest, TheBarsDictateButtonTogglesHandsFreeAndMarksOnlyTheTakeItStarts)
{
    pill->bar().barDictate();
    ASSERT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_TRUE(session->current()->fromBar);
    pill->bar().barDictate();
    EXPECT_NE(session->phase(), Phase::recordingHandsFree);
    delivery->retire(delivery->handoffs.size() - 1);
    settle();
    // Moves well past the 250 ms echo guard set by the press that ended the take, so that the next
    // press of the button counts.
    clock->advance(1000);

    // Pressed during a held take it makes that take hands-free, which stays the key's.
    holdTake();
    pill->bar().barDictate();
    // The mark is given when a take starts. A button press that only promotes a running take must
    // not change where that take came from.
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_FALSE(session->current()->fromBar);
}

TEST_F(TakeEngineTest, PromotionMakesTheTakeHandsFreeAndForgetsItsKey)
{
    holdTake();
    toggle();
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree);
    EXPECT_TRUE(pill->isHandsFree());
    // Without its key the take no longer depends on that key being held: the release below leaves
    // it running, and the next press finishes it.
    EXPECT_FALSE(session->current()->key);
    release();
    EXPECT_EQ(session->phase(), Phase::recordingHandsFree) << "the release no longer matters";
    press();
    EXPECT_TRUE(
        logged(QStringLiteral("finishing take (dictate key pressed during a hands-free take) — was hands-free")));
    EXPECT_TRUE(delivery->handoffs.back().take->handsFree);
}

// MARK: release grace in the session

TEST_F(TakeEngineTest, APhantomReleaseTurnsTheGraceOnAndTheNextOneIsCaught)
{
    // Without the fixture's pin of 0 the session uses the grace it has learned. Nothing is learned
    // yet, so the first release ends the take at once.
    pin.reset();
    holdTake();
    release();
    delivery->retire(0);
    clock->advance(300);
    // Coming back 300 ms after the release, the press is too late to save the first take, but it
    // teaches the session that this key lets go by itself. It starts a second take, and from now
    // on releases of this key wait.
    press(); // a phantom release: the previous take already ended
    EXPECT_TRUE(logged(QStringLiteral("phantom release after the take ended: dictate key back down 300 ms after its "
                                      "release — the sentence was split; release grace on for mod-62")));
    ASSERT_EQ(session->phase(), Phase::recordingHold);

    release();
    // The release now only opens a window of 600 ms; the take goes on recording meanwhile.
    EXPECT_EQ(session->phase(), Phase::recordingHold) << "the grace window runs";
    EXPECT_TRUE(session->gestures().isReleaseGraceRunning());
    clock->advance(200);
    // 200 ms is inside the window, so the press cancels the pending finish and the same take
    // carries on.
    press();
    EXPECT_TRUE(
        logged(QStringLiteral("phantom release: dictate key back down 200 ms after its release — the take continues")));
    EXPECT_FALSE(session->gestures().isReleaseGraceRunning());
    // Far longer than the window, so a timer that had not been cancelled would have ended the take
    // by now.
    clock->advance(5000);
    EXPECT_EQ(session->phase(), Phase::recordingHold) << "one take, never finished by the cancelled timer";

    release();
    // Nobody presses again, so the take ends when the window closes: still recording at 599 ms,
    // transcribing at 600.
    clock->advance(599);
    EXPECT_EQ(session->phase(), Phase::recordingHold);
    clock->advance(1);
    EXPECT_EQ(session->phase(), Phase::transcribing);
    const Handoff& handoff = delivery->handoffs.back();
    EXPECT_EQ(handoff.take->graceMs, 600);
    EXPECT_EQ(handoff.grace, (std::pair<QString, qint64>{QStringLiteral("mod-62"), 600}));
    ASSERT_TRUE(handoff.graceReport);
    // The figures come from the gaps above: the 300 ms gap split a sentence and is listed as a
    // cut, while the 200 ms gap fell within the window and is listed as caught.
    const std::optional<ReleaseGraceReport> report = handoff.graceReport();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->caught, QList<qint64>{200});
    EXPECT_EQ(report->cuts, QList<qint64>{300});
    EXPECT_TRUE(report->expiresAt);
}

// MARK: takes

TEST_F(TakeEngineTest, ContinuationAtTheOneSecondLimitAndOtherwise)
{
    // The limit itself still counts: 1000 ms continues the take before, 1010 does not. The other
    // two rows stay at 200 ms, well within the limit, so that only the application or the
    // formatting can decide.
    struct Row {
        const char* name;
        qint64 gapMs;
        bool sameApp;
        bool formatting;
        bool continues;
    } rows[] = {
        {"at the limit", 1000, true, true, true},
        {"just past it", 1010, true, true, false},
        {"another application", 200, false, true, false},
        {"formatting off", 200, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        session.reset();
        session = makeSession();
        // Set in every row, as `front` is, because both belong to the fixture and would otherwise
        // keep their value from the row before.
        settings.style().setFormatting(row.formatting ? FormattingLevel::medium : FormattingLevel::off);
        front = app("org.example.Editor");
        holdTake();
        release();
        delivery->retire(0); // the first take is done (pasted)
        ASSERT_TRUE(delivery->handoffs[0].take->isDone());
        clock->advance(row.gapMs);
        // Changed between the takes, so that the second starts in another application than the
        // first.
        if (!row.sameApp)
            front = app("org.example.Mail");
        press();
        const auto& second = session->current();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->continuesPrevious, row.continues);
        EXPECT_EQ(second->previous != nullptr, row.continues) << "a done take is only a previous one to continue";
        release();
        delivery->retire(1);
    }
    settings.style().setFormatting(FormattingLevel::medium);
}

TEST_F(TakeEngineTest, TakesCompleteInTheOrderTheyWereMadeAndStopsFollowPastes)
{
    holdTake();
    release();
    holdTake(); // while the first is delivered
    // The first take is in transcription when the second starts, so no gap comes into it: the
    // second continues it directly, and the text of the first can still be altered.
    const std::shared_ptr<Take> first = delivery->handoffs[0].take;
    const std::shared_ptr<Take> second = session->current();
    EXPECT_TRUE(second->continuesPrevious);
    EXPECT_TRUE(first->stripFinalStop) << "the first loses its full stop";
    release();

    // A paste already under way keeps its text: the next take joins onto what landed.
    holdTake();
    const std::shared_ptr<Take> third = session->current();
    EXPECT_TRUE(third->continuesPrevious);
    EXPECT_TRUE(second->stripFinalStop);
    release();
    // Set by hand, as the scripted delivery is not pasting here. From this point the third take's
    // text is fixed, so the fourth still continues it but can no longer take away its full stop.
    third->pasteStarted = true;
    holdTake();
    const std::shared_ptr<Take> fourth = session->current();
    EXPECT_TRUE(fourth->continuesPrevious);
    EXPECT_FALSE(third->stripFinalStop);
    release();

    // Answers arrive last to first: completion still goes first to last.
    for (std::size_t i : {3u, 2u, 1u})
        delivery->retire(i);
    settle();
    // Takes 2 to 4 have their answers, yet each waits for the one before it, and that chain ends
    // at the first, which is still open.
    EXPECT_FALSE(second->isDone() || third->isDone() || fourth->isDone());
    // Finishing the first releases the whole chain, one take after the other.
    delivery->retire(0);
    for (int turn = 0; turn < 4; ++turn) // each completion wakes the next on a later turn
        settle();
    EXPECT_TRUE(first->isDone() && second->isDone() && third->isDone() && fourth->isDone());
    EXPECT_EQ(session->phase(), Phase::idle);
}

TEST_F(TakeEngineTest, AContinuationThatPastesNothingGivesThePreviousItsStopBack)
{
    holdTake();
    release();
    holdTake();
    release();
    const std::shared_ptr<Take> first = delivery->handoffs[0].take;
    EXPECT_TRUE(first->stripFinalStop);
    // The first take is not pasted yet, so there is still time to restore the full stop that the
    // second had taken from it when it started.
    delivery->retire(1); // the second heard nothing
    EXPECT_FALSE(first->stripFinalStop);
}

TEST_F(TakeEngineTest, CancellingTheTakesInFlight)
{
    holdTake();
    release();
    holdTake();
    release();
    EXPECT_TRUE(pill->canCancelTakes());
    // Two takes are in flight, and a paste that has begun can no longer be taken back. Only the
    // second is cancelled, hence the count of 1 in the log.
    delivery->handoffs[0].take->pasteStarted = true;
    session->cancelTakes();
    EXPECT_TRUE(logged(QStringLiteral("cancelling 1 take(s) in flight (status ✕)")));
    const std::shared_ptr<Take> second = delivery->handoffs[1].take;
    EXPECT_TRUE(second->cancelled);
    EXPECT_TRUE(second->delivery.isCancelled());
    // The take that is pasting stays in flight until its delivery retires it, and the session is
    // idle only after that.
    EXPECT_EQ(session->inFlight().size(), 1u);
    EXPECT_EQ(session->lastCursorTake(), nullptr) << "a later take does not chain onto a cancelled one";

    // Emptied first, or the line logged by the earlier call would still be found below.
    log->clear();
    session->cancelTakes(); // the one left has started pasting
    EXPECT_FALSE(logged(QStringLiteral("cancelling")));
    delivery->retire(0);
    EXPECT_FALSE(pill->canCancelTakes());
    EXPECT_EQ(session->phase(), Phase::idle);
}

// MARK: the chain of takes

TEST(TakeChainTest, ALongChainIsReleasedWithoutRecursion)
{
    // Each take owns the one before it. Left to the default destruction, releasing the newest
    // would nest one destructor call inside another 100,000 deep and could exhaust the stack.
    std::shared_ptr<Take> head;
    for (int i = 0; i < 100'000; ++i) {
        auto take = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, std::nullopt, true, i);
        // Moved, not copied, so that each link has a single owner and dropping the newest take
        // releases the whole chain.
        take->previous = std::move(head);
        head = std::move(take);
    }
    head.reset();
    // Getting here at all is the result: a stack overflow would have ended the process.
    SUCCEED();
}

TEST(TakeChainTest, FinishingTwiceCompletesOnceAndLateWaitersReturnAtOnce)
{
    auto first = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, std::nullopt, true, 0);
    auto second = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, std::nullopt, true, 1);
    second->previous = first;
    // Finishing only marks the take as ready to complete while the one before it is open. The
    // second call must neither complete it early nor complete it twice later on.
    second->finish();
    second->finish();
    EXPECT_FALSE(second->isDone()) << "it waits for its previous";
    first->finish();
    // Completion passes from one take to the next on a turn of the event loop, so the second is
    // done only after this.
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->isDone());
    // A completed take lets go of its predecessor, so finished takes are not kept alive by those
    // that follow.
    EXPECT_EQ(second->previous, nullptr);
    // Asked for after completion, the wait is over immediately and needs no further turn of the
    // event loop.
    auto late = second->done();
    EXPECT_TRUE(late.isReady());
}

// MARK: messages

TEST_F(TakeEngineTest, RaiseDuringATakeOnlyForMessagesThatRideTheRecordingPill)
{
    holdTake();
    // Taken after the take has shown the pill, so that any difference below can only come from the
    // message.
    const int shows = watch->shows;
    EXPECT_TRUE(session->sessionMessages().raise(PillMessage::micBackOn, QStringLiteral("USB Mic")));
    EXPECT_EQ(pill->phase(), PillPhase::recording());
    EXPECT_EQ(watch->shows, shows) << "it rides on the pill already shown";
    EXPECT_EQ(pill->message().shown(), (ShownMessage::make(PillMessage::micBackOn, QStringLiteral("USB Mic"))));

    // This message needs the pill to itself. It is refused, not put off, and the recording goes on
    // undisturbed.
    EXPECT_FALSE(session->sessionMessages().raise(PillMessage::micDenied));
    EXPECT_TRUE(logged(QStringLiteral("message pill.msg.micDenied not shown: a take is recording")));

    // With a tick every 200 ms, the one at 2400 is too early and the one at 2600 is the first past
    // 2500.
    clock->advance(2600); // micBackOn's time-out of 2.5 s, on 0.2 s ticks
    EXPECT_FALSE(pill->message().shown());
    EXPECT_EQ(session->phase(), Phase::recordingHold);
}

TEST_F(TakeEngineTest, TheWordsOfAnEndingTakeReachTheClipboardOnlyWithTheLineThatSaysSo)
{
    // The words are passed along, but this message is not one that copies, so the clipboard stays
    // as it was.
    EXPECT_TRUE(session->sessionMessages().raise(PillMessage::noSpeech, {}, QStringLiteral("not a copying one")));
    // Refused because it ranks below the message already showing. The clipboard may be written
    // only once a message has been accepted, or the person's own copy would be lost without a
    // word.
    EXPECT_FALSE(session->sessionMessages().raise(PillMessage::pasteCopied, {}, QStringLiteral("under a higher one")));
    EXPECT_TRUE(pasteboard.writes.isEmpty()) << "a refused line leaves what the person copied";
    clock->advance(4200); // noSpeech's time-out
    ASSERT_FALSE(pill->message().shown());

    EXPECT_TRUE(session->sessionMessages().raise(PillMessage::pasteCopied, {}, QStringLiteral("shown")));
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("shown")});
    session->sessionMessages().dismiss();
    ASSERT_FALSE(pill->message().shown());

    holdTake();
    // A running take refuses the message just as a higher one does, and again the clipboard keeps
    // its single earlier write.
    EXPECT_FALSE(session->sessionMessages().raise(PillMessage::pasteCopied, {}, QStringLiteral("during a take")));
    EXPECT_TRUE(logged(QStringLiteral("message pill.msg.pasteCopied not shown: a take is recording")));
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("shown")});
}

TEST_F(TakeEngineTest, AMessagesButtonPressedOnThePillDoesWhatItSays)
{
    const struct {
        PillMessage::Case message;
        std::optional<DetailAction> place; // where it leads, if anywhere
        int updates; // update requests made
    } rows[] = {
        {PillMessage::signInToDictate, DetailAction::signIn(), 0},
        {PillMessage::sessionExpired, DetailAction::signIn(), 0},
        {PillMessage::micDenied, DetailAction::open(DetailPlace::systemMicrophonePrivacy), 0},
        {PillMessage::updatePaused, std::nullopt, 1},
    };
    for (const auto& row : rows) {
        const PillMessage message(row.message);
        SCOPED_TRACE(message.rawValue().toStdString());
        placesOpened.clear();
        updatesAsked = 0;
        ASSERT_TRUE(session->sessionMessages().raise(message));
        // Pressed through the pill's own state, not through the session, so the link from the
        // button to the session's action is tested as well.
        pill->message().messageAction(); // the button the view draws
        settle();
        EXPECT_EQ(placesOpened, row.place ? QList<DetailAction>{*row.place} : QList<DetailAction>{});
        EXPECT_EQ(updatesAsked, row.updates);
        EXPECT_EQ(shownMessage(), message) << "the message stays";
        // Pressing the button does not close the message, so it is cleared here; otherwise it
        // could outrank the next row's message and have it refused.
        pill->message().dismissMessage();
        settle();
        ASSERT_FALSE(pill->message().shown());
    }
}

TEST_F(TakeEngineTest, PrecedenceTimeOutsAndTheDetailHold)
{
    EXPECT_TRUE(session->sessionMessages().raise(PillMessage::pasteCopied, {}, QStringLiteral("hello there")));
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("hello there")});
    EXPECT_TRUE(session->sessionMessages().raise(PillMessage::noSpeech)) << "an error replaces a notice";
    // A notice does not replace an error. The reverse order, just above, goes through.
    EXPECT_FALSE(session->sessionMessages().raise(PillMessage::updating, {}, QString()));
    EXPECT_TRUE(logged(QStringLiteral("message pill.msg.updating dropped under a higher one")));
    EXPECT_EQ(pasteboard.writes.size(), 1) << "no words, no clipboard";

    session->sessionMessages().dismiss(); // noSpeech has no dismiss exit
    EXPECT_EQ(shownMessage(), PillMessage::noSpeech);
    // Opened before any time has passed, so the whole time-out is still ahead when the detail
    // closes again.
    pill->message().setMessageDetailShown(true);
    clock->advance(6000);
    EXPECT_EQ(shownMessage(), PillMessage::noSpeech) << "the time-out waits while the detail is open";
    pill->message().setMessageDetailShown(false);
    // The 6000 ms with the detail open do not count: the message is still there 3800 ms after
    // closing and gone by 4200.
    clock->advance(3800);
    EXPECT_EQ(shownMessage(), PillMessage::noSpeech);
    clock->advance(400);
    EXPECT_FALSE(pill->message().shown());
    EXPECT_FALSE(pill->isSessionShown()) << "an idle pill goes once its message has";
}

TEST_F(TakeEngineTest, TheServiceProbeClearsAnOutageAndStopsWithoutAnAccount)
{
    int retried = 0;
    EXPECT_TRUE(session->sessionMessages().raise(PillMessage::outage, {}, {}, [&] { ++retried; }));
    // The first look comes about ten seconds after the message: none at 9900 ms, one by 10,100.
    clock->advance(9900);
    EXPECT_EQ(probes, 0);
    clock->advance(200);
    EXPECT_EQ(probes, 1);
    serviceUp = true;
    // The next look finds the service up, and that alone takes the message away; its retry action
    // is not run.
    clock->advance(10'000);
    EXPECT_EQ(probes, 2);
    EXPECT_FALSE(pill->message().shown());
    EXPECT_FALSE(pill->isSessionShown());

    serviceUp = false;
    session->sessionMessages().raise(PillMessage::outage, {}, {}, [&] { ++retried; });
    // Only the flag changes and nobody is notified, so the session finds out when the probe is
    // next due. It then stops without asking the service, which leaves the count at 2.
    account->signedIn = false;
    clock->advance(60'000);
    EXPECT_EQ(probes, 2) << "nobody signed in: the probe stops";
    EXPECT_TRUE(logged(QStringLiteral("service probe stopped: nobody is signed in")));
    // Signing in through the gate notifies the session, which sets the probe going again for the
    // outage still showing.
    account->signIn();
    clock->advance(10'000);
    EXPECT_EQ(probes, 3) << "it looks again once someone signs in";

    // Both messages were given a retry that raises the same counter. The first was cleared by the
    // probe, so the single count belongs to the second.
    session->sessionMessages().performAction(MessageAction::retry);
    EXPECT_EQ(retried, 1);
    EXPECT_FALSE(pill->message().shown());
}

// MARK: the quiet-time rule

TEST_F(TakeEngineTest, TheQuietTimeRuleSeesATakeAndTheSessionsPillAsBusy)
{
    // Gathers the facts from the live session at each call, so the same question can be put again
    // after every step.
    auto quiet = [&](double idleSeconds) {
        return AppDelegate::isQuietTime(AppDelegate::quietFacts(*session, idleSeconds, false));
    };
    EXPECT_TRUE(quiet(0)) << "nothing running, nothing shown";
    holdTake();
    EXPECT_FALSE(quiet(0)) << "a take recording";
    // A recording counts as busy however long the machine has been idle, unlike the message
    // further down, which gives way after 300 s.
    EXPECT_FALSE(quiet(300));
    recorder->pcm = QByteArray(32'000, '\x01');
    release();
    // The recording is over but its hand-off is not retired, which is enough to keep the time from
    // being quiet.
    EXPECT_FALSE(quiet(0)) << "a take delivered";
    delivery->retire(0);
    EXPECT_TRUE(quiet(0)) << "the pill handed back";

    // A message after the take: the session is idle, its pill is not.
    session->sessionMessages().raise(PillMessage::pasteCopied);
    ASSERT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(quiet(0)) << "the pill shows a message";
    EXPECT_TRUE(quiet(300)) << "nobody at the machine";
    session->sessionMessages().dismiss();
    EXPECT_TRUE(quiet(0));
}

TEST_F(TakeEngineTest, TheTranslationSwitch)
{
    // With a single language there is nothing to translate into, so the toggle can only lead to
    // the message saying so.
    settings.style().setPreferredLanguages({QStringLiteral("en-GB")});
    // Puts a coach's tip on the pill. While that card is showing, the refusal has to stay silent.
    pill->setPhase(PillPhase::tip({}, {}, 0));
    session->showPill();
    send(Event::of(EventKind::translateToggle));
    EXPECT_FALSE(pill->message().shown()) << "the message would cover the coach's card";
    // With the card out of the way, the same toggle may show its message.
    session->hidePill();
    send(Event::of(EventKind::translateToggle));
    EXPECT_EQ(shownMessage(), PillMessage::translateUnavailable);

    settings.style().setPreferredLanguages({QStringLiteral("en-GB"), QStringLiteral("de-DE")});
    // Read first, so that the check holds whichever way the switch stands by default.
    const bool before = settings.style().translateEnabled();
    send(Event::of(EventKind::translateToggle));
    EXPECT_EQ(settings.style().translateEnabled(), !before);
}

TEST_F(TakeEngineTest, AMicrophoneSwitchIsAnnouncedOnlyWhenThePillIsFree)
{
    holdTake();
    release();
    // The take is still being delivered, so the pill is in use although the recording has ended.
    session->sessionMessages().announceMicrophoneSwitch(PillMessage::micUsing, QStringLiteral("USB Mic"));
    EXPECT_TRUE(logged(QStringLiteral("microphone switch not announced: the pill is busy")));
    delivery->retire(0);
    session->sessionMessages().announceMicrophoneSwitch(PillMessage::micUsing, QStringLiteral("USB Mic"));
    EXPECT_EQ(pill->message().shown(), (ShownMessage::make(PillMessage::micUsing, QStringLiteral("USB Mic"))));
}

} // namespace

// MARK: what a take starts with

TEST_F(TakeEngineTest, ThePillShowsTheRecordingMicrophonesSymbol)
{
    holdTake();
    EXPECT_EQ(pill->capsule().micSymbol(), QStringLiteral("sym:default")) << "no device known: the system default's";
    escape();
    // Changed between two takes, as the symbol is chosen when a take starts recording.
    recorder->active = QStringLiteral("usb-headset");
    holdTake();
    EXPECT_EQ(pill->capsule().micSymbol(), QStringLiteral("sym:usb-headset"));
}

TEST_F(TakeEngineTest, AStyleIsAnnouncedWhenATakeStartsInAnotherThanTheOneLastShown)
{
    // The tag a take shows as it starts recording; the take is cancelled afterwards.
    const auto take = [this] {
        holdTake();
        // Read before Escape ends the take, and only if the tag is shown, so one that is merely
        // collapsing counts as none.
        const std::optional<StyleTag> shown = pill->capsule().styleTagShown() ? pill->capsule().styleTag()
                                                                              : std::nullopt;
        escape();
        return shown;
    };
    WritingStyles styles = settings.style().styles();
    holdTake();
    ASSERT_TRUE(pill->capsule().styleTag()) << "the first take of a session shows its style";
    EXPECT_EQ(*pill->capsule().styleTag(),
              (StyleTag{StyleAnnouncement::tagText(StyleCategory::work, styles), StyleCategory::work}));
    EXPECT_TRUE(pill->capsule().styleTagShown());
    clock->advance(StyleAnnouncement::kShownMs);
    EXPECT_FALSE(pill->capsule().styleTagShown()) << "it collapses after two seconds";
    EXPECT_TRUE(pill->capsule().styleTag());
    clock->advance(StyleAnnouncement::kCollapseMs);
    EXPECT_FALSE(pill->capsule().styleTag()) << "and goes half a second later";
    escape();

    // The style is compared with the one last announced, not with what is on the pill, so it stays
    // unannounced although its tag has long gone.
    EXPECT_FALSE(take()) << "the same style again is not announced";

    styles.setChoice(StyleCategory::work, StyleChoice::casual);
    settings.style().setStyles(styles);
    // Gives the session a turn to take in the changed preferences before the next take starts.
    settle();
    const std::optional<StyleTag> changed = take();
    ASSERT_TRUE(changed) << "a changed style for the category is";
    EXPECT_EQ(changed->text, StyleAnnouncement::tagText(StyleCategory::work, styles));

    settings.style().setFormatting(FormattingLevel::off);
    // The category changes as well, so with formatting on this would be a new style to announce.
    // Only the formatting being off can explain the silence.
    category = StyleCategory::email;
    settle();
    EXPECT_FALSE(take()) << "without formatting no style is announced";
}

// MARK: the pro tips of takes

TEST_F(TakeEngineTest, AKeyHeldFiveSecondsShowsTheHoldTipUntilTheTakeEnds)
{
    test::FakeKeyLayout layout;
    ProTipSession::Links links;
    links.coach = &settings.coach();
    links.style = &settings.style();
    links.shortcuts = &settings.hotkeys();
    links.pill = pill;
    links.layout = &layout;
    // Phase and current take are looked up whenever the tips ask, so they follow each new take
    // without being linked again.
    links.phase = [this] { return session->phase(); };
    linkTipsToTake(links, [this] { return session->current(); });
    // The session is given as the parent, so the tips do not outlive the session they watch.
    session->setTips(new ProTipSession(std::move(links), session.get()));

    holdTake();
    // One millisecond short of the mark there is no tip yet; the next one brings it.
    clock->advance(ProTipSession::kHoldTipMs - 1);
    EXPECT_FALSE(pill->card().holdTip());
    clock->advance(1);
    ASSERT_TRUE(pill->card().holdTip());
    EXPECT_EQ(pill->card().holdTip()->id(), ProTipID::longHold);
    EXPECT_EQ(pill->card().holdTip()->finish(), rightCtrl.displayString(layout));
    // The tip goes with the release itself, before the delivery has finished. The take keeps a
    // note that it was shown, which travels with the hand-off.
    release();
    EXPECT_FALSE(pill->card().holdTip());
    EXPECT_TRUE(delivery->handoffs.back().take->holdTipShown) << "the take's evidence tells the after-take tips";
    delivery->retire(delivery->handoffs.size() - 1);
    settle();

    // Promoted to hands-free before 5 s: no hold tip, and the hands-free key retires it for good.
    clock->advance(3'600'000);
    holdTake();
    clock->advance(2000);
    toggle();
    // Together with the 2000 ms before the toggle this makes 12 s, well past the five-second mark,
    // so a hold timer still running would have shown its tip.
    clock->advance(10'000);
    EXPECT_FALSE(pill->card().holdTip());
    EXPECT_TRUE(settings.coach().tipLedger().retired.contains(QStringLiteral("longHold")));
}
