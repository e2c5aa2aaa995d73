/*
 * Checks the geometry worked out for each surface state: the body's size, corner, tint, content
 * and click areas, and where the microphone and translate circles stand beside it. A state and a
 * bar layout go in, a spec comes out, and the expected numbers are written out by hand for a panel
 * whose centre line is at 400 and whose baseline is at 610. Messages come from one helper, so that
 * cases differ only in the arguments they name. The later tests go below the spec to the row
 * layout it can be built on, and to the timing curves.
 */
#include "pill/surface/SurfaceLayout.h"
#include "pill/BarLayouts.h"
#include "pill/bar/FloatBar.h"
#include "pill/surface/SurfaceMetrics.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Builds an error message with a text 120 wide, so the expected widths can be written as 120 plus
// what stands on either side. The controls are a bit set: 1 is the microphone, 2 the translate
// circle, 4 the left end cap.
MessageSpec messageWith(int controls, bool dismissible = false, double actionWidth = 0, int lines = 1)
{
    MessageSpec m;
    m.lines = lines;
    m.textWidth = 120;
    m.actionWidth = actionWidth;
    m.dismissible = dismissible;
    m.controls = MessageControls::fromInt(controls);
    m.severity = MessageSeverity::error;
    return m;
}

// A table of states against the spec each must give. Several rows sit on a limit: wake(-1) gives
// the resting 18 by 5, a recording of 120 is widened to 160 while 211 stays as it is, and a
// celebration of 600 stops at 560 where 600 + 44 would be 644.
TEST(SurfaceLayoutTest, ShapesOfEveryState)
{
    // A text of 50 that can be closed. Alone, it gives 50 + 40 = 90, and 106 when pointed at. The
    // case that cannot be closed stays at 90 when pointed at and its glass takes no clicks.
    const BarStatus status{50, true};
    const struct {
        const char* what;
        SurfaceState state;
        QSizeF size;
        SurfaceTint tint;
        SurfaceContent content;
        // Empty where the content has no fixed inset from the body's leading edge, which is
        // different from an inset of 0.
        std::optional<double> inset;
        bool glassTakesClicks;
    } cases[] = {
        {"wake 1.5", SurfaceState::wake(1.5), {30, 8}, SurfaceTint::sliver, SurfaceContent::barRow, {}, true},
        {"wake -1", SurfaceState::wake(-1), {18, 5}, SurfaceTint::sliver, SurfaceContent::barRow, {}, true},
        {"rest", SurfaceState::rest(), {18, 5}, SurfaceTint::sliver, SurfaceContent::barRow, {}, true},
        {"open", SurfaceState::open(), {230, 36}, SurfaceTint::glass, SurfaceContent::barRow, {}, true},
        {"recording 120",
         SurfaceState::recording(120),
         {160, 34},
         SurfaceTint::glass,
         SurfaceContent::recording,
         {},
         true},
        {"recording 211",
         SurfaceState::recording(211),
         {211, 34},
         SurfaceTint::glass,
         SurfaceContent::recording,
         {},
         true},
        {"status waking",
         SurfaceState::status(status, StatusLook::wake(0.5)),
         {93, 31},
         SurfaceTint::glass,
         SurfaceContent::statusRow,
         14.0,
         true},
        {"status alone, pointed",
         SurfaceState::status(status, StatusLook::alone(true)),
         {106, 30},
         SurfaceTint::glass,
         SurfaceContent::statusWord,
         14.0,
         true},
        {"status alone",
         SurfaceState::status(status, StatusLook::alone(false)),
         {90, 30},
         SurfaceTint::glass,
         SurfaceContent::statusWord,
         14.0,
         true},
        {"unclosable status alone, pointed",
         SurfaceState::status({50, false}, StatusLook::alone(true)),
         {90, 30},
         SurfaceTint::glass,
         SurfaceContent::statusWord,
         14.0,
         false},
        {"status resting",
         SurfaceState::status(status, StatusLook::rest),
         {90, 30},
         SurfaceTint::glass,
         SurfaceContent::statusRow,
         14.0,
         true},
        {"status open",
         SurfaceState::status(status, StatusLook::open),
         {305, 36},
         SurfaceTint::glass,
         SurfaceContent::statusRow,
         {},
         true},
        {"celebration",
         SurfaceState::celebration(200),
         {244, 28},
         SurfaceTint::celebrate,
         SurfaceContent::celebration,
         10.0,
         true},
        {"long celebration",
         SurfaceState::celebration(600),
         {560, 28},
         SurfaceTint::celebrate,
         SurfaceContent::celebration,
         10.0,
         true},
        {"all clear", SurfaceState::allClear(), {28, 28}, SurfaceTint::coin, SurfaceContent::tick, {}, false},
        {"hidden", SurfaceState::hidden(), {0, 0}, SurfaceTint::none, SurfaceContent::none, {}, false},
    };
    for (const auto& c : cases) {
        const SurfaceSpec spec = SurfaceLayout::spec(c.state, kCenter);
        EXPECT_EQ(spec.size, c.size) << c.what;
        // The ends are fully round: the corner is half the shorter side, so 18 by 5 gives 2.5 and
        // the hidden state gives 0.
        EXPECT_EQ(spec.corner, std::min(c.size.width(), c.size.height()) / 2) << c.what;
        EXPECT_EQ(spec.clearance, c.size.height()) << c.what;
        EXPECT_EQ(spec.tint, c.tint) << c.what;
        EXPECT_EQ(spec.content, c.content) << c.what;
        EXPECT_EQ(spec.leadingInset, c.inset) << c.what;
        // The body's own rectangle comes first in the list when the glass takes clicks. The test
        // for an empty list must stay in front, since first() may not be called on an empty list.
        EXPECT_EQ(!spec.hitRects.isEmpty() && spec.hitRects.first() == spec.frame, c.glassTakesClicks) << c.what;
        // Everything stands on the baseline, 10 above the panel's bottom.
        EXPECT_EQ(spec.frame.bottom(), 610) << c.what;
        // A recording brings its circles along, so its place is left to the next test.
        if (c.state.kind() != SurfaceState::Kind::recording) {
            EXPECT_EQ(spec.offsetX, 0) << c.what << ": every shape without satellites is centred";
        }
    }
}

