// The rules of what stands over the recording capsule: which of the quiet hint and the hold tip
// shows, the tips' arrow points and widths, where each stands by anchor, the frame that takes
// clicks; and how the style tag collapses.
#include "pill/bar/HoldTipPlacement.h"
#include "PillFixture.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"
#include "pill/surface/StyleTagCollapse.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vq;

namespace {

using Shown = HoldTipPlacement::Shown;

// The suite has a name of its own because GoogleTest does not allow TEST and TEST_F under one
// suite name. The base fixture supplies the `pill` model.
class HoldTipModelTest : public test::PillTest { };

TEST(HoldTipPlacementTest, TheHintWinsOverTheTipAndNeitherShowsOverTheMenuOrOutsideRecording)
{
    struct Case {
        bool recording, hint, tip, menu;
        Shown shown;
    };
    // Recording and the menu are decided first: no recording, or an open menu, gives nothing
    // whatever else is set. Only then does the hint beat the tip, so a pending tip appears once
    // there is no hint.
    const Case cases[] = {
        {true, true, true, false, Shown::quietHint}, {true, true, false, false, Shown::quietHint},
        {true, false, true, false, Shown::tip},      {true, false, false, false, Shown::nothing},
        {true, true, true, true, Shown::nothing},    {true, false, true, true, Shown::nothing},
        {false, true, true, false, Shown::nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HoldTipPlacement::shown(c.recording, c.hint, c.tip, c.menu), c.shown)
            << c.recording << c.hint << c.tip << c.menu;
}

TEST(HoldTipPlacementTest, EachTipHasItsArrowPointAndWidth)
{
    struct Case {
        ProTip tip;
        double arrow, width;
    };
    // The arrow point is measured from the bubble's left edge. It is half the width (236 / 2 =
    // 118, 332 / 2 = 166) for all but the mixed-language tip, whose arrow stands at 40 where the
    // middle would be 174. A change of width therefore needs the arrow checked too.
    const Case cases[] = {
        {ProTip::mixedLanguage(QStringLiteral("es"), {}), 40, 348}, // anchored at the translate button
        {ProTip::longHold(QStringLiteral("Space"), QStringLiteral("Right Ctrl")), 150, 300},
        {ProTip::barHandsFree(QStringLiteral("Space")), 150, 300},
        {ProTip::barItself(true), 150, 300},
        {ProTip::transformOnBar(TipTransform::polish), 150, 300},
        {ProTip::clickToOpen(), 118, 236},
        {ProTip::transformsAfterSelection(), 166, 332},
        {ProTip::pasteFromBar(), 150, 300},
        {ProTip::translateOnBar(), 150, 300},
    };
    for (const Case& c : cases) {
        // Both expectations below print only numbers, so the trace tells which kind of tip failed.
        SCOPED_TRACE(int(c.tip.kind()));
        EXPECT_EQ(HoldTipPlacement::arrowPoint(c.tip), c.arrow);
        EXPECT_EQ(HoldTipPlacement::bubbleWidth(c.tip), c.width);
    }
}

TEST(HoldTipPlacementTest, OnlyTheHintOrATipWithACardKeepsTheFrameThatTakesClicks)
{
    const QRectF frame(300, 400, 200, 50);
    // The flag says whether the tip has a card and does not matter for the hint, which keeps its
    // frame even with false.
    EXPECT_EQ(HoldTipPlacement::frameToKeep(Shown::quietHint, false, frame), frame);
    EXPECT_EQ(HoldTipPlacement::frameToKeep(Shown::tip, true, frame), frame);
    EXPECT_EQ(HoldTipPlacement::frameToKeep(Shown::tip, false, frame), QRectF()) << "a tip without a card";
    // With nothing shown even a true flag keeps no frame, so no invisible area goes on taking
    // clicks.
    EXPECT_EQ(HoldTipPlacement::frameToKeep(Shown::nothing, true, frame), QRectF());
    EXPECT_TRUE(HoldTipPlacement::interactive(ProTip::longHold(std::nullopt, QStringLiteral("Right Ctrl"))))
        << "an unbound hands-free key: the tip carries a card";
    EXPECT_FALSE(
        HoldTipPlacement::interactive(ProTip::longHold(QStringLiteral("Space"), QStringLiteral("Right Ctrl"))));
}

// The hint: centred over the surface at the centre anchor, 8 points above it; at the side anchors
// pinned by its left edge where the bar stands. The bubble: 4 points above, its arrow over the
// surface's middle even when the panel's edge pushes the bubble back (the shift is 0 at the centre).
TEST(HoldTipPlacementTest, TheHintAndTheBubbleStandOverTheSurfaceByAnchor)
{
    struct Case {
        BarAnchor anchor;
        QRectF area;
        // At the side anchors the expected value comes from standingLeft itself, so these rows
        // check that the hint agrees with the bar's layout, not a fixed number.
        double hintLeft;
        double tipLeft; // a 300-wide bubble, arrow at 150
    };
    // At the left anchor the surface's middle is 80, so an unshifted bubble would start at 80 -
    // 150 = -70; it is pushed back to 20. At the right anchor the middle is 720 and the bubble
    // would end at 870; it is pushed back to end at 780, hence 780 - 300 = 480.
    const Case cases[] = {
        {BarAnchor::center, QRectF(340, 576, 120, 34), 400 - 100, 400 - 150},
        {BarAnchor::left, QRectF(20, 576, 120, 34), BarLayout::make(BarAnchor::left).standingLeft(200), 20},
        {BarAnchor::right, QRectF(660, 576, 120, 34), BarLayout::make(BarAnchor::right).standingLeft(200), 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        const BarLayout layout = BarLayout::make(c.anchor);
        const QRectF hint = HoldTipPlacement::hintFrame(layout, c.area, QSizeF(200, 40));
        EXPECT_EQ(hint, QRectF(c.hintLeft, 576 - 8 - 40, 200, 40));
        const QRectF bubble = HoldTipPlacement::tipFrame(layout, c.area, QSizeF(300, 60), 150);
        EXPECT_EQ(bubble, QRectF(c.tipLeft, 576 - 4 - 60, 300, 60));
        // The shift makes up for the push: 80 - (20 + 150) = -90 at the left, 720 - (480 + 150) =
        // 90 at the right. It must be given the same width and arrow point as tipFrame, or the
        // arrow misses the middle.
        const double shift = layout.arrowShift(300, 150, c.area.center().x());
        EXPECT_EQ(bubble.left() + 150 + shift, c.area.center().x()) << "the arrow points at the surface's middle";
    }
    EXPECT_EQ(BarLayout::make(BarAnchor::center).arrowShift(300, 150, 100), 0) << "never shifted at the centre";
}

// The placement over a model: the frame it keeps follows what shows, and a tip leaving zeroes it.
TEST_F(HoldTipModelTest, TheHoldTipFrameIsZeroWheneverNothingThatTakesClicksShows)
{
    HoldTipPlacement placement;
    placement.setPill(&pill);
    // Neither the tip nor the hint shows outside recording, so the session is set up before either
    // of them is put into the model.
    pill.setSessionShown(true);
    pill.reset(false);
    const QRectF frame(300, 480, 200, 40);

    pill.card().setHoldTip(ProTip::longHold(QStringLiteral("Space"), QStringLiteral("Right Ctrl")));
    EXPECT_EQ(placement.showsName(), QStringLiteral("tip"));
    placement.reportFrame(frame);
    EXPECT_EQ(pill.card().holdTipFrame(), QRectF()) << "no card: the pointer passes through";

    pill.card().setHoldTip(ProTip::longHold(std::nullopt, QStringLiteral("Right Ctrl")));
    // The earlier report was dropped because that tip had no card, so the frame is reported again
    // for the tip that has one.
    placement.reportFrame(frame);
    EXPECT_EQ(pill.card().holdTipFrame(), frame);

    pill.capsule().setMicQuietHint(QStringLiteral("Desk Mic"));
    EXPECT_EQ(placement.showsName(), QStringLiteral("hint"));
    EXPECT_EQ(placement.device(), QStringLiteral("Desk Mic"));
    // The top edge moves up by 10, which makes this frame differ from the tip's. The check below
    // could not pass on a frame left over from the tip.
    placement.reportFrame(frame.adjusted(0, -10, 0, 0));
    EXPECT_EQ(pill.card().holdTipFrame(), frame.adjusted(0, -10, 0, 0));

    // Rows with a value mean an open menu, and std::nullopt means a closed one. No frame is
    // reported after this, so the zero frame expected below has to come from the placement's own
    // reaction to the menu.
    pill.micMenu().setRows(QList<MicMenuRow>{{QString(), QStringLiteral("Default"), QStringLiteral("mic")}});
    EXPECT_EQ(placement.showsName(), QString()) << "the menu covers both";
    EXPECT_EQ(pill.card().holdTipFrame(), QRectF());
    // With nothing to place, asking for a frame of a given size gives the empty rect too.
    EXPECT_EQ(placement.frameFor(200, 40), QRectF());

    pill.micMenu().setRows(std::nullopt);
    EXPECT_EQ(placement.showsName(), QStringLiteral("hint")) << "back once the menu closes";
    // The picker's open state lives in the capsule, and the placement only flips it, so the result
    // is read from there.
    placement.togglePicker();
    EXPECT_TRUE(pill.capsule().micHintPickerOpen());
    placement.togglePicker();
    EXPECT_FALSE(pill.capsule().micHintPickerOpen());
}

TEST(StyleTagCollapseTest, TheFractionIsClampedAndTheWidthFollowsTheMeasurement)
{
    // NaN fails every ordered comparison, so a plain min and max clamp could let it through into
    // the widths.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double fraction, measured;
        std::optional<double> trailing;
        double pullIn;
        // The five values in order: the clamped fraction f; 0.7 + 0.3 f; the width; an offset that
        // reaches -pullIn when shown; the trailing gap times f. Half way with a gap of 11 this
        // gives 0.85, 80 / 2 = 40 and 5.5.
        StyleTagCollapse::Layout layout;
    };
    // A measured width of 0 counts as not yet measured. Only a fully shown tag then gets
    // std::nullopt, its natural width; at any smaller fraction tested the width is 0. Without a
    // trailing gap the offset starts at -8 when hidden instead of 0, and still ends at -11.
    const Case cases[] = {
        {"shown", 1, 80, 8, 11, {1, 1, 80, -11, 8}},
        {"above 1 draws as 1", 1.7, 80, 8, 11, {1, 1, 80, -11, 8}},
        {"hidden", 0, 80, 8, 11, {0, 0.7, 0, 0, 0}},
        {"below 0 draws as 0", -0.4, 80, 8, 11, {0, 0.7, 0, 0, 0}},
        {"NaN draws as 0", nan, 80, 8, 11, {0, 0.7, 0, 0, 0}},
        {"half way", 0.5, 80, 11, 0, {0.5, 0.85, 40, 0, 5.5}},
        {"unmeasured and shown: natural width", 1, 0, 8, 11, {1, 1, std::nullopt, -11, 8}},
        {"unmeasured and hidden: none", 0, 0, 8, 11, {0, 0.7, 0, 0, 0}},
        {"unmeasured at one half: none", 0.5, 0, 8, 11, {0.5, 0.85, 0, -5.5, 4}},
        {"no trailing gap, hidden", 0, 80, std::nullopt, 11, {0, 0.7, 0, -8, 0}},
        {"no trailing gap, shown", 1, 80, std::nullopt, 11, {1, 1, 80, -11, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StyleTagCollapse::layout(c.fraction, c.measured, c.trailing, c.pullIn), c.layout) << c.name;
}

} // namespace
