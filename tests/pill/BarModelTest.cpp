/*
 * Drives the bar's pointer model by hand: each test feeds it pointer positions and times in
 * seconds, then reads its fields or the BarSnapshot taken from it. No clock or window is involved,
 * so a test moves time by passing a later number to update(), moveHover() or label(). The model
 * carries state from one sample to the next (stage, hover, sheet, poll interval), so the order of
 * the calls is part of each case. Positions are panel coordinates under the centre layout.
 */
#include "pill/bar/BarSnapshot.h"
#include "pill/bar/FloatBar.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

const BarLayout kLayout = BarLayout::make(BarAnchor::center);
// The resting mark spans (391, 605) to (409, 610); the open row (285, 574) to (515, 610).
const QPointF kOnMark{400, 607};

// Takes the rectangle from FloatBar itself, so the tests follow the row when its buttons move. To
// find the chip, `status` has to be the one the model holds.
QPointF centreOf(ButtonID id, const std::optional<BarStatus>& status = std::nullopt)
{
    return FloatBar::buttonRect(id, kLayout, status).center();
}

// A model whose bar the pointer has just opened (on the mark, at 9 s). Times below are binary
// fractions, so that differences such as the 0.2 s warm-up compare exactly.
BarModel openedModel()
{
    // The first sample only opens the bar and sets no hover. Hover times in the tests therefore
    // count from their own next update(), usually at 10 s.
    BarModel model;
    model.update(kOnMark, kLayout, 9, std::nullopt);
    return model;
}

// The fresh poll interval of 0.1 s is the slowest one in the sampling table below. A snapshot of a
// resting model equals the default snapshot, so comparing the two tells whether anything shows.
TEST(BarModelTest, AFreshModelRestsWithNothingSet)
{
    const BarModel model;
    EXPECT_EQ(model.stage, BarStage::rest);
    EXPECT_FALSE(model.status || model.hover || model.labelButton || model.labelWarmUntil || model.sheet ||
                 model.recentLeftAt || model.flash || model.heldOpenUntil);
    EXPECT_FALSE(model.recentSpent);
    EXPECT_EQ(model.flashUntil, 0);
    EXPECT_EQ(model.pollInterval, 0.1);
    EXPECT_EQ(BarSnapshot(model, 0), BarSnapshot());
}

TEST(BarModelTest, ThePointersReachOpensAndWakesTheBar)
{
    const std::optional<QRectF> farCard = QRectF(100, 100, 50, 50);
    // The pointer at y 602 is 3 away, which would wake the bar by two thirds, but it also lies on
    // this card, whose bottom edge is at y 603. The card wins and the bar rests.
    const QRectF cardOverBar(380, 500, 40, 103); // ends 2 points above the mark
    const struct {
        const char* what;
        QPointF pointer;
        std::optional<QRectF> card;
        BarStage stage;
    } cases[] = {
        {"on the mark", kOnMark, std::nullopt, BarStage::open},
        {"1.5 away", {400, 603.5}, std::nullopt, BarStage::open},
        {"3 away", {400, 602}, std::nullopt, BarStage::wake(2.0 / 3)},
        {"5 away", {400, 600}, std::nullopt, BarStage::rest},
        {"1.5 away with a card elsewhere", {400, 603.5}, farCard, BarStage::wake(0.5)},
        {"2 away with a card elsewhere", {400, 603}, farCard, BarStage::rest},
        {"0.5 away with a card elsewhere", {400, 604.5}, farCard, BarStage::open},
        {"on the card over the bar", {400, 602}, cardOverBar, BarStage::rest},
    };
    for (const auto& c : cases) {
        BarModel model;
        model.update(c.pointer, kLayout, 10, c.card);
        EXPECT_EQ(model.stage, c.stage) << c.what;
    }
}

