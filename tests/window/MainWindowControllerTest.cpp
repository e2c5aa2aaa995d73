/*
 * These tests drive the main window controller with a real QWindow, and the session-then-sidebar
 * refresh. The fixture stands in for the controller's surroundings: callbacks supply the work area
 * and the window, a fake counts activations, and settings live in a store made for the test. A
 * test first adjusts the links or the work area, then calls the controller, lets Qt deliver its
 * events and reads geometry, settings and model back. Saving the frame depends on the test clock,
 * while closing, ending and exposure depend on the event loop, so tests step one or wait on the
 * other.
 */
#include "window/MainWindowController.h"

#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeAppActivation.h"
#include "navigation/WindowSettings.h"
#include "support/TestClock.h"
#include "window/RootRefresh.h"
#include "window/WindowGeometry.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Members are destroyed in reverse order, so the controller goes before the links, model, settings
// and activation it was built with. Keep a new dependency of the controller above it.
class MainWindowControllerTest : public test::ClockTest {
protected:
    MainWindowControllerTest()
    {
        links.settings = settings.get();
        links.model = &model;
        // The area is read from the fixture at each call, so a test can still replace it after the
        // links are set.
        links.workArea = [this](const QWindow&) { return workArea; };
        links.willClose = [this] { ++closings; };
        // The offscreen platform draws no frame around a frameless window: the geometry is exact.
        links.makeWindow = [] {
            auto window = std::make_unique<QWindow>();
            window->setFlag(Qt::FramelessWindowHint);
            return window;
        };
    }
    MainWindowController& controller()
    {
        // Made on first use, so a test can fill in the links beforehand. The tests set
        // endWhenClosed, didShow and didEnd before their first call here.
        if (!made)
            made = std::make_unique<MainWindowController>(*activation, links, *clock);
        return *made;
    }
    // The platform reports a new geometry as an event: let it arrive.
    static void resize(QWindow* window, int width, int height)
    {
        window->resize(width, height);
        QCoreApplication::processEvents();
    }
    static void place(QWindow* window, const QRect& frame)
    {
        window->setGeometry(frame);
        QCoreApplication::processEvents();
    }
    // The person closes the window (the window manager's close button).
    void closeWindow() { controller().window()->close(); }

    std::shared_ptr<test::FakeAppActivation> activation = std::make_shared<test::FakeAppActivation>();
    Defaults defaults;
    PreferenceStore store{defaults};
    std::unique_ptr<WindowSettings> settings = std::make_unique<WindowSettings>(store);
    MainWindowModel model{*settings};
    std::optional<QRect> workArea = QRect(0, 0, 1600, 1000);
    MainWindowController::Links links;
    std::unique_ptr<MainWindowController> made;
    int closings = 0;
};

TEST_F(MainWindowControllerTest, ClosingHidesTheWindowAndTheSameOneComesBack)
{
    // Building the spy already makes the controller, and the next check shows that this alone
    // makes no window.
    QSignalSpy open(&controller(), &MainWindowController::openChanged);
    EXPECT_EQ(controller().window(), nullptr) << "no window before it is asked for";
    controller().show();
    QWindow* first = controller().window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(controller().isOpen());
    // In the 1600 by 1000 work area, a 1200 by 780 window is centred at x (1600 - 1200) / 2 = 200
    // and y (1000 - 780) / 2 = 110.
    EXPECT_EQ(first->geometry(), QRect(200, 110, 1200, 780)) << "the default size, centred";

    place(first, QRect(50, 60, 1000, 700));
    closeWindow();
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(controller().isOpen());
    EXPECT_EQ(closings, 1);

    controller().show();
    EXPECT_EQ(controller().window(), first) << "never a second main window";
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->geometry(), QRect(50, 60, 1000, 700)) << "at its last frame";
    EXPECT_EQ(activation->activations, 2);
    // One change each for the show, the close and the second show. Moving the window adds none.
    EXPECT_EQ(open.count(), 3);
}

