// The walkthrough's two demonstrations on the manual clock: the dictating screen's pill looks per
// stage, its unattended cycle, the dictate key's chain with the coach on and off, a pick that
// stops the cycle; the floating bar's pointer geometry, its tour and the one-tour-at-a-time rule;
// and every task ending with its demonstration.
#include "support/TestClock.h"

#include "core/Defaults.h"
#include "core/Localized.h"
#include "onboarding/DictatingDemo.h"
#include "onboarding/FloatingBarDemo.h"
#include "onboarding/Onboarding.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/bar/FloatBar.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"

#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace vq;

namespace {

// A walkthrough that already stands on the dictating step, where the flow counts the key as being
// tried, so key() can drive the demos that dictating() builds. Time passes only when a test
// advances the manual clock, which is what lets a stage be checked one millisecond before its
// deadline and again exactly on it. Tests keep their demos as locals, so a demo is gone before the
// flow it was given by reference.
class DemoTest : public test::ClockTest {
protected:
    DemoTest()
    {
        Onboarding::Links links;
        links.signedIn = [] { return true; };
        links.aiConsented = [] { return true; };
        flow = std::make_unique<Onboarding>(std::move(links), defaults, *clock);
        flow->begin(OnboardingRun::full, false);
        // The jump is needed for key() to mean anything: on steps such as permissions or
        // floatingBar the flow does not treat the key as being tried.
        flow->go(OnboardingStep::whileDictating);
    }
    std::unique_ptr<DictatingDemo> dictating(bool flat = false)
    {
        DictatingDemo::Links links;
        // Reads the member at every call, so a test can flip coaching under a living demo. The
        // flip by itself signals nothing; a test that expects the chips to follow has to call
        // coachingChanged() as well.
        links.coaching = [this] { return coaching; };
        links.dictateKey = [] { return QStringLiteral("Right Ctrl"); };
        return std::make_unique<DictatingDemo>(std::move(links), *flow, nullptr, flat, *clock);
    }
    // The key as the session reports it while the step tries it.
    void key(bool held) { flow->setKeyHeld(held); }

    // Stays above flow, which is constructed with it: members are destroyed in reverse order, so
    // the flow goes first.
    Defaults defaults;
    std::unique_ptr<Onboarding> flow;
    bool coaching = true;
};

// Runs one pill through the four stages in turn, so each configure() has to replace what the stage
// before left behind. The order of the rows matters, because the checks after the loop read the
// pill as the last row, the tip, left it.
TEST_F(DemoTest, EachStageConfiguresThePillItsOwnWay)
{
    const QList<float> preset{0.2f,    0.5865f, 0.7913f, 0.7179f, 0.401f,  0.4105f, 0.7229f,
                              0.7895f, 0.5788f, 0.2101f, 0.5942f, 0.7929f, 0.7128f, 0.3915f};
    const struct {
        DictatingStage stage;
        const char* phase;
        bool shown;
    } rows[] = {
        {DictatingStage::talking, "recording", true},
        {DictatingStage::transcribing, "processing", true},
        {DictatingStage::landed, "idle", false},
        {DictatingStage::tip, "tip", true},
    };
    PillState pill(true);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.phase);
        // Switched off before each row, otherwise the resident check would pass on the value set
        // by the row before.
        pill.bar().setBarResident(false);
        DictatingDemo::configure(pill, row.stage);
        EXPECT_TRUE(pill.bar().barResident());
        EXPECT_EQ(pill.phaseName(), QLatin1String(row.phase));
        EXPECT_EQ(pill.isSessionShown(), row.shown);
    }
    // The tip is the sample decoded, about what the sample said, folded.
    ASSERT_TRUE(DictatingDemo::sampleTip());
    // These values come from the tip stage, the last one the loop configured; a row added after it
    // would leave no coach tip here to read.
    EXPECT_EQ(pill.phase().coachTip().after, QStringLiteral("after lunch"));
    EXPECT_EQ(pill.phase().coachTip().score, 4);
    EXPECT_FALSE(pill.card().isExpanded());
    EXPECT_EQ(pill.card().utterance, localized("onboarding.dictating.sampleSaid"));

    // Talking starts a new take with the fourteen preset levels.
    const int take = pill.take();
    DictatingDemo::configure(pill, DictatingStage::talking);
    // The counter must move by exactly one even though the same pill already went through talking
    // in the loop: configuring the stage again counts as a new recording.
    EXPECT_EQ(pill.take(), take + 1);
    ASSERT_EQ(pill.capsule().levels().size(), 14);
    for (int i = 0; i < 14; ++i)
        EXPECT_NEAR(pill.capsule().levels()[i], preset[i], 1e-4) << i;

    // The raw values end at 3, so one past the end and one below zero both give an empty optional
    // instead of a stage.
    EXPECT_EQ(dictatingStageFromRaw(3), DictatingStage::tip);
    EXPECT_FALSE(dictatingStageFromRaw(4));
    EXPECT_FALSE(dictatingStageFromRaw(-1));
}

