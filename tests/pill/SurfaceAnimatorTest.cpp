// The surface animator on the manual clock, stepped frame by frame: a first state shown at once,
// a morph that starts, passes its curve's middle and settles, a new state taken mid-flight from
// where the body stands, and no timer at rest.
#include "pill/surface/SurfaceAnimator.h"
#include "pill/BarLayouts.h"
#include "pill/surface/SurfaceMetrics.h"
#include "support/TestClock.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Sets only the text width and leaves the rest at its defaults, so two calls with the same width
// describe the same state.
SurfaceState messageOf(double textWidth)
{
    MessageSpec m;
    m.textWidth = textWidth;
    return SurfaceState::message(m);
}

// Drives one animator on the manual clock. Expected shapes are worked out from the same layout as
// the shown ones, so a settled body can be compared for exact equality.
class SurfaceAnimatorTest : public test::ClockTest {
protected:
    void show(const SurfaceState& state) { animator.show(state, SurfaceLayout::spec(state, kCenter)); }
    static SurfaceShapeValues valuesOf(const SurfaceState& state)
    {
        return SurfaceShapeValues::of(SurfaceLayout::spec(state, kCenter));
    }

    // The base class is constructed first, so its clock can be handed over here.
    SurfaceAnimator animator{clock};
};

// With no earlier shape there is nothing to morph from: the values change once, straight to the
// target, and no timer is started.
TEST_F(SurfaceAnimatorTest, TheFirstStateIsShownAtOnceWithoutATimer)
{
    QSignalSpy values(&animator, &SurfaceAnimator::valuesChanged);
    show(SurfaceState::recording(0));
    EXPECT_EQ(animator.values(), valuesOf(SurfaceState::recording(0)));
    EXPECT_FALSE(animator.isMoving());
    EXPECT_EQ(clock->pendingTimers(), 0);
    EXPECT_EQ(values.count(), 1);
    EXPECT_EQ(animator.radius(), 17);
}

TEST_F(SurfaceAnimatorTest, AMorphRunsItsCurveOnOneTimerAndSettlesOnTheTarget)
{
    show(SurfaceState::recording(0));
    const SurfaceShapeValues from = animator.values();
    const SurfaceShapeValues to = valuesOf(messageOf(300));
    // Made after the first state, so it counts only this morph: one change at its start and a
    // second when it settles.
    QSignalSpy moving(&animator, &SurfaceAnimator::movingChanged);
    show(messageOf(300));
    EXPECT_EQ(animator.motion().kind(), SurfaceMotion::Kind::glide);
    EXPECT_TRUE(animator.isMoving());
    EXPECT_EQ(moving.count(), 1);
    EXPECT_EQ(animator.values(), from) << "nothing moves before the first frame";

    // Frame by frame, one timer at a time; at 160 ms the body is where the glide curve says.
    for (int frame = 1; frame <= 10; ++frame) {
        // Each frame leaves exactly one timer waiting; more would mean frames piling up, none that
        // the morph had stopped early.
        EXPECT_EQ(clock->pendingTimers(), 1);
        clock->advance(SurfaceAnimator::kFrameMs);
    }
    const double p = SurfaceMetrics::glideProgress(0.160);
    // The curve must be well under way here, or the checks below could pass for a body still at
    // its start or already at its end.
    EXPECT_GT(p, 0.3);
    EXPECT_LT(p, 0.7);
    // Every value runs on the same progress p from its start to its target. The radius is 17 at
    // both ends and so stays put.
    EXPECT_DOUBLE_EQ(animator.width(), from.width + (to.width - from.width) * p);
    EXPECT_DOUBLE_EQ(animator.micX(), from.micX + (to.micX - from.micX) * p);
    EXPECT_DOUBLE_EQ(animator.radius(), 17);

    // This brings the total to 360 ms, past the end of the glide.
    clock->advance(200);
    EXPECT_EQ(animator.values(), to);
    EXPECT_FALSE(animator.isMoving());
    EXPECT_EQ(moving.count(), 2);
    EXPECT_EQ(clock->pendingTimers(), 0) << "no timer at rest";
    clock->advance(1000);
    EXPECT_EQ(animator.values(), to);
}

