/*
 * Checks what PillState and its parts derive from their inputs: the surface to draw and its width,
 * a message's measured spec, whether the pointer is taken, and the signals a change sends. Tests
 * write the bar's model directly, then call publishBar to bring the change into the snapshot and
 * tell the listeners. Text widths come from the fixture's metrics, so a test sets a width before
 * it asks for anything measured from it. Where rows must not affect each other, a table builds a
 * new PillState for each; the other tests walk one pill through steps whose order matters.
 */
#include "PillFixture.h"

#include "core/Localized.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/surface/CapsuleState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Phase = PillState::Phase;

class PillProjectionTest : public test::PillTest {
protected:
    // Set in the constructor, so the width is in place before any test body measures a text.
    PillProjectionTest() { metrics->setWidth(QStringLiteral("..."), 9); }

    // A resident bar opened by the pointer and published.
    void openBar()
    {
        // The stage is written straight to the model, with no pointer or wait involved. A second
        // call with nothing changed in between sends no signal, which the publishing test relies
        // on.
        pill.bar().barModel().stage = BarStage::open;
        pill.bar().publishBar(clock->uptimeSeconds());
    }
};

// Covers which input wins when several compete. A hidden session leaves only the bar to show, even
// with a message and a recording set; a message wins over processing and over idle; a card phase
// such as a tip leaves the surface to the bar below it.
TEST_F(PillProjectionTest, TheSurfaceOfEachState)
{
    // The fixture's metrics also serve the states built in the loop: this 51 is what gives the
    // coaching row its chip of width 61.
    metrics->setWidth(QStringLiteral("Coaching"), 51);
    const MessageSpec spec = pill.messageSpec(ShownMessage::make(PillMessage::savedToHistory));
    const struct {
        const char* what;
        // Whether the session is shown, handed to the PillState constructor; the resident bar is a
        // separate switch, so either can be on without the other.
        bool shown;
        bool resident;
        BarStage stage;
        Phase phase;
        bool message;
        SurfaceState surface;
    } cases[] = {
        {"hidden session, no bar, with a message and a recording", false, false, BarStage::rest, Phase::recording(),
         true, SurfaceState::hidden()},
        {"hidden session over an open bar", false, true, BarStage::open, Phase::recording(), true,
         SurfaceState::open()},
        {"a tip stands above the open bar", true, true, BarStage::open, Phase::tip({}, {}, 0), false,
         SurfaceState::open()},
        {"idle over a waking bar", true, true, BarStage::wake(0.5), Phase::idle(), false, SurfaceState::wake(0.5)},
        {"a translation card over no bar", true, false, BarStage::rest, Phase::translated({}), false,
         SurfaceState::hidden()},
        {"a message over processing", true, true, BarStage::rest, Phase::processing(), true,
         SurfaceState::message(spec)},
        {"a message while idle", true, false, BarStage::rest, Phase::idle(), true, SurfaceState::message(spec)},
        {"recording, nothing measured", true, true, BarStage::rest, Phase::recording(), false,
         SurfaceState::recording(160)},
        {"coaching alone", true, false, BarStage::rest, Phase::coaching(), false,
         SurfaceState::status({61, true}, StatusLook::alone(false))},
        {"celebrating", true, true, BarStage::rest, Phase::celebrating({}), false,
         SurfaceState::celebration(PillState::celebrationTextWidth({}))},
        {"all clear", true, true, BarStage::open, Phase::coachClear(), false, SurfaceState::allClear()},
    };
    for (const auto& c : cases) {
        // A new state for each row, so no message, stage or phase is left over from the row
        // before.
        PillState state(c.shown);
        state.bar().setBarResident(c.resident);
        state.bar().barModel().stage = c.stage;
        // Without this the stage would be set on the model but not published. The time 0 serves
        // since no row has a hover or a flash that depends on it.
        state.bar().publishBar(0);
        state.setPhase(c.phase);
        if (c.message)
            state.message().setShown(ShownMessage::make(PillMessage::savedToHistory));
        EXPECT_EQ(state.surface(), c.surface) << c.what;
    }
}

