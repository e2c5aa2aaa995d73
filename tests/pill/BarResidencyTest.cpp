// The resting bar's residency on the fake window, the fake workspace and the manual clock: the
// hide-until time and its notice, the timer that ends a hide (never more than 12 hours away),
// full screen by the window list and the active window's state, the bar's app, the notes for hang
// reports, and the glide to a new anchor.
#include "pill/bar/BarResidency.h"
#include "PillFixture.h"
#include "core/Defaults.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakeOverlayWindow.h"
#include "fakes/FakeWorkspace.h"
#include "hotkeys/HotkeyMonitor.h"
#include "pill/PillPanel.h"
#include "pill/bar/BarSettings.h"
#include "pill/bar/BarState.h"
#include "pill/surface/SurfaceLayout.h"
#include "platform/KeyCodes.h"
#include "style/StyleSettings.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <functional>
#include <string_view>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Joins a real PillPanel and BarResidency to the fixture's pill and clock, with a fake window in
// place of the desktop's. Tests change a setting or call the pill, let deferred work run with
// turn() or clock->advance(), then read the window. The residency is built but not started, so a
// test can prepare the settings first.
class BarResidencyTest : public test::PillTest {
protected:
    BarResidencyTest()
    {
        PillPanel::Links links;
        // The panel owns the window; the raw pointer kept here only lets the tests look at it. It
        // is null until the panel asks for a window, and stale once that panel is gone.
        links.makeWindow = [this] {
            auto w = std::make_unique<test::FakeOverlayWindow>();
            window = w.get();
            return w;
        };
        panel = std::make_unique<PillPanel>(pill, std::move(links));
        residency = std::make_unique<BarResidency>(pill, *panel, barSettings, styleSettings);
    }
    // The residency works on the panel it was given by reference, so it must go first.
    ~BarResidencyTest() override
    {
        residency.reset();
        panel.reset();
    }
    // Delivers the events Qt has queued, standing in for one turn of the event loop. Time does not
    // move; work on a timer needs clock->advance().
    void turn() { QCoreApplication::sendPostedEvents(); }
    bool shown() const { return window && window->visible; }
    QDateTime now() const { return clock->now(); }

    // Each of these is built over the one before it, so the order of declaration matters.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    BarSettings barSettings{preferences};
    StyleSettings styleSettings{preferences};
    test::FakeOverlayWindow* window = nullptr;
    std::unique_ptr<PillPanel> panel;
    std::unique_ptr<BarResidency> residency;
};

// The lower bound is exclusive and the upper one inclusive: a hide ending right now is over, while
// one ending in exactly 43200 s (12 hours) is kept as it is. A year ahead is cut to 12 hours
// instead of being dropped, and an invalid date counts as no hide.
TEST_F(BarResidencyTest, AHideUntilCountsOnlyAheadAndAtMostTwelveHours)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    struct Row {
        const char* name;
        std::optional<QDateTime> until;
        std::optional<QDateTime> live;
    };
    const std::vector<Row> rows{
        {"none", std::nullopt, std::nullopt},
        {"passed", t.addSecs(-1), std::nullopt},
        {"now", t, std::nullopt},
        {"a minute", t.addSecs(60), t.addSecs(60)},
        {"twelve hours", t.addSecs(43200), t.addSecs(43200)},
        {"a year", t.addDays(365), t.addSecs(43200)},
        {"invalid", QDateTime(), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BarResidency::liveHideUntil(row.until, t), row.live) << row.name;
}

