/*
 * Pins down the geometry of the floating bar with worked numbers: widths, button rects, pointer
 * distance, shape sizes and the rects that take clicks. The FloatBar functions are called
 * statically, so what a case depends on is passed in: the anchor's layout, the optional status,
 * the stage or a whole model. The numbers hang together across the tests. The leading seat sets
 * the open width, that width and the anchor give the row's left edge, and the buttons are counted
 * from that edge.
 */
#include "pill/bar/FloatBar.h"
#include "pill/BarLayouts.h"
#include "pill/surface/SurfaceLayout.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

void expectRect(const QRectF& r, double x, double y, double w, double h, const char* what = "")
{
    // The sides are compared one by one, so a failure names the coordinate that is off as well as
    // the button in `what`.
    EXPECT_DOUBLE_EQ(r.x(), x) << what;
    EXPECT_DOUBLE_EQ(r.y(), y) << what;
    EXPECT_DOUBLE_EQ(r.width(), w) << what;
    EXPECT_DOUBLE_EQ(r.height(), h) << what;
}

TEST(FloatBarTest, OpenWidthGrowsWithTheStatusChip)
{
    // The row is the leading seat plus a constant 204: 26 + 204 = 230 and 101 + 204 = 305. The
    // chip is its word width plus 32, and a closable one takes 19 more: 50 + 32 + 19 = 101.
    const struct {
        std::optional<BarStatus> status;
        double leading;
        double open;
    } cases[] = {
        {std::nullopt, 26, 230},
        {BarStatus{50, true}, 101, 305},
        {BarStatus{50, false}, 82, 286},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatBar::leadingWidth(c.status), c.leading);
        EXPECT_EQ(FloatBar::openWidth(c.status), c.open);
    }
}

TEST(FloatBarTest, ButtonRectsLieInTheOpenRowOfEachAnchor)
{
    // The open row's left edge x0 for a 230-wide row: at the left margin, centred on 400, or
    // ending at the right margin.
    const struct {
        BarAnchor anchor;
        double x0;
    } anchors[] = {{BarAnchor::left, 20}, {BarAnchor::center, 285}, {BarAnchor::right, 550}};
    for (const auto& a : anchors) {
        const BarLayout layout = BarLayout::make(a.anchor);
        expectRect(FloatBar::buttonRect(ButtonID::mark, layout, std::nullopt), a.x0 + 6, 578, 26, 28, "mark");
        expectRect(FloatBar::buttonRect(ButtonID::dictate, layout, std::nullopt), a.x0 + 34, 578, 30, 28, "dictate");
        // Buttons are 30 wide with a gap of 2, so each seat after dictate lies 32 further on.
        // Paste is the third after it, at x0 + 34 + 96 = x0 + 130.
        expectRect(FloatBar::buttonRect(ButtonID::paste, layout, std::nullopt), a.x0 + 8 + 26 + 32 * 3, 578, 30, 28,
                   "paste");
        expectRect(FloatBar::buttonRect(ButtonID::hide, layout, std::nullopt), a.x0 + 194, 578, 30, 28, "hide");
        // 6 points are left to the row's right edge.
        EXPECT_EQ(a.x0 + 230 - FloatBar::buttonRect(ButtonID::hide, layout, std::nullopt).right(), 6);
    }
    // With a closable status of word width 50 the chip is 101 wide and dictate follows it.
    const BarStatus status{50, true};
    // The wider row stays centred on 400, so its left edge moves out from 285 to 247.5.
    const double x0 = 400 - 305 / 2.0;
    expectRect(FloatBar::buttonRect(ButtonID::status, kCenter, status), x0 + 6, 578, 101, 28, "status");
    expectRect(FloatBar::buttonRect(ButtonID::dictate, kCenter, status), x0 + 8 + 101, 578, 30, 28, "dictate");
}

TEST(FloatBarTest, TheSeatAbsentForTheStatusHasTheZeroRect)
{
    // The chip and the mark share the first seat, and exactly one of them is present. Asking for
    // the other gives an empty rect instead of a stale position.
    EXPECT_EQ(FloatBar::buttonRect(ButtonID::status, kCenter, std::nullopt), QRectF());
    EXPECT_EQ(FloatBar::buttonRect(ButtonID::mark, kCenter, BarStatus{40, false}), QRectF());
    EXPECT_EQ(FloatBar::seats(std::nullopt),
              (QList<ButtonID>{ButtonID::mark, ButtonID::dictate, ButtonID::translate, ButtonID::transforms,
                               ButtonID::paste, ButtonID::settings, ButtonID::hide}));
    EXPECT_EQ(FloatBar::seats(BarStatus{}).first(), ButtonID::status);
}

TEST(FloatBarTest, DistanceIsTheLargerGapToTheRestingShape)
{
    // The resting mark on the centre anchor: (391, 605) to (409, 610).
    const struct {
        QPointF pointer;
        double distance;
    } cases[] = {
        {{400, 607}, 0},  {{391, 605}, 0},  {{388, 601}, 4}, // 3 left and 4 above
        {{420, 608}, 11}, {{400, 640}, 30},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatBar::distance(c.pointer, kCenter, std::nullopt), c.distance)
            << c.pointer.x() << "," << c.pointer.y();
    // A status chip rests as a (wordWidth + 40) x 30 shape.
    EXPECT_EQ(FloatBar::distance({400, 585}, kCenter, BarStatus{20, false}), 0);
}

TEST(FloatBarTest, ShapeSizesClampTheWakeAmount)
{
    // The wake amount is held to 0..1 and blends linearly: 0.5 lies midway between 18 x 5 and 30 x
    // 8, which is 24 x 6.5. A chip grows less, by 3 x 1 at one half.
    const struct {
        BarStage stage;
        std::optional<BarStatus> status;
        QSizeF size;
    } cases[] = {
        {BarStage::rest, std::nullopt, {18, 5}},         {BarStage::wake(2), std::nullopt, {30, 8}},
        {BarStage::wake(-1), std::nullopt, {18, 5}},     {BarStage::wake(0.5), std::nullopt, {24, 6.5}},
        {BarStage::rest, BarStatus{50, true}, {90, 30}}, {BarStage::wake(0.5), BarStatus{50, true}, {93, 31}},
        {BarStage::open, std::nullopt, {230, 36}},       {BarStage::open, BarStatus{50, true}, {305, 36}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatBar::shapeSize(c.stage, c.status), c.size);
}

TEST(FloatBarTest, HitRectsAddTheSheetOrLabelOnlyWhileOpen)
{
    SurfaceSpec surface;
    surface.hitRects = {QRectF(285, 574, 230, 36)};
    const QRectF sheet(300, 300, 200, 200);
    const QRectF label(350, 540, 60, 24);

    BarModel model;
    model.sheetFrame = sheet;
    model.labelFrame = label;
    EXPECT_EQ(FloatBar::hitRects(model, surface), surface.hitRects) << "resting: only the surface";

    model.stage = BarStage::open;
    EXPECT_EQ(FloatBar::hitRects(model, surface), (QList<QRectF>{surface.hitRects[0], label}));
    // An open sheet takes the label's place, although the label's frame is still set in the model.
    model.sheet = BarSheet::settings;
    EXPECT_EQ(FloatBar::hitRects(model, surface), (QList<QRectF>{surface.hitRects[0], sheet}));
    // The label does not come back either: the choice depends on the sheet being set, not on its
    // frame having a size.
    model.sheetFrame = QRectF();
    EXPECT_EQ(FloatBar::hitRects(model, surface), surface.hitRects) << "an empty sheet frame adds nothing";
}

} // namespace