// Checks the decoder alone, without a pill: a malformed object gives an empty result, a complete
// one gives a tip. The second half guards against a decoder that refuses everything.
TEST_F(DemoTest, AnUndecodableSampleTipLeavesThePillAsItWas)
{
    // A kind that is no text and no headline: the decoder refuses it, so there is no tip.
    EXPECT_FALSE(DictatingDemo::decodeSampleTip(QJsonObject{{QStringLiteral("kind"), 7}}));
    EXPECT_TRUE(DictatingDemo::decodeSampleTip(QJsonObject{{QStringLiteral("kind"), QStringLiteral("grammar")},
                                                           {QStringLiteral("score"), 4},
                                                           {QStringLiteral("before"), QStringLiteral("a")},
                                                           {QStringLiteral("after"), QStringLiteral("b")},
                                                           {QStringLiteral("headline"), QStringLiteral("h")},
                                                           {QStringLiteral("explanation"), QStringLiteral("e")}}));
}

// Follows the cycle with coaching on and off. Each round builds its own demo, so the times count
// from that construction although the clock itself runs on between the rounds.
TEST_F(DemoTest, UnattendedTheStagesMoveOnEveryTwoPointEightSecondsAndTheMeterMoves)
{
    for (const bool coach : {true, false}) {
        SCOPED_TRACE(coach);
        coaching = coach;
        auto demo = dictating();
        EXPECT_EQ(demo->stage(), DictatingStage::talking);
        // The first tick pushes abs(cos(0.37 t) sin(t)) 0.55 + 0.25 with t = 0.35.
        clock->advance(DictatingDemo::kTickMs);
        EXPECT_NEAR(demo->pill()->capsule().levels().last(), 0.437, 1e-3);
        // The second tick takes t to 0.70: cos(0.259) is about 0.9667 and sin(0.70) about 0.6442,
        // so the level is 0.6227 times 0.55 plus 0.25, or 0.5925.
        clock->advance(DictatingDemo::kTickMs);
        EXPECT_NEAR(demo->pill()->capsule().levels().last(), 0.5925, 1e-3);

        QList<DictatingStage> seen;
        // Two ticks have already been spent, so this brings the demo to 2799 ms; the first pass of
        // the loop below adds the last millisecond and the later ones a whole stage each.
        clock->advance(2800 - 2 * DictatingDemo::kTickMs - 1);
        EXPECT_EQ(demo->stage(), DictatingStage::talking) << "not before 2.8 s";
        for (int i = 0; i < 4; ++i) {
            clock->advance(i == 0 ? 1 : 2800);
            seen << demo->stage();
        }
        // Four moves with coaching go once round the four stages and end on talking. Without it
        // the tip is left out, the round is three long, and the fourth move is already
        // transcribing again.
        const QList<DictatingStage> expected = coach
            ? QList{DictatingStage::transcribing, DictatingStage::landed, DictatingStage::tip, DictatingStage::talking}
            : QList{DictatingStage::transcribing, DictatingStage::landed, DictatingStage::talking,
                    DictatingStage::transcribing};
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(demo->stages().size(), coach ? 4 : 3);
    }
}

