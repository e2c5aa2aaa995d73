// The spotlight over the screen on the manual clock and a fake window: play's hole following the
// bar and its timed fade, a second play replacing the first, the drag's lift, light smoothing,
// landing and springing back, the ends by a click or key, no window without a compositor, and the
// holes image probed pixel by pixel.
#include "pill/bar/BarSpotlight.h"
#include "fakes/FakeOverlayWindow.h"
#include "support/TestClock.h"

#include <QSignalSpy>

#include <cmath>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The cases below also use half of it, 79, for a light that is half clear.
constexpr int kDimAlpha = 158; // 0.62 of 255

// The spotlight reaches its surroundings through the links alone: a fake window, the two switches
// and the watch for presses. The switches are read when a link is called, so a test can change
// them after the spotlight is built.
class BarSpotlightTest : public test::ClockTest {
protected:
    BarSpotlightTest()
    {
        BarSpotlight::Links links;
        links.makeWindow = [this] {
            auto w = std::make_unique<test::FakeOverlayWindow>();
            // The spotlight owns the window; the fixture keeps a bare pointer to look at it. The
            // count tells whether a new window was made or an old one used again.
            window = w.get();
            ++windowsMade;
            return w;
        };
        links.composited = [this] { return composited; };
        links.reduceMotion = [this] { return reducedMotion; };
        // Counts switching on and switching off alike, so one play from start to end makes two
        // changes.
        links.watchPresses = [this](bool on) {
            watching = on;
            ++watchChanges;
        };
        spotlight = std::make_unique<BarSpotlight>(std::move(links));
    }

    // Asks the spotlight first, so the bare pointer is looked at only while the spotlight says
    // that it is shown.
    bool shown() const { return spotlight->isShown() && window && window->visible; }
    // Nothing shown and nothing running.
    bool atRest() const { return !spotlight->isShown() && !spotlight->isTicking() && !watching; }
    void beginDrag(QPointF mark = {500, 400}) { spotlight->beginDrag(screen, places, seat, mark); }

    const QRect screen{0, 0, 1440, 900};
    const BarDrag::Places places = BarDrag::places(QRectF(0, 0, 1440, 875), {800, 620});
    const QRectF seat{700, 850, 16, 16};
    bool composited = true;
    bool reducedMotion = false;
    test::FakeOverlayWindow* window = nullptr;
    int windowsMade = 0;
    bool watching = false;
    int watchChanges = 0;
    // Declared last and so destroyed first, while the members its links write to still exist.
    std::unique_ptr<BarSpotlight> spotlight;
};

TEST(BarSpotlightHolesTest, TheHolesImageClearsEachHoleToItsLightAndRampsBackOverTheSoftEdge)
{
    using Hole = BarSpotlight::Hole;
    // One fully clear hole with a radius of 20. The probes at 18, 33 and 47 to its right fall
    // inside the radius, about the middle of the soft edge, and past its end.
    const QList<Hole> one{{QPointF(100, 50), BarDrag::Light{20, 1}}};
    const struct {
        const char* what;
        QList<Hole> holes;
        QPoint probe;
        int alpha;
        int tolerance;
    } cases[] = {
        {"no hole: the dim", {}, {100, 50}, kDimAlpha, 1},
        {"the centre", one, {100, 50}, 0, 0},
        {"inside the radius", one, {100 + 18, 50}, 0, 1},
        {"halfway down the soft edge", one, {100 + 33, 50}, kDimAlpha / 2, 12},
        {"beyond the soft edge", one, {100 + 47, 50}, kDimAlpha, 1},
        {"half clear", {{QPointF(100, 50), BarDrag::Light{20, 0.5}}}, {100, 50}, kDimAlpha / 2, 2},
        {"clear at 0.001 cuts nothing", {{QPointF(100, 50), BarDrag::Light{20, 0.001}}}, {100, 50}, kDimAlpha, 1},
        {"two holes", {one[0], {QPointF(20, 20), BarDrag::Light{5, 1}}}, {20, 20}, 0, 0},
    };
    for (const auto& c : cases) {
        const QImage image = BarSpotlight::holesImage(QSizeF(200, 100), c.holes);
        ASSERT_EQ(image.size(), QSize(200, 100)) << c.what;
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        // The expected alpha is the dim less the share that the light clears: at 0.5 clear, 158
        // becomes 79. The wide tolerance halfway down the edge leaves room for the shape of the
        // ramp.
        EXPECT_NEAR(image.pixelColor(c.probe).alpha(), c.alpha, c.tolerance) << c.what;
    }
    // The dim's own colour, #080C0A.
    const QColor dim = BarSpotlight::holesImage(QSizeF(4, 4), {}).pixelColor(1, 1);
    // The image stores its colours multiplied by their alpha, and reading a pixel divides again.
    // The rounding can cost a step, hence the tolerance of one.
    EXPECT_NEAR(dim.red(), 8, 1);
    EXPECT_NEAR(dim.green(), 12, 1);
    EXPECT_NEAR(dim.blue(), 10, 1);
    // One pixel per point, rounded up, at least one.
    EXPECT_EQ(BarSpotlight::holesImage(QSizeF(10.2, 5.5), {}).size(), QSize(11, 6));
    EXPECT_EQ(BarSpotlight::holesImage(QSizeF(0, 0), {}).size(), QSize(1, 1));
}

