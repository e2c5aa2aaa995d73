// The pill panel on the fake window and the manual clock: showing and hiding with the session's
// display, the reveal on the next event-loop turn and its races with later changes, fades, the
// latency marks, the place on the screen, and the pointer: hover rest, click-through.
#include "pill/PillPanel.h"
#include "PillFixture.h"
#include "fakes/FakeOverlayWindow.h"
#include "pill/bar/BarState.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>

using namespace vq;

namespace {

// Builds a panel over the fixture's pill model, with every link replaced by a recorder: windows
// made, marks, notes and touches. The window is a fake whose visibility, opacity and frame can be
// read directly, and time moves only when a test advances the clock.
class PillPanelTest : public test::PillTest {
protected:
    PillPanelTest()
    {
        PillPanel::Links links;
        // The caller of the link receives ownership of the window; the fixture keeps a plain
        // pointer to look inside.
        links.makeWindow = [this] {
            ++windowsMade;
            auto w = std::make_unique<test::FakeOverlayWindow>();
            window = w.get();
            return w;
        };
        links.mark = [this](std::string_view name) { marks.push_back(std::string(name)); };
        links.breadcrumb = [this](const QString& key, const QString& value) { notes.append(key + "=" + value); };
        links.touched = [this] { ++touches; };
        links.sheets = {{QStringLiteral("seats"), QVariant::fromValue(&seats)}};
        panel = std::make_unique<PillPanel>(pill, std::move(links));
    }

    // The next turn of the event loop.
    static void turn() { QCoreApplication::sendPostedEvents(); }

