/*
 * Checks how long a card stays on the pill and how the pointer, a click or an open chat changes
 * that time. The value tests call the countdown and the dwell table directly, while the others
 * drive a real presentation and pill model on the manual clock. The scripted cases show one card,
 * advance the clock in 10 ms ticks, carry out each step when its second comes and compare when the
 * card left. The last tests look at what the countdown gives out on the way: the published clock,
 * the timers still pending and the events sent to the pro tips.
 */
#include "PresentationFixture.h"

#include "pill/surface/CardState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace vq::test {
namespace {

using Kind = PillPhase::Kind;

TEST(TipCountdownValue, ANilTotalGivesANilFractionAndAfterReadNeverPassesFourSeconds)
{
    // A clock is the fraction left, the seconds left and whether it runs. A total of 0 has to give
    // the fraction 0 and not divide by it.
    EXPECT_EQ(TipCountdown::start(0, false, 100).clock(100), (TipClock{0, 0, true}));
    // Started as held, the countdown still has all its 10 s when it is read 50 s later.
    EXPECT_EQ(TipCountdown::start(10, true, 100).clock(150), (TipClock{1, 10, false}));
    // With nothing left over to keep, the time after reading is the full 4 s; a remainder is
    // clamped between 0 and 4, so 9 gives 4 and 2.5 stays.
    EXPECT_EQ(TipCountdown::afterRead(std::nullopt, 7).left, 4);
    EXPECT_EQ(TipCountdown::afterRead(9.0, 7).left, 4);
    EXPECT_EQ(TipCountdown::afterRead(-1.0, 7).left, 0);
    EXPECT_EQ(TipCountdown::afterRead(2.5, 7).left, 2.5);
}

TEST(TipCountdownValue, DwellSecondsDoubleForTheFullDisplay)
{
    EXPECT_EQ(dwellSeconds(CoachDwell::brief, CoachDisplay::starter), 5);
    EXPECT_EQ(dwellSeconds(CoachDwell::standard, CoachDisplay::starter), 10);
    // The long dwell is 20 s, doubled to 40 by the full display.
    EXPECT_EQ(dwellSeconds(CoachDwell::long_, CoachDisplay::full), 40);
}

// A card's life as a script of what the person does, each at a second after the card showed.
enum class Act {
    rest, // the pointer comes to rest on the pill
    leave,
    engage, // a click on the card
    chat, // the follow-up chat opens
};
struct Step {
    double at;
    Act act;
};
enum class Card {
    coach,
    proofread,
    translation,
};
// Steps must be in order of time, because the runner looks only at the next one.
struct Script {
    const char* name;
    CoachDisplay display;
    CoachDwell dwell;
    Card card;
    bool pointerAlreadyOver;
    QList<Step> steps;
    std::optional<double> leavesAt; // none: still there after a minute
};

class DwellScriptTest : public PresentationTest {
public:
    // Runs the script and answers when the card left, on a 10 ms tick.
    std::optional<double> run(const Script& s)
    {
        display = s.display;
        dwell = s.dwell;
        // Set before the card shows, so that the card can appear under a pointer that is already
        // resting.
        pill.setPointerOver(s.pointerAlreadyOver);
        CoachBatchItem b = batch(tip(QStringLiteral("a")));
        b.proofread = s.card == Card::proofread;
        if (s.card == Card::translation)
            presentation.showTranslation(TranslationCard{});
        else
            presentation.showTip(b, std::nullopt, 0);
        EXPECT_TRUE(pill.phase().isCard());
        qsizetype next = 0;
        // 6000 ticks of 10 ms make the minute after which a card counts as staying.
        for (int tick = 1; tick <= 6000; ++tick) {
            clock->advance(10);
            const double now = tick / 100.0;
            // The small tolerance keeps rounding from pushing a step to the next tick, and the
            // loop lets several steps share one tick.
            while (next < s.steps.size() && s.steps[next].at <= now + 1e-9)
                perform(s.steps[next++].act);
            if (!pill.phase().isCard())
                return now;
        }
        return std::nullopt;
    }

private:
    void perform(Act act)
    {
        switch (act) {
        case Act::rest: pill.setPointerOver(true); break;
        case Act::leave: pill.setPointerOver(false); break;
        case Act::engage: pill.card().tipEngaged(); break;
        // Chatting is set before the engagement, so the presentation finds the chat open when it
        // handles it.
        case Act::chat:
            pill.card().setChatting(true);
            presentation.engageTip();
            break;
        }
    }
};

TEST(DwellScripts, CardsLeaveWhenTheirTimeIsUp)
{
    using D = CoachDisplay;
    using W = CoachDwell;
    // A card that was not engaged resumes 2 s after the pointer leaves with what it had: rested on
    // at 5 of 20 s and left at 15, it goes at 15 + 2 + 15 = 32. An engaged card gets at most 4 s
    // and no pause: left at 2 and rested on again at 3 it has 3 s, so leaving at 10 ends it at 13.
    const QList<Script> scripts{
        {"standard dwell, starter display", D::starter, W::standard, Card::coach, false, {}, 10.0},
        {"standard dwell, full display", D::full, W::standard, Card::coach, false, {}, 20.0},
        {"brief dwell", D::starter, W::brief, Card::coach, false, {}, 5.0},
        {"shown under the pointer: full time from 2 s after it leaves",
         D::starter,
         W::standard,
         Card::coach,
         true,
         {{3, Act::leave}},
         15.0},
        {"10 s rest on a 20 s card after 5 s: 15 s left from 2 s after leaving",
         D::starter,
         W::long_,
         Card::coach,
         false,
         {{5, Act::rest}, {15, Act::leave}},
         32.0},
        {"an expanded card engages on hover and leaves 4 s after the pointer",
         D::full,
         W::standard,
         Card::coach,
         false,
         {{1, Act::rest}, {6, Act::leave}},
         10.0},
        {"re-engaged during the after-read countdown: the next one keeps what was left",
         D::full,
         W::standard,
         Card::coach,
         false,
         {{1, Act::rest}, {2, Act::leave}, {3, Act::rest}, {10, Act::leave}},
         13.0},
        {"a clicked card stays while the pointer rests, then leaves after 4 s",
         D::starter,
         W::standard,
         Card::coach,
         false,
         {{1, Act::rest}, {2, Act::engage}, {30, Act::leave}},
         34.0},
        {"an open chat keeps the card",
         D::full,
         W::standard,
         Card::coach,
         false,
         {{1, Act::rest}, {2, Act::chat}, {3, Act::leave}},
         std::nullopt},
        {"a proofread card has no countdown",
         D::starter,
         W::brief,
         Card::proofread,
         false,
         {{1, Act::rest}, {2, Act::leave}},
         std::nullopt},
        {"a translation card stays its dwell", D::starter, W::long_, Card::translation, false, {}, 20.0},
        {"a translation card engages on hover",
         D::full,
         W::long_,
         Card::translation,
         false,
         {{1, Act::rest}, {2, Act::leave}},
         6.0},
    };
    for (const Script& s : scripts) {
        SCOPED_TRACE(s.name);
        // A fresh fixture for each row, so no clock, pointer or expanded state carries over.
        Scenario<DwellScriptTest> t;
        const std::optional<double> left = t.run(s);
        // Stops here when only one of the two has a time, so the comparison below never reads an
        // empty value.
        ASSERT_EQ(left.has_value(), s.leavesAt.has_value());
        if (left) {
            EXPECT_NEAR(*left, *s.leavesAt, 0.035); // the wake-up comes 10 ms late, seen on a 10 ms tick
        }
    }
}

TEST_F(PresentationTest, TheClockIsPublishedOnlyWhenOneOfItsValuesChanges)
{
    QSignalSpy published(&pill.card(), &CardState::tipClockChanged);
    presentation.showTip(batch(tip(QStringLiteral("a"))), std::nullopt, 0);
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(pill.card().tipClock(), (TipClock{1, 10, true}));

    clock->advanceSeconds(2);
    pill.setPointerOver(true); // held with 8 s left
    // The hold publishes once: 8 of 10 s left is the fraction 0.8, now not running.
    ASSERT_EQ(published.size(), 2);
    EXPECT_EQ(pill.card().tipClock(), (TipClock{0.8, 8, false}));

    clock->advanceSeconds(2);
    pill.setPointerOver(false); // waiting to resume: the face is unchanged
    EXPECT_EQ(published.size(), 2);

    // The resume comes 2 s after the pointer left, so 2.1 s is just past it and about 7.9 s
    // remain, which the 8 s below use up.
    clock->advanceSeconds(2.1); // resumed
    EXPECT_EQ(published.size(), 3);
    EXPECT_TRUE(pill.card().tipClock()->running);

    clock->advanceSeconds(8);
    EXPECT_FALSE(pill.phase().isCard());
    // The last change is the clock being taken away with the card.
    EXPECT_EQ(published.size(), 4);
    EXPECT_FALSE(pill.card().tipClock());
}

TEST_F(PresentationTest, ACollapsedCardHeldByThePointerDoesNotLeave)
{
    presentation.showTip(batch(tip(QStringLiteral("a"))), std::nullopt, 0);
    pill.setPointerOver(true);
    clock->advanceSeconds(60);
    EXPECT_TRUE(showsTip());
    // A held card waits without any timer; only the pointer leaving can start its time again.
    EXPECT_EQ(clock->pendingTimers(), 0);
    pill.setPointerOver(false);
    // 11.9 s after the pointer left the card is still there and at 12.1 s it is gone: 2 s of pause
    // and the whole 10 s dwell, as no time had run before the hold.
    clock->advanceSeconds(2 + 10 - 0.1);
    EXPECT_TRUE(showsTip());
    clock->advanceSeconds(0.2);
    EXPECT_FALSE(pill.isSessionShown());
}

TEST_F(PresentationTest, RestingOnACollapsedCardCallsForTheLinesTipAndOpeningOneCountsAsOpened)
{
    presentation.showTip(batch(tip(QStringLiteral("a"))), std::nullopt, 0);
    ASSERT_FALSE(pill.card().isExpanded());
    pill.setPointerOver(true);
    pill.setPointerOver(true); // still resting: no second event
    EXPECT_EQ(proTips.events, QList<TipEvent::Kind>{TipEvent::Kind::pointerRested});
    EXPECT_EQ(opened, 0);

    pill.setPointerOver(false);
    pill.card().setExpanded(true);
    pill.setPointerOver(true); // an opened card is engaged, and calls for no tip
    EXPECT_EQ(proTips.events.size(), 1);
    // Resting on an expanded card engages it, which shortens its stay, but only the card's own
    // engagement signal below counts as opening it.
    EXPECT_TRUE(presentation.tipEngaged());
    EXPECT_EQ(opened, 0) << "resting on a card does not open it";
    pill.card().tipEngaged();
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace vq::test