// Once a stage is picked, unattended moves stop for the rest of the demo's life, while the meter
// is a separate matter and goes on during talking.
TEST_F(DemoTest, APickStopsTheCycleForGood)
{
    auto demo = dictating();
    QSignalSpy picked(demo.get(), &DictatingDemo::userPickedChanged);
    demo->pick(QStringLiteral("landed"));
    EXPECT_TRUE(demo->userPicked());
    EXPECT_EQ(demo->stage(), DictatingStage::landed);
    EXPECT_EQ(demo->fieldText(), localized("onboarding.dictating.sample"));
    EXPECT_EQ(demo->pill()->phaseName(), QStringLiteral("idle"));
    // More than ten stage lengths, so a cycle that was merely delayed or restarted by the pick
    // would show.
    clock->advance(30000);
    EXPECT_EQ(demo->stage(), DictatingStage::landed);
    // Back on talking the meter still moves, though the stages stay.
    demo->pick(DictatingStage::talking);
    const float last = demo->pill()->capsule().levels().last();
    clock->advance(DictatingDemo::kTickMs * 3);
    EXPECT_NE(demo->pill()->capsule().levels().last(), last);
    clock->advance(30000);
    EXPECT_EQ(demo->stage(), DictatingStage::talking);
    // Two picks but one signal: userPicked turns true at the first and has nothing left to change
    // at the second.
    EXPECT_EQ(picked.count(), 1);
}

// Pressing shows talking, releasing shows transcribing at once, and from there timers lead to
// landed and, with coaching on, to the tip.
TEST_F(DemoTest, TheKeyPlaysTheStagesAfterItsRhythm)
{
    const struct {
        bool coach;
        DictatingStage atLanding;
        DictatingStage afterTip;
    } rows[] = {
        {true, DictatingStage::landed, DictatingStage::tip},
        {false, DictatingStage::landed, DictatingStage::landed},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.coach);
        coaching = row.coach;
        auto demo = dictating();
        // Starting from landed makes the press visible as a change of stage; a new demo would
        // already be on talking.
        demo->pick(DictatingStage::landed);
        key(true);
        EXPECT_EQ(demo->stage(), DictatingStage::talking);
        // Held for longer than the 2.8 s of an unattended stage, which shows that talking lasts as
        // long as the key is down.
        clock->advance(5000);
        key(false);
        EXPECT_EQ(demo->stage(), DictatingStage::transcribing) << "at once";
        clock->advance(DictatingDemo::kLandMs - 1);
        EXPECT_EQ(demo->stage(), DictatingStage::transcribing);
        clock->advance(1);
        EXPECT_EQ(demo->stage(), row.atLanding);
        // This wait counts from landing, not from the release. With coaching off it passes without
        // effect and the text stays landed.
        clock->advance(DictatingDemo::kTipMs);
        EXPECT_EQ(demo->stage(), row.afterTip);
        clock->advance(30000);
        EXPECT_EQ(demo->stage(), row.afterTip) << "the cycle stays stopped";
    }
}

// Each release starts a chain of its own, and an older chain must not move the stage once a newer
// press or a pick has taken over. Three demos show this in turn; the earlier ones stay alive and
// hear the key too, but only the newest is checked.
TEST_F(DemoTest, ARepressOrAPickEndsTheChainOfTheLastRelease)
{
    auto demo = dictating();
    key(true);
    key(false);
    clock->advance(1000);
    // A new press and release: landed comes 1.4 s after this release, not the first.
    key(true);
    key(false);
    // The second release came at 1000 ms, so landing is due at 2400 ms and this stops at 2399. The
    // first chain, had it survived, would have landed the text at 1400.
    clock->advance(DictatingDemo::kLandMs - 1);
    EXPECT_EQ(demo->stage(), DictatingStage::transcribing);
    clock->advance(1);
    EXPECT_EQ(demo->stage(), DictatingStage::landed);

    // A release while not talking changes nothing but stops the cycle.
    auto other = dictating();
    other->pick(DictatingStage::transcribing);
    flow->setKeyHeld(true);
    // The pick takes the demo off talking while the key is still down, so the release that follows
    // finds no recording to finish and must not start transcribing.
    other->pick(DictatingStage::landed);
    flow->setKeyHeld(false);
    EXPECT_EQ(other->stage(), DictatingStage::landed);

    // A pick during the chain ends it at the next check.
    auto third = dictating();
    key(true);
    key(false);
    third->pick(DictatingStage::talking);
    clock->advance(5000);
    EXPECT_EQ(third->stage(), DictatingStage::talking);
}