TEST_F(BarSpotlightTest, PlayFollowsTheBarForItsTimeThenFadesAndLeavesNothingRunning)
{
    QRectF bar(600, 850, 230, 36);
    // The rectangle is captured by reference, so moving `bar` later in the test moves what the
    // spotlight sees on its next tick.
    spotlight->play(screen, [&] { return std::optional(bar); });
    ASSERT_TRUE(shown());
    EXPECT_EQ(window->frame, screen);
    EXPECT_TRUE(window->input.isEmpty()) << "clicks pass through";
    EXPECT_TRUE(watching) << "a click or key ends it";
    EXPECT_FALSE(spotlight->isDragging());
    // The reach is the screen's diagonal, the root of 1440² + 900². The centre below is the bar's
    // own, 600 + 115 and 850 + 18, and 172.5 is three quarters of its width of 230.
    EXPECT_NEAR(spotlight->reach(), 1698.1, 0.1);
    EXPECT_EQ(spotlight->playCentre(), QPointF(715, 868));
    EXPECT_DOUBLE_EQ(spotlight->playHoleRadius(), 172.5);
    EXPECT_DOUBLE_EQ(BarSpotlight::playRadius(18), 60) << "around the resting shape";
    EXPECT_DOUBLE_EQ(spotlight->alpha(), 0);

    // Halfway through the 0.2 s in which the dim comes up; the next 100 ms complete it.
    clock->advance(100);
    EXPECT_GT(spotlight->alpha(), 0);
    EXPECT_LT(spotlight->alpha(), 1);
    clock->advance(100);
    EXPECT_DOUBLE_EQ(spotlight->alpha(), 1);

    bar.moveLeft(300);
    clock->advance(16);
    EXPECT_EQ(spotlight->playCentre(), QPointF(415, 868)) << "the hole follows the bar";

    // 216 ms have passed, so this leads to 1560, just after the fade began at 1550. The bar moves
    // after that, and its new centre of 115 must not be taken up.
    clock->advance(1550 - 216 + 10);
    bar.moveLeft(0);
    clock->advance(16);
    EXPECT_EQ(spotlight->playCentre(), QPointF(415, 868)) << "after 1.55 s the hole stays";
    EXPECT_TRUE(shown());
    EXPECT_LT(spotlight->alpha(), 1) << "fading";

    // From 1576 to 1990, 10 ms before the end at 1550 + 450 = 2000; the next step leads to 2010.
    clock->advance(2000 - 1576 - 10);
    EXPECT_TRUE(shown());
    clock->advance(20);
    EXPECT_TRUE(atRest()) << "gone 0.45 s after the fade began";
    EXPECT_EQ(watchChanges, 2);
}