// A stored time that has passed must also be erased from the settings, not just ignored. The
// window is ordered in at opacity 0 and turned visible a turn later, which is why both states are
// checked on either side of turn().
TEST_F(BarResidencyTest, ThePastHideIsClearedAtStartAndTheBarIsResident)
{
    barSettings.setBarHiddenUntil(now().addSecs(-5));
    residency->start();
    EXPECT_EQ(barSettings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(pill.bar().barResident());
    EXPECT_TRUE(shown());
    EXPECT_EQ(window->opacity, 0) << "ordered in fresh, revealed on the next turn";
    turn();
    EXPECT_EQ(window->opacity, 1);
    // The panel polls the pointer at the interval the bar's model asks for, so a resting bar is
    // sampled at the model's own pace.
    EXPECT_EQ(panel->pointer().pollRate(), pill.bar().barModel().pollInterval);
}

// One hide seen through to its end, in milliseconds from hideBar(): the notice stands until 3000,
// the window goes at 3450 after the fade, and the bar returns at 60000. The bar stops being
// resident at once, although its window stays up for the notice.
TEST_F(BarResidencyTest, HidingShowsTheNoticeThenLeavesAndComesBackWhenTheTimeIsUp)
{
    residency->start();
    turn();
    pill.bar().hideBar(60);
    EXPECT_EQ(barSettings.barHiddenUntil(), now().addSecs(60));
    EXPECT_EQ(pill.bar().hiddenNotice(), now().addSecs(60));
    EXPECT_FALSE(pill.bar().barResident());
    EXPECT_TRUE(shown()) << "up for the notice";
    EXPECT_EQ(panel->pointer().pollRate(), 0) << "the pointer is not tracked under the notice";

    clock->advance(3000);
    EXPECT_EQ(pill.bar().hiddenNotice(), std::nullopt);
    EXPECT_TRUE(shown()) << "the notice fades first";
    clock->advance(450);
    EXPECT_FALSE(shown());

    // The 3450 ms already spent are taken off, so this lands exactly on the 60 s of the hide.
    clock->advance(60000 - 3450);
    EXPECT_EQ(barSettings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(pill.bar().barResident());
    EXPECT_TRUE(shown());
}

// This residency has no workspace to tell it of a wake, so the hide has to end through the clock
// alone. Of the 60 s, 5 have passed awake; the 120 asleep more than cover the other 55.
TEST_F(BarResidencyTest, AHideThatEndsDuringASleepEndsAtTheWake)
{
    residency->start();
    pill.bar().hideBar(60);
    // Past the notice and its fade (3450 ms), so the window is known to be away before the sleep.
    clock->advance(5000);
    ASSERT_FALSE(shown());
    clock->suspend(120000);
    EXPECT_EQ(barSettings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(pill.bar().barResident());
    EXPECT_TRUE(shown());
}

// The second hide starts 2000 ms in, so its notice ends at 5000. At 3500 the first notice's end,
// due at 3000, has come and must not have taken the newer notice down; at 5000 the notice goes,
// and at 5450 the window.
TEST_F(BarResidencyTest, OnlyTheLatestHidesNoticeActs)
{
    residency->start();
    pill.bar().hideBar(60);
    clock->advance(2000);
    pill.bar().hideBar(120);
    clock->advance(1500);
    EXPECT_TRUE(pill.bar().hiddenNotice().has_value()) << "the first notice's end is spent";
    clock->advance(1500);
    EXPECT_EQ(pill.bar().hiddenNotice(), std::nullopt);
    clock->advance(450);
    EXPECT_FALSE(shown());
}

// The limit is written back to the settings at the start, so the stored time and the running timer
// agree. Once 43200 s have gone by the hide is over, although the setting asked for 30 days.
TEST_F(BarResidencyTest, AHideTooFarAheadIsKeptToTwelveHours)
{
    barSettings.setBarHiddenUntil(now().addDays(30));
    residency->start();
    EXPECT_EQ(barSettings.barHiddenUntil(), now().addSecs(43200));
    EXPECT_FALSE(pill.bar().barResident());
    clock->advance(qint64(43200) * 1000);
    EXPECT_EQ(barSettings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(pill.bar().barResident());
}

// Residency and a session are separate reasons for the window to be up, and it leaves only when
// neither holds. Full screen takes away the first, panel->show() adds the second, and hiding the
// session later leaves the bar standing because full screen has ended by then.
TEST_F(BarResidencyTest, FullScreenSendsTheBarAwayUnlessASessionShows)
{
    residency->start();
    ASSERT_TRUE(shown());
    residency->setFullScreen(true);
    EXPECT_EQ(residency->presence(), BarPresence::fullScreen());
    EXPECT_FALSE(pill.bar().barResident());
    EXPECT_FALSE(shown());

    pill.reset(false);
    panel->show();
    EXPECT_TRUE(shown()) << "a take shows over a full-screen application";
    residency->setFullScreen(false);
    EXPECT_TRUE(shown());
    panel->hide();
    EXPECT_TRUE(shown()) << "the bar is resident again";
}

// Covers both ways an anchor arrives: read from the settings by start(), and told by a change
// while the bar is up. The frame is compared only after a turn and 400 ms, since the move is
// deferred and then animated.
TEST_F(BarResidencyTest, TheAnchorFollowsTheSettingAndMovesTheBar)
{
    barSettings.setBarAnchor(BarAnchor::left);
    residency->start();
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::left);
    const QRect before = window->frame;
    barSettings.setBarAnchor(BarAnchor::right);
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::right);
    turn();
    clock->advance(400);
    EXPECT_NE(window->frame, before);
}

// The surface's middle on the desktop, for the window's frame now.
double surfaceMiddle(const PillState& pill, const QRect& frame)
{
    // The layout gives the surface in panel coordinates; adding the window's corner makes it a
    // desktop position. Only that can be compared across an anchor change, where the window and
    // the surface inside it both shift.
    return SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()).frame.translated(frame.topLeft()).center().x();
}

// The anchor's point moves from panel x 400 to x 780, so the surface jumps sideways inside the
// window. To hide this the window first steps back by the same amount while it is transparent, and
// only then glides to its new origin.
TEST_F(BarResidencyTest, ANewAnchorFirstKeepsTheSurfaceInPlaceThenGlidesThere)
{
    residency->start();
    turn();
    const double middle = surfaceMiddle(pill, window->frame);
    const QRect before = window->frame;
    // Taken from the area of the fake window's screen, the same way the panel finds where it must
    // end up.
    const QPoint target = PillPanel::origin(BarLayout::make(BarAnchor::right), *window->area);

    barSettings.setBarAnchor(BarAnchor::right);
    EXPECT_EQ(window->opacity, 0) << "hidden while the views lay the bar out again";
    // The frame must not change before the views have laid out again, or the old drawing would be
    // seen in the wrong place.
    EXPECT_EQ(window->frame, before);
    turn();
    EXPECT_EQ(window->opacity, 1);
    // A tolerance of 1, because the window stands on whole pixels while the surface's middle may
    // not.
    EXPECT_NEAR(surfaceMiddle(pill, window->frame), middle, 1) << "the surface has not moved sideways";
    const int start = window->frame.x();
    EXPECT_NE(start, target.x());

    // Partway through the glide: strictly between both ends, whichever side the target lies on.
    clock->advance(170);
    EXPECT_GT(window->frame.x(), std::min(start, target.x()));
    EXPECT_LT(window->frame.x(), std::max(start, target.x()));
    EXPECT_TRUE(panel->isGliding());
    clock->advance(200); // past the glide's length and its last tick
    EXPECT_EQ(window->frame.topLeft(), target);
    EXPECT_FALSE(panel->isGliding());

    barSettings.setBarAnchor(BarAnchor::right);
    turn();
    EXPECT_EQ(window->frame.topLeft(), target) << "the same anchor again does nothing";
}

// position() is the direct way to place the panel. It has to cancel the running glide, or the next
// tick would pull the window away from where it was just put. It uses the new anchor, so the
// window ends at the glide's own target.
TEST_F(BarResidencyTest, PlacingThePanelStopsAGlide)
{
    residency->start();
    turn();
    barSettings.setBarAnchor(BarAnchor::left);
    turn();
    clock->advance(100);
    ASSERT_TRUE(panel->isGliding());
    panel->position();
    EXPECT_FALSE(panel->isGliding());
    EXPECT_EQ(window->frame.topLeft(), PillPanel::origin(BarLayout::make(BarAnchor::left), *window->area));
}

// With the window away there is nothing to animate: the pill takes the new anchor, and the count
// of placements shows that the window was not touched at all.
TEST_F(BarResidencyTest, AnAnchorChangeOffScreenOnlyRecordsIt)
{
    residency->start();
    residency->setFullScreen(true);
    ASSERT_FALSE(shown());
    const int placements = window->placements;
    barSettings.setBarAnchor(BarAnchor::left);
    turn();
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::left);
    EXPECT_EQ(window->placements, placements);
    EXPECT_FALSE(panel->isGliding());
}

