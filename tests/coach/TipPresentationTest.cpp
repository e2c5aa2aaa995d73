/*
 * Drives TipPresentation through the shared fixture, whose clock moves only when a test advances
 * it and whose window, pro tips and filed notes are recorded for checking. Finished takes leave
 * batches, translations, words to celebrate and evidence; these are held until
 * presentTipsIfReady() finds the pill free and picks what to show. While the coach is still
 * streaming, a card may appear early and is then updated in place. A recheck that comes in later
 * can add words to a celebration. Dismissing coaching or starting a new take cancels timers and
 * decides what may wait again.
 */
#include "PresentationFixture.h"
#include "coach/LateCelebration.h"
#include "pill/bar/BarState.h"
#include "pill/surface/CardState.h"

#include <gtest/gtest.h>

namespace vq::test {
namespace {

using Kind = PillPhase::Kind;

// A batch of one tip and no asides.
CoachBatchItem lone(const QString& before) { return PresentationTest::batch(PresentationTest::tip(before)); }

// --- Merging held batches ------------------------------------------------------------------

TEST(TipMerge, EqualScoresLetTheLaterBatchLeadAndKeepEachFindingOnce)
{
    // Both leads score 4, x is in both batches, and b is an aside here but the lead of the second
    // batch. One merge thus meets a tie, a repeated aside and an aside that equals the lead.
    CoachBatchItem first = PresentationTest::batch(
        PresentationTest::tip(QStringLiteral("a"), 4),
        {PresentationTest::aside(QStringLiteral("x"), 2), PresentationTest::aside(QStringLiteral("b"), 5)});
    CoachBatchItem second = PresentationTest::batch(
        PresentationTest::tip(QStringLiteral("b"), 4),
        {PresentationTest::aside(QStringLiteral("x"), 2), PresentationTest::aside(QStringLiteral("y"), 4)});
    // The two copies of x are otherwise alike; the headline shows which of them survives.
    second.also[0].headline = QStringLiteral("from the later batch");

    // The lead is chosen among the batches' tips, not among their asides: b scores 5 as an aside
    // of the first batch, but it leads because of the tie at 4 and the later batch.
    const TipPresentation::Merged merged = TipPresentation::merge({first, second});

    // The later batch's tip leads and brings its utterance and entry; the first batch's aside
    // with the lead's identity is dropped though it scores higher.
    EXPECT_EQ(merged.lead.before, QStringLiteral("b"));
    EXPECT_EQ(merged.utterance, second.utterance);
    EXPECT_EQ(merged.entryId, second.entryId);
    // Score first; on equal scores the later batch first (y before a); x appears once, the later
    // batch's copy.
    EXPECT_EQ(PresentationTest::befores(merged.asides),
              (QStringList{QStringLiteral("y"), QStringLiteral("a"), QStringLiteral("x")}));
    EXPECT_EQ(merged.asides.last().headline, QStringLiteral("from the later batch"));
    // The earlier lead comes along as an aside with its texts.
    EXPECT_EQ(merged.asides[1].headline, QStringLiteral("Say it so"));
}

TEST(TipMerge, AHigherScoreLeadsWhateverItsBatch)
{
    // With 5 against 2 the earlier batch leads, so the later one wins ties and nothing more. The
    // losing tip is kept as an aside.
    const TipPresentation::Merged merged = TipPresentation::merge(
        {PresentationTest::batch(PresentationTest::tip(QStringLiteral("a"), 5)),
         PresentationTest::batch(PresentationTest::tip(QStringLiteral("b"), 2))});
    EXPECT_EQ(merged.lead.before, QStringLiteral("a"));
    EXPECT_EQ(PresentationTest::befores(merged.asides), QStringList{QStringLiteral("b")});
}

// --- Presenting what finished takes left ---------------------------------------------------

TEST_F(PresentationTest, AFourthHeldBatchDropsTheOldest)
{
    // Four batches against a limit of three. The list runs from oldest to newest, and the first
    // one held is the one that goes.
    for (const char* before : {"a", "b", "c", "d"})
        presentation.holdTip(batch(tip(QString::fromLatin1(before))));
    QStringList held;
    for (const CoachBatchItem& b : presentation.heldTips())
        held.append(b.tip.before);
    EXPECT_EQ(held, (QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
}

TEST_F(PresentationTest, MergedCardShowsThreeAsidesAndCountsTheRest)
{
    // The lead scores 5 against 1 for the other take's tip, so that tip joins the five asides: six
    // in all, three shown and three counted in more().
    presentation.holdTip(batch(tip(QStringLiteral("lead"), 5),
                               {aside(QStringLiteral("1")), aside(QStringLiteral("2")), aside(QStringLiteral("3")),
                                aside(QStringLiteral("4")), aside(QStringLiteral("5"))}));
    CoachBatchItem other = batch(tip(QStringLiteral("other"), 1));
    // These words belong to the take that loses the lead and must not turn up on the card of
    // another take.
    other.saidInEnglish = {QStringLiteral("hello")};
    presentation.holdTip(other);
    presentation.holdTranslation(TranslationCard{});
    // Clean answers counted so far; putting the card up has to reset them, or they would count
    // towards a later all-clear.
    progress.clean = 2;

    presentation.presentTipsIfReady();

    ASSERT_TRUE(showsTip());
    EXPECT_EQ(pill.phase().coachTip().before, QStringLiteral("lead"));
    EXPECT_EQ(pill.phase().also().size(), 3);
    EXPECT_EQ(pill.phase().more(), 3); // five asides and the other take's tip
    EXPECT_TRUE(pill.isSessionShown());
    // One pass empties the whole queue: both batches are merged into the card and the translation
    // is dropped, not kept for later.
    EXPECT_TRUE(presentation.heldTips().isEmpty());
    EXPECT_FALSE(presentation.heldTranslation()); // a card of another take wins over the translation
    EXPECT_EQ(progress.clean, 0);
    // The words said in English are those of the lead's own take.
    EXPECT_TRUE(pill.card().saidInEnglish.isEmpty());
    EXPECT_FALSE(presentation.visibleBatch()->streamId);
}

TEST(PresentationPreconditions, EachAloneKeepsEverythingWaiting)
{
    struct Case {
        const char* name;
        // Sets up one obstacle on a free pill, before anything is held. Everything else stays
        // ready, so the obstacle alone must stop the presentation.
        std::function<void(PresentationTest&)> block;
    };
    const QList<Case> cases{
        {"session busy", [](PresentationTest& t) { t.sessionIdle = false; }},
        {"coach request in flight", [](PresentationTest& t) { t.progress.running = 1; }},
        {"pro tip on the pill", [](PresentationTest& t) { t.pill.setPhase(PillPhase::proTip(ProTip::clickToOpen())); }},
        {"card engaged",
         [](PresentationTest& t) {
             t.presentation.showTip(lone(QStringLiteral("shown")), std::nullopt, 0);
             // Engaging is what makes this card block. The proofread card in the next case blocks
             // without being engaged.
             t.presentation.engageTip();
         }},
        {"proofread card up",
         [](PresentationTest& t) {
             CoachBatchItem proofread = lone(QStringLiteral("shown"));
             proofread.proofread = true;
             t.presentation.showTip(proofread, std::nullopt, 0);
         }},
        {"celebration running", [](PresentationTest& t) { t.presentation.showCelebration({QStringLiteral("hi")}); }},
        {"pill message", [](PresentationTest& t) { t.messageActive = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that no timer, card or held batch from one obstacle
        // reaches the next.
        auto t = std::make_unique<Scenario<PresentationTest>>();
        c.block(*t);
        t->presentation.holdTip(lone(QStringLiteral("waiting")));
        t->presentation.takeFinished(TakeEvidence{});
        // Taken after the obstacle is set and the batch held, so the comparison covers
        // presentTipsIfReady() alone.
        const PillPhase before = t->pill.phase();
        t->presentation.presentTipsIfReady();
        EXPECT_EQ(t->pill.phase(), before);
        // Both the batch and the evidence must stay for a later pass, and the pro tips must not
        // hear that the pill is idle while something is in the way.
        EXPECT_EQ(t->presentation.heldTips().size(), 1);
        EXPECT_TRUE(t->presentation.heldEvidence());
        EXPECT_EQ(t->proTips.idles, 0);
    }
}

TEST_F(PresentationTest, APillMessageStillAsksThePolicyAndKeepsTheEvidence)
{
    // A message stops the showing but not the question: the policy is asked during the first pass.
    // The evidence stays, so the second pass asks again, and only then is it used up and the idle
    // event sent.
    messageActive = true;
    presentation.takeFinished(TakeEvidence{});
    presentation.presentTipsIfReady();
    EXPECT_EQ(proTips.asked.size(), 1);
    EXPECT_TRUE(presentation.heldEvidence());

    messageActive = false;
    presentation.presentTipsIfReady();
    EXPECT_EQ(proTips.asked.size(), 2);
    EXPECT_FALSE(presentation.heldEvidence());
    EXPECT_EQ(proTips.idles, 1);
}

TEST_F(PresentationTest, WithoutTheBarsChromeWaitingCardsAreDiscarded)
{
    // The hidden state ends 60 seconds after the fixture's present time. The clock is not moved
    // here, so the bar stays hidden for the whole pass.
    for (const BarPresence& presence : {BarPresence::fullScreen(), BarPresence::hidden(clock->now().addSecs(60))}) {
        presentation.holdTip(batch(tip(QStringLiteral("a"))));
        presentation.holdTranslation(TranslationCard{});
        // The policy has a tip to give, so the empty list of cards below shows that the missing
        // chrome held it back.
        proTips.decision = ProTip::clickToOpen();
        presentation.takeFinished(TakeEvidence{});
        // Set after the cards are held, so it is the presenting pass that discards them.
        window.shown = presence;
        presentation.presentTipsIfReady();
        EXPECT_TRUE(presentation.heldTips().isEmpty());
        EXPECT_FALSE(presentation.heldTranslation());
        EXPECT_TRUE(proTips.cards.isEmpty());
        EXPECT_EQ(window.shows, 0);
        EXPECT_EQ(proTips.idles, 0);
    }
}

TEST_F(PresentationTest, CelebrationComesFirstAndTheBatchAfterIt)
{
    presentation.holdTip(batch(tip(QStringLiteral("a"))));
    // Words are trimmed, empty ones dropped, and repeats that differ only in case or outer spaces
    // removed with the first spelling kept. The four entries become Hello and world.
    presentation.holdCelebration(
        {QStringLiteral(" Hello "), QStringLiteral("hello"), QString(), QStringLiteral("world")});
    presentation.takeFinished(TakeEvidence{});

    presentation.presentTipsIfReady();
    ASSERT_TRUE(pill.phase().is(Kind::celebrating));
    EXPECT_EQ(pill.phase().words(), (QStringList{QStringLiteral("Hello"), QStringLiteral("world")}));
    EXPECT_TRUE(presentation.heldEvidence()); // kept for the pass after the celebration

    // 2.4 seconds and then 0.2 more step across the 2.5-second end of the celebration. The card
    // then comes up without another call from the test, and it is not engaged, since nobody
    // clicked.
    clock->advanceSeconds(2.4);
    EXPECT_TRUE(pill.phase().is(Kind::celebrating));
    clock->advanceSeconds(0.2);
    ASSERT_TRUE(showsTip());
    EXPECT_FALSE(presentation.tipEngaged());
    EXPECT_FALSE(presentation.heldEvidence());
}

TEST_F(PresentationTest, HeldWordsAreDroppedWhileTheBarIsOpen)
{
    // The stage is changed in the model first and then published. The words are thrown away, not
    // held until the bar closes.
    pill.bar().barModel().stage = BarStage::open;
    pill.bar().publishBar(clock->uptimeSeconds());
    presentation.holdCelebration({QStringLiteral("hello")});
    presentation.presentTipsIfReady();
    EXPECT_FALSE(pill.phase().is(Kind::celebrating));
    EXPECT_TRUE(presentation.heldCelebration().isEmpty());
}

TEST_F(PresentationTest, AClickedCelebrationOpensTheWaitingCardEngaged)
{
    presentation.holdTip(batch(tip(QStringLiteral("a"))));
    presentation.holdCelebration({QStringLiteral("hello")});
    presentation.presentTipsIfReady();
    // Hovering holds the clock: long after 2.5 s it still shows.
    pill.setPointerOver(true);
    clock->advanceSeconds(10);
    EXPECT_TRUE(pill.phase().is(Kind::celebrating));

    // The click ends the celebration and brings up the waiting card. Because the user asked for
    // it, the card opens expanded and engaged and has no countdown, unlike the card that follows a
    // celebration by itself.
    pill.bar().openCelebration();
    ASSERT_TRUE(showsTip());
    EXPECT_TRUE(pill.card().isExpanded());
    EXPECT_TRUE(presentation.tipEngaged());
    EXPECT_FALSE(presentation.tipCountdown());
}

TEST_F(PresentationTest, IndicatorEndsInAllClearOnlyWhenEveryAnswerWasClean)
{
    struct Case {
        int clean;
        int failed;
        bool allClear;
    };
    // One failure among clean answers is enough to prevent the all-clear, and so is having no
    // answers at all: zero failures alone does not count as clean.
    for (const Case c : {Case{2, 0, true}, Case{2, 1, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.clean << " clean, " << c.failed << " failed");
        // The list of fades grows over the whole test and must be empty before each case for the
        // comparison below to hold.
        window.fades.clear();
        ASSERT_TRUE(presentation.showCoachingIndicator());
        // Set once the indicator is up, as answers would come in while it shows.
        progress.clean = c.clean;
        progress.failed = c.failed;
        presentation.presentTipsIfReady();
        EXPECT_EQ(pill.phase().is(Kind::coachClear), c.allClear);
        EXPECT_EQ(pill.isSessionShown(), c.allClear);
        // Both counts are cleared in all three cases, so one round of answers cannot colour the
        // next.
        EXPECT_EQ(progress.clean + progress.failed, 0);
        // 1.3 seconds is too early and 1.5 is late enough for the fade, which takes 0.3 seconds.
        // Without an all-clear no fade is started.
        clock->advanceSeconds(1.3);
        EXPECT_TRUE(window.fades.empty());
        clock->advanceSeconds(0.2);
        EXPECT_EQ(window.fades, c.allClear ? std::vector<double>{0.3} : std::vector<double>{});
        window.hide();
    }
}

TEST_F(PresentationTest, TheIndicatorLeftAloneHidesOnlyWhileStillCoaching)
{
    presentation.showCoachingIndicator();
    // The two steps, 24.9 and 25.1 seconds in all, enclose the indicator's time limit.
    clock->advanceSeconds(24.9);
    EXPECT_TRUE(pill.phase().is(Kind::coaching));
    clock->advanceSeconds(0.2);
    EXPECT_FALSE(pill.isSessionShown());

    presentation.showCoachingIndicator();
    pill.setPhase(PillPhase::recording());
    // The first half of the test has already hidden the window, so the count is compared with its
    // present value and not with zero.
    const int hides = window.hides;
    // Long enough for the second indicator's limit to pass. The pill shows a recording by then,
    // and a leftover timer must not hide that.
    clock->advanceSeconds(26);
    EXPECT_EQ(window.hides, hides);
    EXPECT_TRUE(pill.phase().is(Kind::recording));
}

TEST_F(PresentationTest, DismissingCoachingDropsEverythingWaiting)
{
    presentation.showCoachingIndicator();
    presentation.holdTip(batch(tip(QStringLiteral("a"))));
    presentation.holdCelebration({QStringLiteral("hi")});
    presentation.holdTranslation(TranslationCard{});
    presentation.takeFinished(TakeEvidence{});
    // Answers still under way carry the generation they were started in. Raising it by one on
    // dismissal lets them be recognised as outdated when they arrive.
    const int generation = presentation.generation();

    // Goes through the pill's own close action, so the link from the pill to the presentation is
    // tested as well.
    pill.closeStatus();

    EXPECT_EQ(presentation.generation(), generation + 1);
    EXPECT_TRUE(presentation.heldTips().isEmpty());
    EXPECT_TRUE(presentation.heldCelebration().isEmpty());
    EXPECT_FALSE(presentation.heldTranslation());
    EXPECT_FALSE(presentation.heldEvidence());
    EXPECT_FALSE(pill.isSessionShown());
    // Past the 25-second limit of the indicator: a timer that was still running would hide the
    // window a second time.
    clock->advanceSeconds(30);
    EXPECT_EQ(window.hides, 1); // the indicator's timer went with it
}

// --- Pro tips ------------------------------------------------------------------------------

TEST_F(PresentationTest, AProTipOnThePillTakesThePlaceOfCoachTipsOnlyWhenItOutranksThem)
{
    proTips.decision = ProTip::clickToOpen(); // anchored on the pill's capsule
    // The same tip and batch with both rankings: without precedence the coach card shows and no
    // pro tip does; with it, the other way round.
    for (const bool outranks : {false, true}) {
        SCOPED_TRACE(outranks);
        proTips.outranks = outranks;
        proTips.cards.clear();
        window.hide();
        presentation.holdTip(batch(tip(QStringLiteral("a"))));
        presentation.takeFinished(TakeEvidence{});
        presentation.presentTipsIfReady();
        EXPECT_EQ(showsTip(), !outranks);
        EXPECT_EQ(proTips.cards.size(), outranks ? 1 : 0);
        // Empty in both cases: a batch that loses to the pro tip is dropped, not kept for another
        // pass.
        EXPECT_TRUE(presentation.heldTips().isEmpty());
        // The false first argument keeps the unread card from going back among the held ones,
        // where it would spoil the next round.
        presentation.dismissTip(false, true);
    }
}

TEST_F(PresentationTest, ABarTipShowsBesideTheCardAndTheIdleEventIsLeftOut)
{
    proTips.decision = ProTip::pasteFromBar();
    // The precedence is set but makes no difference here: a tip on the bar does not need the pill,
    // so both can show. Since a tip was given, the pass does not also report the pill as idle.
    proTips.outranks = true;
    presentation.holdTip(batch(tip(QStringLiteral("a"))));
    presentation.takeFinished(TakeEvidence{});
    presentation.presentTipsIfReady();
    EXPECT_EQ(proTips.barTips.size(), 1);
    EXPECT_TRUE(showsTip());
    EXPECT_EQ(proTips.idles, 0);
}

TEST_F(PresentationTest, WithoutProTipsNothingIsAskedOrEmitted)
{
    // A second presentation on the fixture's clock and pill, with a window of its own.
    TipPresentation bare(clock.get());
    RecordingWindow bareWindow(pill);
    // Links other than the pill and the window are left at their defaults, so there is no policy
    // to ask. The evidence must pass without effect and the translation must still be shown.
    TipPresentation::Links links;
    links.pill = &pill;
    links.window = &bareWindow;
    bare.attach(std::move(links));
    bare.takeFinished(TakeEvidence{});
    bare.holdTranslation(TranslationCard{QStringLiteral("dit"), QStringLiteral("said"), {}, {}, QUuid()});
    bare.presentTipsIfReady();
    EXPECT_TRUE(pill.phase().is(Kind::translated));
    EXPECT_TRUE(pill.card().isExpanded());
    EXPECT_EQ(pill.card().utterance, QStringLiteral("dit"));
    EXPECT_TRUE(proTips.asked.isEmpty());
}

// --- Early cards while the coach streams ---------------------------------------------------

class StreamingTest : public PresentationTest {
public:
    // Sets up the two facts an early card needs: exactly one request running, and this stream as
    // the newest. The ids have default initialisers, which run before this body although they are
    // declared further down.
    StreamingTest()
    {
        progress.running = 1;
        progress.newest = stream;
    }
    // A snapshot of the stream: each call describes the complete state so far and not just what
    // was added, and the order of the asides is the order of the findings.
    CoachStreamState state(const QString& lead, const QStringList& asides) const
    {
        CoachStreamState s;
        s.lead = tip(lead);
        for (const QString& a : asides)
            s.also.append(aside(a));
        return s;
    }
    QUuid stream = QUuid::createUuid();
    QUuid entry = QUuid::createUuid();
};

TEST_F(StreamingTest, TheLeadShowsEarlyAndFillsUpAsFindingsArrive)
{
    presentation.streamProgress(stream, state(QStringLiteral("a"), {QStringLiteral("b")}), QStringLiteral("text"),
                                entry);
    ASSERT_TRUE(showsTip());
    EXPECT_TRUE(pill.card().findingsPending());
    EXPECT_TRUE(presentation.isStreamOnShow(stream));
    // The counter tells one card from the next. If it stays the same, the update went into the
    // card on show and did not put up a new one.
    const int card = pill.card().counter();

    presentation.streamProgress(
        stream, state(QStringLiteral("a"), {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}),
        QStringLiteral("text"), entry);
    EXPECT_EQ(pill.card().counter(), card); // the same card, updated
    // With three asides the card is full, so it stops announcing further findings although the
    // stream has not ended yet.
    EXPECT_EQ(pill.phase().also().size(), 3);
    EXPECT_FALSE(pill.card().findingsPending());

    // True says the final batch has been dealt with, here by the card on show. The stream id is
    // then cleared, since the card no longer follows a stream.
    EXPECT_TRUE(presentation.finishStream(stream, batch(tip(QStringLiteral("a")))));
    EXPECT_FALSE(presentation.visibleBatch()->streamId);
}

TEST(StreamingPreconditions, NothingShowsEarlyWhileAnythingCompetes)
{
    struct Case {
        const char* name;
        std::function<void(StreamingTest&)> block;
    };
    // Each case breaks one condition that the fixture has set up. Held cards block as well,
    // because an early card would jump ahead of them.
    const QList<Case> cases{
        {"two requests", [](StreamingTest& t) { t.progress.running = 2; }},
        {"a newer stream", [](StreamingTest& t) { t.progress.newest = QUuid::createUuid(); }},
        {"held tips", [](StreamingTest& t) { t.presentation.holdTip(lone(QStringLiteral("h"))); }},
        {"held translation", [](StreamingTest& t) { t.presentation.holdTranslation(TranslationCard{}); }},
        {"session busy", [](StreamingTest& t) { t.sessionIdle = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario<StreamingTest> t;
        c.block(t);
        // Checks the question and then the effect: streamProgress() has to keep to the same rule
        // even when the caller has not asked first.
        EXPECT_FALSE(t.presentation.canPresentEarly(t.stream));
        t.presentation.streamProgress(t.stream, t.state(QStringLiteral("a"), {}), QString(), t.entry);
        EXPECT_FALSE(t.showsTip());
    }
}

TEST_F(StreamingTest, AClosedStreamNeverReappears)
{
    presentation.streamProgress(stream, state(QStringLiteral("a"), {}), QString(), entry);
    // Dismissing the card also closes its stream, so later progress of that stream is ignored.
    pill.card().dismissTip();
    EXPECT_TRUE(presentation.isStreamClosed(stream));
    presentation.streamProgress(stream, state(QStringLiteral("a"), {QStringLiteral("b")}), QString(), entry);
    EXPECT_FALSE(pill.isSessionShown());
    // Its final batch is not held either; the stream is forgotten.
    EXPECT_TRUE(presentation.finishStream(stream, batch(tip(QStringLiteral("a")))));
    EXPECT_FALSE(presentation.isStreamClosed(stream));
    EXPECT_TRUE(presentation.heldTips().isEmpty());
}

TEST_F(StreamingTest, ALeadThatGoesAwayTurnsTheCardBackIntoTheIndicator)
{
    presentation.streamProgress(stream, state(QStringLiteral("a"), {}), QString(), entry);
    // A state without a lead leaves nothing to put on the card. The stream is not closed by this,
    // in contrast to a dismissal by the user, so a later lead is not shut out.
    presentation.streamProgress(stream, CoachStreamState{}, QString(), entry);
    EXPECT_TRUE(pill.phase().is(Kind::coaching));
    EXPECT_FALSE(presentation.isStreamClosed(stream));
}

TEST_F(StreamingTest, TheOpenedFindingFollowsItsIdentity)
{
    presentation.streamProgress(
        stream, state(QStringLiteral("a"), {QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}), QString(),
        entry);
    // Index 0 is the lead, 1 is b, 2 is c and 3 is d. In the next state c has moved to the front
    // of the asides, so the opened index has to become 1 to stay on the same finding.
    pill.card().setOpenedFinding(2); // c
    presentation.streamProgress(
        stream, state(QStringLiteral("a"), {QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("b")}), QString(),
        entry);
    EXPECT_EQ(pill.card().openedFinding(), 1);
    // c is gone: the index is clamped to the last finding.
    presentation.streamProgress(stream, state(QStringLiteral("a"), {QStringLiteral("d")}), QString(), entry);
    EXPECT_EQ(pill.card().openedFinding(), 1);
    // With no asides the lead is the sole finding, so the index can only be 0.
    presentation.streamProgress(stream, state(QStringLiteral("z"), {}), QString(), entry);
    EXPECT_EQ(pill.card().openedFinding(), 0);
}

TEST_F(PresentationTest, ANewTakeTakesTheCardDownAndOnlyAnUnreadOneWaitsAgain)
{
    // The three cases show that both conditions are needed for a card to wait again: it must be
    // unread and the new take must not be a practice one.
    const struct {
        const char* name;
        bool engaged;
        bool practice;
        int held;
    } cases[] = {
        {"unread", false, false, 1},
        {"engaged", true, false, 0},
        {"unread, taken down by a walkthrough practice take", false, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario<PresentationTest> t;
        // Set before the take starts, since the choice between keeping and dropping the card is
        // made when the new take takes it down.
        t.practising = c.practice;
        t.presentation.showTip(lone(QStringLiteral("a")), std::nullopt, 0);
        if (c.engaged)
            t.pill.card().tipEngaged();
        // This is how a new take begins: the pill goes to recording, and the presentation must
        // give up its card and its engaged state.
        t.pill.reset(false);
        EXPECT_TRUE(t.pill.phase().is(Kind::recording));
        EXPECT_FALSE(t.presentation.visibleBatch());
        EXPECT_FALSE(t.presentation.tipEngaged());
        EXPECT_EQ(t.presentation.heldTips().size(), c.held);
    }
    // A celebration's clock stops with the new take.
    presentation.showCelebration({QStringLiteral("hello")});
    // Fatal, because a count of zero after the reset would prove nothing if no timer had been
    // running before.
    ASSERT_EQ(clock->pendingTimers(), 1);
    pill.reset(false);
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(PresentationTest, SeeAllTakesTheCardDownAndOpensItsTakesSuggestions)
{
    for (const QUuid& entry : {QUuid::createUuid(), QUuid()}) {
        SCOPED_TRACE(entry.isNull() ? "without an entry" : "with an entry");
        CoachBatchItem card = batch(tip(QStringLiteral("a")), {}, entry);
        // A fresh stream id in each round, so the check below cannot be met by the stream closed
        // in the round before.
        card.streamId = QUuid::createUuid();
        presentation.showTip(card, std::nullopt, 0);
        pill.card().seeMore();
        EXPECT_FALSE(pill.isSessionShown());
        EXPECT_TRUE(presentation.isStreamClosed(*card.streamId));
        // Fatal, as takeLast() needs an entry. Taking it also empties the list, which lets the
        // last check of this test expect the translation's id alone.
        ASSERT_FALSE(suggestionsOpened.isEmpty());
        EXPECT_EQ(suggestionsOpened.takeLast(), entry); // a null id opens the window where it was
    }
    const QUuid translated = QUuid::createUuid();
    presentation.showTranslation(TranslationCard{QString(), QString(), {}, {}, translated});
    // The translation card has no stream to close; it goes down and opens the suggestions of the
    // take it was given.
    pill.card().seeTranslation(translated);
    EXPECT_FALSE(pill.isSessionShown());
    EXPECT_EQ(suggestionsOpened, QList<QUuid>{translated});
}

TEST_F(PresentationTest, AnUnreadCardWaitsAgainAndAProofreadCardDoesNot)
{
    CoachBatchItem coach = batch(tip(QStringLiteral("a")));
    coach.streamId = QUuid::createUuid();
    presentation.showTip(coach, std::nullopt, 0);
    // With true as the first argument an unread card goes back among the held ones. Its stream
    // must stay open, since the card was not refused by the user.
    presentation.dismissTip(true, true);
    ASSERT_EQ(presentation.heldTips().size(), 1);
    EXPECT_FALSE(presentation.isStreamClosed(*coach.streamId));

    CoachBatchItem proofread = batch(tip(QStringLiteral("p")));
    proofread.proofread = true;
    presentation.showTip(proofread, std::nullopt, 0);
    // A proofread card stays until it is taken down, so no countdown is started for it.
    EXPECT_FALSE(presentation.tipCountdown());
    presentation.dismissTip(true, true);
    // Still the coach's batch from above; the proofread card added nothing.
    EXPECT_EQ(presentation.heldTips().size(), 1);
}

// --- The late recheck of a celebration -------------------------------------------------------

TEST(LateCelebrationWords, OnlyWordsNotShownInAnyCaseOrSpacingAreNew)
{
    // Hello and WORLD match words already shown once case and outer spaces, the line break
    // included, are ignored. The empty and the blank entry go, and of the two spellings of meeting
    // the first stays, trimmed. Two of the seven entries remain.
    const QStringList late{QStringLiteral(" Hello"),  QStringLiteral("WORLD "),    QString(),
                           QStringLiteral("  "),      QStringLiteral(" Meeting "), QStringLiteral("meeting"),
                           QStringLiteral("deadline")};
    EXPECT_EQ(LateCelebration::newWords(late, {QStringLiteral("hello"), QStringLiteral(" world\n")}),
              (QStringList{QStringLiteral("Meeting"), QStringLiteral("deadline")}));
}

// A coach answer that carries words said in English and nothing else, so the recheck tests compare
// words alone.
CoachResult saying(QStringList words)
{
    CoachResult result;
    result.saidInEnglish = std::move(words);
    return result;
}

TEST(LateCelebrationRecheck, TheCoachIsAskedAgainAfterEightAndAHalfSecondsLessTheAnswerTimeButAtLeastOne)
{
    struct Case {
        double sinceTranscript;
        qint64 waitMs;
    };
    // The wait is 8.5 seconds less the time already gone: 3.0 leaves 5.5. At 8.0 the rest of 0.5
    // is raised to the minimum of 1. A negative time counts as zero and gives 8.5, not 9.5.
    const Case cases[] = {{3.0, 5'500}, {0.0, 8'500}, {7.5, 1'000}, {8.0, 1'000}, {10.0, 1'000}, {-1.0, 8'500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sinceTranscript);
        EXPECT_EQ(LateCelebration::recheckDelayMs(c.sinceTranscript), c.waitMs);
        Scenario<PresentationTest> t;
        t.presentation.recheckCelebration(QStringLiteral("coach-1"), QStringLiteral("record-1"), QUuid::createUuid(),
                                          saying({QStringLiteral("hello")}), t.presentation.generation(),
                                          c.sinceTranscript);
        // One millisecond short and then the last one, so the request must go out exactly when the
        // wait ends.
        t.clock->advance(c.waitMs - 1);
        EXPECT_TRUE(t.rechecks.isEmpty());
        t.clock->advance(1);
        ASSERT_EQ(t.rechecks.size(), 1);
        // Both ids have to arrive in the order they were given, as the recheck asks about the same
        // take and its record.
        EXPECT_EQ(t.rechecks[0].first, QStringLiteral("coach-1"));
        EXPECT_EQ(t.rechecks[0].second, QStringLiteral("record-1"));
    }
}

TEST_F(PresentationTest, LateWordsAreFiledAndCelebratedAtOnceWhenNoCardIsUp)
{
    CoachResult first = saying({QStringLiteral("hello")});
    // The recheck's answer has no such suggestion, so the one in the filed note must come from the
    // first answer.
    first.tryNext = TryNext{QStringLiteral("hola"), QStringLiteral("hello"), std::nullopt};
    recheckAnswer = saying({QStringLiteral("Hello"), QStringLiteral("meeting")});
    const QUuid entry = QUuid::createUuid();
    // 3.0 seconds since the transcript leave a wait of 5.5, which the next line runs down.
    presentation.recheckCelebration(QStringLiteral("c"), std::nullopt, entry, first, presentation.generation(), 3.0);
    clock->advance(5'500);

    ASSERT_EQ(filedNotes.size(), 1);
    EXPECT_EQ(filedNotes[0].tryNext, first.tryNext);
    // The note joins the words of both answers, with Hello recognised as the hello already there.
    // The celebration below names just the new word, because the other one has had its turn.
    EXPECT_EQ(filedNotes[0].words, (QStringList{QStringLiteral("hello"), QStringLiteral("meeting")}));
    EXPECT_EQ(filedNotes[0].entry, entry);
    ASSERT_TRUE(pill.phase().is(Kind::celebrating));
    EXPECT_EQ(pill.phase().words(), QStringList{QStringLiteral("meeting")});
}

TEST_F(PresentationTest, LateWordsFoundWhileACardIsUpAreCelebratedOnceItLeaves)
{
    presentation.showTip(lone(QStringLiteral("a")), std::nullopt, 0);
    recheckAnswer = saying({QStringLiteral("meeting")});
    // 10.0 seconds are past the 8.5, so the minimum wait of one second applies.
    presentation.recheckCelebration(QStringLiteral("c"), std::nullopt, QUuid::createUuid(), saying({}),
                                    presentation.generation(), 10.0);
    clock->advance(1'000);
    EXPECT_TRUE(showsTip());
    // The new words are kept aside while the card is up; they neither replace it nor get lost.
    EXPECT_EQ(presentation.lateCelebration(), QStringList{QStringLiteral("meeting")});

    // The card is dropped without going back to wait, so the next pass finds no batch and has the
    // late words to show.
    presentation.dismissTip(false, true);
    presentation.presentTipsIfReady();
    ASSERT_TRUE(pill.phase().is(Kind::celebrating));
    EXPECT_EQ(pill.phase().words(), QStringList{QStringLiteral("meeting")});
}

TEST(LateCelebrationRecheck, NothingIsCelebratedWithoutNewWordsAfterAFailureOrOnceCoachingWasDismissed)
{
    struct Case {
        const char* name;
        // What happens between starting the recheck and its answer; left empty in the first two
        // cases.
        std::function<void(PresentationTest&)> meanwhile;
        QStringList again;
        bool fails;
        // Dismissing coaching stops the celebration but not the filing of the note, while a
        // detached presentation does neither. Without new words, or after a failure, there is
        // nothing to file.
        bool filed;
    };
    const Case cases[] = {
        {"no new words", {}, {QStringLiteral(" HELLO ")}, false, false},
        {"the coach fails", {}, {}, true, false},
        {"coaching dismissed",
         [](PresentationTest& t) { t.presentation.dismissCoaching(); },
         {QStringLiteral("meeting")},
         false,
         true},
        {"the pill goes",
         [](PresentationTest& t) { t.presentation.detach(); },
         {QStringLiteral("meeting")},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario<PresentationTest> t;
        t.recheckAnswer = c.fails ? ServiceResult<CoachResult>(ClientError::unavailable(
                                        Unavailable::offline, std::nullopt, QStringLiteral("offline")))
                                  : ServiceResult<CoachResult>(saying(c.again));
        // The generation is read here, before the step in between. Dismissing coaching raises it,
        // and the answer that arrives later is then no longer current.
        t.presentation.recheckCelebration(QStringLiteral("c"), std::nullopt, QUuid::createUuid(),
                                          saying({QStringLiteral("hello")}), t.presentation.generation(), 3.0);
        // Calling an empty std::function throws, so the cases without a step in between are
        // skipped here.
        if (c.meanwhile)
            c.meanwhile(t);
        t.clock->advance(5'500);
        EXPECT_EQ(t.filedNotes.size(), c.filed ? 1 : 0);
        EXPECT_FALSE(t.pill.phase().is(Kind::celebrating));
        // Besides not showing, the words must not be left waiting either, or a later pass would
        // celebrate them after all.
        EXPECT_TRUE(t.presentation.heldCelebration().isEmpty());
    }
}

} // namespace
} // namespace vq::test
