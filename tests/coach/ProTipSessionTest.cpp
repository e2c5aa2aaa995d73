// The session's side of the pro tips on the manual clock, with a real pill model and a recording
// of what the presentation of cards is asked: the hold tip, the bar tip, the pro-tip card, the
// moment as the policy sees it, and when the ledger is written.
#include "coach/ProTipSession.h"

#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/Shortcut.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/surface/CardState.h"
#include "style/StyleSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Fixture that owns the settings, the pill, the key layout and the clock the session points to.
// The presentation of cards is replaced by a list of call names, so a card's dwell or dismissal is
// only noted: it starts no timer on the clock and leaves the pill's phase as it was.
class ProTipSessionTest : public ::testing::Test {
protected:
    // The body runs after every member is built, so `tips` already exists here and learns of these
    // values only through the pointers in its links.
    ProTipSessionTest()
    {
        coachSettings.setShowTips(true);
        // A second language with translation switched off is what lets the context offer
        // translation; the context test drops to one language and the offer goes.
        styleSettings.setPreferredLanguages({QStringLiteral("en-GB"), QStringLiteral("es")});
        styleSettings.setTranslateEnabled(false);
        // Two dictation shortcuts, so that tests can tell the two apart: with no take running the
        // first, key 96, is named as the held key, and a take started by the mouse button names
        // that button instead.
        shortcutSettings.setDictation({Shortcut::key(96), Shortcut::mouseButton(3)});
        shortcutSettings.setHandsFree({Shortcut::key(49, 0)});
        coachSettings.setTipLedger(TipLedger::empty());
        pill.bar().setBarResident(true);
    }

    // The lambdas read the fixture's fields when called, not when built, so a test can change
    // `phase`, `take` or `presence` later and the session sees the new value at its next look.
    ProTipSession::Links links()
    {
        ProTipSession::Links l;
        l.coach = &coachSettings;
        l.style = &styleSettings;
        l.shortcuts = &shortcutSettings;
        l.pill = &pill;
        l.layout = &layout;
        l.clock = &clock;
        l.phase = [this] { return phase; };
        l.currentTake = [this] { return take; };
        // Writes into the take the test owns, as the session has no copy to mark; without a take
        // there is nothing to mark.
        l.markHoldTipShown = [this] {
            if (take)
                take->holdTipShown = true;
        };
        l.presence = [this] { return presence; };
        l.showPill = [this] { calls << QStringLiteral("showPill"); };
        // The callbacks are filled by position, so their order must match the struct's. Each one
        // that records adds its own name to `calls`, which lets a test compare the order of calls
        // as well as their presence; the one that answers 0 leaves no trace.
        l.cards = {[this] { calls << QStringLiteral("prepare"); },
                   [this] { calls << QStringLiteral("startDwell"); },
                   [this] { calls << QStringLiteral("stopDwell"); },
                   [this] { calls << QStringLiteral("dismiss"); },
                   [this] { calls << QStringLiteral("presentNext"); },
                   [] { return 0; },
                   [this] {
                       calls << QStringLiteral("showCoachingIndicator");
                       return true;
                   }};
        return l;
    }

    // A take held at the cursor (or elsewhere) with the dictate key of `key`.
    void holdTake(bool atCursor = true, std::optional<Shortcut> key = {})
    {
        // With no key given the take carries no grace key. The last value is the mark that the
        // hold tip was shown, which starts unset for each take.
        take = ProTipSession::CurrentTake{atCursor, key ? std::optional(key->graceKey()) : std::nullopt, false};
        phase = SessionPhase::recordingHold;
        pill.reset(false);
    }

    // A tip that was never shown has no entry and reads as 0, so tests can compare without asking
    // first whether it is there.
    qint64 showings(ProTipID id) const { return coachSettings.tipLedger().showings.value(toWire(id)); }
    bool retired(ProTipID id) const { return coachSettings.tipLedger().retired.contains(toWire(id)); }

    ManualClock clock;
    Defaults defaults;
    PreferenceStore preferences{defaults};
    ShortcutSettings shortcutSettings{preferences};
    StyleSettings styleSettings{preferences};
    CoachSettings coachSettings{preferences};
    PillState pill;
    test::FakeKeyLayout layout{test::FakeKeyLayout::us()};
    SessionPhase phase = SessionPhase::idle;
    std::optional<ProTipSession::CurrentTake> take;
    BarPresence presence = BarPresence::resident();
    QStringList calls;
    // Must stay the last member: its initializer calls links(), which takes the addresses of the
    // members above, and being destroyed first it never outlives them.
    ProTipSession tips{links()};
};

} // namespace