    // Stands in for a sheet's model.
    QObject seats;
    int windowsMade = 0;
    int touches = 0;
    // Null until the panel first asks for a window, which happens in prepare() or the first
    // show(). Tests must not use it before that.
    test::FakeOverlayWindow* window = nullptr;
    std::vector<std::string> marks;
    QStringList notes;
    // Declared last so that it is destroyed first: its links write to the members above, which
    // must still exist while it goes away.
    std::unique_ptr<PillPanel> panel;
};

TEST_F(PillPanelTest, TheWindowIsMadeOnTheFirstShowWithThePillViewOverTheModel)
{
    pill.setSessionShown(false);
    // Setting the session as not shown must be handled without a window, since none has been made
    // yet.
    EXPECT_EQ(windowsMade, 0) << "a hide makes no window";
    pill.reset(false);
    panel->show();
    ASSERT_EQ(windowsMade, 1);
    EXPECT_TRUE(window->source.toString().endsWith("pill/panel/PillWindow.qml"));
    EXPECT_EQ(window->contentProperties.value("pill").value<PillState*>(), &pill);
    EXPECT_EQ(window->contentProperties.value("seats").value<QObject*>(), &seats) << "the sheets' models as handed";
    panel->hide();
    panel->show();
    EXPECT_EQ(windowsMade, 1) << "kept for the life of the process";
}

TEST_F(PillPanelTest, PreparingMakesTheWindowWithItsViewOffScreenForTheFirstShow)
{
    panel->prepare();
    ASSERT_EQ(windowsMade, 1);
    EXPECT_TRUE(window->source.toString().endsWith("pill/panel/PillWindow.qml"));
    EXPECT_EQ(window->contentProperties.value("pill").value<PillState*>(), &pill);
    EXPECT_FALSE(window->visible) << "nothing shows before a take";
    EXPECT_EQ(window->drawsAhead, 1) << "its first frame is drawn off screen";
    EXPECT_TRUE(marks.empty());
    panel->prepare();
    EXPECT_EQ(window->drawsAhead, 1) << "a made window is not drawn again";
    pill.reset(false);
    panel->show();
    EXPECT_EQ(windowsMade, 1) << "the show uses the prepared window";
    EXPECT_TRUE(window->visible);
    // The mark comes from the show alone; preparing left the list empty.
    EXPECT_EQ(marks, (std::vector<std::string>{"pill ordered in"}));
}

TEST_F(PillPanelTest, AButtonDownOnTheWindowTellsThatOurPillWasTouched)
{
    pill.reset(false);
    panel->show();
    ASSERT_TRUE(window);
    EXPECT_EQ(touches, 0);
    // Emitting the fake's signal stands in for a real button press on the window.
    Q_EMIT window->pressed();
    EXPECT_EQ(touches, 1);
    Q_EMIT window->released();
    EXPECT_EQ(touches, 1) << "the press alone counts";
}

TEST_F(PillPanelTest, ShowOrdersInTransparentAndRevealsOnTheNextTurnWithItsMarks)
{
    pill.reset(false);
    panel->show();
    EXPECT_TRUE(pill.isSessionShown());
    EXPECT_TRUE(window->visible);
    // The window is already visible but fully transparent: the reveal is posted, and opacity stays
    // at 0 until the event loop's next turn.
    EXPECT_EQ(window->opacity, 0);
    EXPECT_TRUE(panel->revealPending());
    EXPECT_EQ(marks, (std::vector<std::string>{"pill ordered in"}));
    turn();
    EXPECT_EQ(window->opacity, 1);
    EXPECT_FALSE(panel->revealPending());
    EXPECT_EQ(marks, (std::vector<std::string>{"pill ordered in", "pill revealed"}));
    // Two frames are drawn to show that the second adds no mark.
    window->drawFrame();
    window->drawFrame();
    EXPECT_EQ(marks, (std::vector<std::string>{"pill ordered in", "pill revealed", "first frame"}))
        << "the first frame only";

    // Shown again while visible: no reveal, at once opaque, and a new first frame.
    panel->show();
    EXPECT_EQ(window->opacity, 1);
    EXPECT_FALSE(panel->revealPending());
    window->drawFrame();
    EXPECT_EQ(marks.back(), "first frame");
    // Three marks come from the first show and two more from showing again and drawing a frame, so
    // the first-frame mark is armed anew by each show.
    EXPECT_EQ(marks.size(), 5u);
}

// What a change before the reveal's turn leaves behind.
TEST_F(PillPanelTest, ALaterChangeWinsTheRaceWithAPendingReveal)
{
    struct Row {
        const char* name;
        std::function<void(PillPanel&)> before;
        bool visible;
        double opacity;
    };
    // Each row gives the state after the posted reveal had its chance to run. In the fade row the
    // window is still visible at opacity 0, because the clock has not moved and the hide at the
    // fade's end is still to come.
    const std::vector<Row> rows{
        {"hide", [](PillPanel& p) { p.hide(); }, false, 0},
        {"show again", [](PillPanel& p) { p.show(); }, true, 1},
        {"fade out", [](PillPanel& p) { p.fadeOut(0.3); }, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pill.reset(false);
        panel->show();
        // Without a pending reveal there would be no race, and the row would prove nothing.
        ASSERT_TRUE(panel->revealPending());
        row.before(*panel);
        turn();
        EXPECT_EQ(window->visible, row.visible);
        EXPECT_EQ(window->opacity, row.opacity);
        panel->hide();
        // The rows share one panel and window. Going well past the 300 ms fade and running another
        // turn lets leftover work finish, and the opacity is then put back to 1 for the next row.
        clock->advance(1000);
        turn();
        window->setContentOpacity(1, 0);
    }
}

TEST_F(PillPanelTest, AFadeHidesWhenItEndsUnlessThePillWasShownAgain)
{
    pill.reset(false);
    panel->show();
    turn();
    panel->fadeOut(0.3);
    EXPECT_EQ(window->opacityChanges.back(), (test::FakeOverlayWindow::OpacityChange{0, 0.3}));
    // The fade is given in seconds and the clock moves in milliseconds, so 0.3 ends at 300. At 299
    // the session must still count as shown.
    clock->advance(299);
    EXPECT_TRUE(pill.isSessionShown());
    clock->advance(1);
    EXPECT_FALSE(pill.isSessionShown());
    EXPECT_EQ(pill.phase(), PillPhase::idle());
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(window->opacity, 1) << "ready for the next show";

    pill.reset(false);
    panel->show();
    turn();
    panel->fadeOut(0.3);
    clock->advance(100);
    panel->show();
    // This passes the moment when the first fade would have ended, 200 ms after the second show,
    // so a hide left over from it would be caught.
    clock->advance(500);
    EXPECT_TRUE(pill.isSessionShown()) << "a late fade does not hide a pill shown again";
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->opacity, 1);

    pill.setSessionShown(false);
    panel->fadeOut(0.3);
    EXPECT_EQ(window->opacityChanges.back().seconds, 0) << "nothing to fade without the session's display";
}

TEST_F(PillPanelTest, HidingLeavesThePanelUpOnlyForTheResidentBar)
{
    pill.reset(false);
    panel->show();
    turn();
    panel->hide();
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(panel->pointer().pollRate(), 0) << "no polling while nothing shows";

    pill.bar().setBarResident(true);
    pill.reset(false);
    panel->show();
    turn();
    panel->hide();
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->opacity, 1);
    // With the resident bar the window stays up after a hide, so the pointer is still polled, at
    // the interval the bar's model asks for.
    EXPECT_EQ(panel->pointer().pollRate(), pill.bar().barModel().pollInterval);

