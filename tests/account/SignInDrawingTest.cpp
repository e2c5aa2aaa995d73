// The outline reader behind the provider's mark, and the mark it draws.
#include "account/GoogleGlyph.h"
#include "account/SVGPath.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

using SVGPath::Command;
using SVGPath::Token;

QList<QPointF> points(const QPainterPath& path)
{
    QList<QPointF> out;
    for (int i = 0; i < path.elementCount(); ++i)
        out << QPointF(path.elementAt(i));
    return out;
}

TEST(SVGPathTest, TokensSplitAtSignsSecondPointsAndSeparators)
{
    const struct {
        const char* data;
        QList<Token> tokens;
    } rows[] = {
        {"M10-5.5.5z", {Command{u'M'}, 10.0, -5.5, 0.5, Command{u'z'}}},
        {"5-3", {5.0, -3.0}},
        {".5.5", {0.5, 0.5}},
        {"L 1,2\n+3", {Command{u'L'}, 1.0, 2.0, 3.0}},
        // A lone sign or point is dropped; there is no exponent: e is a command.
        {"- . 7", {7.0}},
        {"1e5", {1.0, Command{u'e'}, 5.0}},
        {"", {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SVGPath::tokenize(QString::fromLatin1(row.data)), row.tokens) << row.data;
}

TEST(SVGPathTest, ReadsMovesLinesAndClosesRelativeAndAbsolute)
{
    const struct {
        const char* data;
        QList<QPointF> points;
    } rows[] = {
        // Numbers after a move are lines; Z goes back to the subpath's start, where a later
        // relative command begins (in a new subpath: the path moves there first).
        {"m10 10 5 0 0 5z", {{10, 10}, {15, 10}, {15, 15}, {10, 10}}},
        {"m10 10 5 0 0 5z l1 1", {{10, 10}, {15, 10}, {15, 15}, {10, 10}, {10, 10}, {11, 11}}},
        {"M1 1 H5 V7 h-2 v-3", {{1, 1}, {5, 1}, {5, 7}, {3, 7}, {3, 4}}},
        // Numbers after Z without a command are skipped.
        {"M0 0 L4 0 Z 9 9 L0 4", {{0, 0}, {4, 0}, {0, 0}, {0, 0}, {0, 4}}},
        // Missing numbers count as 0: controls (1, 2) and (3, 0), end (0, 0).
        {"C1 2 3", {{0, 0}, {1, 2}, {3, 0}, {0, 0}}},
        // S after a line starts at the current point; after C it reflects C's second control.
        {"M0 0 L10 0 S20 10 30 0", {{0, 0}, {10, 0}, {10, 0}, {20, 10}, {30, 0}}},
        {"M0 0 C0 10 10 10 10 0 s10 -10 10 0", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(points(SVGPath::parse(QString::fromLatin1(row.data))), row.points) << row.data;
}

TEST(SVGPathTest, UnsupportedCommandsDrawNothing)
{
    EXPECT_TRUE(SVGPath::parse(QStringLiteral("A5 5 0 0 1 10 10")).isEmpty());
    EXPECT_EQ(points(SVGPath::parse(QStringLiteral("M1 1 Q2 2 3 3 L4 4"))), (QList<QPointF>{{1, 1}, {4, 4}}));
}

TEST(GoogleGlyphTest, TheFourPartsFillTheirPlacesOnTheGrid)
{
    const auto& parts = GoogleGlyph::parts();
    ASSERT_EQ(parts.size(), 4);
    const struct {
        QPointF at;
        int part; // -1: the hollow of the letter
    } rows[] = {{{24, 3}, 0}, {{40, 24}, 1}, {{4, 24}, 2}, {{24, 44}, 3}, {{20, 24}, -1}, {{24, 30}, -1}};
    for (const auto& row : rows)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(parts[i].outline.contains(row.at), i == row.part)
                << row.at.x() << "," << row.at.y() << " in " << i;
    QRectF bounds;
    for (const auto& part : parts)
        bounds |= part.outline.boundingRect();
    EXPECT_NEAR(bounds.left(), 0, 0.01);
    EXPECT_NEAR(bounds.top(), 0, 0.01);
    EXPECT_NEAR(bounds.bottom(), 48, 0.01);
    EXPECT_LE(bounds.right(), 48);
    EXPECT_EQ(parts[0].color, QColor(0xEA, 0x43, 0x35));
    EXPECT_DOUBLE_EQ(GoogleGlyph::scale(QSizeF(32, 16)), 16.0 / 48) << "the smaller side, from the corner";
}

} // namespace