TEST(SurfaceLayoutTest, TheRecordingCapsuleIsCentredWithItsSatellitesToTheLeft)
{
    // Widened to 160, the capsule spans 320 to 480. Going left with gaps of 8, the translate
    // circle starts at 320 - 8 - 34 = 278 and the microphone at 278 - 8 - 34 = 236.
    const SurfaceSpec spec = SurfaceLayout::spec(SurfaceState::recording(120), kCenter);
    EXPECT_EQ(spec.frame, QRectF(320, 576, 160, 34));
    EXPECT_EQ(spec.frames.value(SurfaceItem::mic), QRectF(400 - 164, 576, 34, 34));
    EXPECT_EQ(spec.frames.value(SurfaceItem::translate), QRectF(400 - 122, 576, 34, 34));
    // The order counts: the body, then the microphone, then translate.
    EXPECT_EQ(
        spec.hitRects,
        (QList<QRectF>{spec.frame, spec.frames.value(SurfaceItem::mic), spec.frames.value(SurfaceItem::translate)}));
    EXPECT_EQ(spec.seats.value(SurfaceItem::mic), spec.frames.value(SurfaceItem::mic));
}

// When a message replaces the capsule, the circles must not jump. The message therefore starts
// where a capsule of 160 starts, at 320, and takes up its different width on the right.
TEST(SurfaceLayoutTest, AMessageKeepsItsSatellitesWhereRecordingHadThem)
{
    const SurfaceSpec recording = SurfaceLayout::spec(SurfaceState::recording(160), kCenter);
    const SurfaceSpec translateOnly = SurfaceLayout::spec(SurfaceState::message(messageWith(2)), kCenter);
    const QRectF translate = recording.frames.value(SurfaceItem::translate);
    EXPECT_EQ(translateOnly.frames.value(SurfaceItem::translate), translate);
    EXPECT_FALSE(translateOnly.frames.contains(SurfaceItem::mic));
    EXPECT_EQ(translateOnly.frame.left(), translate.right() + 8);
    // Seats are given for circles that are not shown as well, while frames hold only those that
    // are. Code that asks whether a circle is present must look in frames.
    EXPECT_EQ(translateOnly.seats.value(SurfaceItem::mic), recording.frames.value(SurfaceItem::mic))
        << "the seat of an absent microphone is where it would stand";

    const SurfaceSpec both = SurfaceLayout::spec(SurfaceState::message(messageWith(3)), kCenter);
    EXPECT_EQ(both.frames.value(SurfaceItem::mic), recording.frames.value(SurfaceItem::mic));
    EXPECT_EQ(both.frames.value(SurfaceItem::translate), translate);
    // The message is 120 + 37 + 14 = 171 wide and spans 320 to 491, so its middle is 405.5 and no
    // longer the centre line's 400.
    EXPECT_NE(both.offsetX, 0);
}