// Leaving is judged against the open row, not the small mark: the row's top is y 574, so y 566
// still holds the bar open and y 560 does not. Closing also drops the sheet and the hover, so the
// next opening starts clean.
TEST(BarModelTest, AnOpenBarStaysOpenNearItsRowAndClosesItsSheetWhenLeft)
{
    BarModel model = openedModel();
    ASSERT_EQ(model.stage, BarStage::open);
    model.update({290, 566}, kLayout, 10.1, std::nullopt); // 8 above the open row's top-left corner
    EXPECT_EQ(model.stage, BarStage::open);
    model.sheet = BarSheet::hide;
    model.update({290, 560}, kLayout, 10.2, std::nullopt); // 14 above: beyond the 10 of the row
    EXPECT_EQ(model.stage, BarStage::rest);
    EXPECT_FALSE(model.sheet);
    EXPECT_FALSE(model.hover);
}

// The hover begins at 10 s and needs 0.2 s: 10.125 is too early and 10.25 is enough for both the
// swelling and the label.
TEST(BarModelTest, AHoveredButtonSwellsAndLabelsAfterTheWarmUpAndItsLabelLingers)
{
    BarModel model = openedModel();
    ASSERT_FALSE(model.hover);
    model.update(centreOf(ButtonID::dictate), kLayout, 10, std::nullopt);
    ASSERT_TRUE(model.hover);
    EXPECT_EQ(model.hover->id, ButtonID::dictate);
    EXPECT_EQ(BarSnapshot(model, 10.125).swollen, std::nullopt);
    EXPECT_EQ(BarSnapshot(model, 10.25).swollen, ButtonID::dictate);
    EXPECT_EQ(BarSnapshot(model, 10.25).label, ButtonID::dictate);

    // Leaving a labelled button leaves its label for 0.14 s; a neighbour entered meanwhile starts
    // warm, which uses the linger up.
    model.moveHover(std::nullopt, 10.5);
    // Left at 10.5, the label lasts until 10.64, so 10.625 still shows it and 10.75 does not.
    EXPECT_EQ(model.labelButton, ButtonID::dictate);
    EXPECT_EQ(model.label(10.625), ButtonID::dictate);
    EXPECT_EQ(model.label(10.75), std::nullopt);
    // The time steps back to inside the linger, which works because label() only reads the model.
    // The neighbour is labelled at the moment it is entered, with no second wait.
    model.moveHover(ButtonID::translate, 10.5625);
    EXPECT_TRUE(model.hover->warm);
    EXPECT_FALSE(model.labelWarmUntil);
    EXPECT_EQ(model.label(10.5625), ButtonID::translate);
}

// The stage is set by hand because the sample under test must already find an open bar with a
// status. The pointer stands on the chip itself and still no hover is recorded, so the chip can
// neither swell nor gain a label.
TEST(BarModelTest, TheStatusChipIsNeverHovered)
{
    BarModel model;
    model.status = BarStatus{40, true};
    model.stage = BarStage::open;
    model.update(centreOf(ButtonID::status, model.status), kLayout, 10, std::nullopt);
    EXPECT_EQ(model.stage, BarStage::open);
    EXPECT_FALSE(model.hover);
}

// The sheet needs the button's full warm-up: entered at 10 s, nothing at 10.125, open at 10.25.
// While it is open the pointer is sampled at least every 0.05 s, or the short wait for closing
// could be overshot.
TEST(BarModelTest, TheRecentSheetOpensFromThePasteButtonAndClosesAfterThePointerLeaves)
{
    BarModel model = openedModel();
    const QPointF paste = centreOf(ButtonID::paste);
    model.update(paste, kLayout, 10, std::nullopt);
    model.update(paste, kLayout, 10.125, std::nullopt);
    EXPECT_FALSE(model.sheet) << "before the warm-up";
    model.update(paste, kLayout, 10.25, std::nullopt);
    EXPECT_EQ(model.sheet, BarSheet::recent);
    EXPECT_TRUE(model.recentSpent);
    EXPECT_LE(model.pollInterval, 0.05);

    // Off the button (still on the row): the sheet waits 0.26 s, then closes.
    const QPointF dictate = centreOf(ButtonID::dictate);
    // The first sample off the button only notes the time. At 10.75 the pointer has been away 0.25
    // s and the sheet stays; at 10.78125 it has been 0.28125 s and it closes, while the bar stays
    // open.
    model.update(dictate, kLayout, 10.5, std::nullopt);
    EXPECT_EQ(model.recentLeftAt, 10.5);
    model.update(dictate, kLayout, 10.75, std::nullopt);
    EXPECT_EQ(model.sheet, BarSheet::recent);
    model.update(dictate, kLayout, 10.78125, std::nullopt);
    EXPECT_FALSE(model.sheet);
    EXPECT_EQ(model.stage, BarStage::open);
}

