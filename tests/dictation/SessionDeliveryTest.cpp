// The session and its delivery together: a take handed off at key-up is pasted and the pill goes;
// a failure shows on the session's pill and its retry action sends the take again; the paste-again
// gesture reaches the history; the release grace report goes with a take that is sent; the card's
// composer microphone dictates into the draft; delivery's tip events reach the session's pro tips;
// while the walkthrough practises, a take goes to its step.
#include "TakeFakes.h"
#include "coach/TakeTips.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "delivery/DeliveryFixture.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/DictationSession.h"
#include "dictionary/LearningSettings.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakePasteboard.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/Onboarding.h"
#include "onboarding/PracticeRoad.h"
#include "shell/WalkthroughPractice.h"
#include "support/TestSettings.h"

#include <QSignalSpy>

using namespace vq;
using namespace vq::test;
using Event = HotkeyMonitor::Event;

namespace {

// The session's pro tips, reduced to what they are told.
class RecordingTips final : public TakeTips {
public:
    // Events are kept in order of arrival, and the two hold-tip calls leave no trace.
    void emitTip(const TipEvent& event) override { events.push_back(event); }
    void scheduleHoldTip() override { }
    void endHoldTip() override { }
    std::vector<TipEvent> of(TipEvent::Kind kind) const
    {
        // The matches are copied, so a result taken earlier does not change when more events come
        // in.
        std::vector<TipEvent> picked;
        for (const TipEvent& e : events)
            if (e.kind() == kind)
                picked.push_back(e);
        return picked;
    }
    std::vector<TipEvent> events;
};

class SessionDeliveryTest : public DeliveryTest {
protected:
    // One set of delivery links serves both the cursor road and the practice road, so requests and
    // history entries of either land where the tests look. `flow` is made first because the
    // practice callbacks reach into it.
    SessionDeliveryTest()
    {
        Onboarding::Links flowLinks;
        flowLinks.signedIn = [] { return true; };
        flow = std::make_unique<Onboarding>(std::move(flowLinks), *defaults, *clock);
        Delivery::Links deliveryLinks = links();
        PracticeRoad::Links road;
        road.transcribe = deliveryLinks.transcribe;
        road.history = deliveryLinks.history;
        // The walkthrough is looked up through `flow` at each call, so `flow` has to exist for as
        // long as the session can deliver a practice take.
        road.walkthrough = std::make_shared<WalkthroughPractice>([this]() -> Onboarding& { return *flow; });
        // The lambda captures its own copy of the coach link, since `deliveryLinks` is a local
        // that ends with this constructor.
        road.requestScore = [coach = deliveryLinks.coach](const QString& text, double seconds, const QUuid& entryId) {
            coach->requestScore(text, seconds, entryId);
        };
        road.clock = deliveryLinks.clock;
        // The road must be in the links before the Delivery is built from them below.
        deliveryLinks.practice = std::make_shared<PracticeRoad>(std::move(road));

        SessionParts parts;
        DictationSession::Collaborators with = sessionCollaborators(parts, std::make_unique<Delivery>(deliveryLinks),
                                                                    std::make_shared<FakeAccountGate>(), &pasteboard,
                                                                    defaults.get());
        with.context.frontApplication = [this] { return front; };
        // The context is whatever `field` holds when it is read, so a test describes the focused
        // field by setting it before the key goes down.
        with.context.readContext = [this](std::optional<RunningApp>, CancelToken) -> QCoro::Task<TypingContext> {
            co_return field;
        };
        // A step name sends the take to the walkthrough; nullopt leaves it to the cursor. The
        // question is asked anew for each take, so leaving the walkthrough takes effect with the
        // next one.
        with.walkthrough.practiceStep = [this]() -> std::optional<QString> {
            return flow->isPracticing() ? std::optional(flow->stepName()) : std::nullopt;
        };
        with.walkthrough.practiceDidStart = [this](const QString& step, bool handsFree) {
            // The session carries the step as text, so it is turned back into its enum value
            // before the flow is told.
            flow->practiceDidStart(fromWire<OnboardingStep>(step), handsFree);
        };
        with.walkthrough.resetPractice = [this] { flow->resetPractice(); };
        session = std::make_unique<DictationSession>(std::move(with));
        // The recorder and the pill are borrowed as plain pointers from what the session was built
        // with; they are of no use once the session is reset.
        recorder = parts.recorder;
        pill = &session->pill();
        session->start();
    }
    ~SessionDeliveryTest() override
    {
        // The session goes before the walkthrough because its callbacks dereference `flow`.
        // advance(0) then lets work that is already due finish while the fixture's fakes still
        // exist.
        session.reset();
        flow.reset();
        clock->advance(0);
    }

