// What the session hands to coaching when it goes idle: a take's end and a message leaving let
// the cards held meanwhile show, coach requests still running show the coaching indicator, and a
// take that leaves nothing to show lets the pro tips speak on the resting bar.
#include "../coach/PresentationFixture.h"
#include "SessionFixture.h"
#include "coach/CoachSettings.h"
#include "coach/ProTipSession.h"
#include "coach/TakeTips.h"
#include "dictation/TakeTipLinks.h"
#include "fakes/FakeAccessibility.h"
#include "fakes/FakeClipboardReader.h"
#include "fakes/FakeKeyInjector.h"
#include "fakes/FakeKeyLayout.h"
#include "fakes/FakePasteboard.h"
#include "fakes/FakeSelectionOwner.h"
#include "fakes/FakeWorkspace.h"
#include "pill/bar/BarState.h"
#include "pill/surface/CardState.h"
#include "style/StyleSettings.h"

using namespace vq;
using Phase = DictationSession::Phase;
using Kind = PillPhase::Kind;

namespace {

// The session's coaching port over a real presentation of cards.
class PresentingTips final : public TakeTips {
public:
    // The reference is kept, not a copy, so the presentation must outlive this port. The fixture
    // declares `presentation` before `tips` for that reason.
    explicit PresentingTips(TipPresentation& cards) : m_cards(cards) { }
    void emitTip(const TipEvent&) override { }
    void scheduleHoldTip() override { }
    void endHoldTip() override { }
    // This and the next two overrides pass straight through to the real cards, so what a test sets
    // on the presentation or its progress decides what the session is told.
    int coachInFlight() const override { return m_cards.inFlight(); }
    void presentTipsIfReady() override { m_cards.presentTipsIfReady(); }
    bool showCoachingIndicator() override { return m_cards.showCoachingIndicator(); }

private:
    TipPresentation& m_cards;
};

class SessionCoachingTest : public test::SessionTest {
protected:
    // The links are filled completely before they are moved into attach(), and the session gets
    // its tips last, when the presentation behind them can already answer.
    SessionCoachingTest()
    {
        presentation.setProgress(progress);
        TipPresentation::Links links;
        links.pill = pill;
        links.window = &window;
        // This reads the session's phase at each call instead of storing it, so a card waiting
        // since an earlier phase is judged by the phase of the moment.
        links.sessionIdle = [this] { return session->phase() == Phase::idle; };
        links.messageActive = [this] { return session->sessionMessages().coordinator().active().has_value(); };
        links.display = [] { return CoachDisplay::starter; };
        links.dwell = [] { return CoachDwell::standard; };
        presentation.attach(std::move(links));
        session->setTips(&tips);
    }
    // The session belongs to the base fixture and outlives the members of this class. It has to
    // let go of `tips`, and the presentation of lambdas that use `window` and `session`, while all
    // of them still exist.
    ~SessionCoachingTest() override
    {
        session->setTips(nullptr);
        presentation.detach();
    }

    // The coach's answer for a take arrives: its card waits and is shown if the pill is free.
    void coachAnswers(const QString& before)
    {
        // Holding and presenting are two steps: the first queues the card, the second tries to
        // show it. When a take or a message has the pill, the second changes nothing and the card
        // stays in heldTips().
        presentation.holdTip(test::PresentationTest::batch(test::PresentationTest::tip(before)));
        presentation.presentTipsIfReady();
    }
    bool showsCard(const QString& before) const
    {
        // The kind is checked first, so coachTip() is read only while the pill shows a tip.
        return pill->phase().is(Kind::tip) && pill->phase().coachTip().before == before;
    }