// A width is the text plus a leading part and a trailing part. The leading part is 37, or 113 with
// the left end cap. The trailing part is 14 when plain, 36 or 44 when dismissible on one or two
// lines, and the action's width plus 12 when there is an action.
TEST(SurfaceLayoutTest, MessageWidthsHeightsAndClicks)
{
    const struct {
        const char* what;
        MessageSpec message;
        double width;
        double height;
        int hitRects;
    } cases[] = {
        {"plain: takes no clicks", messageWith(0), 120 + 37 + 14, 34, 0},
        {"dismissible, one line", messageWith(0, true), 120 + 37 + 36, 34, 1},
        {"dismissible, two lines", messageWith(0, true, 0, 2), 120 + 37 + 44, 52, 1},
        {"left end cap and an action", messageWith(4, false, 60), 120 + 113 + 72, 34, 1},
        {"mic and translate", messageWith(3), 120 + 37 + 14, 34, 3},
    };
    for (const auto& c : cases) {
        // The message's own width and the laid-out width are checked against the same number,
        // because a difference between them would leave content and body out of step.
        EXPECT_EQ(c.message.width(), c.width) << c.what;
        const SurfaceSpec spec = SurfaceLayout::spec(SurfaceState::message(c.message), kCenter);
        EXPECT_EQ(spec.size, QSizeF(c.width, c.height)) << c.what;
        EXPECT_EQ(spec.hitRects.size(), c.hitRects) << c.what;
    }
    MessageSpec wide = messageWith(0);
    wide.textWidth = 420;
    EXPECT_EQ(wide.width(), 300 + 37 + 14) << "the text counts at most 300";
    // A second line raises the height from 34 to 52, and the corner follows to 52 / 2 = 26.
    EXPECT_EQ(SurfaceLayout::spec(SurfaceState::message(messageWith(0, true, 0, 2)), kCenter).corner, 26);
}

// The margin is 20 on either side, so a left group starts at 20 and a right group ends at 780. It
// is the group that meets the margin, not the body alone.
TEST(SurfaceLayoutTest, SideAnchorsPutTheGroupOnTheMargin)
{
    const BarLayout left = BarLayout::make(BarAnchor::left);
    const BarLayout right = BarLayout::make(BarAnchor::right);
    EXPECT_EQ(SurfaceLayout::spec(SurfaceState::open(), left).frame.left(), 20);
    EXPECT_EQ(SurfaceLayout::spec(SurfaceState::open(), right).frame.right(), 780);
    // With satellites the whole group (both circles and the capsule) moves.
    const SurfaceSpec recording = SurfaceLayout::spec(SurfaceState::recording(160), left);
    EXPECT_EQ(recording.frames.value(SurfaceItem::mic).left(), 20);
    // From the margin: microphone 34, gap 8, translate 34, gap 8, then the capsule of 160, which
    // ends at 264.
    EXPECT_EQ(recording.frame.right(), 20 + 34 + 8 + 34 + 8 + 160);
    const SurfaceSpec translateOnly = SurfaceLayout::spec(SurfaceState::message(messageWith(2)), right);
    // The body ends at 780 and is 171 wide, so the microphone's seat starts at 780 - (84 + 171) =
    // 525, although no microphone is shown.
    EXPECT_EQ(translateOnly.seats.value(SurfaceItem::mic).left(), 780 - (34 + 8 + 34 + 8 + translateOnly.size.width()));
}

