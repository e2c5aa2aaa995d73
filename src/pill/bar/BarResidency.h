#pragma once

#include "core/Clock.h"
#include "pill/bar/BarPresence.h"
#include "platform/Workspace.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>
#include <optional>

namespace vq {

class PillPanel;
class PillState;
class BarSettings;
class StyleSettings;

// Whether the resting bar stays on screen between takes: resident, unless the person hid it for a
// while from the bar's hide sheet (the hide-until time, a setting) or the application in front
// fills the screen. Keeps the panel and the model's barResident in line with that, shows the
// hidden-bar notice for a few seconds after a hide, and ends a hide when its time comes. It
// follows the application in front (the bar's app, and whether it fills the screen), the virtual
// desktop, the screens and waking from sleep, and leaves notes on the bar for hang reports. Main
// thread.
class BarResidency : public QObject {
    Q_OBJECT
public:
    // A hide never reaches further than this from now: a clock jump or a bad stored value must
    // not hide the bar for good.
    static constexpr qint64 kLongestHideSeconds = 43200;
    static constexpr qint64 kNoticeMs = 3000;
    static constexpr qint64 kNoticeFadeMs = 450;

    struct Links {
        // The desktop's applications and windows; none: nothing is ever in front.
        Workspace* workspace = nullptr;
        // This process: in front, it is never full screen and never the bar's app.
        qint64 ownPid = 0;
        // The main screen's size in the desktop's pixels; empty without a screen.
        std::function<QSize()> mainScreenSize;
        // A note for hang reports (key, value).
        std::function<void(const QString&, const QString&)> breadcrumb;
        // An installed application's icon by its id (looked up in the desktop entries' index);
        // none, or a null image: the bar shows the application's name alone.
        std::function<QImage(const QString&)> appIcon;
    };

    // After a switch of virtual desktop the full-screen test is made again this much later.
    static constexpr qint64 kDesktopRecheckMs = 600;

    BarResidency(PillState& state, PillPanel& panel, BarSettings& bar, StyleSettings& style, Links links);
    BarResidency(PillState& state, PillPanel& panel, BarSettings& bar, StyleSettings& style);
    ~BarResidency() override;

    // Follows the settings and the model from now on, and brings the bar on screen unless hidden.
    void start();
    BarPresence presence() const;
    // The hide-until time that still counts at `now`: none once passed, and never later than
    // now + 12 h.
    static std::optional<QDateTime> liveHideUntil(const std::optional<QDateTime>& until, const QDateTime& now);
    // The bar hides for `seconds` from now (the hide sheet's choice).
    void hideBar(double seconds);
    // The application in front fills the screen, or no longer does.
    void setFullScreen(bool fullScreen);
    // Whether `front` fills a screen of `screen` size: one of its ordinary windows has exactly that
    // size, or its active window is shown full screen.
    static bool isFullScreen(const RunningApp& front, const QList<ScreenWindow>& windows, QSize screen);
    // The full-screen test for the application in front now; false whenever it cannot tell.
    bool frontAppIsFullScreen() const;
    // The application in front, or the last other one while this one is in front, as the bar's
    // app; its window title is read only when `readTitle`.
    void refreshFrontApp(bool readTitle);
    // The application in front when it is not this one, else the last other one in front while
    // it still runs: where a paste started from our own pill, bar, menu or window goes. None
    // before any other was seen.
    std::optional<RunningApp> lastOtherApp();
    // Brings the panel and barResident in line with the presence; a shown panel is placed again
    // when `reposition`.
    void refresh(bool reposition);

private:
    void rearmHideTimer();
    void anchorChanged();
    void applyPresence(bool reposition);
    void checkFullScreen();
    void followWorkspace();
    // Keeps the application in front as the last other one unless it is this one.
    void noteFrontApp();
    void noteBarForWatchdog();

    PillState& m_state;
    PillPanel& m_panel;
    BarSettings& m_bar;
    StyleSettings& m_style;
    Links m_links;
    std::optional<RunningApp> m_lastOtherApp;
    bool m_started = false;
    bool m_fullScreen = false;
    int m_noticeGeneration = 0;
    Clock::TimerId m_hideTimer = 0;
    Clock::TimerId m_noticeTimer = 0;
    Clock::TimerId m_recheckTimer = 0;
};

} // namespace vq