    std::shared_ptr<test::FakeProgress> progress = std::make_shared<test::FakeProgress>();
    // Bound to the pill while members are initialised, so the base constructor must have set
    // `pill` by then.
    test::RecordingWindow window{*pill};
    TipPresentation presentation{clock.get()};
    PresentingTips tips{presentation};
};

TEST_F(SessionCoachingTest, ACardHeldWhileATakeRecordsShowsOnceTheTakeIsDelivered)
{
    press();
    release();
    ASSERT_EQ(delivery->handoffs.size(), 1u);
    // The second take makes the idle link answer false, so the answer that follows is held
    // although the first take has already been handed off.
    press(); // the next take records while the coach answers the first
    ASSERT_EQ(session->phase(), Phase::recordingHold);
    coachAnswers(QStringLiteral("first"));
    EXPECT_FALSE(pill->phase().is(Kind::tip));
    // Handoffs are numbered from 0. Ending the first changes nothing for the card, because the
    // second take is still recording.
    delivery->retire(0);
    EXPECT_FALSE(pill->phase().is(Kind::tip)) << "a recording take keeps the pill";

    release();
    ASSERT_EQ(delivery->handoffs.size(), 2u);
    EXPECT_FALSE(pill->phase().is(Kind::tip)) << "a take still in flight keeps the pill";
    // With the last take gone the session turns idle. The test does not ask for a presentation
    // here, so the card can appear only if the session asks through its tips.
    delivery->retire(1);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_TRUE(showsCard(QStringLiteral("first")));
    EXPECT_TRUE(presentation.heldTips().isEmpty());
}

TEST_F(SessionCoachingTest, ACoachRequestStillRunningShowsTheIndicatorAndItsAnswerTheCard)
{
    press();
    release();
    // The count has to be up before the take is retired, because the session looks for running
    // requests at the moment it goes idle.
    progress->running = 1;
    delivery->retire(0);
    EXPECT_EQ(session->phase(), Phase::idle);
    EXPECT_TRUE(pill->phase().is(Kind::coaching));
    EXPECT_TRUE(pill->isSessionShown());

    // The count drops before the answer is presented, so the card replaces the indicator with no
    // request left running.
    progress->running = 0;
    coachAnswers(QStringLiteral("answered"));
    EXPECT_TRUE(showsCard(QStringLiteral("answered")));
}

TEST_F(SessionCoachingTest, AMessageOnThePillKeepsTheCardUntilTheMessageLeaves)
{
    press();
    release();
    delivery->retire(0);
    ASSERT_EQ(session->phase(), Phase::idle);
    // The message is raised once the session is idle. The idle link is then true, and the message
    // link alone can be what holds the card back.
    ASSERT_TRUE(session->sessionMessages().raise(PillMessage::noSpeech));
    coachAnswers(QStringLiteral("later"));
    EXPECT_FALSE(pill->phase().is(Kind::tip));
    ASSERT_EQ(presentation.heldTips().size(), 1);

    // 3,800 ms is just short of the message's 4 s. The 400 ms added below bring the total to 4,200
    // ms, past its end.
    clock->advance(3'800);
    ASSERT_TRUE(session->sessionMessages().coordinator().active()) << "the message stays its 4 s";
    EXPECT_FALSE(pill->phase().is(Kind::tip));
    clock->advance(400);
    EXPECT_FALSE(session->sessionMessages().coordinator().active());
    // No call in the test asks for the card after the message has left; the session has to do that
    // itself.
    EXPECT_TRUE(showsCard(QStringLiteral("later")));
}

// The session over the real pro tips and the real presentation of cards, wired as the application
// wires them.
class SessionProTipsTest : public SessionCoachingTest {
protected:
    // The base constructor has already attached links without pro tips and given the session the
    // plain port. Both are replaced here, after the settings the pro tips read have been put in a
    // known state.
    SessionProTipsTest()
    {
        settings.coach().setShowTips(true);
        // An empty ledger makes the showing counts start at 0, so a value of 1 in a test means
        // exactly one showing.
        settings.coach().setTipLedger(TipLedger::empty());
        settings.style().setPreferredLanguages({QStringLiteral("en")});
        pill->bar().setBarResident(true);
        presentation.detach();
        TipPresentation::Links links;
        links.pill = pill;
        links.window = &window;
        links.proTips = &proTips;
        links.sessionIdle = [this] { return session->phase() == Phase::idle; };
        links.messageActive = [this] { return session->sessionMessages().coordinator().active().has_value(); };
        links.display = [] { return CoachDisplay::starter; };
        links.dwell = [] { return CoachDwell::standard; };
        presentation.attach(std::move(links));
        // From here the session talks to the pro tips, and these reach the same presentation of
        // cards through the `cards` callbacks in tipLinks().
        session->setTips(&proTips);
    }
    // `proTips` is a member of this class and is destroyed before the base destructor runs, so the
    // base's own setTips(nullptr) would come too late for it.
    ~SessionProTipsTest() override { session->setTips(nullptr); }

    // Called while `proTips` is being initialised, before the constructor's body. The addresses it
    // takes must belong to objects that exist by then: those of the base fixture, and `layout`,
    // declared just above `proTips`.
    ProTipSession::Links tipLinks()
    {
        ProTipSession::Links l;
        l.coach = &settings.coach();
        l.style = &settings.style();
        l.shortcuts = &settings.hotkeys();
        l.pill = pill;
        l.layout = &layout;
        l.clock = clock.get();
        l.phase = [this] { return session->phase(); };
        // The take is handed over as a function, so each question from the tips is answered from
        // the take current at that time, or from none.
        linkTipsToTake(l, [this] { return session->current(); });
        l.presence = [this] { return window.presence(); };
        l.showPill = [this] { session->showPill(); };
        // These callbacks close a circle: the presentation knows the pro tips through its links,
        // and the pro tips drive the presentation's cards through these.
        l.cards.prepare = [this] { presentation.prepareCard(); };
        l.cards.startDwell = [this] { presentation.startDwell(); };
        l.cards.stopDwell = [this] { presentation.stopDwell(); };
        l.cards.dismiss = [this] { presentation.dismissTip(false, true); };
        l.cards.presentNext = [this] { presentation.presentTipsIfReady(); };
        l.cards.coachInFlight = [this] { return presentation.inFlight(); };
        l.cards.showCoachingIndicator = [this] { return presentation.showCoachingIndicator(); };
        return l;
    }
    // What the delivery reports of a take delivered at the cursor.
    void delivered()
    {
        // Tests call this between release() and retire(), while the take is in flight, so the tips
        // have the evidence before the session goes idle and a choice is made.
        TakeEvidence evidence;
        presentation.takeFinished(evidence);
        proTips.emitTip(TipEvent::takeFinished(evidence));
    }

    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    ProTipSession proTips{tipLinks()};
};

TEST_F(SessionProTipsTest, ATakeThatLeavesNothingToShowLetsTheRestingBarShowItsOwnTip)
{
    press();
    release();
    delivered();
    // The evidence has arrived, but the choice waits for idle because a coach's card could still
    // come and take precedence.
    EXPECT_FALSE(pill->bar().barTip()) << "nothing is decided while the take is in flight";
    delivery->retire(0);
    ASSERT_EQ(session->phase(), Phase::idle);
    EXPECT_FALSE(pill->isSessionShown());
    ASSERT_TRUE(pill->bar().barTip());
    EXPECT_EQ(pill->bar().barTip()->id(), ProTipID::barItself);
    // The ledger is keyed by the tip's wire name. The showing is counted when the tip appears,
    // before its time on the bar has run out.
    EXPECT_EQ(settings.coach().tipLedger().showings.value(toWire(ProTipID::barItself)), 1);
    clock->advance(ProTipSession::kBarTipMs);
    EXPECT_FALSE(pill->bar().barTip()) << "it leaves by itself";

    // The next take's card takes the moment: the bar keeps quiet.
    settings.coach().setTipLedger(TipLedger::empty());
    // The ledger was emptied just above, so the earlier showing cannot be why the bar stays quiet;
    // the held card has to be the reason.
    press();
    release();
    delivered();
    coachAnswers(QStringLiteral("held"));
    // Index 1, since the first take of this test was handoff 0.
    delivery->retire(1);
    EXPECT_TRUE(showsCard(QStringLiteral("held")));
    EXPECT_FALSE(pill->bar().barTip());
}

TEST_F(SessionProTipsTest, RestingOnACollapsedCardPutsTheClickToOpenTipOnItsLineOnce)
{
    press();
    release();
    // The answer comes while the take is in flight, so the card is held until retire(0) and then
    // opens collapsed, which the line's tip needs.
    coachAnswers(QStringLiteral("collapsed"));
    delivery->retire(0);
    ASSERT_TRUE(showsCard(QStringLiteral("collapsed")));
    ASSERT_FALSE(pill->card().isExpanded());

    pill->setPointerOver(true);
    ASSERT_TRUE(pill->card().lineTip());
    EXPECT_EQ(pill->card().lineTip()->id(), ProTipID::clickToOpen);
    EXPECT_EQ(settings.coach().tipLedger().showings.value(toWire(ProTipID::clickToOpen)), 1);
    pill->setPointerOver(false);
    EXPECT_FALSE(pill->card().lineTip()) << "the line's tip goes with the pointer";

    // The clock has not moved since the first showing. The count below must stay at 1, which shows
    // that the second hover was not recorded either.
    pill->setPointerOver(true); // resting again soon after: the tip is not shown twice
    EXPECT_FALSE(pill->card().lineTip());
    EXPECT_EQ(settings.coach().tipLedger().showings.value(toWire(ProTipID::clickToOpen)), 1);
}

} // namespace

namespace {

// The session's proofreading over the real presentation of cards, wired as the application wires
// them: the findings are one of the coaching engine's cards.
class SessionProofreadTest : public test::SessionTest {
protected:
    // The order counts: the fakes and the transforms' links are filled first, rebuild() makes the
    // session from them, and only then are the window and the presentation's links tied to the
    // resulting pill.
    SessionProofreadTest()
    {
        workspace.front = editor();
        Accessibility::Focus field;
        field.identity = 7;
        field.kind = Accessibility::Kind::text;
        field.value = QStringLiteral("we was late");
        // The whole field is selected: range 0 to 11 for "we was late", with the selected text
        // equal to the value.
        field.selection = Accessibility::Range{0, field.value->size()};
        field.selectedText = field.value;
        accessibility.focus = field;
        transforms.selection = std::make_shared<SelectionReader>(
            SelectionReader::Links{accessibility, workspace, injector, reader, pasteboard, owner, *clock,
                                   [](const ClipboardReader::Contents&) {},
                                   [](QString, std::optional<RunningApp>, QString) -> QCoro::Task<PasteRoute::Outcome> {
                                       co_return PasteRoute::Outcome::of(PasteRoute::Outcome::Kind::pasted);
                                   }});
        transforms.pasteboard = &pasteboard;
        // The transforms and the fixture share one presentation, so findings and coach cards
        // compete for the same place on the pill.
        transforms.coach = cards;
        transforms.proofread = [this](QString text, CancelToken token) -> QCoro::Task<ServiceResult<ProofreadResult>> {
            sent.append(text);
            if (!co_await sleepUnlessCancelled(kAnswerMs, token))
                co_return ClientError::server(QStringLiteral("cancelled"));
            ProofreadResult found = answer; // a member in co_return would be moved from
            co_return found;
        };
        answer.language = QStringLiteral("en");
        answer.tip = test::PresentationTest::tip(QStringLiteral("we was"));
        answer.corrected = QStringLiteral("we were late");
        transforms.transform = [](QString, TransformKind, CancelToken) -> QCoro::Task<ServiceResult<TransformResult>> {
            co_return ClientError::server(QStringLiteral("not asked"));
        };
        rebuild();
        window.emplace(*pill);
        cards->setProgress(progress);
        TipPresentation::Links links;
        links.pill = pill;
        links.window = &*window;
        // The session's phase stays idle while a proofread runs, so the transforms are asked as
        // well. Without that, a waiting card could take the pill from the indicator.
        links.sessionIdle = [this] { return session->phase() == Phase::idle && !session->transforms().isRunning(); };
        links.messageActive = [this] { return session->sessionMessages().coordinator().active().has_value(); };
        links.display = [] { return CoachDisplay::starter; };
        links.dwell = [] { return CoachDwell::standard; };
        cards->attach(std::move(links));
    }
    ~SessionProofreadTest() override
    {
        // The links go first because they use `session` and `window`. The session follows while
        // the fakes it works with still exist, and advance(0) then lets tasks that were woken by
        // this finish before the members go.
        cards->detach();
        session.reset();
        clock->advance(0);
    }