// Follows one status through the looks it can take: alone while there is no resident bar, then
// resting, waking and open along with the bar. The chip stays 61 wide throughout; only the look
// changes.
TEST_F(PillProjectionTest, AStatusUsesThePublishedChipAndTheBarsLook)
{
    metrics->setWidth(QStringLiteral("Coaching"), 51);
    pill.setSessionShown(true);
    pill.setPhase(Phase::coaching());
    pill.setPointerOver(true);
    EXPECT_EQ(pill.surface(), SurfaceState::status({61, true}, StatusLook::alone(true)))
        << "without a resident bar, the word stands alone, pointed while the pointer is over it";

    // The pointer is still over the pill here, yet the look becomes plain rest: with a resident
    // bar the look comes from the bar's stage, no longer from the pointer.
    pill.bar().setBarResident(true);
    EXPECT_EQ(pill.surface(), SurfaceState::status(*pill.bar().snapshot().status, StatusLook::rest));
    pill.bar().barModel().stage = BarStage::wake(0.25);
    pill.bar().publishBar(0);
    EXPECT_EQ(pill.surface(), SurfaceState::status({61, true}, StatusLook::wake(0.25)));
    openBar();
    EXPECT_EQ(pill.surface(), SurfaceState::status({61, true}, StatusLook::open));
}

// The width is a base plus the room for a shown style tag. The base is 160 until a measure for the
// present content arrives. A tag of 40 adds 37 to a held take (160 + 37 = 197) and 51 to a
// hands-free one (160 + 51 = 211).
TEST_F(PillProjectionTest, RecordingWidthsTakeTheMeasureAndTheStyleTag)
{
    pill.setSessionShown(true);
    pill.reset(false);
    EXPECT_EQ(pill.surface(), SurfaceState::recording(160));
    pill.capsule().setStyleTag(StyleTag{QStringLiteral("Work"), StyleCategory::work});
    pill.capsule().setStyleTagWidth(40);
    EXPECT_EQ(pill.surface(), SurfaceState::recording(160)) << "a tag not shown takes no room";
    pill.capsule().setStyleTagShown(true);
    EXPECT_EQ(pill.surface(), SurfaceState::recording(197)) << "held: 40 + 8 - 11";
    pill.setHandsFree(true);
    EXPECT_EQ(pill.surface(), SurfaceState::recording(211)) << "hands-free: 40 + 11";

    QSignalSpy measured(&pill.capsule(), &CapsuleState::capsuleMeasureChanged);
    // The measure is reported under a content key and used while that key equals capsuleKey(). It
    // replaces the base of 160, and the tag's 51 is still added: 230 + 51 = 281.
    pill.capsule().reportCapsuleWidth(QStringLiteral("recording-1"), 230);
    pill.capsule().reportCapsuleWidth(QStringLiteral("recording-1"), 230);
    EXPECT_EQ(measured.count(), 1) << "an equal measure is skipped";
    EXPECT_EQ(pill.surface(), SurfaceState::recording(230 + 51));
    // The latest report takes the place of the earlier one even though its key differs, so the 230
    // is gone too and the width falls back to the base of 160.
    pill.capsule().reportCapsuleWidth(QStringLiteral("recording-0"), 300);
    EXPECT_EQ(pill.capsule().measuredCapsule(pill.capsuleKey()), std::nullopt)
        << "a measure of other content is not used";
    EXPECT_EQ(pill.surface(), SurfaceState::recording(160 + 51));
}

// The phase decides first: outside a recording, a message that continues the take loses its
// controls, hands-free or not. During a recording, hands-free keeps all of 15 (1 + 2 + 4 + 8) and
// a held take keeps 3 (1 + 2).
TEST_F(PillProjectionTest, MessageControlsFollowTheTake)
{
    // micSwitched continues the take, with controls 15.
    const ShownMessage message = ShownMessage::make(PillMessage::micSwitched);
    ASSERT_EQ(message.def.controls.toInt(), 15);
    const struct {
        const char* what;
        Phase phase;
        bool handsFree;
        int controls;
    } cases[] = {
        {"after recording ended", Phase::processing(), false, 0},
        {"idle", Phase::idle(), true, 0},
        {"held recording", Phase::recording(), false, 3},
        {"hands-free recording", Phase::recording(), true, 15},
    };
    for (const auto& c : cases) {
        // The rows share one pill, so each sets both the phase and hands-free rather than relying
        // on what the last row left.
        pill.setPhase(c.phase);
        pill.setHandsFree(c.handsFree);
        EXPECT_EQ(pill.messageSpec(message).controls.toInt(), c.controls) << c.what;
    }
    // A message that does not continue the take keeps its controls after recording.
    pill.setPhase(Phase::processing());
    EXPECT_EQ(pill.messageSpec(ShownMessage::make(PillMessage::micNoSound)).controls.toInt(), 1);
}

