// The microphone menu's press: the row under a point by the frames the rows reported (the
// earlier row wins where frames overlap, stale frames never match), the divider after the system
// default's row, and what one press of the microphone button asks of the session.
#include "pill/sheets/PillMicMenu.h"
#include "PillFixture.h"
#include "pill/sheets/MicMenuState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class PillMicMenuTest : public test::PillTest {
protected:
    PillMicMenuTest() { menu.setMenu(&pill.micMenu()); }
    static MicMenuRow row(const char* id, const char* name)
    {
        return {QString::fromLatin1(id), QString::fromLatin1(name), QStringLiteral("mic")};
    }
    PillMicMenu menu;
};

TEST_F(PillMicMenuTest, TheRowUnderAPointIsTheFirstCurrentRowWhoseFrameHoldsIt)
{
    EXPECT_FALSE(PillMicMenu::menuRow(pill.micMenu(), {10, 10})) << "no menu";
    pill.micMenu().setRows(QList<MicMenuRow>{row("", "System default"), row("usb", "Yeti"), row("hdmi", "Monitor")});
    pill.micMenu().micMenuRowFrames = {
        {QString(""), QRectF(100, 100, 220, 26)},
        {QStringLiteral("usb"), QRectF(100, 127, 220, 26)},
        {QStringLiteral("hdmi"), QRectF(100, 140, 220, 26)}, // overlaps the row above
        {QStringLiteral("gone"), QRectF(0, 0, 800, 620)}, // a row no longer in the menu
    };
    struct Row {
        QPointF p;
        std::optional<QString> id;
    };
    const std::vector<Row> rows{
        {{150, 110}, QString("")},           {{150, 130}, QStringLiteral("usb")},
        {{150, 145}, QStringLiteral("usb")}, {{150, 160}, QStringLiteral("hdmi")},
        {{50, 110}, std::nullopt},           {{150, 300}, std::nullopt},
    };
    for (const Row& r : rows)
        EXPECT_EQ(PillMicMenu::menuRow(pill.micMenu(), r.p), r.id) << r.p.x() << "," << r.p.y();
    pill.micMenu().setRows(QList<MicMenuRow>{});
    EXPECT_FALSE(PillMicMenu::menuRow(pill.micMenu(), {150, 110})) << "an empty menu";
}

TEST_F(PillMicMenuTest, ADividerFollowsTheSystemDefaultRowInAMenuOfTwoOrMore)
{
    struct Row {
        QList<MicMenuRow> rows;
        int divider;
    };
    const std::vector<Row> cases{
        {{row("", "System default")}, -1},
        {{row("", "System default"), row("usb", "Yeti")}, 0},
        {{row("usb", "Yeti"), row("hdmi", "Monitor")}, -1},
    };
    for (const Row& c : cases) {
        pill.micMenu().setRows(c.rows);
        EXPECT_EQ(menu.dividerIndex(), c.divider) << c.rows.size();
    }
    pill.micMenu().setRows(std::nullopt);
    EXPECT_EQ(menu.dividerIndex(), -1);
}

TEST_F(PillMicMenuTest, APressOpensMovesTheHighlightAndChoosesWhereItEnds)
{
    QSignalSpy pick(&pill.micMenu(), &MicMenuState::pickMicrophoneRequested);
    QSignalSpy choose(&pill.micMenu(), &MicMenuState::chooseMicrophoneRequested);
    QSignalSpy dismiss(&pill.micMenu(), &MicMenuState::dismissMicMenuRequested);
    menu.pressBegan();
    EXPECT_EQ(pick.count(), 1);
    menu.pressMoved(150, 110);
    EXPECT_FALSE(pill.micMenu().micMenuHovered()) << "no menu yet";

    pill.micMenu().setRows(QList<MicMenuRow>{row("", "System default"), row("usb", "Yeti")});
    pill.micMenu().setMicMenuSelected(QStringLiteral("usb"));
    menu.reportRow(0, QRectF(100, 100, 220, 26));
    menu.reportRow(1, QRectF(100, 127, 220, 26));
    EXPECT_EQ(menu.selectedIndex(), 1);
    menu.pressMoved(150, 110);
    EXPECT_EQ(pill.micMenu().micMenuHovered(), QString(""));
    EXPECT_EQ(menu.hoveredIndex(), 0);
    menu.pressMoved(150, 130);
    EXPECT_EQ(menu.hoveredIndex(), 1);
    menu.pressMoved(10, 10);
    EXPECT_FALSE(pill.micMenu().micMenuHovered());
    EXPECT_EQ(menu.hoveredIndex(), -1);

    menu.pressEnded(150, 110);
    ASSERT_EQ(choose.count(), 1);
    EXPECT_EQ(choose.first().first().toString(), QString(""));
    EXPECT_EQ(dismiss.count(), 0);
    menu.pressEnded(10, 10);
    EXPECT_EQ(dismiss.count(), 1) << "letting go away from the button over no row closes with no choice";
    EXPECT_EQ(choose.count(), 1);

    menu.choose(1);
    ASSERT_EQ(choose.count(), 2);
    EXPECT_EQ(choose.last().first().toString(), QStringLiteral("usb"));
}

// A plain click on the button opens the menu and leaves it open for a click on a row; a click on
// the button while it is open closes it.
TEST_F(PillMicMenuTest, AClickOnTheButtonOpensTheMenuAndASecondClickClosesIt)
{
    QSignalSpy choose(&pill.micMenu(), &MicMenuState::chooseMicrophoneRequested);
    QSignalSpy dismiss(&pill.micMenu(), &MicMenuState::dismissMicMenuRequested);
    menu.pressBegan();
    pill.micMenu().setRows(QList<MicMenuRow>{row("", "System default"), row("usb", "Yeti")}); // the session opened it
    menu.reportRow(0, QRectF(100, 100, 220, 26));
    menu.reportRow(1, QRectF(100, 127, 220, 26));
    menu.pressEnded(150, 200, true);
    EXPECT_EQ(dismiss.count(), 0) << "released on the button";

    menu.pressBegan();
    menu.pressEnded(150, 200, true);
    EXPECT_EQ(dismiss.count(), 1) << "the second click closes it";
    EXPECT_EQ(choose.count(), 0);
}

} // namespace
