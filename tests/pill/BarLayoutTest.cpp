#include "pill/bar/BarLayout.h"
#include "pill/bar/BarPresence.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(BarLayoutTest, AnchorsComeOnlyFromTheirExactRawNames)
{
    EXPECT_EQ(fromWire<BarAnchor>(u"left"), BarAnchor::left);
    EXPECT_EQ(fromWire<BarAnchor>(u"center"), BarAnchor::center);
    EXPECT_EQ(fromWire<BarAnchor>(u"right"), BarAnchor::right);
    for (const char16_t* other : {u"Left", u"middle", u"", u" right", u"centre"})
        EXPECT_EQ(fromWire<BarAnchor>(other), std::nullopt) << QString::fromUtf16(other).toStdString();
    for (BarAnchor anchor : kAllBarAnchors)
        EXPECT_EQ(fromWire<BarAnchor>(toWire(anchor)), anchor);
}

TEST(BarLayoutTest, AnchorPointsAndMargins)
{
    const struct {
        BarAnchor anchor;
        QSizeF panel;
        double x;
    } cases[] = {
        {BarAnchor::left, {800, 620}, 20}, {BarAnchor::center, {800, 620}, 400}, {BarAnchor::right, {800, 620}, 780},
        {BarAnchor::left, {45, 100}, 15},  {BarAnchor::right, {45, 100}, 30}, // a third of a narrow panel
        {BarAnchor::left, {60, 100}, 20},  {BarAnchor::right, {60, 100}, 40},
    };
    for (const auto& c : cases) {
        const BarLayout layout = BarLayout::make(c.anchor, c.panel);
        EXPECT_EQ(layout.point, QPointF(c.x, c.panel.height() - 10)) << toWire(c.anchor).toStdString();
        EXPECT_EQ(layout.centre, QPointF(c.panel.width() / 2, c.panel.height() - 10));
    }
    EXPECT_EQ(BarLayout(), BarLayout::make(BarAnchor::center)) << "the default layout is the centre one";
}

TEST(BarLayoutTest, OuterEdgeKeepsThePanelInsideTheVisibleFrame)
{
    const struct {
        BarAnchor anchor;
        QRectF visible;
        double x;
    } cases[] = {
        {BarAnchor::left, {0, 0, 1440, 875}, 360},
        {BarAnchor::center, {0, 0, 1440, 875}, 720},
        {BarAnchor::right, {0, 0, 1440, 875}, 1080},
        {BarAnchor::left, {0, 0, 1000, 700}, 220}, // held by the upper bound
        {BarAnchor::center, {0, 0, 1000, 700}, 500},
        {BarAnchor::right, {0, 0, 1000, 700}, 780}, // held by the lower bound
        {BarAnchor::left, {1440, 0, 1440, 875}, 1800}, // a second screen to the right
        {BarAnchor::left, {0, 0, 600, 400}, -180}, // narrower than the panel: the upper bound wins
    };
    for (const auto& c : cases) {
        const BarLayout layout = BarLayout::make(c.anchor);
        const double x = layout.outerEdgeX(c.visible);
        EXPECT_EQ(x, c.x) << toWire(c.anchor).toStdString() << " on " << c.visible.width();
        if (c.visible.width() >= 800) {
            EXPECT_GE(x - layout.point.x(), c.visible.left()) << "the panel's left edge stays inside";
            EXPECT_LE(x - layout.point.x() + 800, c.visible.right()) << "the panel's right edge stays inside";
        }
    }
    // On the narrow frame the panel's right edge meets the frame's right edge.
    EXPECT_EQ(BarLayout::make(BarAnchor::left).outerEdgeX({0, 0, 600, 400}) - 20 + 800, 600);
}

TEST(BarLayoutTest, ArrowShiftFollowsTheClampedBubble)
{
    const struct {
        BarAnchor anchor;
        double arrowX;
        double shift;
    } cases[] = {
        {BarAnchor::left, 30, -30}, // the bubble stops at the 20 pt margin
        {BarAnchor::right, 790, 270}, {BarAnchor::left, 400, 0}, // fits without clamping
        {BarAnchor::center, 30, 0}, // centred bubbles keep their arrow
        {BarAnchor::center, 790, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarLayout::make(c.anchor).arrowShift(300, 40, c.arrowX), c.shift) << c.arrowX;
    // A bubble wider than the panel less both margins is pinned at the left margin.
    EXPECT_EQ(BarLayout::make(BarAnchor::right).arrowShift(900, 40, 700), 700 - 20 - 40);
}

TEST(BarLayoutTest, ViewsStandingOverTheBarLineUpWithIt)
{
    const struct {
        BarAnchor anchor;
        double width;
        double left;
    } cases[] = {
        {BarAnchor::left, 300, 20},  {BarAnchor::center, 300, 250}, {BarAnchor::right, 300, 480},
        {BarAnchor::center, 900, 0}, {BarAnchor::right, 900, 0},    {BarAnchor::left, 800, 0},
    };
    for (const auto& c : cases) {
        const BarLayout layout = BarLayout::make(c.anchor);
        EXPECT_EQ(layout.standingOverBar(c.width), -c.left) << c.width;
        // In a container whose leading edge is at panel x 100, the view lands at the same x.
        EXPECT_EQ(layout.standingOverBar(c.width, 0, 100), -(c.left - 100));
        EXPECT_EQ(layout.standingOverBar(c.width, 7, 100), 7 - (c.left - 100));
    }
}

TEST(BarLayoutTest, CentredViewsKeepTheMargins)
{
    const BarLayout layout = BarLayout::make(BarAnchor::center);
    // Centred on panel x 100 + 300: left edge 350.
    EXPECT_EQ(layout.centredOverBar(100, 300, 100), 300 - (350 - 100));
    // Near the left side: kept at the margin.
    EXPECT_EQ(layout.centredOverBar(100, 10, 0), 10 - 20);
    // Near the right side: kept 20 from the right.
    EXPECT_EQ(layout.centredOverBar(100, 790, 0), 790 - 680);
    // Wider than the panel less both margins: pinned at the left margin.
    EXPECT_EQ(layout.centredOverBar(900, 400, 0), 400 - 20);
}

TEST(BarLayoutTest, LayoutsDifferingOnlyInTheirCentreAreUnequal)
{
    BarLayout a = BarLayout::make(BarAnchor::center);
    BarLayout b = a;
    b.centre.setX(b.centre.x() + 1e-9);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == BarLayout::make(BarAnchor::center));
}

TEST(BarPresenceTest, OnlyAResidentBarShowsChrome)
{
    const QDateTime past = QDateTime::fromSecsSinceEpoch(1000);
    EXPECT_TRUE(BarPresence::resident().showsChrome());
    EXPECT_FALSE(BarPresence::fullScreen().showsChrome());
    EXPECT_FALSE(BarPresence::hidden(past).showsChrome()) << "even when the hide has run out";
    EXPECT_EQ(BarPresence::hidden(past), BarPresence::hidden(past));
    EXPECT_FALSE(BarPresence::hidden(past) == BarPresence::hidden(past.addSecs(1)));
    EXPECT_FALSE(BarPresence::resident() == BarPresence::fullScreen());
}

} // namespace