TEST_F(BarSpotlightTest, AClickOrKeyEndsAPlayAtOnceAndASecondPlayReplacesTheFirst)
{
    const auto bar = [] { return std::optional(QRectF(600, 850, 230, 36)); };
    spotlight->play(screen, bar);
    clock->advance(500);
    spotlight->pressSeen();
    EXPECT_TRUE(atRest()) << "no fade";

    spotlight->play(screen, bar);
    // The first play is still holding when the second begins. With the one ended by the press,
    // that makes three plays and three windows.
    clock->advance(1000);
    spotlight->play(screen, bar);
    EXPECT_EQ(windowsMade, 3);
    EXPECT_TRUE(shown());
    // This is 2200 ms after the first play began, past its end at 2000, but only 1200 ms into the
    // second, which is still at full strength. The last step leads to 2010 ms of the second.
    clock->advance(1200);
    EXPECT_TRUE(shown()) << "the first play's fade was disarmed";
    EXPECT_DOUBLE_EQ(spotlight->alpha(), 1);
    clock->advance(800 + 10);
    EXPECT_TRUE(atRest()) << "the second runs its full 1.55 s and fade";
}

TEST_F(BarSpotlightTest, TheMarkLiftsFromTheSeatAndChasesThePointer)
{
    beginDrag({500, 400});
    ASSERT_TRUE(shown());
    EXPECT_TRUE(spotlight->isDragging());
    EXPECT_FALSE(watching) << "a drag is not ended by presses";
    // The mark starts at the middle of its seat, 700 + 8 and 850 + 8, at the seat's size of 16,
    // and grows to 36 on its way to the pointer.
    EXPECT_EQ(spotlight->markCenter(), QPointF(708, 858));
    EXPECT_DOUBLE_EQ(spotlight->markSize(), 16);
    EXPECT_EQ(spotlight->lights(), BarDrag::lights(std::nullopt, std::nullopt, BarDrag::kReach)) << "all open";
    ASSERT_FALSE(spotlight->holes().isNull());
    EXPECT_EQ(spotlight->holes().size(), screen.size());

    clock->advance(96);
    EXPECT_GT(spotlight->markSize(), 16);
    EXPECT_LT(spotlight->markSize(), 36);
    // The pointer moves in the middle of the lift. 96 + 104 ms make up the whole 0.2 s, and the
    // lift has to end at the new position, not at the one it set out for.
    spotlight->follow({300, 300}, std::nullopt);
    clock->advance(104);
    EXPECT_EQ(spotlight->markCenter(), QPointF(300, 300)) << "the pointer's latest position";
    EXPECT_DOUBLE_EQ(spotlight->markSize(), 36);

    spotlight->follow({320, 310}, std::nullopt);
    // The clock has not moved since the call, so this needs no tick.
    EXPECT_EQ(spotlight->markCenter(), QPointF(320, 310)) << "at once after the lift";
    clock->advance(100);
    EXPECT_FALSE(spotlight->isTicking()) << "nothing moves: no frames";
}

TEST_F(BarSpotlightTest, WithReducedMotionTheMarkJumpsToThePointerAndToItsPlace)
{
    reducedMotion = true;
    beginDrag({500, 400});
    EXPECT_EQ(spotlight->markCenter(), QPointF(500, 400)) << "lifted at once";
    EXPECT_DOUBLE_EQ(spotlight->markSize(), 36);
    int opened = 0;
    spotlight->land(BarAnchor::right, [&] { ++opened; });
    clock->advance(16);
    EXPECT_EQ(opened, 1) << "there in one tick";
    EXPECT_GT(spotlight->markAlpha(), 0) << "the mark's own fade is unchanged";
}