    static RunningApp editor()
    {
        RunningApp app;
        app.id = QStringLiteral("org.xfce.mousepad");
        app.identities = {app.id};
        app.name = app.id;
        app.pid = 42;
        app.window = 42;
        return app;
    }
    bool showsFindings() const
    {
        return pill->phase().is(Kind::tip) && pill->phase().coachTip().before == QLatin1String("we was");
    }
    // Time passes in steps, so the tasks woken on the way run before the next step.
    void pass(qint64 ms)
    {
        // Time moves in whole steps of 100 ms, so other durations are rounded up: pass(250) makes
        // three steps and moves the clock by 300 ms.
        for (qint64 t = 0; t < ms; t += 100) {
            clock->advance(100);
            QCoreApplication::processEvents();
        }
    }

    static constexpr qint64 kAnswerMs = 1'000;
    test::FakeAccessibility accessibility;
    test::FakeWorkspace workspace;
    test::FakeKeyInjector injector;
    test::FakeClipboardReader reader;
    test::FakePasteboard pasteboard;
    test::FakeSelectionOwner owner;
    QStringList sent;
    ProofreadResult answer;
    std::shared_ptr<test::FakeProgress> progress = std::make_shared<test::FakeProgress>();
    std::shared_ptr<TipPresentation> cards = std::make_shared<TipPresentation>(clock.get());
    // Optional because the window needs the pill that exists after rebuild(), which is later than
    // member initialisation.
    std::optional<test::RecordingWindow> window;
};

} // namespace

TEST_F(SessionProofreadTest, FindingsOutlastAnEarlierCardsCountdownAndALateCoachAnswer)
{
    // A take's card is up, its chat open, its 10 s countdown running.
    cards->holdTip(test::PresentationTest::batch(test::PresentationTest::tip(QStringLiteral("earlier"))));
    cards->presentTipsIfReady();
    ASSERT_TRUE(pill->phase().is(Kind::tip));
    ASSERT_TRUE(cards->tipCountdown());
    pill->card().openChat();
    ASSERT_TRUE(pill->card().isChatting());
    // 4 s of the countdown are used up and 6 s remain, so it would run out during the longer wait
    // further down if it were still alive.
    pass(4'000);

    session->transforms().beginProofread();
    EXPECT_TRUE(pill->phase().is(Kind::coaching));
    EXPECT_FALSE(cards->tipCountdown()) << "the indicator took the earlier card's place";
    // The answer comes after 1,000 ms; the extra 200 ms give the woken tasks two more steps to put
    // the findings up.
    pass(kAnswerMs + 200);
    ASSERT_EQ(sent, QStringList{QStringLiteral("we was late")});
    ASSERT_TRUE(showsFindings());
    EXPECT_TRUE(pill->card().isExpanded());
    EXPECT_EQ(pill->card().correction(), QStringLiteral("we were late"));
    EXPECT_EQ(pill->card().utterance, QStringLiteral("we was late")) << "briefs widen against the text proofread";
    EXPECT_FALSE(pill->card().isChatting()) << "the earlier card's chat closed";
    EXPECT_FALSE(pill->card().tipClock()) << "findings have no countdown";

    // A coach answer of an earlier take comes late, past the earlier card's countdown and the
    // indicator's time limit: it waits.
    cards->holdTip(test::PresentationTest::batch(test::PresentationTest::tip(QStringLiteral("late"))));
    cards->presentTipsIfReady();
    // This wait outlasts both the indicator's limit and a full 10 s countdown. Either timer, if
    // left over, would have removed the findings by the end.
    pass(TipPresentation::kIndicatorMs + 10'000);
    EXPECT_TRUE(showsFindings());
    EXPECT_TRUE(pill->isSessionShown());
    EXPECT_EQ(cards->heldTips().size(), 1);

    // Closed, the findings give way to what waited.
    pill->card().dismissTip();
    // Closing the card leaves work in the event loop; it has to run before the selection is
    // dropped and the waiting card is shown.
    QCoreApplication::processEvents();
    EXPECT_FALSE(session->transforms().target()) << "the proofread selection is forgotten";
    EXPECT_TRUE(pill->phase().is(Kind::tip));
    EXPECT_EQ(pill->phase().coachTip().before, QStringLiteral("late"));
}

TEST_F(SessionProofreadTest, NothingToChangeSaysAllClearAndFadesOut)
{
    // Only the tip is removed. The corrected text stays set, so the missing tip is what makes the
    // result count as all clear.
    answer.tip.reset();
    session->transforms().beginProofread();
    pass(kAnswerMs + 100);
    EXPECT_TRUE(pill->phase().is(Kind::coachClear));
    EXPECT_TRUE(window->fades.empty());
    pass(TipPresentation::kAllClearMs);
    // The comparison covers the whole list, so a second fade or one of another length would fail
    // as well.
    EXPECT_EQ(window->fades, std::vector<double>{TipPresentation::kClearFade});
}