TEST_F(PillProjectionTest, MessageSpecMeasuresTextDetailAndAction)
{
    const ShownMessage outage = ShownMessage::make(PillMessage::outage);
    ASSERT_TRUE(outage.detail);
    // Fractional widths make the rounding visible: 180.5 becomes 181, and 33.1 becomes 34 before
    // 24 is added, which gives 58.
    metrics->setWidth(outage.text, 120.2);
    metrics->setWidth(*outage.detail, 180.5);
    metrics->setWidth(localized("pill.msgAction.retry"), 33.1);
    const MessageSpec spec = pill.messageSpec(outage);
    EXPECT_EQ(spec.textWidth, 181) << "the wider of text and detail, rounded up";
    EXPECT_EQ(spec.actionWidth, 34 + 24);
    EXPECT_EQ(spec.lines, 2);
    EXPECT_TRUE(spec.dismissible);
    EXPECT_EQ(spec.severity, MessageSeverity::error);
    // Text at 13 pt medium, detail at 12 pt regular, the action's label at 12 pt semibold.
    const auto& requests = metrics->requests();
    // Gives the first request made for a text, so it may be used only for texts that messageSpec
    // has already measured above.
    const auto find = [&](const QString& text) {
        return *std::find_if(requests.begin(), requests.end(), [&](const auto& r) { return r.text == text; });
    };
    EXPECT_EQ(find(outage.text).size, 13);
    EXPECT_EQ(find(outage.text).weight, FontWeight::medium);
    EXPECT_EQ(find(*outage.detail).size, 12);
    EXPECT_EQ(find(*outage.detail).weight, FontWeight::regular);
    EXPECT_EQ(find(localized("pill.msgAction.retry")).weight, FontWeight::semibold);

    // With no action the width is 0, not the bare 24 that is added to a label.
    const MessageSpec plain = pill.messageSpec(ShownMessage::make(PillMessage::savedToHistory));
    EXPECT_EQ(plain.actionWidth, 0);
    EXPECT_FALSE(plain.dismissible);
}

// barChanged follows each change of the snapshot, while barOpened follows only the step into the
// open stage. Counting both side by side shows that a change within an open bar raises the first
// and not the second.
TEST_F(PillProjectionTest, PublishingAnUnchangedBarWakesNobody)
{
    int opened = 0;
    QObject::connect(&pill.bar(), &BarState::barOpened, [&] { ++opened; });
    QSignalSpy bar(&pill.bar(), &BarState::barChanged);
    pill.bar().publishBar(1);
    EXPECT_EQ(bar.count(), 0);
    EXPECT_EQ(opened, 0);

    openBar();
    EXPECT_EQ(bar.count(), 1);
    EXPECT_EQ(opened, 1);
    openBar();
    EXPECT_EQ(bar.count(), 1);
    EXPECT_EQ(opened, 1) << "publishing again while open does not call it";

    pill.bar().barModel().hover = BarModel::Hover{ButtonID::dictate, 0, true};
    pill.bar().publishBar(1);
    EXPECT_EQ(bar.count(), 2);
    EXPECT_EQ(pill.bar().snapshot().swollen, ButtonID::dictate);
    EXPECT_EQ(opened, 1) << "still the same opening";

    // Resting brings the snapshot back to its default, so the next openBar counts as a new
    // opening.
    pill.bar().restBar();
    EXPECT_EQ(pill.bar().snapshot(), BarSnapshot());
    openBar();
    EXPECT_EQ(opened, 2);
}

// Going back to rest removes the translate and transforms tips but keeps the paste tip and the
// bar's own; opening a sheet removes the tip in each row that opens one.
TEST_F(PillProjectionTest, BarTipsGoWhenTheirButtonGoesOrASheetCoversThem)
{
    const struct {
        const char* what;
        ProTip tip;
        bool restAfterOpen;
        bool openSheet;
        bool kept;
    } cases[] = {
        {"paste tip, bar back to rest", ProTip::pasteFromBar(), true, false, true},
        {"translate tip, bar back to rest", ProTip::translateOnBar(), true, false, false},
        {"transforms tip, bar back to rest", ProTip::transformOnBar(TipTransform::polish), true, false, false},
        {"resting tip, bar back to rest", ProTip::barItself(true), true, false, true},
        {"paste tip under a sheet", ProTip::pasteFromBar(), false, true, false},
        {"resting tip under a sheet", ProTip::barItself(false), false, true, false},
    };
    for (const auto& c : cases) {
        PillState state(true);
        state.bar().setBarResident(true);
        state.bar().barModel().stage = BarStage::open;
        // The bar is open and published before the tip is set, so that the later rest or sheet is
        // a real change for the tip to react to.
        state.bar().publishBar(0);
        state.bar().setBarTip(c.tip);
        if (c.restAfterOpen)
            state.bar().restBar();
        if (c.openSheet)
            state.bar().toggleBarSheet(BarSheet::hide);
        EXPECT_EQ(state.bar().barTip().has_value(), c.kept) << c.what;
    }
}