// Takes the pid before the window's id, while ScreenWindow holds the id first; test::appWith takes
// the window before the pid. All are plain integers, so a swapped pair still compiles.
ScreenWindow windowOf(qint64 pid, quint32 id, QRect bounds, bool ordinary = true, bool fullScreenState = false)
{
    return {id, pid, bounds, ordinary, fullScreenState};
}

// Two ways to count as full screen: an ordinary window of the front app's process with exactly the
// screen's size, or the active window carrying the full-screen state. Size alone decides the
// first, so a window at x 1920 counts while one 1919 wide does not. The state counts for the
// active window only: window 8 has it while 7 is active, and the answer is no.
TEST_F(BarResidencyTest, FullScreenIsAWindowOfTheFrontAppExactlyTheScreensSize)
{
    const QSize screen(1920, 1080);
    const QRect whole(0, 0, 1920, 1080);
    const RunningApp player = test::appWith({QStringLiteral("player")}, 7, 42);
    // Pid 0 means the process is not known, so this app is matched by its window's id, 9. Matching
    // on pid 0 would take in window 10 as well, which the last row rules out.
    RunningApp noPid = test::appWith({QStringLiteral("old")}, 9, 0);
    struct Row {
        const char* name;
        RunningApp front;
        QList<ScreenWindow> windows;
        QSize screen;
        bool fullScreen;
    };
    const std::vector<Row> rows{
        {"its window fills the screen", player, {windowOf(42, 7, whole)}, screen, true},
        {"another window of its process does", player, {windowOf(42, 8, whole.translated(1920, 0))}, screen, true},
        {"one pixel smaller", player, {windowOf(42, 7, QRect(0, 0, 1919, 1080))}, screen, false},
        {"another process fills it", player, {windowOf(43, 3, whole)}, screen, false},
        {"its dock fills it", player, {windowOf(42, 7, whole, false)}, screen, false},
        {"the active window is full screen on a larger screen",
         player,
         {windowOf(42, 7, QRect(0, 0, 2560, 1440), true, true)},
         screen,
         true},
        {"only another of its windows is", player, {windowOf(42, 8, QRect(0, 0, 800, 600), true, true)}, screen, false},
        {"no windows", player, {}, screen, false},
        {"no screen", player, {windowOf(42, 7, whole)}, QSize(), false},
        {"without a pid, by its window", noPid, {windowOf(0, 9, whole)}, screen, true},
        {"without a pid, another window", noPid, {windowOf(0, 10, whole)}, screen, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BarResidency::isFullScreen(row.front, row.windows, row.screen), row.fullScreen) << row.name;
}

// Residency on a desktop: the fake workspace, this process as pid 100, a 1920 x 1080 screen, and
// the notes for hang reports.
class BarResidencyDesktopTest : public BarResidencyTest {
public: // the steps of a table reach them
    // The base has already built a residency without links; it was not started, and this one takes
    // its place on the same panel.
    BarResidencyDesktopTest()
    {
        workspace.running = {editor, player, ours, browser};
        workspace.front = editor;
        BarResidency::Links links;
        links.workspace = &workspace;
        links.ownPid = 100;
        links.mainScreenSize = [] { return QSize(1920, 1080); };
        // Keeps the latest value of each key, so a test sees the state a report would carry and
        // not its history.
        links.breadcrumb = [this](const QString& key, const QString& value) { notes[key] = value; };
        // Notes each lookup, so a test can tell a kept icon from one fetched again. Only the
        // browser has an icon; the others get a null image.
        links.appIcon = [this](const QString& id) {
            iconLookups.append(id);
            QImage icon(16, 16, QImage::Format_ARGB32);
            icon.fill(Qt::red);
            return id == QLatin1String("firefox-esr") ? icon : QImage();
        };
        residency = std::make_unique<BarResidency>(pill, *panel, barSettings, styleSettings, std::move(links));
    }
    // The links point into this class's members, which are destroyed before the base's destructor
    // runs. The residency has to be gone by then.
    ~BarResidencyDesktopTest() override { residency.reset(); }
    // The window list is set before the activation is told, because the residency looks at the
    // list when it hears of the new app. The list then holds this one window only.
    void bringForward(const RunningApp& app, QRect bounds, bool fullScreenState = false)
    {
        workspace.windows = QList<ScreenWindow>{windowOf(app.pid, app.window, bounds, true, fullScreenState)};
        workspace.bringForward(app);
    }

    // kWhole has the size the mainScreenSize link reports, which is what makes a window fill the
    // screen here.
    static constexpr QRect kWhole{0, 0, 1920, 1080};
    static constexpr QRect kWindowed{100, 100, 800, 600};
    RunningApp editor = test::appWith({QStringLiteral("org.xfce.mousepad")}, 1, 41);
    RunningApp player = test::appWith({QStringLiteral("player")}, 2, 42);
    // Its pid is the ownPid given in the links, and that marks it as this application.
    RunningApp ours = test::appWith({QStringLiteral("voxquill")}, 3, 100);
    RunningApp browser = test::appWith({QStringLiteral("firefox-esr")}, 4, 44);
    test::FakeWorkspace workspace;
    QMap<QString, QString> notes;
    QStringList iconLookups;
};

// The steps build on each other: each starts from the front app and windows the one before left
// behind, so their order matters.
TEST_F(BarResidencyDesktopTest, TheBarLeavesWhileTheAppInFrontFillsTheScreen)
{
    struct Step {
        const char* name;
        std::function<void(BarResidencyDesktopTest&)> act;
        bool shown;
    };
    const std::vector<Step> steps{
        {"a windowed editor", [](auto& t) { t.bringForward(t.editor, kWindowed); }, true},
        {"a full-screen player comes forward", [](auto& t) { t.bringForward(t.player, kWhole); }, false},
        {"this application in front is never full screen", [](auto& t) { t.bringForward(t.ours, kWhole); }, true},
        {"the editor again", [](auto& t) { t.bringForward(t.editor, kWindowed); }, true},
        {"F11 in the editor activates nothing",
         [](auto& t) {
             // The bounds stay at 800 x 600; only the state says full screen. No app is activated
             // either, so the residency must listen for the window's state as well as for
             // activations.
             t.workspace.windows = QList<ScreenWindow>{windowOf(41, 1, kWindowed, true, true)};
             Q_EMIT t.workspace.frontWindowStateChanged();
         },
         false},
        {"F11 again",
         [](auto& t) {
             t.workspace.windows = QList<ScreenWindow>{windowOf(41, 1, kWindowed)};
             Q_EMIT t.workspace.frontWindowStateChanged();
         },
         true},
        {"a desktop where the player fills the screen",
         [](auto& t) {
             // The front app is changed without an activation, so the desktop switch is the only
             // signal that can make the residency look.
             t.workspace.front = t.player;
             t.workspace.windows = QList<ScreenWindow>{windowOf(42, 2, kWhole)};
             Q_EMIT t.workspace.currentDesktopChanged();
         },
         false},
        {"the window list cannot be read",
         [](auto& t) {
             // The player is still in front from the step before. An unreadable list counts as not
             // full screen, so a failure to read brings the bar back instead of keeping it away.
             t.workspace.windows = std::nullopt;
             Q_EMIT t.workspace.frontWindowStateChanged();
         },
         true},
    };
    // Started once, with the editor in front; the steps then act on a running residency.
    residency->start();
    for (const Step& step : steps) {
        step.act(*this);
        EXPECT_EQ(shown(), step.shown) << step.name;
        EXPECT_EQ(pill.bar().barResident(), step.shown) << step.name;
    }
}

// A switch is judged at once and again after kDesktopRecheckMs. The first look here finds no
// windows and keeps the bar; the second finds the player filling the screen.
TEST_F(BarResidencyDesktopTest, ADesktopSwitchIsLookedAtAgainALittleLater)
{
    residency->start();
    ASSERT_TRUE(shown());
    // The desktop's windows are not mapped yet when the switch is told.
    workspace.front = player;
    workspace.windows = QList<ScreenWindow>{};
    Q_EMIT workspace.currentDesktopChanged();
    EXPECT_TRUE(shown());
    // Changed without any signal, so only the delayed look can notice it. The bar is still up one
    // millisecond before that look and gone at it.
    workspace.windows = QList<ScreenWindow>{windowOf(42, 2, kWhole)};
    clock->advance(BarResidency::kDesktopRecheckMs - 1);
    EXPECT_TRUE(shown());
    clock->advance(1);
    EXPECT_FALSE(shown());
}

// start() has to look at the desktop itself, as no signal comes for an app that is already in
// front. The panel may not have made a window at all, hence the check for null.
TEST_F(BarResidencyDesktopTest, AFullScreenAppAtLaunchKeepsTheBarAway)
{
    workspace.front = player;
    workspace.windows = QList<ScreenWindow>{windowOf(42, 2, kWhole)};
    residency->start();
    EXPECT_EQ(residency->presence(), BarPresence::fullScreen());
    EXPECT_FALSE(window && window->visible);
}

// The hide still has 56.55 s to run when the wall clock jumps an hour ahead. Its timer counts time
// passed, not the wall clock, so it is not due.
TEST_F(BarResidencyDesktopTest, AWakeEndsAHideWhoseTimePassedWhileTheClockJumped)
{
    residency->start();
    pill.bar().hideBar(60);
    clock->advance(3450);
    ASSERT_FALSE(shown());
    // The wall clock moved on while the machine slept, without the time asleep being counted.
    clock->setWallClock(now().addSecs(3600));
    // Waking is what makes the residency compare the stored time with the clock again.
    Q_EMIT workspace.wokeFromSleep();
    EXPECT_EQ(barSettings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(shown());
}

// Follows the bar's app through activations: start() takes the app already in front, another app
// replaces it, and this application coming forward leaves it in place. Reading a title is put off
// until a sheet needs it, so the count of reads is checked as well as the category.
TEST_F(BarResidencyDesktopTest, TheBarsAppIsTheLastOtherAppWithItsTitleReadOnlyWhenAsked)
{
    residency->start();
    ASSERT_TRUE(pill.bar().barApp());
    EXPECT_EQ(pill.bar().barApp()->bundleId, QStringLiteral("org.xfce.mousepad"));
    EXPECT_EQ(pill.bar().barApp()->name, QStringLiteral("org.xfce.mousepad"));

    EXPECT_TRUE(pill.bar().barApp()->icon.isNull()) << "no icon: the name alone";

    // The title is ready before the browser comes forward, so a category of `other` afterwards
    // shows that it was not read, not that it was absent.
    workspace.titles[browser.window] = QStringLiteral("Inbox - Gmail - Firefox");
    bringForward(browser, kWindowed);
    EXPECT_EQ(pill.bar().barApp()->bundleId, QStringLiteral("firefox-esr"));
    EXPECT_FALSE(pill.bar().barApp()->icon.isNull()) << "its icon from the installed applications";
    const qsizetype lookups = iconLookups.size();
    bringForward(browser, kWindowed);
    EXPECT_EQ(iconLookups.size(), lookups) << "the same application: its icon is not looked up again";
    EXPECT_EQ(pill.bar().barApp()->category, StyleCategory::other) << "no title on an activation";
    EXPECT_EQ(workspace.titleReads, 0);

    // Opening the settings sheet costs one read, and the title moves the browser from `other` to
    // `email`.
    pill.bar().toggleBarSheet(BarSheet::settings);
    EXPECT_EQ(workspace.titleReads, 1);
    EXPECT_EQ(pill.bar().barApp()->category, StyleCategory::email);

    bringForward(ours, kWindowed);
    EXPECT_EQ(pill.bar().barApp()->bundleId, QStringLiteral("firefox-esr"))
        << "this application is never the bar's app";
    EXPECT_EQ(pill.bar().barApp()->category, StyleCategory::other) << "classified again without the title";
    EXPECT_EQ(residency->lastOtherApp(), browser) << "a paste from our own window goes to the browser";

    // Ending an app sends no signal here; it is noticed at the next activation, when the app is no
    // longer among those running.
    workspace.running.removeAll(browser);
    bringForward(ours, kWindowed);
    EXPECT_EQ(pill.bar().barApp(), std::nullopt) << "the last other application ended";
    EXPECT_EQ(residency->lastOtherApp(), std::nullopt);
}

// The whole map is compared, so start() must leave each of these six notes and no others. After
// that, a session, a phase or an anchor change updates its own key as it happens.
TEST_F(BarResidencyDesktopTest, TheBarLeavesNotesForHangReports)
{
    residency->start();
    const QMap<QString, QString> resting{
        {QStringLiteral("barPhase"), QStringLiteral("idle")},
        {QStringLiteral("barSessionShown"), QStringLiteral("false")},
        {QStringLiteral("barResident"), QStringLiteral("true")},
        {QStringLiteral("barAnchor"), QStringLiteral("center")},
        {QStringLiteral("barMessage"), QStringLiteral("none")},
        {QStringLiteral("barPanelVisible"), QStringLiteral("true")},
    };
    EXPECT_EQ(notes, resting);
    panel->show();
    pill.setPhase(PillPhase::recording());
    EXPECT_EQ(notes.value(QStringLiteral("barPhase")), QStringLiteral("recording"));
    EXPECT_EQ(notes.value(QStringLiteral("barSessionShown")), QStringLiteral("true"));
    barSettings.setBarAnchor(BarAnchor::left);
    EXPECT_EQ(notes.value(QStringLiteral("barAnchor")), QStringLiteral("left"));
}

} // namespace

// Dragging the open bar to another place: the window's press starts it, the polling follows the
// pointer, the release lands it. The pointer is given on the desktop.
class BarDraggingTest : public BarResidencyTest {
public: // the steps of a table reach them
    using BarResidencyTest::barSettings;
    using BarResidencyTest::clock;
    using BarResidencyTest::panel;
    using BarResidencyTest::window;

    // Asserts inside, as pointAtBar() does. A fatal failure only leaves the helper it is in, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    void openBar()
    {
        residency->start();
        turn();
        pointAtBar();
    }
    void pointAtBar()
    {
        // In panel coordinates this is (400, 607) for the centre anchor, on the resting mark. The
        // 100 ms give the polling at its resting 0.1 s time for a sample, since moving the pointer
        // by itself tells the panel nothing.
        window->pointAt(pill.bar().barLayout().point - QPointF(0, 3));
        clock->advance(100);
        ASSERT_EQ(pill.surface().kind(), SurfaceState::Kind::open);
    }
    QPoint barOnDesktop() const
    {
        // 12 above the anchor's point is panel y 598, inside the open row (574 to 610), so a press
        // here is on the bar.
        return window->frame.topLeft() + (pill.bar().barLayout().point - QPointF(0, 12)).toPoint();
    }
    // The pointer and the button are set before press() is told, so whoever handles the press
    // already finds them in their new state.
    void pressAt(QPoint p)
    {
        window->pointerAt = p;
        window->buttonDown = true;
        window->press();
    }
    // No move event is sent: the panel learns of the new place by polling, and 40 ms let that
    // happen.
    void moveTo(QPoint p)
    {
        window->pointerAt = p;
        clock->advance(40);
    }
    void releaseAt(QPoint p)
    {
        window->pointerAt = p;
        window->buttonDown = false;
        window->release();
    }
    RunningApp editor = test::appWith({QStringLiteral("org.xfce.mousepad")}, 1, 41);
    test::FakeWorkspace workspace;
    // Where the pointer puts the mark on the place of `anchor`.
    QPoint overPlace(BarAnchor anchor) const
    {
        // The mark hangs up and to the left of the pointer, so the offset is added to get from a
        // place back to the pointer. On a 1440 x 875 area with an offset of 10, the left place
        // (369, 861.5) gives (379, 871.5), rounded to whole pixels. The rounding is far smaller
        // than the reach of a place.
        const QPointF place = BarDrag::places(QRectF(*window->area), {800, 620}).value(anchor);
        return (place + QPointF(BarDrag::kMarkOffset, BarDrag::kMarkOffset)).toPoint();
    }
};

// This panel has no spotlight window, so the release commits the anchor and places the window at
// once, with no settling in between. The new anchor is also stored, and the change the settings
// report back must not start a glide.
TEST_F(BarDraggingTest, ADragToTheLeftPlaceLandsThereAndKeepsTheChoice)
{
    ASSERT_NO_FATAL_FAILURE(openBar());
    const QPoint start = barOnDesktop();
    pressAt(start);
    moveTo(start + QPoint(3, 0));
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::pressed) << "3 points is still a click";
    EXPECT_EQ(window->pressesAbandoned, 0);
    EXPECT_FALSE(pill.bar().barDragging());

    // Measured from the press, not from the last position: 4 to the left of `start` is past the
    // limit that 3 to the right was not.
    moveTo(start + QPoint(-4, 0));
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::dragging);
    EXPECT_EQ(window->pressesAbandoned, 1) << "the button under the press must not take it for a click";
    EXPECT_TRUE(pill.bar().barDragging());

    moveTo(overPlace(BarAnchor::left));
    EXPECT_EQ(panel->drag().target(), BarAnchor::left);
    releaseAt(overPlace(BarAnchor::left));
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::idle);
    EXPECT_FALSE(pill.bar().barDragging());
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::left);
    EXPECT_EQ(barSettings.barAnchor(), BarAnchor::left);
    EXPECT_EQ(window->frame.topLeft(), PillPanel::origin(BarLayout::make(BarAnchor::left), *window->area))
        << "the bar stands at its new place at once";
    turn();
    clock->advance(400);
    EXPECT_FALSE(panel->isGliding()) << "the settings' echo moves nothing";
    EXPECT_EQ(window->frame.topLeft(), PillPanel::origin(BarLayout::make(BarAnchor::left), *window->area));
}