// A window that ends once closed: nothing of it stays after the close has settled, and the next
// showing makes one anew at the frame the last one had.
TEST_F(MainWindowControllerTest, AWindowEndedWhenClosedIsMadeAnewAtItsLastFrame)
{
    links.endWhenClosed = true;
    int shows = 0;
    int ends = 0;
    links.didShow = [&] { ++shows; };
    links.didEnd = [&] { ++ends; };
    controller().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller().window()));
    // A QPointer turns null when its object is destroyed, which a raw pointer could not tell. The
    // wait below relies on that.
    QPointer<QWindow> first = controller().window();
    place(first, QRect(50, 60, 1000, 700));

    closeWindow();
    EXPECT_FALSE(controller().isOpen());
    EXPECT_EQ(closings, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); })) << "the closed window was never ended";
    EXPECT_EQ(controller().window(), nullptr);
    // Waited for separately, since the end may be told only after the window itself is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends == 1; })) << "the models were not told of the end";

    controller().show();
    QWindow* second = controller().window();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->geometry(), QRect(50, 60, 1000, 700)) << "at the frame the closed one had";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(activation->activations, 2);
}

// Opened again before the close settled: the same window stays, shown.
TEST_F(MainWindowControllerTest, AWindowShownAgainRightAfterItsCloseIsKept)
{
    links.endWhenClosed = true;
    int ends = 0;
    links.didEnd = [&] { ++ends; };
    controller().show();
    QWindow* first = controller().window();
    closeWindow();
    // No events are processed between the close and this call, so the close has not settled yet.
    controller().show();
    QCoreApplication::processEvents();
    // Processing events from outside a running event loop can leave deleteLater requests pending.
    // Delivering them here makes sure the window was really kept and is not merely awaiting
    // deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(controller().window(), first);
    EXPECT_EQ(ends, 0) << "a window kept did not end";
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(controller().isOpen());
}

TEST_F(MainWindowControllerTest, TheWindowTellsEachTimeItComesOnScreen)
{
    int shows = 0;
    links.didShow = [&] { ++shows; };
    controller().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller().window()));
    EXPECT_EQ(shows, 1);
    resize(controller().window(), 1100, 760);
    // The window is already exposed, so neither the resize nor this second show may count as
    // coming on screen.
    controller().show();
    QCoreApplication::processEvents();
    EXPECT_EQ(shows, 1) << "brought forward while on screen: no second time";

    closeWindow();
    controller().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller().window()));
    EXPECT_EQ(shows, 2) << "shown again after a close";
}

TEST(RootRefreshTest, TheSidebarRefreshesOnceTheSessionRefreshEnded)
{
    QStringList calls;
    auto sessionDone = std::make_shared<AsyncEvent>();
    RootRefresh refresh({[&]() -> QCoro::Task<void> {
                             calls << QStringLiteral("session");
                             // The call is recorded before the task starts to wait, so the list
                             // shows the session at once while its end stays open until the event
                             // is set. The task holds its own share of the event.
                             return launch([sessionDone]() -> QCoro::Task<void> { co_await sessionDone->wait(); });
                         },
                         [&] { calls << QStringLiteral("sidebar"); }});
    refresh.run();
    EXPECT_EQ(calls, QStringList{QStringLiteral("session")}) << "the sidebar waits for the session";
    sessionDone->set();
    QCoreApplication::processEvents();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("session"), QStringLiteral("sidebar")}));
}

TEST(RootRefreshTest, ARefreshCutShortByItsOwnerLeavesTheSidebarAlone)
{
    int sidebar = 0;
    auto sessionDone = std::make_shared<AsyncEvent>();
    {
        RootRefresh refresh({[sessionDone]() -> QCoro::Task<void> {
                                 return launch([sessionDone]() -> QCoro::Task<void> { co_await sessionDone->wait(); });
                             },
                             [&] { ++sidebar; }});
        refresh.run();
    }
    sessionDone->set();
    QCoreApplication::processEvents();
    EXPECT_EQ(sidebar, 0);
}

TEST_F(MainWindowControllerTest, ShowingATabClearsTheHabitAndTheOverlay)
{
    model.showHabit(QStringLiteral("h"));
    model.setOverlay(WindowOverlay::settings());
    controller().show(MainTab::dictionary);
    EXPECT_EQ(model.tab(), MainTab::dictionary);
    EXPECT_FALSE(model.habitId());
    EXPECT_FALSE(model.overlay());

    model.setOverlay(WindowOverlay::feedback());
    controller().show();
    EXPECT_EQ(model.overlay(), WindowOverlay::feedback()) << "without a tab nothing changes";
}