// The circles are 34 wide, so their middle is 17 from the left edge. The end controls 4 and 8 are
// taken as 17 in from either end of the body. Control 8 gets an answer even though this message
// was built with 4 only.
TEST(SurfaceLayoutTest, TooltipsCentreOnTheirControl)
{
    const SurfaceSpec recording = SurfaceLayout::spec(SurfaceState::recording(160), kCenter);
    const SurfaceSpec message = SurfaceLayout::spec(SurfaceState::message(messageWith(4)), kCenter);
    const struct {
        int control;
        // A reference into the two specs above, which must stay alive for as long as the table is
        // used.
        const SurfaceSpec& spec;
        std::optional<double> x;
    } cases[] = {
        {1, recording, 400 - 164 + 17},
        {2, recording, 400 - 122 + 17},
        {1, message, std::nullopt}, // no microphone circle
        {4, message, message.frame.left() + 17},
        {8, message, message.frame.right() - 17},
        {3, recording, std::nullopt}, // two bits at once
        {0, recording, std::nullopt},
        {16, recording, std::nullopt},
    };
    // The control must be exactly one known bit. None, two at once or an unknown bit such as 16
    // give no position, and so does a circle the spec has no frame for.
    for (const auto& c : cases)
        EXPECT_EQ(SurfaceLayout::tooltipCenterX(MessageControls::fromInt(c.control), c.spec), c.x) << c.control;
}

TEST(SurfaceLayoutTest, RowsStandOnTheBaselineAroundTheirAnchor)
{
    const SurfaceFrames frames = SurfaceLayout::layout(SurfaceLayout::recordingRow(100), 400, 610);
    // The row is placed by its anchor, the capsule, whose middle goes to 400. The bounds run from
    // the microphone's left edge at 236 to the capsule's right edge at 480, which is 244.
    EXPECT_EQ(frames.frames.value(SurfaceItem::capsule), QRectF(320, 576, 160, 34));
    EXPECT_EQ(*frames.bounds, QRectF(236, 576, 244, 34));
    // An anchor missing from the row counts at offset 0 with no width.
    const SurfaceFrames odd = SurfaceLayout::layout(
        {{SurfaceItem::mic}, SurfaceItem::tick, {{SurfaceItem::mic, {34, 34}}}}, 100, 50);
    // With nothing to centre on, the row simply starts at the given x of 100, and its top is the
    // baseline less the height, 50 - 34 = 16.
    EXPECT_EQ(odd.frames.value(SurfaceItem::mic), QRectF(100, 16, 34, 34));
    // An empty row has no bounds at all, so callers must check before they read them.
    EXPECT_FALSE(SurfaceLayout::layout({{}, SurfaceItem::tick, {}}, 0, 0).bounds);
}

// Times are in seconds and are held to the curve's length: before 0 gives 0 and after the end
// gives 1. Settling takes 0.24 s and is already 0.729 of the way at half time, while gliding takes
// 0.34 s and is at exactly one half there.
TEST(SurfaceMetricsTest, CurvesStartAndEndFlatAndMeetTheirMiddles)
{
    EXPECT_NEAR(SurfaceMetrics::settleProgress(0), 0, 1e-9);
    EXPECT_NEAR(SurfaceMetrics::settleProgress(-1), 0, 1e-9);
    EXPECT_NEAR(SurfaceMetrics::settleProgress(0.24), 1, 1e-9);
    EXPECT_NEAR(SurfaceMetrics::settleProgress(5), 1, 1e-9);
    EXPECT_NEAR(SurfaceMetrics::settleProgress(0.12), 0.729, 0.001);
    EXPECT_NEAR(SurfaceMetrics::glideProgress(0.17), 0.5, 1e-9);
    EXPECT_NEAR(SurfaceMetrics::glideProgress(0.34), 1, 1e-9);
    EXPECT_LT(SurfaceMetrics::glideProgress(0.05), SurfaceMetrics::glideProgress(0.1));
}

} // namespace
