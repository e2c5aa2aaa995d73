/*
 * Decides from the full-screen flag and the stored hide-until time whether the resting bar is
 * shown, and brings the bar model and the panel in line. The signals wired in start() update those
 * inputs and mostly end in refresh(), which applies the presence and then writes the hang-report
 * notes. A hide runs through hideBar(), whose stored time comes back as a settings signal that
 * rearms the hide timer. A timer id of zero means none is pending, and a callback clears its own
 * id before it does anything else.
 */
#include "pill/bar/BarResidency.h"

#include "pill/PillPanel.h"
#include "pill/PillState.h"
#include "pill/bar/BarSettings.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/surface/CardState.h"
#include "style/AppStyleTable.h"
#include "style/StyleSettings.h"

#include <cmath>

namespace vq {

namespace {

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

BarResidency::BarResidency(PillState& state, PillPanel& panel, BarSettings& bar, StyleSettings& style, Links links)
    : m_state(state), m_panel(panel), m_bar(bar), m_style(style), m_links(std::move(links))
{
    // The session owns the model and may go first: nothing acts on it from then on.
    connect(&state, &QObject::destroyed, this, [this] {
        // Slots fed by these senders reach m_state, so their connections are cut before one can
        // fire again.
        disconnect(&m_bar, nullptr, this, nullptr);
        disconnect(&m_style, nullptr, this, nullptr);
        if (m_links.workspace)
            disconnect(m_links.workspace, nullptr, this, nullptr);
        disconnect(&m_panel, nullptr, this, nullptr);
        // Pointers, not copies: the members themselves are zeroed, so the destructor does not
        // cancel the same ids again.
        for (Clock::TimerId* t : {&m_hideTimer, &m_noticeTimer, &m_recheckTimer}) {
            if (*t)
                Clock::shared().cancelTimer(*t);
            *t = 0;
        }
    });
}

BarResidency::BarResidency(PillState& state, PillPanel& panel, BarSettings& bar, StyleSettings& style)
    : BarResidency(state, panel, bar, style, Links())
{ }

BarResidency::~BarResidency()
{
    // The callbacks capture this, so none may stay pending past here.
    for (Clock::TimerId t : {m_hideTimer, m_noticeTimer, m_recheckTimer})
        if (t)
            Clock::shared().cancelTimer(t);
}

void BarResidency::start()
{
    // A second pass would connect the signals again and run their handlers twice.
    if (m_started)
        return;
    m_started = true;
    connect(&m_bar, &BarSettings::barHiddenUntilChanged, this, [this] {
        rearmHideTimer();
        refresh(true);
    });
    m_state.bar().setBarAnchor(m_bar.barAnchor());
    connect(&m_bar, &BarSettings::barAnchorChanged, this, &BarResidency::anchorChanged);
    // The drop only writes the setting; its change signal then leads to anchorChanged().
    connect(&m_panel, &PillPanel::anchorDropped, this, [this](BarAnchor anchor) { m_bar.setBarAnchor(anchor); });
    connect(&m_state.bar(), &BarState::hideBarRequested, this, &BarResidency::hideBar);
    for (auto changed : {&PillState::phaseChanged, &PillState::isSessionShownChanged})
        connect(&m_state, changed, this, &BarResidency::noteBarForWatchdog);
    for (auto changed : {&BarState::barResidentChanged, &BarState::barAnchorChanged})
        connect(&m_state.bar(), changed, this, &BarResidency::noteBarForWatchdog);
    connect(&m_state.message(), &MessageState::messageChanged, this, &BarResidency::noteBarForWatchdog);
    noteBarForWatchdog();
    rearmHideTimer();
    // Here the window title is read too; a mere change of the front application, in
    // followWorkspace(), passes false.
    connect(&m_state.bar(), &BarState::barAppSheetToggled, this, [this] { refreshFrontApp(true); });
    connect(&m_panel.pointer(), &PillPointer::barOpened, this, [this] { refreshFrontApp(true); });
    connect(&m_panel, &PillPanel::screensChanged, this, [this] { refresh(true); });
    followWorkspace();
    refreshFrontApp(false);
    // Set directly instead of through checkFullScreen(), so the single refresh below covers it.
    m_fullScreen = frontAppIsFullScreen();
    refresh(false);
}

void BarResidency::followWorkspace()
{
    Workspace* workspace = m_links.workspace;
    if (!workspace)
        return;
    // checkFullScreen() refreshes only when the flag flips, so the closing refresh is what places
    // the panel again otherwise.
    connect(workspace, &Workspace::frontApplicationChanged, this, [this] {
        refreshFrontApp(false);
        checkFullScreen();
        refresh(true);
    });
    // Going full screen in place (F11) activates nothing: the window's state tells.
    connect(workspace, &Workspace::frontWindowStateChanged, this, &BarResidency::checkFullScreen);
    connect(workspace, &Workspace::currentDesktopChanged, this, [this] {
        checkFullScreen();
        // The window manager may still be mapping the desktop's windows: look once more.
        if (m_recheckTimer)
            Clock::shared().cancelTimer(m_recheckTimer);
        // Replaces a pending recheck, so quick switches leave just one, 600 ms after the last.
        m_recheckTimer = Clock::shared().startTimer(kDesktopRecheckMs, [this] {
            m_recheckTimer = 0;
            checkFullScreen();
        });
    });
    connect(workspace, &Workspace::wokeFromSleep, this, &BarResidency::rearmHideTimer);
}

void BarResidency::checkFullScreen()
{
    const bool fullScreen = frontAppIsFullScreen();
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    refresh(true);
}

bool BarResidency::isFullScreen(const RunningApp& front, const QList<ScreenWindow>& windows, QSize screen)
{
    // A window with empty bounds could otherwise match an empty screen size.
    if (screen.isEmpty())
        return false;
    return std::any_of(windows.begin(), windows.end(), [&](const ScreenWindow& w) {
        // With a known pid, windows of the whole process count, not just the active one; without
        // it only the active window can match.
        const bool ours = front.pid > 0 ? w.pid == front.pid : w.window == front.window;
        if (!ours)
            return false;
        // Only the size is compared, and exactly: on a 1920x1080 screen a 1920x1040 window fails
        // unless it is the active one and reports the full-screen state.
        return (w.ordinary && w.bounds.size() == screen) || (w.window == front.window && w.fullScreenState);
    });
}

bool BarResidency::frontAppIsFullScreen() const
{
    if (!m_links.workspace || !m_links.mainScreenSize)
        return false;
    const std::optional<RunningApp> front = m_links.workspace->frontApplication();
    // An ownPid of 0 turns the own-process test off, so it cannot match a front application whose
    // pid is 0.
    if (!front || (m_links.ownPid > 0 && front->pid == m_links.ownPid))
        return false;
    const QSize screen = m_links.mainScreenSize();
    if (screen.isEmpty())
        return false;
    const std::optional<QList<ScreenWindow>> windows = m_links.workspace->windowsOnScreen();
    return windows && isFullScreen(*front, *windows, screen);
}

// Keeps the earlier value when nothing, or this process, is in front. The workspace is used
// unchecked, so callers must test it first.
void BarResidency::noteFrontApp()
{
    if (std::optional<RunningApp> front = m_links.workspace->frontApplication();
        front && !(m_links.ownPid > 0 && front->pid == m_links.ownPid))
        m_lastOtherApp = std::move(front);
}

std::optional<RunningApp> BarResidency::lastOtherApp()
{
    if (!m_links.workspace)
        return std::nullopt;
    // Read afresh, so the answer does not wait for a change signal.
    noteFrontApp();
    if (!m_lastOtherApp || !m_links.workspace->isRunning(*m_lastOtherApp))
        return std::nullopt;
    return m_lastOtherApp;
}

void BarResidency::refreshFrontApp(bool readTitle)
{
    Workspace* workspace = m_links.workspace;
    if (!workspace)
        return;
    noteFrontApp();
    if (!m_lastOtherApp || !workspace->isRunning(*m_lastOtherApp)) {
        if (m_state.bar().barApp())
            m_state.bar().setBarApp(std::nullopt);
        return;
    }
    const RunningApp& app = *m_lastOtherApp;
    const QMap<QString, StyleCategory>& overrides = m_style.styleApps();
    // Without a title the category rests on the identities and overrides alone.
    const std::optional<QString> title = readTitle ? AppStyleTable::frontWindowTitle(*workspace, app, overrides)
                                                   : std::nullopt;
    FloatBarApp next;
    if (!app.id.isEmpty())
        next.bundleId = app.id;
    next.name = app.name;
    next.category = AppStyleTable::category(app.identities, title, overrides);
    // The icon is left out of the comparison: it is fetched only after a difference is found,
    // which spares the lookup for an unchanged application.
    const std::optional<FloatBarApp>& current = m_state.bar().barApp();
    if (current && current->bundleId == next.bundleId && current->name == next.name &&
        current->category == next.category)
        return;
    if (next.bundleId && m_links.appIcon)
        next.icon = m_links.appIcon(*next.bundleId);
    m_state.bar().setBarApp(next);
}

// Writes the whole set whichever signal called, so the notes describe one moment. Panel visibility
// has no signal connected here; the call from refresh() picks up its changes.
void BarResidency::noteBarForWatchdog()
{
    if (!m_links.breadcrumb)
        return;
    const auto& note = m_links.breadcrumb;
    note(QStringLiteral("barPhase"), m_state.phase().name());
    note(QStringLiteral("barSessionShown"), yesNo(m_state.isSessionShown()));
    note(QStringLiteral("barResident"), yesNo(m_state.bar().barResident()));
    note(QStringLiteral("barAnchor"), m_state.bar().barAnchorName());
    note(QStringLiteral("barMessage"), m_state.message().shown() ? QStringLiteral("shown") : QStringLiteral("none"));
    note(QStringLiteral("barPanelVisible"), yesNo(m_panel.isVisible()));
}

std::optional<QDateTime> BarResidency::liveHideUntil(const std::optional<QDateTime>& until, const QDateTime& now)
{
    if (!until || !until->isValid() || *until <= now)
        return std::nullopt;
    // At 10:00 a stored 23:00 gives 22:00, since 43200 s is 12 h.
    return std::min(*until, now.addSecs(kLongestHideSeconds));
}

// Full screen wins over a hide. The hide is tested against the clock, not the timer, so a passed
// time already reads as resident before the timer fires.
BarPresence BarResidency::presence() const
{
    if (m_fullScreen)
        return BarPresence::fullScreen();
    if (const auto until = liveHideUntil(m_bar.barHiddenUntil(), Clock::shared().now()))
        return BarPresence::hidden(*until);
    return BarPresence::resident();
}

// The value lasts until checkFullScreen() next finds the workspace saying otherwise.
void BarResidency::setFullScreen(bool fullScreen)
{
    if (fullScreen == m_fullScreen)
        return;
    m_fullScreen = fullScreen;
    refresh(true);
}

void BarResidency::refresh(bool reposition)
{
    applyPresence(reposition);
    noteBarForWatchdog();
}

void BarResidency::applyPresence(bool reposition)
{
    const bool resident = presence().showsChrome();
    if (m_state.bar().barResident() != resident)
        m_state.bar().setBarResident(resident);
    // During a session the panel is left alone, though the model already has the new value.
    if (m_state.isSessionShown())
        return;
    // The notice needs the panel on screen, so the bar is only put to rest; hideBar()'s last timer
    // refreshes again once the notice is cleared.
    if (!resident && m_state.bar().hiddenNotice()) {
        m_panel.pointer().stop();
        m_state.bar().restBar();
        return;
    }
    if (resident) {
        if (!m_panel.isVisible())
            m_panel.orderInFresh();
        else if (reposition)
            m_panel.position();
        if (m_state.isPointerOver())
            m_state.setPointerOver(false);
        m_panel.pointer().schedulePoll(m_state.bar().barModel().pollInterval);
        m_panel.pointer().sampleBar();
        return;
    }
    if (m_panel.isVisible())
        m_panel.orderOut();
}

void BarResidency::hideBar(double seconds)
{
    const QDateTime until = Clock::shared().now().addMSecs(qint64(std::lround(seconds * 1000)));
    // The sheet is closed in the model directly, so publishBar() has to follow for the change to
    // be published.
    if (m_state.bar().barModel().sheet) {
        m_state.bar().barModel().sheet.reset();
        m_state.bar().publishBar(Clock::shared().uptimeSeconds());
    }
    if (m_state.cardOnScreen())
        m_state.card().dismissTip();
    const int generation = ++m_noticeGeneration;
    // Set before the setting is written: that write signals a refresh, and without a notice
    // applyPresence() would take the panel off screen.
    m_state.bar().setHiddenNotice(until);
    m_bar.setBarHiddenUntil(until);
    if (m_noticeTimer)
        Clock::shared().cancelTimer(m_noticeTimer);
    m_noticeTimer = Clock::shared().startTimer(kNoticeMs, [this, generation] {
        m_noticeTimer = 0;
        // A newer hide has raised the count, and this older callback must not clear its notice.
        if (generation != m_noticeGeneration)
            return;
        m_state.bar().setHiddenNotice(std::nullopt);
        // The notice fades out before the panel leaves.
        m_noticeTimer = Clock::shared().startTimer(kNoticeFadeMs, [this, generation] {
            m_noticeTimer = 0;
            if (generation == m_noticeGeneration)
                refresh(false);
        });
    });
}

void BarResidency::rearmHideTimer()
{
    if (m_hideTimer)
        Clock::shared().cancelTimer(m_hideTimer);
    m_hideTimer = 0;
    // A reference into the setting, so it is not read again after the writes below.
    const std::optional<QDateTime>& stored = m_bar.barHiddenUntil();
    const QDateTime now = Clock::shared().now();
    const std::optional<QDateTime> live = liveHideUntil(stored, now);
    if (!live) {
        if (stored)
            m_bar.setBarHiddenUntil(std::nullopt);
        return;
    }
    // Returns without a timer because the write signals barHiddenUntilChanged, connected in
    // start() before the first call; that second pass finds the time within the limit and arms it.
    if (*live != *stored) {
        // Kept to its longest: the stored time is mended too, so the bar returns when it says.
        m_bar.setBarHiddenUntil(live);
        return;
    }
    // Counts the time the machine sleeps: a hide that ends during a sleep ends at the wake.
    m_hideTimer = Clock::shared().startContinuousTimer(now.msecsTo(*live), [this] {
        // Firing is not taken as the end: the time is compared with the clock again, and either
        // cleared or waited for anew.
        m_hideTimer = 0;
        rearmHideTimer();
    });
}

void BarResidency::anchorChanged()
{
    const BarAnchor anchor = m_bar.barAnchor();
    // Compared with the model, so an anchor it already holds starts no second move.
    if (anchor == m_state.bar().barAnchor())
        return;
    m_panel.moveToAnchor(anchor);
}

} // namespace vq