// Each case ends a running drag in its own way; several do so over the right place, where a plain
// release would have landed. What must hold afterwards is the same: no drag, and the pill and the
// settings agree on the anchor.
TEST_F(BarDraggingTest, DragsThatLandNowhereNewLeaveTheAnchorAlone)
{
    const struct {
        const char* what;
        std::function<void(BarDraggingTest&)> end;
    } cases[] = {
        {"released away from every place",
         [](BarDraggingTest& t) {
             t.moveTo(QPoint(600, 300));
             t.releaseAt(QPoint(600, 300));
         }},
        {"released over its own place",
         [](BarDraggingTest& t) {
             t.moveTo(t.overPlace(BarAnchor::center));
             t.releaseAt(t.overPlace(BarAnchor::center));
         }},
        {"the release never came: the button seen up for 0.25 s",
         [](BarDraggingTest& t) {
             t.moveTo(t.overPlace(BarAnchor::right));
             // The button goes up without release() being called, so only the polling can notice.
             // 300 ms exceed the 0.25 s it waits before giving the drag up.
             t.window->buttonDown = false;
             t.clock->advance(300);
         }},
        {"the anchor changed in the settings meanwhile",
         [](BarDraggingTest& t) {
             t.moveTo(t.overPlace(BarAnchor::right));
             // The bar is already at the centre, so this first call changes nothing; the second is
             // the real change. The release over the right place must not override it.
             t.barSettings.setBarAnchor(BarAnchor::center);
             t.barSettings.setBarAnchor(BarAnchor::left);
             t.releaseAt(t.overPlace(BarAnchor::right));
         }},
        {"another application came forward",
         [](BarDraggingTest& t) {
             t.moveTo(t.overPlace(BarAnchor::right));
             t.workspace.bringForward(test::appWith({QStringLiteral("player")}, 2, 42));
             t.releaseAt(t.overPlace(BarAnchor::right));
         }},
        {"another desktop",
         [](BarDraggingTest& t) {
             t.moveTo(t.overPlace(BarAnchor::right));
             Q_EMIT t.workspace.currentDesktopChanged();
             t.releaseAt(t.overPlace(BarAnchor::right));
         }},
        {"a take began",
         [](BarDraggingTest& t) {
             t.moveTo(t.overPlace(BarAnchor::right));
             t.panel->show();
             t.releaseAt(t.overPlace(BarAnchor::right));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BarDraggingTest& t = *this;
        // Every case starts from a new panel and residency, so nothing of the previous drag
        // remains. The residency goes before the panel it works on.
        residency.reset();
        panel.reset();
        // The case where a take begins leaves the session shown, and the settings may hold another
        // anchor. Both are put back before the new residency starts.
        pill.setSessionShown(false);
        pill.bar().setBarAnchor(BarAnchor::center);
        barSettings.setBarAnchor(BarAnchor::center);
        PillPanel::Links links;
        links.makeWindow = [this] {
            auto w = std::make_unique<test::FakeOverlayWindow>();
            window = w.get();
            return w;
        };
        // The base's panel has no workspace. The cases with another application or another desktop
        // need this one, as the panel is what ends the drag on their signals.
        links.workspace = &workspace;
        workspace.front = editor;
        panel = std::make_unique<PillPanel>(pill, std::move(links));
        residency = std::make_unique<BarResidency>(pill, *panel, barSettings, styleSettings);
        ASSERT_NO_FATAL_FAILURE(openBar());
        const BarAnchor before = barSettings.barAnchor();
        const QPoint start = barOnDesktop();
        pressAt(start);
        // 20 points up is well past the limit of a click, so each case begins with a real drag.
        moveTo(start + QPoint(0, -20));
        ASSERT_EQ(panel->drag().phase(), BarDragger::Phase::dragging);
        c.end(t);
        EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::idle);
        EXPECT_FALSE(pill.bar().barDragging());
        EXPECT_EQ(barSettings.barAnchor(), pill.bar().barAnchor()) << "the bar stands where the settings say";
        // Only this case moves the bar, and it was the settings that did it; in the others the
        // anchor is the one from before the drag.
        if (std::string_view(c.what).starts_with("the anchor changed"))
            EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::left);
        else
            EXPECT_EQ(pill.bar().barAnchor(), before);
    }
}

