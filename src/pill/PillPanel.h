#pragma once

#include "core/Clock.h"
#include "pill/PillPointer.h"
#include "pill/PillState.h"
#include "pill/bar/BarDragger.h"
#include "pill/bar/BarSpotlight.h"
#include "platform/Workspace.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <string_view>

namespace vq {

class DetailActions;
class MicDrawerModel;
class OverlayWindow;
class TranslateMode;
class Workspace;

// The pill's one window: made on first use, it shows the pill of a take (the session's display)
// and the resting bar, standing on the bottom edge of the screen under the pointer where the bar's
// anchor puts it. It follows the model: the session's display shows it and ends it
// (PillState::isSessionShown). Being shown never activates the application. Every change of
// whether or how it shows counts a generation, and work scheduled for later (the reveal on the
// next event-loop turn, the end of a fade) does nothing once a newer change came. Main thread.
class PillPanel : public QObject {
    Q_OBJECT
public:
    struct Links {
        // Makes the window, on first use.
        std::function<std::unique_ptr<OverlayWindow>()> makeWindow;
        // A press-latency milestone reached now ("pill ordered in", "pill revealed", "first frame").
        std::function<void(std::string_view)> mark;
        // A note for hang reports (key, value).
        std::function<void(const QString&, const QString&)> breadcrumb;
        // The desktop's applications: the keyboard goes back to the one in front after a click on
        // the window, and to the one that had it when a composer in the pill is done. None: the
        // keyboard is left where it is.
        Workspace* workspace = nullptr;
        // This process: never handed the keyboard back.
        qint64 ownPid = 0;
        // The translate mode the pill's translate button switches; it outlives the panel.
        TranslateMode* translate = nullptr;
        // A button went down on the window: our own pill was touched (a paste that follows must
        // not take the application in front for granted).
        std::function<void()> touched;
        // The models of the bar's sheets and its row of seats, each by the name of the view's
        // property for it (pill/panel/PillWindow.qml); they outlive the panel. A sheet without its
        // model does not open; without the seats the open bar shows no buttons.
        QVariantMap sheets;
        // Makes the spotlight's window over the whole screen. None: nothing dims the screen and a
        // dragged bar lands at once.
        std::function<std::unique_ptr<OverlayWindow>()> makeSpotlightWindow;
        // Whether a compositor runs now (none: assumed); without one the spotlight never shows and
        // the surface is drawn opaque, without a shadow.
        std::function<bool()> composited;
        // Clicks and key presses anywhere are to be reported to pressSeen() (on), or no longer.
        std::function<void(bool)> watchPresses;
        // What the detail cards' buttons do; it outlives the panel. None: only their retry and
        // spoken-languages buttons show.
        DetailActions* actions = nullptr;
        // The inline microphone picker's rows; it outlives the panel. None: no picker shows.
        MicDrawerModel* micPicker = nullptr;
        // Whether the desktop asks for reduced motion now (none: it does not): the bar jumps to a
        // new anchor instead of gliding, and the spotlight's mark jumps to where it goes.
        std::function<bool()> reduceMotion;
    };

    static constexpr std::string_view kOrderedIn = "pill ordered in";
    static constexpr std::string_view kRevealed = "pill revealed";
    static constexpr std::string_view kFirstFrame = "first frame";
    // The panel stands this far above the bottom of the work area.
    static constexpr int kBottomGap = 1;
    // An open bar sheet stays open this long after a glide ends.
    static constexpr double kSheetHeldAfterGlide = 4;

    PillPanel(PillState& state, Links links);
    ~PillPanel() override;

