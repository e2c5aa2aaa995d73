#pragma once

#include "platform/PointerWatch.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace vq {

// A transparent window that floats above every other one on every desktop, never takes the
// keyboard focus, has no taskbar or pager entry, and lets clicks through wherever its input region
// leaves them (at first everywhere). Its content is a Qt Quick view. On X11 it is a notification
// window kept above the others, its input region an X Shape region. Coordinates: the desktop's
// logical pixels, origin top-left, y down; regions are in the window's own coordinates. Main
// thread.
class OverlayWindow : public QObject {
    Q_OBJECT
public:
    // Loads the view at `source` with its required properties; the window keeps it for its life.
    virtual void setContent(const QUrl& source, const QVariantMap& properties) = 0;

    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& frame) = 0;
    // Shows the window above the others without activating the application; a shown one is raised.
    virtual void orderIn() = 0;
    virtual void orderOut() = 0;
    virtual bool isVisible() const = 0;
    // Draws the hidden window's content once off screen where that is cheap (the software
    // renderer), so that its first show finds the scene made and the glyphs cached and only
    // draws. Does nothing elsewhere or once shown.
    virtual void drawAhead() { }

    // The content's opacity (not the window's), reached over `seconds` (at once for 0).
    virtual void setContentOpacity(double opacity, double seconds) = 0;
    virtual double contentOpacity() const = 0;

    // Where clicks reach the window; anywhere else they reach the window underneath. Empty: every
    // click passes through.
    virtual void setInputRegion(const QRegion& region) = 0;
    // The parts something is drawn in. Without a compositor the window cannot be transparent, so
    // it is cut to these parts; with one this does nothing.
    virtual void setDrawnRegion(const QRegion& region) = 0;

    // The pointer's position on the desktop, and whether its left button is down.
    virtual QPoint pointer() const = 0;
    virtual bool leftButtonDown() const = 0;
    // A watch of the pointer and its left button for a poll many times a second. Here: one on
    // the main thread's clock that reads pointer(); a desktop may read elsewhere (X11: on a thread
    // and a connection of its own).
    virtual std::unique_ptr<PointerWatch> watchPointer()
    {
        return std::make_unique<ClockPointerWatch>([window = QPointer<OverlayWindow>(this)] {
            return window ? PointerWatch::Reading{window->pointer(), window->leftButtonDown()}
                          : PointerWatch::Reading{};
        });
    }
    // The area left free by panels on the screen under the pointer, else on the primary screen;
    // none without a screen.
    virtual std::optional<QRect> workArea() const = 0;
    // The whole frame of that screen, panels included; none without a screen.
    virtual std::optional<QRect> screenFrame() const = 0;
    // The pointer's shape over the window: the hand over something that takes a click, the text
    // cursor over text, else the arrow.
    enum class PointerShape {
        arrow,
        hand,
        iBeam
    };
    virtual void setPointerShape(PointerShape shape) = 0;
    // Ends the press the content is handling with a release far outside the window, so that the
    // control under it does not take it for a click (a drag took the press over).
    virtual void abandonPress() = 0;

    // Lets the window take the keyboard and asks the window manager to focus it (a composer in
    // the pill); until then, and again after releaseKeyboard(), it never takes the focus.
    virtual void takeKeyboard() = 0;
    virtual void releaseKeyboard() = 0;

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 620;

Q_SIGNALS:
    // A frame of the content reached the screen.
    void frameDrawn();
    // A mouse button went down on the window (where its input region let the press in).
    void pressed();
    // The button went up again.
    void released();
    // The window had the keyboard and the focus went elsewhere.
    void keyboardLost();
    // A screen was added or removed, or the primary screen or a work area changed.
    void screensChanged();
};

// The overlay of this desktop (X11; elsewhere, as under the offscreen platform, a plain frameless
// Qt Quick window with the same flags).
std::unique_ptr<OverlayWindow> makeOverlayWindow();
// A small overlay of `size` that follows the pointer: the same window, but one the window manager
// never sees (override-redirect on X11), so moving it costs a single configure.
std::unique_ptr<OverlayWindow> makePointerOverlayWindow(QSize size);
// An overlay over a whole screen that the window manager never sees, stacked over the others
// when it is shown.
std::unique_ptr<OverlayWindow> makeScreenOverlayWindow();
// Whether a compositor runs on this desktop now, so that an overlay can be translucent (on X11: the
// screen's _NET_WM_CM_S<n> selection has an owner). True where that cannot be asked.
bool desktopComposited();

} // namespace vq