// A drag needs an open bar and a press on its row. The first press comes at a spot that would be
// on the open row, but the surface is still at rest; the second comes with the bar open, off the
// row.
TEST_F(BarDraggingTest, APressOffTheOpenBarOrOnTheRestingBarNeverDrags)
{
    residency->start();
    turn();
    // Resting: the pointer far away, then a press where the bar would be.
    window->pointAt({100, 100});
    clock->advance(100);
    ASSERT_NE(pill.surface().kind(), SurfaceState::Kind::open);
    pressAt(barOnDesktop());
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::idle);
    releaseAt(barOnDesktop());

    ASSERT_NO_FATAL_FAILURE(pointAtBar());
    // 40 above panel y 598 is 558, which is 16 above the top of the open row. The 30 moved after
    // that would be plenty for a drag if the press had counted.
    const QPoint above = barOnDesktop() - QPoint(0, 40);
    pressAt(above);
    moveTo(above - QPoint(0, 30));
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::idle) << "above the open row";
    // The window's press is left alone, so it can still act as a click on whatever is there.
    EXPECT_EQ(window->pressesAbandoned, 0);
}

// The spotlight over the screen during a drag and after an anchor change, and the presses that end
// them: Escape and clicks come from a fake event source through the real monitor, observed only.
class BarSpotlightExitsTest : public BarDraggingTest {
protected:
    // The monitor runs on the fake event source, so a test's keys and clicks take the same way as
    // real ones. The base's panel knows no spotlight and is replaced.
    BarSpotlightExitsTest()
    {
        monitor.start();
        remakePanel(nullptr);
    }
    // A panel with the spotlight, over `desktop` (none: no workspace), whose notes for hang
    // reports land in `notes`.
    void remakePanel(Workspace* desktop)
    {
        // Used again within a test to add a workspace, so it first takes down what stands, the
        // residency before its panel.
        residency.reset();
        panel.reset();
        PillPanel::Links links;
        links.makeWindow = [this] {
            auto w = std::make_unique<test::FakeOverlayWindow>();
            window = w.get();
            return w;
        };
        links.makeSpotlightWindow = [] { return std::make_unique<test::FakeOverlayWindow>(); };
        // The panel switches the watching on and off itself, so the monitor reports presses only
        // while the panel wants them.
        links.watchPresses = [this](bool on) { monitor.watchPresses(on); };
        links.workspace = desktop;
        links.breadcrumb = [this](const QString& key, const QString& value) {
            // Other keys are dropped and repeats are kept, so a test can check the exact order of
            // a drag's stages.
            if (key == QLatin1String("barDragging"))
                notes.append(value);
        };
        panel = std::make_unique<PillPanel>(pill, std::move(links));
        // The panel is the receiver, so Qt drops the connection when the panel is destroyed and a
        // remade panel hears each press once.
        QObject::connect(&monitor, &HotkeyMonitor::pressSeen, panel.get(), &PillPanel::pressSeen);
        residency = std::make_unique<BarResidency>(pill, *panel, barSettings, styleSettings);
    }
    ~BarSpotlightExitsTest() override
    {
        // The panel's links point at the monitor and the notes, members of this class that would
        // be gone by the time the base takes the panel down.
        residency.reset();
        panel.reset();
    }
    // The panel may have no spotlight yet, so a null one counts as not shown.
    bool spotlightShown() const { return panel->spotlight() && panel->spotlight()->isShown(); }
    // Opens the bar, presses it, moves 20 up to turn the press into a drag, and carries on to the
    // place. The button stays down; the test decides how the drag ends.
    void startDrag(BarAnchor over)
    {
        ASSERT_NO_FATAL_FAILURE(openBar());
        const QPoint start = barOnDesktop();
        pressAt(start);
        moveTo(start + QPoint(0, -20));
        moveTo(overPlace(over));
        ASSERT_EQ(panel->drag().phase(), BarDragger::Phase::dragging);
    }

