#include "pill/bar/BarDrag.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

std::string name(std::optional<BarAnchor> a) { return a ? toWire(*a).toStdString() : "none"; }

TEST(BarDragTest, TheMarkStandsUpLeftOfThePointerAndInsideTheScreen)
{
    const QRectF screen(0, 0, 1440, 900);
    const struct {
        QPointF pointer;
        QPointF mark;
    } cases[] = {
        {{700, 500}, {690, 490}}, // 10 left and 10 above
        {{5, 3}, {18, 18}}, // top-left corner
        {{1439, 899}, {1422, 882}}, // bottom-right corner
        {{-300, 2000}, {18, 882}}, // off the screen altogether
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarDrag::markCenter(c.pointer, screen), c.mark) << c.pointer.x() << "," << c.pointer.y();
    // A frame narrower than both insets: the mark sits at the low one.
    EXPECT_EQ(BarDrag::markCenter({400, 10}, QRectF(100, 0, 20, 900)), QPointF(118, 18));
}

TEST(BarDragTest, PlacesAreTheRestingBarsSeatsAtEachAnchor)
{
    const struct {
        QRectF visible;
        double left, center, right, y;
    } cases[] = {
        {QRectF(0, 0, 1440, 875), 369, 720, 1071, 861.5},
        // Both side anchors clamped so that the panel stays on the screen.
        {QRectF(0, 0, 1000, 700), 229, 500, 771, 686.5},
        // A second screen to the right, under a top panel.
        {QRectF(1440, 30, 1440, 845), 1440 + 369, 1440 + 720, 1440 + 1071, 861.5},
    };
    for (const auto& c : cases) {
        const BarDrag::Places places = BarDrag::places(c.visible, {800, 620});
        ASSERT_EQ(places.size(), 3);
        EXPECT_EQ(places.value(BarAnchor::left), QPointF(c.left, c.y));
        EXPECT_EQ(places.value(BarAnchor::center), QPointF(c.center, c.y));
        EXPECT_EQ(places.value(BarAnchor::right), QPointF(c.right, c.y));
    }
}

TEST(BarDragTest, TheNearestPlaceInReachIsTargetedAndTheHeldOneReachesFurther)
{
    const BarDrag::Places places{
        {BarAnchor::left, {100, 0}}, {BarAnchor::center, {300, 0}}, {BarAnchor::right, {500, 0}}};
    const struct {
        QPointF mark;
        std::optional<BarAnchor> current;
        std::optional<BarAnchor> target;
    } cases[] = {
        {{100, 60}, std::nullopt, BarAnchor::left}, // exactly at the reach
        {{100, 60.5}, std::nullopt, std::nullopt}, // just beyond it
        {{100, 70}, BarAnchor::left, BarAnchor::left}, // the held place reaches 70
        {{100, 70.5}, BarAnchor::left, std::nullopt},
        {{100, 65}, BarAnchor::center, std::nullopt}, // holding another does not help
        {{200, 0}, std::nullopt, std::nullopt}, // between, out of both reaches
        {{250, 0}, BarAnchor::left, BarAnchor::center}, // out of the held reach, in another
        {{300, 0}, std::nullopt, BarAnchor::center},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarDrag::target(c.mark, places, BarDrag::kReach, c.current), c.target)
            << c.mark.x() << "," << c.mark.y() << " holding " << name(c.current);

    // Equal distances: the earlier in left, centre, right order.
    const BarDrag::Places close{{BarAnchor::left, {0, 0}}, {BarAnchor::center, {80, 0}}, {BarAnchor::right, {160, 0}}};
    EXPECT_EQ(BarDrag::target({40, 0}, close, 60, std::nullopt), BarAnchor::left);
    EXPECT_EQ(BarDrag::target({120, 0}, close, 60, std::nullopt), BarAnchor::center);
    EXPECT_EQ(BarDrag::target({120, 0}, close, 60, BarAnchor::right), BarAnchor::center) << "not strictly nearer";
    EXPECT_EQ(BarDrag::target({0, 0}, {}, 60, std::nullopt), std::nullopt) << "no places";
    const BarDrag::Places onlyRight{{BarAnchor::right, {160, 0}}};
    EXPECT_EQ(BarDrag::target({160, 0}, onlyRight, 60, std::nullopt), BarAnchor::right);
}

TEST(BarDragTest, LightsOpenAllThenGrowTheTargetThenKeepOnlyTheLanded)
{
    using L = BarDrag::Light;
    const struct {
        std::optional<BarAnchor> target, landed;
        L left, center, right;
    } cases[] = {
        {std::nullopt, std::nullopt, {60, 1}, {60, 1}, {60, 1}},
        {BarAnchor::center, std::nullopt, {60, 0.5}, {70, 1}, {60, 0.5}},
        {BarAnchor::center, BarAnchor::left, {60, 1}, {60, 0}, {60, 0}},
        {std::nullopt, BarAnchor::right, {60, 0}, {60, 0}, {60, 1}},
    };
    for (const auto& c : cases) {
        const auto lights = BarDrag::lights(c.target, c.landed, 60);
        EXPECT_EQ(lights.value(BarAnchor::left), c.left) << name(c.target) << " / " << name(c.landed);
        EXPECT_EQ(lights.value(BarAnchor::center), c.center) << name(c.target) << " / " << name(c.landed);
        EXPECT_EQ(lights.value(BarAnchor::right), c.right) << name(c.target) << " / " << name(c.landed);
    }
}

} // namespace