    // Shows the session's display (the model's isSessionShown, whose change shows the panel).
    void show();
    // Ends the session's display; the panel stays only for the resident bar. A composer's keyboard
    // goes back to the application that had it.
    void hide();
    // Lets a composer in the pill take the keyboard, remembering the application in front.
    void beginTyping();
    bool isAcceptingKeys() const { return m_acceptingKeys; }
    // The composer is done: the keyboard goes back to the application that had it.
    void stopTyping() { endTyping(true); }
    // Fades the session's display out over `seconds`, then hides it.
    void fadeOut(double seconds);
    // Orders the panel in for the resident bar with no take: transparent until the next turn.
    void orderInFresh();
    // Makes the window, loads its view and draws it once, off screen, so that the first show of a
    // take pays for none of them; does nothing once the window is made.
    void prepare();

    // The panel's frame: on the bottom of the work area under the pointer, where the bar's anchor
    // puts it. Stops a glide.
    void position();
    // The panel's top-left corner for a bar laid out by `layout` on the work area `area`.
    static QPoint origin(const BarLayout& layout, const QRect& area);
    // Lays the bar out at `anchor`. A shown panel first stands so that the surface has not moved
    // sideways, then glides to its place for the new anchor; one off screen only records it.
    void moveToAnchor(BarAnchor anchor);
    // Moves the panel's origin from `from` to `to` over the glide's length, a tick per frame.
    void glide(QPoint from, QPoint to);
    bool isGliding() const { return m_glideTimer != 0; }
    bool isVisible() const;
    // The panel leaves the screen (no session shown, no resident bar).
    void orderOut();

    // The window, once made.
    OverlayWindow* window() const { return m_window.get(); }
    PillPointer& pointer() { return m_pointer; }
    BarDragger& drag() { return m_drag; }
    // The dimming over the screen during a drag and after an anchor change; none without its window.
    BarSpotlight* spotlight() const { return m_spotlight.get(); }
    // A click (`key` false) or a key press somewhere on the desktop: Escape ends a drag where it
    // began, and any press ends the spotlight that waits for one.
    void pressSeen(bool key, quint16 keyCode);
    int fadeGeneration() const { return m_fadeGeneration; }

    // The glide's tick: one frame at 60 Hz.
    static constexpr qint64 kGlideTickMs = 16;
    bool revealPending() const { return m_revealPending; }

Q_SIGNALS:
    // A screen was added or removed, or a work area changed.
    void screensChanged();
    // The person dragged the bar to `anchor`: it stands there now, and the choice is to be kept.
    void anchorDropped(vq::BarAnchor anchor);

private:
    OverlayWindow& ensureWindow();
    void present();
    void dismiss();
    void revealLater(bool withMarks);
    void watchFirstFrame();
    void mark(std::string_view name) const;
    void stopGlide();
    void endTyping(bool giveBack);
    void refocusFront();
    std::optional<QString> frontAppId() const;
    std::optional<qint64> frontPid() const;
    void followWorkspaceDuringDrags();
    void glideTick(QPoint from, QPoint to, double startedAt);
    void landDraggedBar(BarAnchor anchor);
    void endBarDrag();
    // Writes the drag's phase to the hang reports' notes when it changed.
    void noteDrag();
    void settleDrag(BarAnchor anchor, BarDragger::Settle how, std::function<void()> arrived);
    void beginSpotlightDrag();
    void playSpotlight();
    void updatePressWatch();
    // The surface's rectangle on the desktop now.
    std::optional<QRectF> surfaceOnDesktop() const;

    QPointer<PillState> m_state;
    Links m_links;
    std::unique_ptr<OverlayWindow> m_window;
    PillPointer m_pointer;
    std::unique_ptr<BarSpotlight> m_spotlight;
    BarDragger m_drag;
    bool m_watchingPresses = false;
    // The drag's phase as last noted; empty before the first drag.
    QString m_dragNote;
    // The application in front when the drag began: another coming forward ends the drag.
    std::optional<qint64> m_dragFront;
    int m_fadeGeneration = 0;
    bool m_revealPending = false;
    Clock::TimerId m_fadeTimer = 0;
    Clock::TimerId m_glideTimer = 0;
    bool m_acceptingKeys = false;
    std::optional<RunningApp> m_interruptedApp;
    QMetaObject::Connection m_firstFrame;
};

} // namespace vq