    std::shared_ptr<test::FakeEventSource> source = std::make_shared<test::FakeEventSource>();
    HotkeyMonitor monitor{source};
    QStringList notes; // "barDragging" as noted, in order
};

// The mark was over the left place when Escape came, so this also shows that the place it was
// aimed at is forgotten. The drag does not end at once: the mark travels back first, and the phase
// is settling until it arrives.
TEST_F(BarSpotlightExitsTest, EscapeMidDragSendsTheMarkBackAndLeavesTheBarWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(startDrag(BarAnchor::left));
    ASSERT_TRUE(spotlightShown());
    EXPECT_TRUE(panel->spotlight()->isDragging());
    EXPECT_EQ(panel->spotlight()->target(), BarAnchor::left);
    // keyDown() returns whether the key was swallowed. False means the application in front still
    // gets the Escape.
    EXPECT_FALSE(source->keyDown(KeyCode::escape)) << "observed, never swallowed";
    // The press reaches the panel on the next turn, not during keyDown().
    turn();
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::settling);
    releaseAt(overPlace(BarAnchor::left));
    pressAt(overPlace(BarAnchor::left));
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::settling) << "the settling owns the pointer";
    releaseAt(overPlace(BarAnchor::left));
    clock->advance(600);
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::idle);
    EXPECT_FALSE(pill.bar().barDragging());
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::center);
    EXPECT_EQ(barSettings.barAnchor(), BarAnchor::center);
    EXPECT_FALSE(spotlightShown()) << "gone with the mark";
    // The spy sits on the monitor, not on the panel, so zero shows that the watching was switched
    // off and not that the panel ignored the presses.
    QSignalSpy presses(&monitor, &HotkeyMonitor::pressSeen);
    source->click();
    source->keyDown(KeyCode::escape);
    turn();
    EXPECT_EQ(presses.count(), 0) << "no press is watched at rest";
}