TEST_F(BarSpotlightTest, LightsApproachTheirGoalsSmoothlyAndSnap)
{
    beginDrag();
    // Long enough for the lift to be over, so only the lights can still be moving.
    clock->advance(300);
    QSignalSpy redrawn(spotlight.get(), &BarSpotlight::holesChanged);
    spotlight->follow(places.value(BarAnchor::left), BarAnchor::left);
    clock->advance(16);
    // The share of the remaining way covered in one 16 ms frame with a time constant of 50 ms,
    // about 0.27. The radius goes from 60 towards 70 and reaches about 62.7; the clearness of
    // another place falls from 1 towards 0.5, to about 0.86.
    const double k = 1 - std::exp(-0.016 / 0.05);
    EXPECT_NEAR(spotlight->lights().value(BarAnchor::left).radius, 60 + 10 * k, 1e-9);
    EXPECT_NEAR(spotlight->lights().value(BarAnchor::center).clear, 1 - 0.5 * k, 1e-9);
    EXPECT_EQ(redrawn.count(), 1);

    clock->advance(1000);
    // An approach by shares comes ever closer without arriving, so it has to snap to the goal at
    // the end; otherwise the ticking would not stop.
    EXPECT_EQ(spotlight->lights(), BarDrag::lights(BarAnchor::left, std::nullopt, BarDrag::kReach)) << "snapped";
    EXPECT_FALSE(spotlight->isTicking());
    const int settled = int(redrawn.count());
    clock->advance(500);
    EXPECT_EQ(redrawn.count(), settled) << "no redraw once settled";

    // A new target after a pause starts from the light as it stood: no jump.
    spotlight->follow(places.value(BarAnchor::center), BarAnchor::center);
    clock->advance(16);
    // The spotlight stood idle for half a second before this. The first step has to count as one
    // frame of 16 ms; counting the idle time too would carry the light almost to its goal at once.
    EXPECT_NEAR(spotlight->lights().value(BarAnchor::center).radius, 60 + 10 * k, 1e-9);
}

TEST_F(BarSpotlightTest, ADragRedrawsOnlyAroundTheChangedHolesAsAWholeDrawingWould)
{
    beginDrag();
    clock->advance(300);
    EXPECT_EQ(spotlight->holesChangedRect(), spotlight->holes().rect()) << "the first drawing is whole";
    // Draws the same lights from nothing, as the measure for the image that is redrawn in parts.
    const auto wholeDrawing = [&] {
        QList<BarSpotlight::Hole> holes;
        for (BarAnchor anchor : kAllBarAnchors)
            holes.append({places.value(anchor), spotlight->lights().value(anchor)});
        return BarSpotlight::holesImage(QSizeF(screen.size()), holes);
    };
    QSignalSpy redrawn(spotlight.get(), &BarSpotlight::holesChanged);
    // Toward one place, then another, then none: every light grows, shrinks or dims on the way.
    for (const std::optional<BarAnchor> target :
         {std::optional(BarAnchor::left), std::optional(BarAnchor::right), std::optional<BarAnchor>()}) {
        spotlight->follow(target ? places.value(*target) : QPointF(720, 200), target);
        for (int frame = 0; frame < 8; ++frame) {
            clock->advance(16);
            const QRect changed = spotlight->holesChangedRect();
            EXPECT_LT(qint64(changed.width()) * changed.height(), qint64(screen.width()) * screen.height() / 2)
                << "frame " << frame << ": only around the holes";
            // Compares the whole image, so a trace of an old light left outside the redrawn part
            // would show.
            EXPECT_EQ(spotlight->holes(), wholeDrawing()) << "frame " << frame;
        }
    }
    // Three targets with eight frames each, and at least one redraw for each frame.
    EXPECT_GE(redrawn.count(), 24);
}

TEST_F(BarSpotlightTest, ASpringBackOverItsOwnPlaceIsGoneWhileTheHolesStillFade)
{
    beginDrag();
    clock->advance(300);
    int opened = 0;
    // `true` says the mark is let go over its own place, which takes 0.24 s here; `false`, in the
    // next test, gives the longer glide.
    spotlight->springBack(BarAnchor::center, true, [&] { ++opened; });
    clock->advance(239);
    EXPECT_EQ(opened, 0);
    clock->advance(1);
    EXPECT_EQ(opened, 1) << "the mark arrives after 0.24 s";
    EXPECT_EQ(spotlight->markCenter(), places.value(BarAnchor::center));
    // 380 ms after the release. The mark arrived at 240 and needs 150 more to fade, so everything
    // ends at 390, before the holes' own 450 ms are over.
    clock->advance(140);
    EXPECT_TRUE(shown());
    EXPECT_GT(spotlight->holesOpacity(), 0) << "the holes' 0.45 s fade still runs";
    clock->advance(10);
    EXPECT_TRUE(atRest()) << "gone 0.39 s after the release";
    EXPECT_EQ(opened, 1);
}