// barAppSheetToggled is sent when the settings sheet opens and again when it closes, hence 2. The
// hide and transforms sheets leave the count as it is.
TEST_F(PillProjectionTest, TheSettingsSheetToggleTellsTheAppSheetBothWays)
{
    int appSheet = 0;
    QObject::connect(&pill.bar(), &BarState::barAppSheetToggled, [&] { ++appSheet; });
    openBar();
    // Given a value only so that the check below can show that opening the settings sheet clears
    // it.
    pill.bar().barModel().recentLeftAt = 3;
    pill.bar().toggleBarSheet(BarSheet::settings);
    EXPECT_EQ(pill.bar().snapshot().sheet, BarSheet::settings);
    EXPECT_FALSE(pill.bar().barModel().recentLeftAt);
    pill.bar().toggleBarSheet(BarSheet::settings);
    EXPECT_EQ(pill.bar().snapshot().sheet, std::nullopt);
    EXPECT_EQ(appSheet, 2);
    pill.bar().toggleBarSheet(BarSheet::hide);
    pill.bar().toggleBarSheet(BarSheet::transforms);
    EXPECT_EQ(pill.bar().snapshot().sheet, BarSheet::transforms) << "another sheet replaces the open one";
    EXPECT_EQ(appSheet, 2);
}

// Three outcomes in turn: no callback, a callback that fails, and one that succeeds. Both callback
// outcomes close the sheet, but only success flashes the button and marks the recent sheet as
// spent.
TEST_F(PillProjectionTest, PastingFromTheBar)
{
    openBar();
    // Created after openBar, so the opening itself is not counted.
    QSignalSpy bar(&pill.bar(), &BarState::barChanged);

    // No callback and no sheet: the line is logged and nothing changes.
    EXPECT_FALSE(pill.bar().pasteFromBar(1, 0, QStringLiteral("button")));
    EXPECT_TRUE(log->contains(QStringLiteral("bar paste from button: count 1, offset 0")));
    EXPECT_EQ(bar.count(), 0);

    // A failure closes an open sheet.
    pill.bar().toggleBarSheet(BarSheet::recent);
    pill.bar().onBarPaste = [](int, int) { return false; };
    EXPECT_FALSE(pill.bar().pasteFromBar(1, 2, QStringLiteral("recent row")));
    EXPECT_EQ(pill.bar().snapshot().sheet, std::nullopt);
    EXPECT_FALSE(pill.bar().snapshot().flash);

    // A success flashes the paste button for 1.3 s.
    pill.bar().toggleBarSheet(BarSheet::recent);
    std::pair<int, int> asked;
    pill.bar().onBarPaste = [&](int count, int offset) {
        asked = {count, offset};
        return true;
    };
    EXPECT_TRUE(pill.bar().pasteFromBar(2, 1, QStringLiteral("recent row")));
    // Shows that the count comes first and the offset second; two different numbers would reveal a
    // swap.
    EXPECT_EQ(asked, std::pair(2, 1));
    EXPECT_EQ(pill.bar().snapshot().flash, BarFlash::pasted);
    EXPECT_EQ(pill.bar().snapshot().label, ButtonID::paste);
    EXPECT_EQ(pill.bar().snapshot().sheet, std::nullopt);
    EXPECT_TRUE(pill.bar().barModel().recentSpent);
    // The clock moves only when a test advances it, so the time read here is the one the paste
    // used.
    EXPECT_DOUBLE_EQ(pill.bar().barModel().flashUntil, clock->uptimeSeconds() + 1.3);
}

