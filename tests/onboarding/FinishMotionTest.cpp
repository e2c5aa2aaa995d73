// The walkthrough's closing motion on the manual clock: the ring, halo and tick draw in, the mark
// pops after its pause, the texts rise into place after 0.44 s, and nothing runs at rest; drawn
// flat, everything is in place at once.
#include "onboarding/FinishMotion.h"

#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class FinishMotionTest : public test::ClockTest {
protected:
    FinishMotion motion{clock};
};

TEST_F(FinishMotionTest, TheMarkDrawsInPopsAndTheTextsRiseAfterIt)
{
    const qint64 start = clock->monotonicMs();
    motion.start();
    EXPECT_EQ(motion.ring(), 0);
    EXPECT_EQ(motion.tick(), 0);
    EXPECT_DOUBLE_EQ(motion.pop(), 0.88);
    EXPECT_EQ(motion.textOpacity(), 0);
    EXPECT_EQ(motion.textDrop(), 8);
    EXPECT_EQ(clock->pendingTimers(), 1);

    clock->advance(256);
    EXPECT_GT(motion.ring(), 0.5) << "more than half the ring is drawn before the tick starts";
    EXPECT_EQ(motion.tick(), 0) << "the tick waits 0.26 s";
    EXPECT_DOUBLE_EQ(motion.pop(), 0.88) << "the mark stays at 88 % until 0.28 s";
    clock->advance(176);
    EXPECT_GT(motion.tick(), 0);
    EXPECT_GT(motion.pop(), 0.88);
    EXPECT_EQ(motion.ring(), 1) << "drawn round in 0.42 s";
    EXPECT_EQ(motion.textOpacity(), 0) << "the texts wait 0.44 s";
    double largest = 0;
    while (clock->monotonicMs() - start < 900) {
        clock->advance(FinishMotion::kFrameMs);
        largest = std::max(largest, motion.pop());
        EXPECT_NEAR(motion.textDrop(), 8 * (1 - motion.textOpacity()), 1e-9) << "they rise as they fade in";
    }
    EXPECT_GT(largest, 1.0) << "the spring overshoots";
    EXPECT_EQ(motion.tick(), 1);
    EXPECT_EQ(motion.halo(), 1);
    EXPECT_EQ(motion.textOpacity(), 1) << "in place by 0.89 s";
    EXPECT_EQ(motion.textDrop(), 0);

    clock->advance(qint64(FinishMotion::duration() * 1000) + FinishMotion::kFrameMs);
    EXPECT_FALSE(motion.isMoving());
    EXPECT_EQ(clock->pendingTimers(), 0) << "no timer at rest";
    EXPECT_EQ(motion.pop(), 1);
}

TEST_F(FinishMotionTest, DrawnFlatEverythingIsInPlaceAtOnce)
{
    motion.setStill(true);
    motion.start();
    EXPECT_EQ(motion.ring(), 1);
    EXPECT_EQ(motion.tick(), 1);
    EXPECT_EQ(motion.halo(), 1);
    EXPECT_EQ(motion.pop(), 1);
    EXPECT_EQ(motion.textOpacity(), 1);
    EXPECT_EQ(motion.textDrop(), 0);
    EXPECT_EQ(clock->pendingTimers(), 0);
    // Put flat while it moves: it lands at once and stops.
    motion.setStill(false);
    motion.start();
    clock->advance(100);
    motion.setStill(true);
    EXPECT_EQ(motion.textOpacity(), 1);
    EXPECT_EQ(clock->pendingTimers(), 0);
}

} // namespace
