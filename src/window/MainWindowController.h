#pragma once

#include "window/MainWindowModel.h"

#include "core/Clock.h"

#include <QObject>
#include <QRect>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class AppActivation;
class WindowSettings;

// The application's one main window: made on first demand, brought forward on request, hidden
// when the person closes it (or ended, and made anew at its next showing), its frame restored
// from the settings,
// kept inside the screen's work area and saved as it moves. It announces when it opens and
// closes (the taskbar presence follows) and tells the navigation model when the window is
// narrower than the frame's threshold. Main thread.
class MainWindowController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the main window.")
public:
    // How long the frame rests before it is saved (a drag moves it many times a second).
    static constexpr qint64 kSaveFrameDelayMs = 500;

    struct Links {
        // Where the frame is kept; none: it is neither restored nor saved.
        WindowSettings* settings = nullptr;
        // The navigation state: show() with a tab writes it, and the window's width sets its
        // narrowness. None: the window alone, with no navigation.
        MainWindowModel* model = nullptr;
        // Makes the window (the composition root: the frame's view). None: a plain window.
        std::function<std::unique_ptr<QWindow>()> makeWindow;
        // The work area of the screen the window is on (none: no screen).
        std::function<std::optional<QRect>(const QWindow&)> workArea;
        // Runs when the person closes the window, before it hides.
        std::function<void()> willClose;
        // Runs each time the window comes on screen: first shown, or shown again after a close.
        std::function<void()> didShow;
        // Ends the window once a close has settled, so a closed window keeps nothing of its own
        // (a Qt Quick view's scene, graphics buffers and QML engine go with it), and gives the freed
        // heap back; the next showing makes it anew. Off: the window stays made, hidden.
        bool endWhenClosed = false;
        // Runs once a closed window has ended, before the freed heap goes back: the models let go
        // of what only its views read.
        std::function<void()> didEnd;
    };

    // Brings the window forward and tracks it in the taskbar through `activation`, which must
    // outlive the controller.
    explicit MainWindowController(AppActivation& activation);
    MainWindowController(AppActivation& activation, Links links, Clock& clock = Clock::shared());
    ~MainWindowController() override;

    static MainWindowController& shared();

    // The one main window; none until made, then the same one until the application ends it.
    QWindow* window() const;
    void makeWindowIfNeeded();
    // Ends the window and its view: at quit, while the models it shows still live (a view that
    // outlived them would read them as they go).
    void endWindow();
    // Brings the window forward; with a tab, shows that tab's page with no habit page or overlay.
    void show(std::optional<MainTab> tab = std::nullopt);
    // Opens the window behind the front application, without taking the focus.
    void showBehind();
    // Whether the window is open (or being opened).
    bool isOpen() const { return m_open; }
    // Zooms the window to the work area's height and up to its widest width; a second zoom
    // puts back the frame it had before.
    Q_INVOKABLE void zoom();

Q_SIGNALS:
    void openChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setOpen(bool open);
    // Ends the window after a close, unless it was opened again since.
    void endClosedWindow();
    // Tells the navigation model whether the window is narrower than the threshold.
    void noteNarrowness();
    std::optional<QRect> workArea() const;
    // Applies the size bounds of the current screen and moves the window inside its work area,
    // counting the window manager's frame when it is known.
    void keepInside();
    void frameMoved();
    void saveFrame();

    AppActivation& m_activation;
    Links m_links;
    Clock& m_clock;
    std::unique_ptr<QWindow> m_window;
    bool m_open = false;
    bool m_exposed = false;
    std::optional<Clock::TimerId> m_saveTimer;
    std::optional<QRect> m_unzoomed;
};

} // namespace vq