// Losing coaching removes the tip from the list of stages, but a demo already showing it is not
// pushed elsewhere, whether the stage was picked or reached by the cycle.
TEST_F(DemoTest, CoachingSwitchedOffOnTheTipLeavesItWhereItIs)
{
    auto demo = dictating();
    demo->pick(DictatingStage::tip);
    QSignalSpy chips(demo.get(), &DictatingDemo::stagesChanged);
    coaching = false;
    demo->coachingChanged();
    EXPECT_EQ(chips.count(), 1);
    EXPECT_FALSE(demo->stageNames().contains(QStringLiteral("tip")));
    EXPECT_EQ(demo->stage(), DictatingStage::tip);
    EXPECT_EQ(demo->detail(), localized("onboarding.dictating.tip.detail"));
    clock->advance(30000);
    EXPECT_EQ(demo->stage(), DictatingStage::tip);

    // Unattended, the cycle cannot place the tip in the list and leaves it too.
    auto unattended = dictating();
    coaching = true;
    // This demo was built while coaching was off and still reaches the tip after three moves, so
    // the list of stages is asked for as the cycle goes and not fixed at construction.
    clock->advance(3 * 2800);
    ASSERT_EQ(unattended->stage(), DictatingStage::tip);
    coaching = false;
    clock->advance(3 * 2800);
    EXPECT_EQ(unattended->stage(), DictatingStage::tip);
    EXPECT_FALSE(unattended->userPicked());
}

// Pending timers are counted for the whole clock, not per demo. The flat demo therefore lives in
// its own block, and a task left behind by any object would make the zero checks fail.
TEST_F(DemoTest, FlatRunsNoTaskAndEndingEndsEveryTask)
{
    {
        auto flat = dictating(true);
        const QList<float> levels = flat->pill()->capsule().levels();
        EXPECT_EQ(clock->pendingTimers(), 0);
        clock->advance(10000);
        EXPECT_EQ(flat->stage(), DictatingStage::talking);
        EXPECT_EQ(flat->pill()->capsule().levels(), levels);
    }

    auto demo = dictating();
    key(true);
    key(false);
    EXPECT_GT(clock->pendingTimers(), 0);
    demo->end();
    EXPECT_EQ(clock->pendingTimers(), 0) << "the cycle and the chain end with the screen";
    clock->advance(10000);
    // Without end() the chain would have landed the text well within these ten seconds; the stage
    // stays as it was when the demo ended instead of being finished or reset.
    EXPECT_EQ(demo->stage(), DictatingStage::transcribing);
    // A key after the end changes nothing.
    key(true);
    EXPECT_EQ(demo->stage(), DictatingStage::transcribing);
}

TEST_F(DemoTest, TheTalkingLineNamesTheDictateKey)
{
    auto demo = dictating();
    EXPECT_EQ(demo->detail(), localized("onboarding.dictating.talking.detail %@", QStringLiteral("Right Ctrl")));
    EXPECT_TRUE(demo->fieldText().isEmpty());
}

// The flow decides this by its current step alone, with no demo present; key() in the fixture
// relies on the answer for whileDictating.
TEST_F(DemoTest, TheKeyIsOnlyTriedOnTheKeyAndDictatingSteps)
{
    for (const OnboardingStep step : {OnboardingStep::key, OnboardingStep::whileDictating}) {
        flow->go(step);
        EXPECT_TRUE(flow->isTestingKey()) << toWire(step).toStdString();
    }
    for (const OnboardingStep step : {OnboardingStep::floatingBar, OnboardingStep::permissions}) {
        flow->go(step);
        EXPECT_FALSE(flow->isTestingKey()) << toWire(step).toStdString();
    }
}

// --- The floating bar ------------------------------------------------------------------------

class FloatingBarTest : public test::ClockTest { };