// Some phases take the pointer by themselves. Processing does here with takes that can be
// cancelled, while retrying and idle need a message that offers something to use. The last row
// shows that cancellable takes alone do not make every phase interactive.
TEST_F(PillProjectionTest, WhenThePillTakesThePointer)
{
    const struct {
        Phase phase;
        bool canCancel;
        std::optional<PillMessage> message;
        bool interactive;
    } cases[] = {
        {Phase::recording(), false, {}, true},
        {Phase::tip({}, {}, 0), false, {}, true},
        {Phase::celebrating({}), false, {}, true},
        {Phase::coaching(), false, {}, true},
        {Phase::processing(), true, {}, true},
        {Phase::retrying(1), false, {}, false},
        {Phase::retrying(1), false, PillMessage::nothingDictatedYet, false}, // no action, detail card or dismiss
        {Phase::retrying(1), false, PillMessage::pasteCopied, true}, // sticky
        {Phase::idle(), false, {}, false},
        {Phase::idle(), false, PillMessage::noSpeech, true}, // has a detail card
        {Phase::coachClear(), false, PillMessage::proofreadFailed, true}, // has an action
        {Phase::coachClear(), true, {}, false},
    };
    for (const auto& c : cases) {
        PillState state(true);
        state.setPhase(c.phase);
        state.setCanCancelTakes(c.canCancel);
        if (c.message)
            state.message().setShown(ShownMessage::make(*c.message));
        EXPECT_EQ(state.isInteractive(), c.interactive)
            << c.phase.name().toStdString() << " " << (c.message ? c.message->caseName().toStdString() : "");
    }
}

// Closing a status sends a different request by phase: coaching asks to dismiss the coaching,
// processing asks to cancel the takes. Each count ends at 1, so neither call sent both.
TEST_F(PillProjectionTest, CardsStatusCloseAndLayout)
{
    pill.setPhase(Phase::proTip(ProTip::clickToOpen()));
    EXPECT_FALSE(pill.cardOnScreen()) << "not without the session";
    pill.setSessionShown(true);
    EXPECT_TRUE(pill.cardOnScreen());
    pill.setPhase(Phase::coaching());
    EXPECT_FALSE(pill.cardOnScreen());

    int cancelled = 0, dismissed = 0;
    pill.closeStatus(); // nothing connected: nothing happens
    QObject::connect(&pill, &PillState::cancelTakesRequested, [&] { ++cancelled; });
    QObject::connect(&pill, &PillState::dismissCoachingRequested, [&] { ++dismissed; });
    pill.closeStatus();
    pill.setPhase(Phase::processing());
    pill.closeStatus();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(cancelled, 1);

    pill.bar().setBarAnchor(BarAnchor::right);
    // Anchored right, the point lies 380 to the right of the centre at the same height.
    EXPECT_EQ(pill.bar().barLayout().point, QPointF(780, 610));
    EXPECT_EQ(pill.bar().barLayout().centre, QPointF(400, 610));
}

// Of the four words given only the first three are quoted, and the joined list fills the place of
// %@ in the template.
TEST_F(PillProjectionTest, CelebrationSentenceAndWidth)
{
    test::TestTexts said{{{QStringLiteral("pill.celebrate.saidYourself %@"), QStringLiteral("You said %@!")}}};
    const auto [sentence, parts] = PillState::sentenceParts({"one", "two", "three", "four"});
    EXPECT_EQ(parts, (QStringList{u"\u2018one\u2019"_qs, u"\u2018two\u2019"_qs, u"\u2018three\u2019"_qs}));
    EXPECT_EQ(sentence, u"You said \u2018one\u2019, \u2018two\u2019, and \u2018three\u2019!"_qs);

    // Plain runs at 12.5 pt medium, the quoted parts semibold: 7 pt per unit at 13 pt.
    const double perUnit = 7 * 12.5 / 13;
    // The sentence is 14 characters long with its quotes, so 14 × 6.73 is about 94.2, rounded up
    // to 95, plus 1 gives 96.
    const auto [shortSentence, shortParts] = PillState::sentenceParts({"hi"});
    EXPECT_EQ(PillState::celebrationTextWidth({"hi"}), std::ceil(shortSentence.size() * perUnit) + 1);
    // These metrics give both weights the same width, so the total cannot show that the quoted
    // part was measured semibold; the recorded requests can.
    bool semibold = false;
    for (const auto& r : metrics->requests())
        semibold = semibold || (r.text == shortParts.first() && r.weight == FontWeight::semibold && r.size == 12.5);
    EXPECT_TRUE(semibold);
}

} // namespace