// Each band is left farther out than it is entered, so a pointer near a limit does not flip the
// rate. At 180 away a model sampling at 1/60 s keeps that rate, while one at 0.05 s keeps its own;
// the same holds at 330 between 0.05 s and 0.1 s.
TEST(BarModelTest, SamplingIntervalFollowsTheDistanceWithOverlappingBands)
{
    // Distances from the resting mark straight up: pointer y = 605 - d.
    const struct {
        double distance;
        double previous;
        double interval;
    } cases[] = {
        {100, 0.1, 1.0 / 60}, {169, 0.1, 1.0 / 60}, {180, 1.0 / 60, 1.0 / 60}, {180, 0.05, 0.05}, {186, 1.0 / 60, 0.05},
        {300, 0.1, 0.05},     {330, 0.05, 0.05},    {330, 0.1, 0.1},           {341, 0.05, 0.1},
    };
    for (const auto& c : cases) {
        BarModel model;
        model.pollInterval = c.previous;
        model.update({400, 605 - c.distance}, kLayout, 10, std::nullopt);
        EXPECT_DOUBLE_EQ(model.pollInterval, c.interval) << c.distance << " after " << c.previous;
    }
}

// The pointer is far away throughout, so the hold alone keeps the bar and its sheet up. The end is
// exclusive: a sample at exactly 14.34 s already closes the bar and clears the hold.
TEST(BarModelTest, AHoldKeepsTheBarOpenWithASheetUntilItRunsOut)
{
    BarModel model;
    model.stage = BarStage::open;
    model.sheet = BarSheet::settings;
    model.heldOpenUntil = 14.34;
    model.update({100, 100}, kLayout, 12, std::nullopt);
    EXPECT_EQ(model.stage, BarStage::open);
    EXPECT_EQ(model.heldOpenUntil, 14.34);
    model.update({100, 100}, kLayout, 14.34, std::nullopt);
    EXPECT_EQ(model.stage, BarStage::rest);
    EXPECT_FALSE(model.heldOpenUntil);
}

// A flash labels the button it belongs to without any hover, here paste. Its end is exclusive too,
// so 11.3 s shows none. An open sheet takes the label away even at 11 s, while the flash still
// runs.
TEST(BarModelTest, TheSnapshotShowsTheFlashWhileItRunsAndNoLabelUnderASheet)
{
    BarModel model;
    model.stage = BarStage::open;
    model.flash = BarFlash::pasted;
    model.flashUntil = 11.3;
    EXPECT_EQ(BarSnapshot(model, 11).flash, BarFlash::pasted);
    EXPECT_EQ(BarSnapshot(model, 11).label, ButtonID::paste);
    EXPECT_EQ(BarSnapshot(model, 11.3).flash, std::nullopt);
    model.sheet = BarSheet::transforms;
    EXPECT_EQ(BarSnapshot(model, 11).label, std::nullopt);
    EXPECT_EQ(BarSnapshot(model, 11).sheet, BarSheet::transforms);
}

// Valid raw values run from 0 to 7; the neighbours on both sides give nothing instead of a cast to
// a button that does not exist.
TEST(BarModelTest, ButtonIdsComeOnlyFromTheirRawValues)
{
    EXPECT_EQ(buttonIdFromRawValue(0), ButtonID::mark);
    EXPECT_EQ(buttonIdFromRawValue(7), ButtonID::hide);
    EXPECT_EQ(buttonIdFromRawValue(8), std::nullopt);
    EXPECT_EQ(buttonIdFromRawValue(-1), std::nullopt);
}

} // namespace
