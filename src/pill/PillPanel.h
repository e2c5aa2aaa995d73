#pragma once

#include "core/Clock.h"
#include "pill/PillPointer.h"
#include "pill/PillState.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <string_view>

namespace vq {

class OverlayWindow;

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
        // The id of the application in front, for the click log.
        std::function<std::optional<QString>()> frontApp;
    };

    static constexpr std::string_view kOrderedIn = "pill ordered in";
    static constexpr std::string_view kRevealed = "pill revealed";
    static constexpr std::string_view kFirstFrame = "first frame";
    // The panel stands this far above the bottom of the work area.
    static constexpr int kBottomGap = 1;

    PillPanel(PillState& state, Links links);
    ~PillPanel() override;

    // Shows the session's display (the model's isSessionShown, whose change shows the panel).
    void show();
    // Ends the session's display; the panel stays only for the resident bar.
    void hide();
    // Fades the session's display out over `seconds`, then hides it.
    void fadeOut(double seconds);
    // Orders the panel in for the resident bar with no take: transparent until the next turn.
    void orderInFresh();

    // The panel's frame: on the bottom of the work area under the pointer, where the bar's anchor
    // puts it.
    void position();
    bool isVisible() const;
    // The panel leaves the screen (no session shown, no resident bar).
    void orderOut();

    // The window, once made.
    OverlayWindow* window() const { return m_window.get(); }
    PillPointer& pointer() { return m_pointer; }
    int fadeGeneration() const { return m_fadeGeneration; }
    bool revealPending() const { return m_revealPending; }

private:
    OverlayWindow& ensureWindow();
    void present();
    void dismiss();
    void revealLater(bool withMarks);
    void watchFirstFrame();
    void mark(std::string_view name) const;

    QPointer<PillState> m_state;
    Links m_links;
    std::unique_ptr<OverlayWindow> m_window;
    PillPointer m_pointer;
    int m_fadeGeneration = 0;
    bool m_revealPending = false;
    Clock::TimerId m_fadeTimer = 0;
    QMetaObject::Connection m_firstFrame;
};

} // namespace vq