    // A hold take of `seconds`, released.
    void speak(double seconds)
    {
        // Each advance(0) runs what the key event started without moving time: the recording has
        // to begin before its sound is set, and the release has to be handled before the caller
        // looks.
        session->handle(Event::dictateDown(ShortcutSettings::defaultDictation()));
        clock->advance(0);
        // The length comes from the amount of sound, 32,000 bytes for each second, as the clock
        // stands still here: 2.0 s gives 64,000 bytes and 0.1 s gives 3,200.
        recorder->pcm = QByteArray(qsizetype(seconds * 32'000), '\x01');
        session->handle(Event::dictateUp(ShortcutSettings::defaultDictation()));
        clock->advance(0);
    }
    std::optional<PillMessage> shownMessage() const
    {
        return pill->message().shown() ? std::optional(pill->message().shown()->def.id) : std::nullopt;
    }

    TypingContext field; // what the focused field holds when a take begins
    // `defaults` comes first because the scope and the settings below are built from it.
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    ScopedShared<Defaults> defaultsScope{defaults};
    TestSettings settings{*defaults};
    std::shared_ptr<FakeAccessibilityTrust> trust = FakeAccessibilityTrust::granted();
    ScopedShared<AccessibilityPermission> permission{std::make_shared<AccessibilityPermission>(trust)};
    FakePasteboard pasteboard;
    FakeTakeRecorder* recorder = nullptr;
    PillState* pill = nullptr;
    // Declared before `session`, so the walkthrough would also be destroyed after it by member
    // order alone.
    std::unique_ptr<Onboarding> flow;
    std::unique_ptr<DictationSession> session;
};

// The walkthrough on a practice step.
class SessionPracticeTest : public SessionDeliveryTest {
protected:
    // From here on takes belong to the tryMessage step, until a test leaves the walkthrough.
    SessionPracticeTest()
    {
        flow->begin(OnboardingRun::full, true);
        flow->go(OnboardingStep::tryMessage);
    }
    // as_const picks the const overload of practice(), so a test can read the state without being
    // able to change it.
    const OnboardingPractice& practice() const { return std::as_const(*flow).practice(); }
};

TEST_F(SessionDeliveryTest, ATakeIsPastedAndThePillGoes)
{
    script.push_back({text(QStringLiteral("Hello from the session.")), 600});
    speak(2.0);
    // Read before runUntil() moves the clock, while the scripted answer is still outstanding.
    EXPECT_EQ(session->phase(), DictationSession::Phase::transcribing);
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 5'000));
    // The paste is seen before the work that follows it is done; this lets the session retire the
    // take, so the phase and the pill can be checked.
    clock->advance(0);
    EXPECT_EQ(pasted[0].text, QStringLiteral("Hello from the session."));
    EXPECT_EQ(pasted[0].target->id, front->id);
    // The take was already in the history when the paste began, so its words are kept before
    // anything is put into the field.
    EXPECT_EQ(pasted[0].entriesAtStart, 1);
    EXPECT_EQ(session->phase(), DictationSession::Phase::idle);
    EXPECT_TRUE(session->inFlight().empty());
    EXPECT_FALSE(pill->isSessionShown());
    EXPECT_EQ(session->lastCursorTake()->pasted, QStringLiteral("Hello from the session."));
}

TEST_F(SessionDeliveryTest, ATakeStartedMidSentenceContinuesTheFieldsSentence)
{
    field.terms = {QStringLiteral("Kowalczyk")};
    field.fieldValue = QStringLiteral("We met Kowalczyk at the");
    // The cursor stands at the end of the text: all of it lies before the cursor and nothing
    // after.
    field.beforeCursor = field.fieldValue;
    field.afterCursor = QString();
    script.push_back({text(QStringLiteral("Station.")), 300});
    speak(1.0);
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 5'000));
    ASSERT_EQ(requests.size(), 1u);
    // The sentence is unfinished, so it goes along as the text to continue, and the field's terms
    // go along as keywords.
    EXPECT_EQ(requests[0].prior, QStringLiteral("We met Kowalczyk at the"));
    EXPECT_TRUE(requests[0].keywords.contains(QStringLiteral("Kowalczyk")));
    // The service shapes the words with the sentence it continues; the take is joined with a space.
    EXPECT_EQ(pasted[0].text, QStringLiteral(" Station."));

    // After a finished sentence the take starts a new one, still one space apart.
    field.fieldValue = QStringLiteral("We met at noon.");
    // The two strings are separate copies, so the part before the cursor has to be set again after
    // the value changes.
    field.beforeCursor = field.fieldValue;
    script.push_back({text(QStringLiteral("Meet me there.")), 300});
    clock->advance(5'000);
    speak(1.0);
    ASSERT_TRUE(runUntil([&] { return pasted.size() == 2; }, 5'000));
    // The full stop ends the sentence, so no text is sent to continue. The leading space is a
    // matter of joining to the field and is added all the same.
    EXPECT_EQ(requests[1].prior, std::nullopt);
    EXPECT_EQ(pasted[1].text, QStringLiteral(" Meet me there."));
    // Emptied so that the last part can count from index 0 again.
    pasted.clear();
    requests.clear();

    // With the field's text not to be read, the take starts a sentence of its own.
    settings.learning().setContextAccuracy(false);
    script.push_back({text(QStringLiteral("Station.")), 300});
    clock->advance(5'000);
    speak(1.0);
    ASSERT_TRUE(runUntil([&] { return pasted.size() == 1; }, 5'000));
    // The field still holds "We met at noon.", so the missing space in the paste below shows that
    // its text was not used for joining either.
    EXPECT_EQ(requests[0].prior, std::nullopt);
    EXPECT_EQ(pasted[0].text, QStringLiteral("Station."));
}

TEST_F(SessionDeliveryTest, TheReleaseGraceReportRidesTheNextSentTakeNotADroppedOne)
{
    // 0.1 s is 3,200 bytes of sound.
    speak(0.1); // too short to send
    // speak() does not move the clock, so the time from this release to the next press is exactly
    // the 300 ms expected in the report.
    clock->advance(300);
    speak(0.1); // pressed again 300 ms after the release (a cut), and again too short to send
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(session->phase(), DictationSession::Phase::idle);

    // A pause this long is not counted as a cut, so the report holds just the one from the dropped
    // takes.
    clock->advance(5'000);
    script.push_back({text(QStringLiteral("Sent.")), 300});
    speak(1.0);
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 5'000));
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].grace);
    EXPECT_EQ(requests[0].grace->cuts, QList<qint64>{300}) << "what the key saw is not lost with a dropped take";

    // Once sent, the report is spent: the next take carries only what came after it.
    clock->advance(5'000);
    // Another 5 s have passed without a quick second press, so the new report has nothing to list.
    script.push_back({text(QStringLiteral("Again.")), 300});
    speak(1.0);
    ASSERT_TRUE(runUntil([&] { return pasted.size() == 2; }, 5'000));
    ASSERT_EQ(requests.size(), 2u);
    ASSERT_TRUE(requests[1].grace);
    // A report is still sent with this take; only its list of cuts is empty.
    EXPECT_TRUE(requests[1].grace->cuts.isEmpty());
}

TEST_F(SessionDeliveryTest, AFailureShowsTheOutageWhoseRetrySendsTheTakeAgain)
{
    script.push_back({ClientError::server(QStringLiteral("boom"))});
    speak(1.0);
    ASSERT_TRUE(runUntil([&] { return shownMessage().has_value(); }, 5'000));
    EXPECT_EQ(shownMessage(), PillMessage(PillMessage::outage));
    EXPECT_EQ(session->phase(), DictationSession::Phase::idle);
    // The failed take stays in the history, which gives the retry something to send.
    ASSERT_EQ(failedEntries(), 1);

    script.push_back({text(QStringLiteral("Second try.")), 300});
    // The action goes through the session's messages, the way a button on the pill's message would
    // trigger it.
    session->sessionMessages().performAction(MessageAction::retry);
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 5'000));
    clock->advance(0);
    EXPECT_EQ(pasted[0].origin, QStringLiteral("retry"));
    // The retried take no longer counts as failed, and the newest entry now holds the words of the
    // second answer.
    EXPECT_EQ(failedEntries(), 0);
    EXPECT_EQ(history->entries().front().text, QStringLiteral("Second try."));
    EXPECT_FALSE(pill->isSessionShown());
}

TEST_F(SessionDeliveryTest, ThePasteAgainGestureReachesTheHistory)
{
    session->handle(Event::pasteRecent(1, 0));
    clock->advance(0);
    // With an empty history the gesture has nothing to paste and says so on the pill. The bar's
    // paste, tested next, stays silent in the same case.
    EXPECT_EQ(shownMessage(), PillMessage(PillMessage::nothingDictatedYet));

    // The entry is put in directly, without a take, so the paste below can come only from the
    // history.
    history->record(HistoryStore::Transcript(QStringLiteral("Once more.")), wavOf(1.0), 1.0, std::nullopt, false);
    session->handle(Event::pasteRecent(1, 0));
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 500));
    EXPECT_EQ(pasted[0].text, QStringLiteral("Once more."));
    EXPECT_EQ(pasted[0].origin, QStringLiteral("recent"));
}

TEST_F(SessionDeliveryTest, TheBarsPasteAnswersWhetherThereWasTextAndPastesTheChosenTake)
{
    pill->bar().toggleBarSheet(BarSheet::recent);
    // False tells the bar that no text was found for the row; the sheet is closed either way.
    EXPECT_FALSE(pill->bar().pasteFromBar(1, 0, QStringLiteral("recent row")));
    clock->advance(0);
    EXPECT_EQ(shownMessage(), std::nullopt) << "nothing to paste from the bar: the sheet just closes";
    EXPECT_FALSE(pill->bar().barModel().sheet);

    for (const char* words : {"First take.", "Second take.", "Third take."}) {
        // A second between entries gives each its own time, so the order is clear: offset 0 is the
        // third take, 1 the second and 2 the first.
        clock->advance(1'000);
        history->record(HistoryStore::Transcript(QLatin1String(words)), wavOf(1.0), 1.0, std::nullopt, false);
    }
    EXPECT_TRUE(pill->bar().pasteFromBar(1, 2, QStringLiteral("recent row")));
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 500));
    EXPECT_EQ(pasted[0].text, QStringLiteral("First take.")) << "offset 2: the third newest";
    EXPECT_EQ(pill->bar().barModel().flash, BarFlash::pasted);
    // Three entries have offsets 0 to 2, so 3 names no take and the answer is false again.
    EXPECT_FALSE(pill->bar().pasteFromBar(1, 3, QStringLiteral("recent row"))) << "past the offered takes";
}

TEST_F(SessionDeliveryTest, ATransformChosenOnTheBarClosesItsSheet)
{
    pill->bar().toggleBarSheet(BarSheet::transforms);
    ASSERT_EQ(pill->bar().barModel().sheet, BarSheet::transforms);
    // The sheet closes when the transform is chosen, without waiting for a result; no time passes
    // before the check.
    pill->bar().barTransform(QStringLiteral("polish"));
    EXPECT_FALSE(pill->bar().barModel().sheet);
    EXPECT_EQ(pill->bar().barSheetName(), QString());
}

// MARK: the composer microphone

TEST_F(SessionDeliveryTest, TheComposerMicrophoneDictatesIntoTheDraftOfTheCardOnShow)
{
    // The card is put on the pill directly, with empty contents, because the microphone depends on
    // a card being shown and not on what it says.
    pill->setPhase(PillPhase::tip({}, {}, 0));
    pill->setSessionShown(true);
    // The draft ends in a line break on purpose: the dictated words are joined with one space in
    // its place, giving "Why is this wrong".
    pill->card().setDraft(QStringLiteral("Why is\n"));
    QSignalSpy opened(&pill->card(), &CardState::openChatRequested);

    // The same call starts and ends the dictation. This first one opens the chat and starts a
    // hands-free take, as no key is being held.
    pill->card().dictateFollowUp();
    clock->advance(0);
    EXPECT_EQ(opened.count(), 1) << "the chat opens first";
    ASSERT_EQ(session->phase(), DictationSession::Phase::recordingHandsFree);
    ASSERT_TRUE(session->current());
    EXPECT_EQ(session->current()->destination, TakeDestination::composer);
    EXPECT_TRUE(pill->card().isDictatingFollowUp());

    // One second of sound, set before the second tap so that the finished take is long enough to
    // be sent.
    recorder->pcm = QByteArray(32'000, '\x01');
    script.push_back({text(QStringLiteral("this wrong")), 300});
    pill->card().dictateFollowUp();
    clock->advance(0);
    EXPECT_TRUE(log->contains(QStringLiteral("finishing take (composer microphone tapped)")));
    EXPECT_FALSE(pill->card().isDictatingFollowUp());
    // Waits for idle and not for a paste, because a take for the composer is not pasted.
    ASSERT_TRUE(runUntil([&] { return session->phase() == DictationSession::Phase::idle; }, 5'000));

    EXPECT_EQ(pill->card().draft(), QStringLiteral("Why is this wrong"));
    EXPECT_TRUE(pill->card().composerFocused());
    EXPECT_FALSE(pill->card().isTranscribingFollowUp());
    EXPECT_TRUE(pasted.empty());
    // Words dictated into the draft are not kept as a history entry either.
    EXPECT_TRUE(history->entries().isEmpty());
    EXPECT_TRUE(pill->phase().is(PillPhase::Kind::tip)) << "the card stays";
    EXPECT_TRUE(session->inFlight().empty());
}

TEST_F(SessionDeliveryTest, TheComposerMicrophoneStartsOnlyOnACardAndEndsOnlyItsOwnTake)
{
    // No card on the pill: nothing starts.
    pill->card().dictateFollowUp();
    // Without this step the check could pass simply because a start was still waiting to run.
    clock->advance(0);
    EXPECT_EQ(session->phase(), DictationSession::Phase::idle);

    // A take at the cursor is not the microphone's to end.
    pill->setPhase(PillPhase::tip({}, {}, 0));
    session->handle(Event::dictateDown(ShortcutSettings::defaultDictation()));
    clock->advance(0);
    ASSERT_EQ(session->phase(), DictationSession::Phase::recordingHold);
    // The take itself is kept for comparison. The phase alone would not tell whether the
    // microphone had ended this take and begun another.
    const std::shared_ptr<Take> cursor = session->current();
    pill->card().dictateFollowUp();
    clock->advance(0);
    EXPECT_EQ(session->current(), cursor);
    EXPECT_EQ(session->phase(), DictationSession::Phase::recordingHold);

    // While that take is transcribed, nothing starts either.
    recorder->pcm = QByteArray(32'000, '\x01');
    script.push_back({text(QStringLiteral("Hello.")), 2'000});
    session->handle(Event::dictateUp(ShortcutSettings::defaultDictation()));
    clock->advance(0);
    ASSERT_EQ(session->phase(), DictationSession::Phase::transcribing);
    // The take has changed what the pill shows, so the card is put back. A refusal is then due to
    // the take in flight and not to a missing card.
    pill->setPhase(PillPhase::tip({}, {}, 0));
    pill->card().dictateFollowUp();
    clock->advance(0);
    // The take being transcribed is no longer the current one, so an empty current() means that no
    // new recording began.
    EXPECT_FALSE(session->current());
    EXPECT_EQ(session->phase(), DictationSession::Phase::transcribing);
}

// MARK: tip events of delivery

TEST_F(SessionDeliveryTest, AFinishedTakeAndAPasteAgainReachTheSessionsProTips)
{
    RecordingTips tips;
    // Set before the take begins, so the events of the whole delivery are caught.
    session->setTips(&tips);
    script.push_back({text(QStringLiteral("Hello from the session.")), 300});
    speak(1.0);
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 5'000));
    clock->advance(0);
    const std::vector<TipEvent> finished = tips.of(TipEvent::Kind::takeFinished);
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_TRUE(finished[0].evidence());
    // The evidence names the history entry of this very take, which ties the tip event to the
    // words that were kept.
    EXPECT_EQ(finished[0].evidence()->entryId, history->entries().front().id);
    EXPECT_TRUE(finished[0].evidence()->atCursor);

    session->handle(Event::pasteRecent(1, 0));
    ASSERT_TRUE(runUntil([&] { return pasted.size() == 2; }, 500));
    EXPECT_EQ(tips.of(TipEvent::Kind::pasteUsed).size(), 1u);
    // `tips` is a local and ends before the fixture's session does, so the session must not keep
    // the pointer.
    session->setTips(nullptr);
}

// MARK: the walkthrough's practice

TEST_F(SessionPracticeTest, WhileTheWalkthroughPractisesATakeGoesToItsStepAndNotToTheCursor)
{
    // The spaces at both ends are there to show that the practice step and the history get the
    // trimmed words.
    script.push_back({text(QStringLiteral("  Running late, Bexo. ")), 600});
    session->handle(Event::dictateDown(ShortcutSettings::defaultDictation()));
    clock->advance(0);
    ASSERT_TRUE(session->current());
    // The destination and the step are already fixed while the take records, before there are any
    // words.
    EXPECT_EQ(session->current()->destination, TakeDestination::practice);
    EXPECT_EQ(session->current()->practiceStep, QStringLiteral("tryMessage"));
    EXPECT_EQ(practice().state(), OnboardingPractice::State::recording);

    recorder->pcm = QByteArray(2 * 32'000, '\x01');
    session->handle(Event::dictateUp(ShortcutSettings::defaultDictation()));
    clock->advance(0);
    EXPECT_EQ(practice().state(), OnboardingPractice::State::transcribing);
    // There is no paste to wait for, so the end of the take is taken from the list of takes in
    // flight.
    ASSERT_TRUE(runUntil([&] { return session->inFlight().empty(); }, 5'000));
    clock->advance(0);

    EXPECT_EQ(practice().state(), OnboardingPractice::State::heard);
    ASSERT_TRUE(practice().take(OnboardingStep::tryMessage));
    EXPECT_EQ(practice().take(OnboardingStep::tryMessage)->text, QStringLiteral("Running late, Bexo."));
    EXPECT_TRUE(pasted.empty());
    ASSERT_EQ(history->entries().size(), 1);
    EXPECT_EQ(history->entries().front().text, QStringLiteral("Running late, Bexo."));
    ASSERT_EQ(requests.size(), 1u);
    // A practice request carries no keywords, no earlier text and no upload.
    EXPECT_TRUE(requests[0].keywords.isEmpty());
    EXPECT_FALSE(requests[0].prior);
    EXPECT_FALSE(requests[0].upload);
    EXPECT_EQ(session->phase(), DictationSession::Phase::idle);
    EXPECT_FALSE(pill->isSessionShown()) << "the surface is released";

    // Once the walkthrough is gone, takes go to the cursor again.
    flow->dismissForNow();
    // With the walkthrough dismissed, the practice link answers nullopt and the next take follows
    // the normal road to the cursor.
    clock->advance(5'000);
    script.push_back({text(QStringLiteral("At the cursor.")), 300});
    speak(1.0);
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 5'000));
    EXPECT_EQ(pasted[0].text, QStringLiteral("At the cursor."));
}

TEST_F(SessionPracticeTest, ATakeTooShortOrWithoutSoundFailsThePracticeAndACancelledOneResetsIt)
{
    struct Row {
        const char* what;
        double seconds;
        float peak;
        bool cancel;
        OnboardingPractice::State state;
        QString message;
    };
    // Each row departs from a good take in one respect: 0.1 s is too short though there is sound,
    // a peak of 0 is silence at full length, and the last take is sound but cancelled.
    const std::vector<Row> rows = {
        {"too short", 0.1, 0.25f, false, OnboardingPractice::State::failed, localized("dictation.tooQuick")},
        {"no sound", 2.0, 0.0f, false, OnboardingPractice::State::failed, localized("pill.msg.micNoSound")},
        {"cancelled", 2.0, 0.25f, true, OnboardingPractice::State::waiting, QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clock->advance(5'000);
        // Clears the result of the row before, so a failed state cannot be carried over and pass
        // for this row's.
        flow->resetPractice();
        recorder->peak = row.peak;
        session->handle(Event::dictateDown(ShortcutSettings::defaultDictation()));
        clock->advance(0);
        // All three takes do start recording; what differs is how they end.
        ASSERT_EQ(practice().state(), OnboardingPractice::State::recording);
        recorder->pcm = QByteArray(qsizetype(row.seconds * 32'000), '\x01');
        if (row.cancel)
            session->cancelRecording(QStringLiteral("pill"));
        else
            session->handle(Event::dictateUp(ShortcutSettings::defaultDictation()));
        ASSERT_TRUE(runUntil([&] { return session->phase() == DictationSession::Phase::idle; }, 5'000));
        clock->advance(0);

        EXPECT_EQ(practice().state(), row.state);
        EXPECT_EQ(practice().message(), row.message);
        EXPECT_TRUE(requests.empty()) << "nothing is sent";
        EXPECT_TRUE(history->entries().isEmpty());
        // Compare the microphone errors in the next test, which do appear on the pill.
        EXPECT_FALSE(shownMessage()) << "the practice screen says it, not the pill";
    }
}
TEST_F(SessionPracticeTest, AMicrophoneThatWillNotRecordLeavesThePracticeWaiting)
{
    struct Row {
        const char* what;
        bool access;
        // Empty where the recorder is refused access, since that row does not depend on an error
        // from starting.
        std::optional<RecorderError::Code> startError;
        PillMessage shown;
    };
    const std::vector<Row> rows = {
        {"microphone refused", false, std::nullopt, PillMessage::micDenied},
        {"no microphone", true, RecorderError::Code::noInputDevice, PillMessage::micNotFound},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        clock->advance(5'000);
        recorder->access = row.access;
        // The recorder is shared by the rows, so an error set for one must not remain for another
        // that expects none.
        recorder->startError.reset();
        if (row.startError) {
            RecorderError error;
            error.code = *row.startError;
            recorder->startError = error;
        }
        session->handle(Event::dictateDown(ShortcutSettings::defaultDictation()));
        clock->advance(0);
        // The key is released although no recording began. The release must not turn the failed
        // start into a take or change the message.
        session->handle(Event::dictateUp(ShortcutSettings::defaultDictation()));
        clock->advance(0);

        EXPECT_EQ(session->phase(), DictationSession::Phase::idle);
        EXPECT_EQ(practice().state(), OnboardingPractice::State::waiting) << "the step is not left recording";
        EXPECT_EQ(shownMessage(), row.shown);
        EXPECT_TRUE(requests.empty());
        // Takes the message down, so the next row cannot pass or fail on the one left by this row.
        session->sessionMessages().dismiss();
    }
}
} // namespace