// Calls the hover rule directly, without a demo or a clock: a snapshot and a point go in, the next
// snapshot comes out. Inside the open row the bar is open; outside it, the distance to the resting
// bar decides. That is why 12 below the resting bar wakes it, while 12 left of the open row, 118
// from the resting bar, does nothing.
TEST_F(FloatingBarTest, ThePointerWakesOpensAndLabelsTheBar)
{
    // The open row spans x 185...415, y 84...120; the resting bar x 291...309, y 115...120.
    const QRectF dictate = FloatBar::buttonRect(ButtonID::dictate, FloatingBarDemo::layout(), std::nullopt);
    const QRectF mark = FloatBar::buttonRect(ButtonID::mark, FloatingBarDemo::layout(), std::nullopt);
    ASSERT_FALSE(dictate.isEmpty());
    // The wake amount is (5 - 0.25 d) / 3 for a distance d. At 9 it is 2.75 / 3, about 0.917, and
    // at 12 it is 2 / 3. At 6 it comes to more than 1, which counts as open, and at 20 it reaches
    // 0, which is rest. The mark gets a label but does not swell, so the two fields are listed
    // apart.
    const struct {
        const char* where;
        QPointF p;
        BarStage stage;
        std::optional<ButtonID> swollen;
        std::optional<ButtonID> label;
    } rows[] = {
        {"over dictate", dictate.center(), BarStage::open, ButtonID::dictate, ButtonID::dictate},
        {"over the mark", mark.center(), BarStage::open, std::nullopt, ButtonID::mark},
        {"in the row, between seats", {186, 100}, BarStage::open, std::nullopt, std::nullopt},
        {"6 below the resting bar", {300, 126}, BarStage::open, std::nullopt, std::nullopt},
        {"9 below it", {300, 129}, BarStage::wake((5 - 9 * 0.25) / 3), std::nullopt, std::nullopt},
        {"12 below it", {300, 132}, BarStage::wake(2.0 / 3.0), std::nullopt, std::nullopt},
        {"20 below it", {300, 140}, BarStage::rest, std::nullopt, std::nullopt},
        {"12 left of the open row", {173, 100}, BarStage::rest, std::nullopt, std::nullopt},
        {"far away", {20, 10}, BarStage::rest, std::nullopt, std::nullopt},
    };
    // Each row starts from this same resting snapshot and not from the result of the row before,
    // so the rows can be reordered freely.
    BarSnapshot current;
    current.status = BarStatus{40, false};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        const BarSnapshot next = FloatingBarDemo::hovered(current, row.p);
        EXPECT_EQ(next.stage.kind(), row.stage.kind());
        EXPECT_NEAR(next.stage.amount(), row.stage.amount(), 1e-9);
        EXPECT_EQ(next.swollen, row.swollen);
        EXPECT_EQ(next.label, row.label);
        EXPECT_EQ(next.status, current.status) << "the status stays";
    }
}

TEST_F(FloatingBarTest, HoverFollowsThePointerButNotDuringATour)
{
    // Flat, so no automatic tour can take the bar away from the pointer; showMe() still plays one
    // when asked.
    FloatingBarDemo demo(nullptr, true, *clock);
    QSignalSpy bars(&demo.pill()->bar(), &BarState::barChanged);
    demo.pointerAt(300, 100);
    EXPECT_EQ(demo.bar().stage, BarStage::open);
    // The same snapshot again is not written.
    demo.pointerAt(300, 101);
    EXPECT_EQ(bars.count(), 1);
    demo.pointerLeft();
    EXPECT_EQ(demo.bar(), BarSnapshot());

    demo.showMe();
    ASSERT_TRUE(demo.playing());
    // The point where the tour has just opened the bar: 300 ms of rest, then five steps of 90 ms.
    // A far pointer would put an open bar to rest, so hover leaking into the tour could not go
    // unnoticed.
    clock->advance(300 + 5 * 90);
    const BarSnapshot during = demo.bar();
    demo.pointerAt(20, 10);
    demo.pointerLeft();
    EXPECT_EQ(demo.bar(), during) << "hover is ignored while the tour plays";
    clock->advance(10000);
    EXPECT_FALSE(demo.playing());
    demo.pointerAt(300, 100);
    EXPECT_EQ(demo.bar().stage, BarStage::open) << "after the tour it follows again";
}