// With a spotlight, a landing takes two steps: the release starts the settling, and the anchor
// changes only when the mark arrives, within 250 ms. Until then the pill still counts as dragging
// and both the pill and the settings keep the old anchor.
TEST_F(BarSpotlightExitsTest, ALandingCommitsWhenTheMarkArrivesAndAClickEndsTheDim)
{
    ASSERT_NO_FATAL_FAILURE(startDrag(BarAnchor::left));
    source->keyDown(KeyCode::leftArrow);
    turn();
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::dragging) << "only Escape ends a drag";
    releaseAt(overPlace(BarAnchor::left));
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::settling);
    EXPECT_TRUE(pill.bar().barDragging());
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::center) << "not before the mark arrives";
    clock->advance(250);
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::idle);
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::left);
    EXPECT_EQ(barSettings.barAnchor(), BarAnchor::left);
    EXPECT_EQ(window->frame.topLeft(), PillPanel::origin(BarLayout::make(BarAnchor::left), *window->area));
    ASSERT_TRUE(spotlightShown()) << "the landed hole stays a while";
    // The spotlight outlives the drag, so presses are still being watched here, and any click
    // takes the dim away early.
    source->click();
    turn();
    EXPECT_FALSE(spotlightShown());
}

// An interruption is final even after the release: the phase goes to idle at once. Waiting 500 ms,
// twice the time a landing is given, shows that no late arrival still commits the left anchor.
TEST_F(BarSpotlightExitsTest, AnotherApplicationDuringTheSettlingEndsEverythingAndKeepsTheAnchor)
{
    workspace.front = editor;
    // The panel made in the constructor has no workspace and would not hear of the other
    // application.
    remakePanel(&workspace);
    ASSERT_NO_FATAL_FAILURE(startDrag(BarAnchor::left));
    releaseAt(overPlace(BarAnchor::left));
    ASSERT_EQ(panel->drag().phase(), BarDragger::Phase::settling);
    workspace.bringForward(test::appWith({QStringLiteral("player")}, 2, 42));
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::idle);
    EXPECT_FALSE(spotlightShown()) << "at once, no animation";
    clock->advance(500);
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::center);
}