TEST_F(ProTipSessionTest, HoldTipComesFiveSecondsIntoAHeldTakeAtTheCursorOnce)
{
    holdTake();
    tips.scheduleHoldTip();
    // One millisecond short of the wait shows nothing and the next one shows the tip, which pins
    // the boundary exactly.
    clock.advance(ProTipSession::kHoldTipMs - 1);
    EXPECT_FALSE(pill.card().holdTip());
    clock.advance(1);
    ASSERT_TRUE(pill.card().holdTip());
    EXPECT_EQ(pill.card().holdTip()->id(), ProTipID::longHold);
    // The tip names two keys: the dictate key that finishes the take and the hands-free key to
    // press instead of holding.
    EXPECT_EQ(pill.card().holdTip()->finish(), Shortcut::key(96).displayString(layout));
    EXPECT_EQ(pill.card().holdTip()->press(), Shortcut::key(49, 0).displayString(layout));
    EXPECT_TRUE(take->holdTipShown);
    EXPECT_EQ(showings(ProTipID::longHold), 1);
    // Another minute of holding adds no second showing, so the wait does not start again after it
    // has fired.
    clock.advance(60'000);
    EXPECT_EQ(showings(ProTipID::longHold), 1);
    tips.endHoldTip();
    EXPECT_FALSE(pill.card().holdTip());
}

TEST_F(ProTipSessionTest, NoHoldTipForHandsFreeComposerOrAnEndedHold)
{
    // All rows share one session, so a timer or a showing left by one row would also fail the rows
    // after it.
    const struct {
        const char* name;
        bool atCursor;
        SessionPhase phaseAtFiveSeconds;
        bool endedEarly;
    } rows[] = {
        {"hands-free", true, SessionPhase::recordingHandsFree, false},
        {"composer", false, SessionPhase::recordingHold, false},
        {"key up after 2 s", true, SessionPhase::recordingHold, true},
        {"already transcribing", true, SessionPhase::transcribing, false},
    };
    for (const auto& row : rows) {
        holdTake(row.atCursor);
        tips.scheduleHoldTip();
        clock.advance(2000);
        if (row.endedEarly)
            tips.endHoldTip();
        // Set 2 s after scheduling, so in the hands-free and transcribing rows the hold was real
        // when the wait began and is over when it ends. The 10 s that follow carry the clock to 12
        // s, well past the wait.
        phase = row.phaseAtFiveSeconds;
        clock.advance(10'000);
        EXPECT_FALSE(pill.card().holdTip()) << row.name;
        EXPECT_EQ(showings(ProTipID::longHold), 0) << row.name;
        EXPECT_EQ(clock.pendingTimers(), 0) << row.name;
    }
}

TEST_F(ProTipSessionTest, ContextFollowsTheSettingsTheTakeAndThePill)
{
    TipContext c = tips.tipContext();
    // With no take at all the context still counts as being at the cursor.
    EXPECT_TRUE(c.tipsEnabled && c.atCursor && c.translateAvailable && c.barResident);
    EXPECT_FALSE(c.recording || c.shownThisTake || c.translateOn || c.surfaceBusy);
    EXPECT_EQ(c.heldKey, Shortcut::key(96).displayString(layout));
    EXPECT_EQ(c.handsFreeBinding, Shortcut::key(49, 0).displayString(layout));

    // Held by the mouse button whose hands-free chord adds a bare key: only that key is named.
    shortcutSettings.setHandsFree({Shortcut::mouseChord(3, 40, 0)});
    // The button is already down during the take, so the press to name is just "K", while the
    // binding keeps the whole chord.
    holdTake(false, Shortcut::mouseButton(3));
    take->holdTipShown = true;
    styleSettings.setPreferredLanguages({QStringLiteral("en-US")});
    c = tips.tipContext();
    EXPECT_TRUE(c.recording && c.shownThisTake);
    EXPECT_FALSE(c.atCursor || c.translateAvailable);
    EXPECT_EQ(c.heldKey, Shortcut::mouseButton(3).displayString(layout));
    EXPECT_EQ(c.handsFreePress, QStringLiteral("K"));
    EXPECT_EQ(c.handsFreeBinding, Shortcut::mouseChord(3, 40, 0).displayString(layout));

    // Without a hands-free shortcut both the press and the binding are empty.
    shortcutSettings.setHandsFree({});
    coachSettings.setShowTips(false);
    // The take is still there and still marked as having shown its tip; going idle alone makes
    // `shownThisTake` false.
    phase = SessionPhase::idle;
    c = tips.tipContext();
    EXPECT_FALSE(c.tipsEnabled || c.shownThisTake || c.handsFreePress || c.handsFreeBinding);
}

TEST_F(ProTipSessionTest, LedgerIsWrittenOnlyWhenItChanged)
{
    // Created after the constructor has emptied the ledger, so that write is not counted.
    QSignalSpy written(&coachSettings, &CoachSettings::tipLedgerChanged);
    tips.emitTip(TipEvent::keyHeld()); // idle: no tip, nothing retired
    tips.emitTip(TipEvent::takeStarted(false));
    EXPECT_EQ(written.count(), 0);
    tips.emitTip(TipEvent::pasteUsed());
    EXPECT_EQ(written.count(), 1);
    EXPECT_TRUE(retired(ProTipID::pasteFromBar));
    // Paste is already retired, so the same event leaves the ledger equal and no second write
    // follows.
    tips.emitTip(TipEvent::pasteUsed());
    EXPECT_EQ(written.count(), 1);
    EXPECT_TRUE(defaults.contains(QStringLiteral("tips.ledger")));
}

TEST_F(ProTipSessionTest, AFinishedTakeShowsNothingUntilThePresentationAsks)
{
    TakeEvidence evidence;
    // Six selected words are enough evidence for the tip about transforms.
    evidence.selectedWords = 6;
    tips.emitTip(TipEvent::takeFinished(evidence));
    EXPECT_FALSE(pill.card().holdTip() || pill.card().lineTip() || pill.bar().barTip());
    // The event alone must leave the ledger untouched too; the choice is made only when
    // decideAfterTake is called.
    EXPECT_EQ(coachSettings.tipLedger(), TipLedger::empty());
    const auto tip = tips.decideAfterTake(evidence);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->id(), ProTipID::transformsAfterSelection);
    EXPECT_TRUE(tips.outranksCoach(*tip));
    EXPECT_FALSE(tips.outranksCoach(ProTip::pasteFromBar()));
    // The same evidence gives no tip once one was shown during the take, so a take does not get
    // two.
    evidence.tipShownDuringTake = true;
    EXPECT_FALSE(tips.decideAfterTake(evidence));
}

TEST_F(ProTipSessionTest, PointerRestOnTheCoachLineShowsTheExemptTipThere)
{
    // One event both shows the tip and retires it, so this showing is also its last step in the
    // ledger.
    tips.emitTip(TipEvent::pointerRested());
    EXPECT_EQ(pill.card().lineTip(), ProTip::clickToOpen());
    EXPECT_TRUE(retired(ProTipID::clickToOpen));
}

TEST_F(ProTipSessionTest, BarTipLeavesAfterNineSecondsUnlessItsOpenBarStaysOpen)
{
    tips.emitIdle();
    ASSERT_EQ(pill.bar().barTip(), ProTip::barItself(true));
    EXPECT_EQ(showings(ProTipID::barItself), 1);
    clock.advance(ProTipSession::kBarTipMs - 1);
    EXPECT_TRUE(pill.bar().barTip());
    clock.advance(1);
    EXPECT_FALSE(pill.bar().barTip());

    // A tip of the open bar stays while the bar is open.
    BarSnapshot open;
    // The preview puts the bar in its open stage without any pointer or click.
    open.stage = BarStage::open;
    pill.bar().setPreviewBar(open);
    tips.showBarTip(ProTip::transformOnBar(TipTransform::polish));
    clock.advance(30'000);
    EXPECT_EQ(pill.bar().barTip(), ProTip::transformOnBar(TipTransform::polish));
    // An idle tip does not.
    tips.showBarTip(ProTip::barItself(false));
    // The bar is still open here, so the tip leaves because of its own kind and not because the
    // bar closed.
    clock.advance(ProTipSession::kBarTipMs);
    EXPECT_FALSE(pill.bar().barTip());
}

TEST_F(ProTipSessionTest, BarTipsNeedTheBarsChromeAndGoWhenRetired)
{
    for (const BarPresence& away : {BarPresence::fullScreen(), BarPresence::hidden(QDateTime::currentDateTimeUtc())}) {
        presence = away;
        tips.showBarTip(ProTip::pasteFromBar());
        EXPECT_FALSE(pill.bar().barTip());
        // A tip that could not be shown must not be counted, or it would use up showings nobody
        // saw.
        EXPECT_EQ(showings(ProTipID::pasteFromBar), 0);
    }
    presence = BarPresence::resident();
    tips.showBarTip(ProTip::pasteFromBar());
    ASSERT_TRUE(pill.bar().barTip());
    // Using paste retires the tip that is on show, which removes it at once and cancels its leave
    // timer.
    tips.emitTip(TipEvent::pasteUsed());
    EXPECT_FALSE(pill.bar().barTip());
    EXPECT_EQ(clock.pendingTimers(), 0);
}

TEST_F(ProTipSessionTest, ProTipCardShowsAndLeavesAfterTheAct)
{
    const ProTip tip = ProTip::mixedLanguage(QStringLiteral("es"), {{QStringLiteral("casa"), QStringLiteral("house")}});
    // Both are set beforehand to prove that showing a pro tip clears what an earlier card left
    // behind.
    pill.card().setExpanded(true);
    pill.card().setCorrection(QStringLiteral("fixed"));
    tips.showProTip(tip);
    EXPECT_EQ(pill.phase(), PillPhase::proTip(tip));
    EXPECT_FALSE(pill.card().isExpanded() || pill.card().correction());
    EXPECT_EQ(tips.visibleProTip(), tip);
    EXPECT_EQ(calls, (QStringList{"prepare", "showPill", "startDwell"}));
    EXPECT_EQ(showings(ProTipID::mixedLanguage), 1);

    calls.clear();
    // Acting applies the change and stops the dwell at once, but the card stays for kActedLeaveMs
    // before it is dismissed and the next one is called for. During that pause it no longer counts
    // as visible.
    tips.actOnProTip();
    EXPECT_TRUE(styleSettings.translateEnabled());
    EXPECT_TRUE(retired(ProTipID::mixedLanguage));
    EXPECT_FALSE(tips.visibleProTip());
    EXPECT_EQ(calls, QStringList{"stopDwell"});
    clock.advance(ProTipSession::kActedLeaveMs - 1);
    EXPECT_EQ(calls, QStringList{"stopDwell"});
    clock.advance(1);
    EXPECT_EQ(calls, (QStringList{"stopDwell", "dismiss", "presentNext"}));
    tips.actOnProTip(); // nothing shown: nothing happens
    EXPECT_EQ(calls.size(), 3);
}

TEST_F(ProTipSessionTest, ActingWithTranslationOnSwitchesNothingAndALeftCardIsNotDismissed)
{
    styleSettings.setTranslateEnabled(true);
    QSignalSpy switched(&styleSettings, &StyleSettings::translateEnabledChanged);
    tips.showProTip(ProTip::mixedLanguage(QStringLiteral("es"), {}));
    tips.actOnProTip();
    // Translation was on already, so acting must not send a change signal.
    EXPECT_EQ(switched.count(), 0);
    pill.setPhase(PillPhase::recording()); // a new take took the pill meanwhile
    calls.clear();
    // When the pause ends the pill is recording, so neither the dismissal nor the next card may
    // come and disturb the take.
    clock.advance(ProTipSession::kActedLeaveMs);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ProTipSessionTest, ThePauseAfterActingEndsWithItsCard)
{
    struct Case {
        const char* name;
        std::function<void(ProTipSession&, PillState&)> meanwhile;
    };
    const ProTip newer = ProTip::transformsAfterSelection();
    const Case cases[] = {
        {"closed, then a newer card shows",
         [&](ProTipSession& t, PillState& p) {
             p.setPhase(PillPhase::idle());
             t.showProTip(newer);
         }},
        {"a newer card takes its place", [&](ProTipSession& t, PillState&) { t.showProTip(newer); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Acting in the row before retired the mixed-language tip and counted showings; each row
        // starts from the same empty ledger.
        coachSettings.setTipLedger(TipLedger::empty());
        tips.showProTip(ProTip::mixedLanguage(QStringLiteral("es"), {}));
        tips.actOnProTip();
        // Half the pause before the change and a whole one after it reach one and a half pauses,
        // so a timer left from the old card would have fired on the newer one.
        clock.advance(ProTipSession::kActedLeaveMs / 2);
        c.meanwhile(tips, pill);
        calls.clear();
        clock.advance(ProTipSession::kActedLeaveMs);
        EXPECT_FALSE(calls.contains(QStringLiteral("dismiss")));
        EXPECT_EQ(pill.phase(), PillPhase::proTip(newer));
        EXPECT_EQ(clock.pendingTimers(), 0);
        pill.setPhase(PillPhase::idle());
    }
}

TEST_F(ProTipSessionTest, NotNowRecordsADismissalAndShowsWhatWaits)
{
    tips.showProTip(ProTip::transformsAfterSelection());
    calls.clear();
    // Declining counts one dismissal without retiring the tip, and unlike acting it dismisses with
    // no pause.
    tips.notNow();
    EXPECT_EQ(coachSettings.tipLedger().dismissals.value(toWire(ProTipID::transformsAfterSelection)), 1);
    EXPECT_FALSE(retired(ProTipID::transformsAfterSelection));
    EXPECT_EQ(calls, (QStringList{"dismiss", "presentNext"}));
    // The recorded dismissal changes nothing on the pill, so it is the session that must know its
    // card was answered and ignore the second call.
    tips.notNow();
    EXPECT_EQ(calls.size(), 2);
}