    panel->fadeOut(0.3);
    // The clock is not advanced here: the window is opaque right after the call, without waiting
    // 0.3 s.
    EXPECT_EQ(window->opacity, 1) << "a fade with the bar resident hides at once";
}

TEST_F(PillPanelTest, ThePanelStandsOnTheBottomOfTheWorkAreaUnderTheAnchor)
{
    struct Row {
        BarAnchor anchor;
        QRect area;
        QRect frame;
    };
    // For a centred anchor the 800 wide panel sits in the middle: (1920 - 800) / 2 = 560. The
    // extra 1 comes from QRect::bottom(), which is y + height - 1, so the top is 1079 - 620 = 459.
    // Rows with an empty frame have theirs worked out in the loop.
    const std::vector<Row> rows{
        {BarAnchor::center, {0, 0, 1920, 1080}, {560, 1080 - 1 - 620, 800, 620}},
        {BarAnchor::center, {1920, 30, 1280, 994}, {1920 + 240, 30 + 994 - 1 - 620, 800, 620}},
        {BarAnchor::left, {0, 0, 1920, 1080}, {}},
        {BarAnchor::right, {0, 0, 1920, 1080}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(toWire(row.anchor).toStdString());
        pill.bar().setBarAnchor(row.anchor);
        pill.reset(false);
        // The first show makes sure that a window exists to receive the row's work area; the
        // second places the panel in it.
        panel->show();
        window->area = row.area;
        panel->show();
        const BarLayout layout = BarLayout::make(row.anchor);
        // For the side anchors the panel is shifted so that the layout's point falls on its outer
        // edge within the work area; the vertical place is the same as for the centre.
        const QRect expected = row.frame.isNull()
            ? QRect(qRound(layout.outerEdgeX(QRectF(row.area)) - layout.point.x()), row.area.bottom() - 620, 800, 620)
            : row.frame;
        EXPECT_EQ(window->frame, expected);
        panel->hide();
    }

    window->area.reset();
    // Counting placements shows that the frame was not set again, which comparing frames could
    // miss if the same one were set twice.
    const int placements = window->placements;
    panel->show();
    EXPECT_EQ(window->placements, placements) << "no screen: the frame stays";
    EXPECT_TRUE(window->visible);
}

TEST_F(PillPanelTest, ScreensChangingMoveAShownPanel)
{
    pill.reset(false);
    panel->show();
    // Changing the area alone moves nothing; the signal below makes the panel place itself again,
    // at x = (1280 - 800) / 2 = 240 and y = 179.
    window->area = QRect(0, 0, 1280, 800);
    Q_EMIT window->screensChanged();
    EXPECT_EQ(window->frame, QRect(240, 800 - 1 - 620, 800, 620));
}

} // namespace