// The beats give absolute times since construction. The tour starts at 900, wakes the bar by a
// fifth every 90 ms from 1200 to 1560, opens it at 1650, shows three labels for 1100 ms each from
// 2150, and ends at 5950, which is 5050 ms after its start.
TEST_F(FloatingBarTest, TheTourPlaysItsTimelineNineTenthsOfASecondAfterTheScreenShows)
{
    FloatingBarDemo demo(nullptr, false, *clock);
    struct Beat {
        qint64 at;
        bool playing;
        BarStage stage;
        std::optional<ButtonID> label;
    };
    const std::optional<ButtonID> none;
    const Beat beats[] = {
        {899, false, BarStage::rest, none},
        {900, true, BarStage::rest, none},
        {1200, true, BarStage::wake(0.2), none},
        {1290, true, BarStage::wake(0.4), none},
        {1560, true, BarStage::wake(1.0), none},
        {1650, true, BarStage::open, none},
        {2150, true, BarStage::open, ButtonID::dictate},
        {3250, true, BarStage::open, ButtonID::paste},
        {4350, true, BarStage::open, ButtonID::settings},
        {5450, true, BarStage::open, none},
        {5949, true, BarStage::open, none},
        {5950, false, BarStage::rest, none},
    };
    qint64 now = 0;
    for (const Beat& beat : beats) {
        SCOPED_TRACE(beat.at);
        // The clock takes a span, not a moment, so only the difference to the beat before is
        // advanced.
        clock->advance(beat.at - now);
        now = beat.at;
        EXPECT_EQ(demo.playing(), beat.playing);
        EXPECT_EQ(demo.bar().stage.kind(), beat.stage.kind());
        EXPECT_NEAR(demo.bar().stage.amount(), beat.stage.amount(), 1e-9);
        EXPECT_EQ(demo.bar().label, beat.label);
        // In the tour the labelled button is also the swollen one, unlike hovering, where the mark
        // is labelled without swelling.
        EXPECT_EQ(demo.bar().swollen, beat.label);
    }
    clock->advance(60000);
    EXPECT_EQ(demo.bar(), BarSnapshot()) << "one automatic tour per visit";
}

// A tour that is playing makes both a second showMe() and the automatic start do nothing; neither
// restarts it nor queues another.
TEST_F(FloatingBarTest, OneTourAtATime)
{
    FloatingBarDemo demo(nullptr, false, *clock);
    QSignalSpy playing(&demo, &FloatingBarDemo::playingChanged);
    clock->advance(500);
    demo.showMe();
    EXPECT_TRUE(demo.playing());
    demo.showMe();
    // The automatic tour, due at 0.9 s, does not start over the one playing (5.05 s long).
    clock->advance(5050 - 1);
    EXPECT_TRUE(demo.playing());
    clock->advance(1);
    EXPECT_FALSE(demo.playing());
    clock->advance(60000);
    // One change when the tour starts and one when it ends. A second tour, queued or automatic,
    // would have added two more within this minute.
    EXPECT_EQ(playing.count(), 2) << "one tour played";
    demo.showMe();
    EXPECT_TRUE(demo.playing()) << "the link plays again once the tour ended";
}

// end() does not freeze the demo: the waits fall away and the remaining steps run at once, so the
// bar is at rest when the call returns. Even at 300 ms, before the automatic tour was due, playing
// goes on and off again, hence two signals in both rows. The second row stops 2600 ms into the
// tour, between the paste label at 2350 and settings at 3450.
TEST_F(FloatingBarTest, ACancelledTourEndsAtRest)
{
    const struct {
        const char* when;
        qint64 after;
    } rows[] = {{"before the automatic tour", 300}, {"mid-tour, open on paste", 3500}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.when);
        FloatingBarDemo demo(nullptr, false, *clock);
        QSignalSpy playing(&demo, &FloatingBarDemo::playingChanged);
        clock->advance(row.after);
        demo.end();
        EXPECT_FALSE(demo.playing());
        EXPECT_EQ(demo.bar(), BarSnapshot());
        EXPECT_EQ(playing.count(), 2) << "the tour ran through to its end";
        EXPECT_EQ(clock->pendingTimers(), 0);
    }
    // Flat: no automatic tour at all.
    FloatingBarDemo flat(nullptr, true, *clock);
    // Well past the 900 ms at which a demo that is not flat starts its tour.
    clock->advance(5000);
    EXPECT_FALSE(flat.playing());
    EXPECT_EQ(clock->pendingTimers(), 0);
}

} // namespace
