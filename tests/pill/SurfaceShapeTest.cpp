// The surface's shape values taken from laid-out specs, the motion chosen for each change of
// state, and the timing curves those motions run on.
#include "pill/BarLayouts.h"
#include "pill/surface/SurfaceMetrics.h"
#include "pill/surface/SurfaceMotion.h"
#include "pill/surface/SurfaceShapeValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vq;
using namespace vq::test;

namespace {

// A side layout, needed because a centred recording has an offset of 0 and would not show whether
// the offset enters the seats.
const BarLayout kRight = BarLayout::make(BarAnchor::right);
// Stands for a broken measurement. Comparisons with it are false, so a plain check for less than
// zero would let it through.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Goes through the real layout rather than setting fields by hand, so these values follow any
// change in the laid-out sizes.
SurfaceShapeValues valuesOf(const SurfaceState& state, const BarLayout& layout = kCenter)
{
    return SurfaceShapeValues::of(SurfaceLayout::spec(state, layout));
}

// The tints are weights from 0 to 1, which lets a change of look blend them. Plain glass has no
// weight of its own: it is what remains when sliver, celebrate and coin are all 0, as for open and
// recording. Hidden is told apart from glass by visible being 0.
TEST(SurfaceShapeValuesTest, TintsSizesAndVisibilityOfEachLook)
{
    const struct {
        const char* what;
        SurfaceState state;
        double width, height, sliver, celebrate, coin, visible;
    } cases[] = {
        {"rest", SurfaceState::rest(), 18, 5, 1, 0, 0, 1},
        {"open", SurfaceState::open(), 230, 36, 0, 0, 0, 1},
        {"recording", SurfaceState::recording(200), 200, 34, 0, 0, 0, 1},
        {"celebration", SurfaceState::celebration(100), 144, 28, 0, 1, 0, 1},
        {"all clear", SurfaceState::allClear(), 28, 28, 0, 0, 1, 1},
        {"hidden", SurfaceState::hidden(), 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SurfaceShapeValues v = valuesOf(c.state);
        EXPECT_EQ(v.width, c.width);
        EXPECT_EQ(v.height, c.height);
        EXPECT_EQ(v.sliver, c.sliver);
        EXPECT_EQ(v.celebrate, c.celebrate);
        EXPECT_EQ(v.coin, c.coin);
        EXPECT_EQ(v.visible, c.visible);
    }
}

// Two measures are in play. The stored micX and translateX run from the panel's centre line, while
// seats() gives the same places relative to the body's left edge.
TEST(SurfaceShapeValuesTest, SeatsAreMeasuredFromTheCentreLineAndFollowTheBody)
{
    // The unmeasured capsule (160) centred on 400: translate at 278, microphone at 236.
    const SurfaceSpec recording = SurfaceLayout::spec(SurfaceState::recording(0), kCenter);
    const SurfaceShapeValues v = SurfaceShapeValues::of(recording);
    EXPECT_EQ(v.offsetX, 0);
    // The microphone starts at 236 and the centre line is at 400, so the value is -164.
    EXPECT_EQ(v.micX, -164);
    EXPECT_EQ(v.translateX, -122);
    // At rest each seat is its frame's minX less the body frame's minX.
    EXPECT_EQ(v.seats().mic, recording.seats.value(SurfaceItem::mic).left() - recording.frame.left());
    // For translate this is 278 - 320 = -42, and for the microphone above it is 236 - 320 = -84.
    EXPECT_EQ(v.seats().translate, recording.seats.value(SurfaceItem::translate).left() - recording.frame.left());

    // On a side anchor the body is offset; the seats still land on their frames.
    const SurfaceSpec right = SurfaceLayout::spec(SurfaceState::recording(0), kRight);
    const SurfaceShapeValues r = SurfaceShapeValues::of(right);
    EXPECT_NE(r.offsetX, 0);
    // On the right the body spans 620 to 780 and the microphone starts at 536, so the distance is
    // -84 again. Compared with a small tolerance, as the offset adds rounding.
    EXPECT_DOUBLE_EQ(r.seats().mic, right.seats.value(SurfaceItem::mic).left() - right.frame.left());

    // A spec without satellites' seats puts them on the centre line.
    SurfaceSpec bare = recording;
    // Only the seats are cleared and the frames stay, which shows that the values are taken from
    // the seats. That is how a circle that is not shown can still have a place.
    bare.seats.clear();
    EXPECT_EQ(SurfaceShapeValues::of(bare).micX, 0);
    EXPECT_EQ(SurfaceShapeValues::of(bare).translateX, 0);
}

// The stored sizes may be anything an animation produces, and only the drawn ones are made fit to
// paint. A negative or NaN side is drawn as 0. The radius is half the shorter drawn side, rounded
// down, and at least 1: for 1.5 by 1.5 the half is 0.75, which rounds down to 0 and is raised to
// 1.
TEST(SurfaceShapeValuesTest, TheDrawnSizeAndCorner)
{
    const struct {
        double width, height, drawnWidth, drawnHeight, radius;
    } cases[] = {
        {18, 5, 18, 5, 2}, // the resting mark: floor of 2.5
        {28, 28, 28, 28, 14}, // the all-clear disc
        {230, 36, 230, 36, 18},
        {-4, 30, 0, 30, 1}, // a spring overshooting below zero draws nothing, the corner stays
                            // 1
        {kNaN, 30, 0, 30, 1},
        {40, kNaN, 40, 0, 1},
        {1.5, 1.5, 1.5, 1.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        SurfaceShapeValues v;
        v.width = c.width;
        v.height = c.height;
        EXPECT_EQ(v.drawnWidth(), c.drawnWidth);
        EXPECT_EQ(v.drawnHeight(), c.drawnHeight);
        EXPECT_EQ(v.radius(), c.radius);
    }
}

TEST(SurfaceShapeValuesTest, EqualityTakesAllNineFields)
{
    const SurfaceShapeValues a = valuesOf(SurfaceState::recording(0));
    SurfaceShapeValues b = a;
    EXPECT_EQ(a, b);
    // A field left out of the comparison would make two different shapes look equal, so a change
    // in that field alone could go unnoticed.
    b.translateX += 1;
    EXPECT_NE(a, b) << "differing only in translateX";
    b = a;
    b.visible = kNaN;
    // NaN is not equal to itself, and the comparison keeps that rule. Code that waits for two
    // values to become equal would never see it happen with a NaN in them.
    EXPECT_NE(b, b) << "a NaN field makes values unequal";

    // Half-way between two looks every field is half-way, tints included.
    const SurfaceShapeValues glass = valuesOf(SurfaceState::open());
    const SurfaceShapeValues coin = valuesOf(SurfaceState::allClear());
    // Each size is the mean of the two looks: (230 + 28) / 2 = 129 and (36 + 28) / 2 = 32.
    const SurfaceShapeValues mid = SurfaceShapeValues::between(glass, coin, 0.5);
    EXPECT_EQ(mid.width, 129);
    EXPECT_EQ(mid.height, 32);
    EXPECT_EQ(mid.coin, 0.5);
    // At 1 the result must equal the target exactly, not nearly, so that a finished change leaves
    // no rounding behind.
    EXPECT_EQ(SurfaceShapeValues::between(glass, coin, 1), coin);
}

// The motion depends on the next state and often on the one before it. Rest settles after open or
// wake but glides after a recording, and a recording arrives after rest or nothing but glides
// after a message. Opening always drops, whether or not a status is shown, in the two cases here.
TEST(SurfaceMotionTest, TheMotionOfEachChangeOfState)
{
    using M = SurfaceMotion::Kind;
    const BarStatus word{80, false};
    // The status looks share one word, so the cases differ only by look and not by width.
    const SurfaceState statusWake = SurfaceState::status(word, StatusLook::wake(0.5));
    const SurfaceState statusOpen = SurfaceState::status(word, StatusLook::open);
    const SurfaceState statusRest = SurfaceState::status(word, StatusLook::rest);
    const SurfaceState statusAlone = SurfaceState::status(word, StatusLook::alone(false));
    const SurfaceState message = SurfaceState::message({});
    const struct {
        const char* what;
        SurfaceState next;
        // Empty when nothing was shown before. A first recording then arrives as it does after
        // rest, while a first rest or celebration glides.
        std::optional<SurfaceState> previous;
        M motion;
    } cases[] = {
        {"wake", SurfaceState::wake(0.3), SurfaceState::rest(), M::track},
        {"first recording", SurfaceState::recording(0), std::nullopt, M::arrive},
        {"recording after rest", SurfaceState::recording(0), SurfaceState::rest(), M::arrive},
        {"recording grows", SurfaceState::recording(200), SurfaceState::recording(0), M::glide},
        {"recording after message", SurfaceState::recording(0), message, M::glide},
        {"message", message, SurfaceState::recording(0), M::glide},
        {"status wake from open", statusWake, statusOpen, M::glide},
        {"status wake from rest", statusWake, statusRest, M::track},
        {"status alone", statusAlone, SurfaceState::recording(0), M::glide},
        {"status open", statusOpen, statusWake, M::drop},
        {"status rest from wake", statusRest, SurfaceState::wake(0.3), M::settle},
        {"status rest from status open", statusRest, statusOpen, M::settle},
        {"status rest from status wake", statusRest, statusWake, M::settle},
        {"status rest from alone", statusRest, statusAlone, M::glide},
        {"rest first", SurfaceState::rest(), std::nullopt, M::glide},
        {"rest from rest", SurfaceState::rest(), SurfaceState::rest(), M::glide},
        {"rest from open", SurfaceState::rest(), SurfaceState::open(), M::settle},
        {"rest from wake", SurfaceState::rest(), SurfaceState::wake(0.3), M::settle},
        {"rest from recording", SurfaceState::rest(), SurfaceState::recording(0), M::glide},
        {"open", SurfaceState::open(), SurfaceState::wake(1), M::drop},
        {"celebration", SurfaceState::celebration(40), std::nullopt, M::glide},
        {"hidden", SurfaceState::hidden(), SurfaceState::recording(0), M::glide},
        {"all clear", SurfaceState::allClear(), SurfaceState::hidden(), M::glide},
    };
    // The table names the motion and not its timing, which the next test covers, so a change of
    // durations leaves these cases alone.
    for (const auto& c : cases)
        EXPECT_EQ(SurfaceMotion::toward(c.next, c.previous).kind(), c.motion) << c.what;
}

// Covers each motion that runs on a fixed curve. The drop is a spring with its own test below.
TEST(SurfaceMotionTest, CurvesAndCrossFadesOfEachMotion)
{
    using M = SurfaceMotion::Kind;
    using C = SurfaceCurve::Kind;
    const struct {
        M motion;
        C curve;
        double duration;
        double halfway; // progress at half the duration
        // In order: seconds to fade in, the wait before that, and seconds to fade out. An arrival
        // has {0.06, 0, 0.12}, so its content is in after 0.06 s, while the others need 0.06 +
        // 0.18 = 0.24 s.
        SurfaceFade fade;
    } cases[] = {
        {M::arrive, C::easeOut, 0.08, 0.685, {0.06, 0, 0.12}},
        {M::settle, C::bezier, 0.24, 0.729, {0.18, 0.06, 0.12}},
        {M::track, C::linear, 0.06, 0.5, {0.18, 0.06, 0.12}},
        {M::glide, C::bezier, 0.34, 0.5, {0.18, 0.06, 0.12}},
    };
    for (const auto& c : cases) {
        const SurfaceMotion motion(c.motion);
        SCOPED_TRACE(motion.name().toStdString());
        const SurfaceCurve curve = motion.curve();
        EXPECT_EQ(curve.kind(), c.curve);
        EXPECT_DOUBLE_EQ(curve.duration(), c.duration);
        EXPECT_EQ(curve.progress(0), 0);
        EXPECT_EQ(curve.progress(-1), 0);
        // The end must be exactly 1, so the body stops on its target size and not a fraction
        // beside it. Times before 0 are held at 0 for the same reason at the start.
        EXPECT_EQ(curve.progress(c.duration), 1);
        // Tells apart curves that share their two ends: 0.5 for an even or symmetric one, more for
        // one that does most of its way early.
        EXPECT_NEAR(curve.progress(c.duration / 2), c.halfway, 0.001);
        EXPECT_EQ(motion.contentFade(), c.fade);
    }
    // The glide and settle curves are the ones timer-driven panel moves use.
    EXPECT_NEAR(SurfaceMotion(M::glide).curve().progress(0.1), SurfaceMetrics::glideProgress(0.1), 1e-12);
    // Both curves are compared 0.1 s in, away from the ends where any two curves would agree. If
    // they drifted apart, a panel moved by a timer would no longer keep step with the surface.
    EXPECT_NEAR(SurfaceMotion(M::settle).curve().progress(0.1), SurfaceMetrics::settleProgress(0.1), 1e-12);
}

// The drop passes its target and swings back, so a width or height can for a moment be larger than
// the laid-out one.
TEST(SurfaceMotionTest, TheDropSpringOvershootsAndSettles)
{
    const SurfaceCurve drop = SurfaceMotion(SurfaceMotion::Kind::drop).curve();
    EXPECT_EQ(drop.kind(), SurfaceCurve::Kind::spring);
    EXPECT_EQ(SurfaceMotion(SurfaceMotion::Kind::drop).contentFade(), (SurfaceFade{0.18, 0.06, 0.12}));
    // Response 0.16 s, damping 0.68: the swing falls under a thousandth after about 0.27 s.
    EXPECT_NEAR(drop.duration(), 0.27, 0.01);
    double peak = 0;
    double peakAt = 0;
    // Samples every millisecond and stays short of the end, where the curve is set to its target.
    // The step limits how well the peak's time can be known, hence the tolerance of 2 ms below.
    for (double t = 0; t < drop.duration(); t += 0.001) {
        if (drop.progress(t) > peak) {
            peak = drop.progress(t);
            peakAt = t;
        }
    }
    // The damped oscillator's first peak: at π / ωd, 1 + e^(-ζπ / sqrt(1 - ζ²)) high.
    const double zeta = 0.68;
    // With damping 0.68 the root is about 0.733 and the exponent about -2.91, so the peak is near
    // 1.054, some 5 percent over the target.
    EXPECT_NEAR(peak, 1 + std::exp(-zeta * M_PI / std::sqrt(1 - zeta * zeta)), 0.001);
    // The undamped frequency is 2π / 0.16, so π / ωd comes down to half the response divided by
    // the root, about 0.109 s.
    EXPECT_NEAR(peakAt, 0.16 / 2 / std::sqrt(1 - zeta * zeta), 0.002);
    EXPECT_EQ(drop.progress(drop.duration()), 1);
    // The jump to exactly 1 at the end is too small to see, because the swing has already shrunk
    // to a thousandth just before it.
    EXPECT_NEAR(drop.progress(drop.duration() - 0.001), 1, 0.001);

    // A critically damped spring never passes its target.
    const SurfaceSpring critical{0.3, 1};
    for (double t = 0; t < critical.settleSeconds(); t += 0.005)
        EXPECT_LE(critical.position(t), 1);
    // Checked at the settling time itself, where the spring is allowed to be about a thousandth
    // short of its target. The bound is a little above 0.001 to leave room for rounding.
    EXPECT_NEAR(critical.position(critical.settleSeconds()), 1, 0.0011);
}

} // namespace