// A landed drag leaves the notes true, settling, false. One cut short by the session going away
// skips the settling, and its anchor stays at the left place the first drag reached.
TEST_F(BarSpotlightExitsTest, TheDragIsNotedForHangReportsAndEndsWhenThePersonLeavesTheSession)
{
    workspace.front = editor;
    remakePanel(&workspace);
    ASSERT_NO_FATAL_FAILURE(startDrag(BarAnchor::left));
    releaseAt(overPlace(BarAnchor::left));
    clock->advance(250);
    ASSERT_EQ(pill.bar().barAnchor(), BarAnchor::left);
    EXPECT_EQ(notes, (QStringList{"true", "settling", "false"}));

    // Sleep, another user taking the seat or the screen saver: the drag ends at once, unlanded.
    notes.clear();
    // The spotlight of the landing may still be up; a click ends it, so the second drag starts
    // without it.
    source->click();
    turn();
    ASSERT_NO_FATAL_FAILURE(startDrag(BarAnchor::right));
    Q_EMIT workspace.sessionAway();
    EXPECT_EQ(panel->drag().phase(), BarDragger::Phase::idle);
    EXPECT_FALSE(pill.bar().barDragging());
    EXPECT_FALSE(spotlightShown());
    EXPECT_EQ(notes, (QStringList{"true", "false"}));
    clock->advance(500);
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::left);
}

// The same spotlight without a drag: it has a centre to play around instead of a target, and it
// closes by itself.
TEST_F(BarSpotlightExitsTest, AnAnchorChangeFromTheSettingsPlaysTheSpotlightAroundTheBar)
{
    ASSERT_NO_FATAL_FAILURE(openBar());
    barSettings.setBarAnchor(BarAnchor::right);
    turn();
    ASSERT_TRUE(spotlightShown());
    EXPECT_FALSE(panel->spotlight()->isDragging());
    ASSERT_TRUE(panel->spotlight()->playCentre());
    // Long enough for the glide to end, so the surface stands at its final place when its middle
    // is compared with the hole's.
    clock->advance(400);
    const QRectF surface = SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()).frame;
    EXPECT_EQ(*panel->spotlight()->playCentre(), (surface.translated(window->frame.topLeft())).center())
        << "the hole followed the glide";
    // About 2 s after the change the play is over. It must also have stopped its ticking, or a
    // hidden spotlight would keep a timer running.
    clock->advance(1600 + 10);
    EXPECT_FALSE(spotlightShown());
    EXPECT_FALSE(panel->spotlight()->isTicking());
}