TEST_F(BarSpotlightTest, ASpringBackFromAfarGlidesAndAStopDropsItsCallback)
{
    beginDrag();
    clock->advance(300);
    int opened = 0;
    spotlight->springBack(BarAnchor::center, false, [&] { ++opened; });
    clock->advance(300);
    EXPECT_EQ(opened, 0);
    clock->advance(40);
    EXPECT_EQ(opened, 1) << "the glide takes 0.34 s";

    beginDrag();
    clock->advance(300);
    spotlight->springBack(BarAnchor::center, false, [&] { ++opened; });
    clock->advance(100);
    // Stopped 100 ms into the 340 ms glide. The counter still holds the 1 from the first spring
    // back, so a late callback would make it 2.
    spotlight->stop();
    clock->advance(1000);
    EXPECT_EQ(opened, 1) << "never after a stop";
    EXPECT_TRUE(atRest());
}

TEST_F(BarSpotlightTest, ALandingKeepsItsHoleAWhileUntilAClickAndTheOthersFadeOut)
{
    beginDrag();
    spotlight->follow(places.value(BarAnchor::right), BarAnchor::right);
    clock->advance(300);
    // With the right place as target, the left light has dimmed to half. The fade after landing
    // has to start from there and not from full light.
    const double before = spotlight->lights().value(BarAnchor::left).clear;
    ASSERT_NEAR(before, 0.5, 0.01);
    int opened = 0;
    spotlight->land(BarAnchor::right, [&] { ++opened; });
    clock->advance(16);
    const double after = spotlight->lights().value(BarAnchor::left).clear;
    EXPECT_LT(after, before);
    EXPECT_GT(after, 0.2) << "no jump";
    EXPECT_DOUBLE_EQ(spotlight->lights().value(BarAnchor::right).clear, 1);
    // Completes the 240 ms the mark needs to arrive, and the callback runs at the arrival.
    clock->advance(240 - 16);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(watching) << "now a click or key ends it";
    clock->advance(150);
    EXPECT_DOUBLE_EQ(spotlight->markAlpha(), 0) << "the mark faded away";
    // Counted from the arrival, the hole stays 1200 ms and then fades for 450. With 150 already
    // gone, this stops 10 ms before the end.
    clock->advance(1200 + 450 - 150 - 10);
    EXPECT_TRUE(shown());
    clock->advance(20);
    EXPECT_TRUE(atRest());

    beginDrag();
    clock->advance(300);
    spotlight->land(BarAnchor::left, [] {});
    // 600 ms after the release is 360 after the arrival, well inside the wait.
    clock->advance(600);
    ASSERT_TRUE(shown());
    spotlight->pressSeen();
    EXPECT_TRUE(atRest()) << "a click during the wait ends it at once";
}

TEST_F(BarSpotlightTest, WithoutACompositorNothingShowsAndTheDragStillEnds)
{
    composited = false;
    spotlight->play(screen, [] { return std::optional(QRectF(600, 850, 230, 36)); });
    beginDrag();
    EXPECT_EQ(windowsMade, 0);
    EXPECT_TRUE(atRest());
    int opened = 0;
    // Without a window there is no glide to wait for, yet the caller still needs its callback to
    // finish the drag. Both calls run it before they return, as the clock does not move here.
    spotlight->land(BarAnchor::left, [&] { ++opened; });
    spotlight->springBack(BarAnchor::center, true, [&] { ++opened; });
    EXPECT_EQ(opened, 2) << "at once";
    EXPECT_EQ(watchChanges, 0);
    // No drag was really begun, so a pointer move has to change nothing and start no ticking.
    spotlight->follow({300, 300}, BarAnchor::left);
    EXPECT_TRUE(atRest());
}

} // namespace
