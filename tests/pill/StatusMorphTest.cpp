// The status word morphing into the open bar's chip: the widths it morphs between, the progress
// and the chip at a width, the buttons revealed one by one, and a row that only morphs once it has
// been seen at its pill's width (or open).
#include "pill/surface/StatusMorph.h"
#include "pill/bar/FloatBar.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using namespace vq;

namespace {

const BarStatus kWord80{80, false};
const BarStatus kClosable80{80, true};

TEST(StatusMorphFrame, ThePillTheChipAndTheFullRowAndTheChipAtAWidth)
{
    struct Row {
        const char* name;
        BarStatus status;
        double width;
        double progress, chipWidth, chipHeight, rowShift, opacity, closeOpacity;
        bool live;
    };
    const Row rows[] = {
        // e = 80 + 40 = 120, d = 80 + 32 = 112, full = 192 + 112 + 12 = 316.
        {"at the pill's width", kWord80, 120, 0, 120, 30, 120 - 118, 1, 0, false},
        {"half way", kWord80, 218, 0.5, 116, 29, 3 + 116 - 118, 1, 0, false},
        {"the full row", kWord80, 316, 1, 112, 28, 0, 1, 1, true},
        {"wider than the row", kWord80, 400, 1, 112, 28, 0, 1, 1, true},
        {"narrower than the pill: fading in", kWord80, 114, 0, 120, 30, 2, 0.5, 0, false},
        {"12 points short: invisible", kWord80, 108, 0, 120, 30, 2, 0, 0, false},
        // Closable: d = 80 + 22 + 29 = 131, full = 335.
        {"closable at 0.9: no clicks, close at 0.8", kClosable80, 120 + 0.9 * 215, 0.9, 120 + 11 * 0.9, 30 - 1.8,
         5.4 + 120 + 11 * 0.9 - 137, 1, 0.8, false},
        {"closable whole", kClosable80, 335, 1, 131, 28, 0, 1, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const StatusMorphFrame f = StatusMorphFrame::at(row.status, row.width, true);
        EXPECT_DOUBLE_EQ(f.pillWidth, 120);
        EXPECT_NEAR(f.progress, row.progress, 1e-9);
        EXPECT_NEAR(f.morphWidth, row.chipWidth, 1e-9);
        EXPECT_NEAR(f.morphHeight, row.chipHeight, 1e-9);
        EXPECT_NEAR(f.chipShift, 6 * row.progress, 1e-9);
        EXPECT_NEAR(f.rowShift, row.rowShift, 1e-9);
        EXPECT_NEAR(f.wordInset, 14 - 4 * row.progress, 1e-9);
        EXPECT_NEAR(f.opacity, row.opacity, 1e-9);
        EXPECT_NEAR(f.closeOpacity, row.closeOpacity, 1e-9);
        EXPECT_EQ(f.live, row.live);
    }
    const StatusMorphFrame f = StatusMorphFrame::at(kWord80, 218, true);
    EXPECT_DOUBLE_EQ(f.chipWidth, 112);
    EXPECT_DOUBLE_EQ(f.fullWidth, 316);
    EXPECT_DOUBLE_EQ(f.fullWidth, FloatBar::openWidth(kWord80));
}

TEST(StatusMorphFrame, ButtonsAppearOneByOneFromTheLeftAsTheSurfaceWidens)
{
    // The seats' right edges in the open row: the chip (6 + 112), then 32 apart.
    const double dictate = 6 + 112 + 32, hide = 6 + 112 + 6 * 32;
    struct Row {
        double width;
        double dictate, hide;
    };
    const Row rows[] = {
        {120, 0, 0}, // progress 0: nothing, whatever the edge says
        {316, 1, 1}, // whole: every button
        // Half way (218) the row stands 1 point right of its open place and the reveal edge is at
        // 211: dictate is in, hide far out.
        {218, 1, 0},
        {190, 1, 0},
        // Hide's edge, shifted, is 6 points inside at 316 and fades out over the 10 beyond.
        {311, 1, 0.5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.width);
        const StatusMorphFrame f = StatusMorphFrame::at(kWord80, row.width, true);
        EXPECT_NEAR(f.reveal(dictate, row.width), row.dictate, 1e-9);
        EXPECT_NEAR(f.reveal(hide, row.width), row.hide, 0.02);
    }
    // The edge the view reads agrees with the reveal.
    const StatusMorphFrame half = StatusMorphFrame::at(kWord80, 250, true);
    EXPECT_NEAR(half.reveal(200, 250), std::clamp((half.revealEdge(250) - 200) / 10 + 1, 0.0, 1.0), 1e-12);
    EXPECT_TRUE(std::isinf(StatusMorphFrame::at(kWord80, 120, true).revealEdge(120)));
}

TEST(StatusMorph, ARowShrinkingFromAWiderShapeStaysAPlainPillUntilSeenAtItsWidth)
{
    StatusMorph morph;
    morph.setWordWidth(80);
    morph.setLook(QStringLiteral("rest"));
    morph.setWidth(160); // shrinking from the recording capsule
    EXPECT_FALSE(morph.armed());
    EXPECT_EQ(morph.progress(), 0) << "no buttons while wider than the pill";
    EXPECT_EQ(morph.chipWidth(), 120);
    morph.setWidth(130);
    EXPECT_EQ(morph.progress(), 0);
    morph.setWidth(120.4);
    EXPECT_TRUE(morph.armed()) << "settled at the pill's width";
    morph.setWidth(218);
    EXPECT_DOUBLE_EQ(morph.progress(), 0.5) << "waking now reveals the row";
    morph.setWidth(160);
    EXPECT_TRUE(morph.armed()) << "never unarmed while the row lives";
}

TEST(StatusMorph, OpenMorphsAtOnceAndArmsTheRow)
{
    StatusMorph morph;
    morph.setWordWidth(80);
    morph.setWidth(218);
    EXPECT_EQ(morph.progress(), 0);
    QSignalSpy changed(&morph, &StatusMorph::changed);
    morph.setLook(QStringLiteral("open"));
    EXPECT_DOUBLE_EQ(morph.progress(), 0.5);
    EXPECT_TRUE(morph.armed());
    EXPECT_EQ(changed.count(), 1);
    morph.setLook(QStringLiteral("wake"));
    EXPECT_DOUBLE_EQ(morph.progress(), 0.5) << "armed: it goes on morphing";
}

TEST(StatusMorph, MadeByQmlItArmsOnlyOnceItsFirstInputsAreIn)
{
    StatusMorph morph;
    morph.classBegin();
    morph.setWordWidth(80); // the width is still 0 here
    morph.setWidth(160);
    morph.componentComplete();
    EXPECT_FALSE(morph.armed());
}

} // namespace