TEST_F(MainWindowControllerTest, TheSavedFrameComesBackInsideTheWorkArea)
{
    settings->setMainWindowFrame(QRect(-300, 900, 2400, 1800));
    controller().show();
    // Width 2400 is cut to 1480, less than the area's 1600, and height 1800 to the area's 1000.
    // The left edge moves from -300 to 0, and the top from 900 to 0, as a window of full height
    // fits nowhere else.
    EXPECT_EQ(controller().window()->geometry(), QRect(0, 0, 1480, 1000));
    EXPECT_EQ(controller().window()->maximumWidth(), WindowGeometry::kMaximumWidth);
    EXPECT_EQ(controller().window()->minimumSize(), QSize(900, 560));
}

TEST_F(MainWindowControllerTest, ALowScreenLowersTheMinimum)
{
    workArea = QRect(0, 0, 1280, 500);
    controller().show();
    // The usual minimum height of 560 exceeds the 500 available, so it drops to 500. The minimum
    // width of 900 fits in 1280 and stays.
    EXPECT_EQ(controller().window()->minimumSize(), QSize(900, 500));
    EXPECT_EQ(controller().window()->height(), 500);
}

TEST_F(MainWindowControllerTest, TheFrameIsSavedOnceItRestsAndWhenTheWindowCloses)
{
    controller().show();
    QWindow* window = controller().window();
    place(window, QRect(100, 100, 1000, 700));
    // Both moves happen at the same clock time, and only the last frame, at x 120, is saved when
    // the delay runs out.
    place(window, QRect(120, 100, 1000, 700));
    clock->advance(MainWindowController::kSaveFrameDelayMs - 1);
    EXPECT_FALSE(settings->mainWindowFrame()) << "not while it still moves";
    clock->advance(1);
    EXPECT_EQ(settings->mainWindowFrame(), QRect(120, 100, 1000, 700));

    place(window, QRect(140, 100, 1000, 700));
    closeWindow();
    EXPECT_EQ(settings->mainWindowFrame(), QRect(140, 100, 1000, 700)) << "closing saves at once";
    // A second store over the same defaults shows that the frame was written through, not just
    // remembered by the first settings object.
    PreferenceStore reloadedStore(defaults);
    const WindowSettings reloaded(reloadedStore);
    EXPECT_EQ(reloaded.mainWindowFrame(), QRect(140, 100, 1000, 700)) << "in the settings store";
}

TEST_F(MainWindowControllerTest, TheWidthSetsTheNarrowFrameOncePerCrossing)
{
    controller().show();
    // Attached after the first show, so only changes caused by the resizes are counted.
    QSignalSpy narrow(&model, &MainWindowModel::windowIsNarrowChanged);
    QWindow* window = controller().window();
    EXPECT_FALSE(model.windowIsNarrow()) << "1200 is wide";
    resize(window, 1080, 700);
    EXPECT_FALSE(model.windowIsNarrow()) << "1080 is wide";
    resize(window, 1079, 700);
    EXPECT_TRUE(model.windowIsNarrow()) << "1079 is narrow";
    resize(window, 950, 700);
    resize(window, 1300, 700);
    EXPECT_FALSE(model.windowIsNarrow());
    // 1200 to 1080 crosses nothing, 1079 crosses once, 950 stays narrow and 1300 crosses back: two
    // signals for four resizes.
    EXPECT_EQ(narrow.count(), 2);
}

TEST_F(MainWindowControllerTest, ZoomFillsTheHeightAndASecondZoomGoesBack)
{
    workArea = QRect(0, 0, 2560, 1400);
    controller().show();
    QWindow* window = controller().window();
    place(window, QRect(100, 300, 1000, 600));
    controller().zoom();
    // The height grows from 600 to the full 1400, so the top moves from 300 to 0. The width grows
    // to 1480, not to the area's 2560, and the left edge stays at 100 because 100 + 1480 still
    // fits.
    EXPECT_EQ(window->geometry(), QRect(100, 0, 1480, 1400));
    controller().zoom();
    EXPECT_EQ(window->geometry(), QRect(100, 300, 1000, 600));
}

} // namespace
