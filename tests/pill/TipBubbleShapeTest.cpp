// The bubble's outline: where its arrow's tip stands and how its corners give way in small bubbles.
#include "pill/tips/TipBubbleShape.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The outline's lowest point: the arrow's tip.
QPointF lowest(const QPainterPath& path)
{
    QPointF low(0, -1e9);
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.y > low.y())
            low = QPointF(e.x, e.y);
    }
    return low;
}

} // namespace

TEST(TipBubbleShapeTest, TheArrowsTipIsKeptClearOfTheCorners)
{
    // Corner 16, arrow 16 wide and 8 high, as the pro tips' bubbles draw it.
    const struct {
        const char* name;
        double width, height, inset;
        double tipX;
    } rows[] = {
        {"the wanted inset", 300, 80, 150, 150},
        {"no inset: radius and half base from the left", 300, 80, 0, 24},
        {"past the width: as far from the right", 300, 80, 400, 276},
        {"narrower than both limits: the right one wins", 40, 80, 0, 16},
        // A body 12 high rounds its ends by 6: the tip may come nearer the sides.
        {"a low body's smaller radius", 300, 20, 0, 14},
    };
    for (const auto& row : rows) {
        const QPainterPath path = TipBubbleShape::outline(QRectF(0, 0, row.width, row.height), 16, row.inset, 16, 8);
        const QPointF tip = lowest(path);
        EXPECT_DOUBLE_EQ(tip.x(), row.tipX) << row.name;
        EXPECT_DOUBLE_EQ(tip.y(), row.height) << row.name << ": the tip hangs at the bottom";
    }
}

TEST(TipBubbleShapeTest, TheBodyStopsAboveTheArrowAndALowOneHasRoundEnds)
{
    const QPainterPath tall = TipBubbleShape::outline(QRectF(0, 0, 300, 80), 16, 150, 16, 8);
    EXPECT_TRUE(tall.contains(QPointF(150, 76))) << "inside the arrow";
    EXPECT_FALSE(tall.contains(QPointF(20, 76))) << "beside the arrow, below the body";
    EXPECT_TRUE(tall.contains(QPointF(20, 70)));
    EXPECT_FALSE(tall.contains(QPointF(1, 1))) << "the rounded corner is cut";

    // A body 20 high under a corner of 16: its short sides become half circles of radius 10.
    const QPainterPath low = TipBubbleShape::outline(QRectF(0, 0, 300, 28), 16, 150, 16, 8);
    EXPECT_TRUE(low.contains(QPointF(10, 10)));
    EXPECT_FALSE(low.contains(QPointF(2, 3)));
    EXPECT_EQ(low.boundingRect(), QRectF(0, 0, 300, 28));
}