TEST_F(SurfaceAnimatorTest, ANewStateMidFlightStartsFromWhereTheBodyStands)
{
    show(SurfaceState::recording(0));
    show(messageOf(300));
    clock->advance(160);
    const SurfaceShapeValues midway = animator.values();

    // The same state again changes nothing: the glide goes on to its end.
    show(messageOf(300));
    clock->advance(16);
    // The step must be the curve's piece from 160 to 176 ms over the whole original distance. Had
    // the repeated state restarted the glide, the step would be that of a first frame over the
    // distance left.
    EXPECT_DOUBLE_EQ(animator.width() - midway.width,
                     (valuesOf(messageOf(300)).width - valuesOf(SurfaceState::recording(0)).width) *
                         (SurfaceMetrics::glideProgress(0.176) - SurfaceMetrics::glideProgress(0.160)));

    // To the resting mark from a message: a glide from the body's present place.
    const SurfaceShapeValues before = animator.values();
    show(SurfaceState::rest());
    EXPECT_EQ(animator.motion().kind(), SurfaceMotion::Kind::glide);
    EXPECT_EQ(clock->pendingTimers(), 1) << "still one timer";
    clock->advance(16);
    const SurfaceShapeValues rest = valuesOf(SurfaceState::rest());
    const double p = SurfaceMetrics::glideProgress(0.016);
    // The new glide has its own start time and start shape: after one frame it stands at the
    // progress for 16 ms, measured from the shape held when the state changed.
    EXPECT_DOUBLE_EQ(animator.width(), before.width + (rest.width - before.width) * p);
    // The sliver goes from 0 to 1 on the way to rest, so its value is the progress itself.
    EXPECT_DOUBLE_EQ(animator.sliver(), p);
    EXPECT_LT(std::abs(animator.width() - before.width), 5) << "no jump";

    // With the 16 ms above this makes 356 ms, enough for the new glide to finish.
    clock->advance(340);
    EXPECT_EQ(animator.values(), rest);
    EXPECT_EQ(animator.radius(), 2);
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(SurfaceAnimatorTest, TheDropSpringOvershootsTheOpenBarThenSettles)
{
    show(SurfaceState::wake(1));
    show(SurfaceState::open());
    EXPECT_EQ(animator.motion().kind(), SurfaceMotion::Kind::drop);
    double widest = 0;
    // A spring has no fixed length here, so the loop steps frame by frame until the animator says
    // it rests, keeping the largest width on the way.
    while (animator.isMoving()) {
        clock->advance(SurfaceAnimator::kFrameMs);
        widest = std::max(widest, animator.width());
    }
    EXPECT_GT(widest, 230) << "a spring passes its target";
    // It ends exactly on the target's values, not merely near them, although it went past them
    // before.
    EXPECT_EQ(animator.values(), valuesOf(SurfaceState::open()));
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(SurfaceAnimatorTest, WithReducedMotionEachStateIsShownAtOnce)
{
    show(SurfaceState::recording(0));
    show(messageOf(300));
    // Stops the glide partway, so that switching to reduced motion meets a morph still running.
    clock->advance(48);
    animator.setReduceMotion(true);
    EXPECT_EQ(animator.values(), valuesOf(messageOf(300))) << "a running morph ends where it was going";
    EXPECT_EQ(clock->pendingTimers(), 0);
    // With the wish in force a new state lands at once even though an earlier one is on show, just
    // as a first state does.
    show(SurfaceState::allClear());
    EXPECT_EQ(animator.values(), valuesOf(SurfaceState::allClear()));
    EXPECT_FALSE(animator.isMoving());
    EXPECT_EQ(clock->pendingTimers(), 0);
}

TEST_F(SurfaceAnimatorTest, ATimerStillRunningEndsWithTheAnimator)
{
    // Held by pointer so that it can be destroyed in mid-morph. The fixture's own animator is
    // shown nothing here, so the one timer counted is this one's.
    auto moving = std::make_unique<SurfaceAnimator>(clock);
    moving->show(SurfaceState::recording(0), SurfaceLayout::spec(SurfaceState::recording(0), kCenter));
    moving->show(messageOf(300), SurfaceLayout::spec(messageOf(300), kCenter));
    EXPECT_EQ(clock->pendingTimers(), 1);
    moving.reset();
    EXPECT_EQ(clock->pendingTimers(), 0);
    clock->advance(500); // nothing fires into a gone animator
}

} // namespace
