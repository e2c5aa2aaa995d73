// The translate chip's card on the manual clock: it shows after the pointer rested 0.45 s on
// the chip or the card, stays while the pointer moves from the chip onto the card, and hides
// 0.25 s after the pointer left both.
#include "window/TranslateHover.h"

#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class TranslateHoverTest : public test::ClockTest {
protected:
    TranslateHover hover{*clock};
};

TEST_F(TranslateHoverTest, RestingOnTheChipShowsTheCardAfterItsDelay)
{
    hover.setChipHover(true);
    clock->advance(449);
    EXPECT_FALSE(hover.tooltipUp());
    clock->advance(1);
    EXPECT_TRUE(hover.tooltipUp());
}

TEST_F(TranslateHoverTest, PassingOverTheChipShowsNoCard)
{
    hover.setChipHover(true);
    clock->advance(200);
    hover.setChipHover(false);
    clock->advance(1'000);
    EXPECT_FALSE(hover.tooltipUp()) << "the wait for showing found the pointer gone";
}

TEST_F(TranslateHoverTest, TheCardStaysWhileThePointerMovesOntoItAndHidesAfterLeavingBoth)
{
    hover.setChipHover(true);
    clock->advance(450);
    ASSERT_TRUE(hover.tooltipUp());

    hover.setChipHover(false);
    clock->advance(50);
    hover.setCardHover(true);
    clock->advance(1'000);
    EXPECT_TRUE(hover.tooltipUp()) << "from the chip onto the card";

    hover.setCardHover(false);
    clock->advance(249);
    EXPECT_TRUE(hover.tooltipUp());
    clock->advance(1);
    EXPECT_FALSE(hover.tooltipUp()) << "0.25 s after leaving both";
}

TEST_F(TranslateHoverTest, BackOnTheChipBeforeTheHideKeepsTheCard)
{
    hover.setChipHover(true);
    clock->advance(450);
    hover.setChipHover(false);
    clock->advance(100);
    hover.setChipHover(true);
    clock->advance(1'000);
    EXPECT_TRUE(hover.tooltipUp()) << "the hide's wait found the pointer on the chip again";
}

TEST_F(TranslateHoverTest, WaitsStillRunningEndWithTheHover)
{
    auto gone = std::make_unique<TranslateHover>(*clock);
    gone->setChipHover(true);
    gone.reset();
    clock->advance(1'000); // no wait fires into a hover that is gone
}

} // namespace
