#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vq {

// An application with a window on the desktop, as the workspace saw it when it was asked.
struct RunningApp {
    // The application's identity: its desktop id when one is known (a GTK application id, a
    // Flatpak id, or the .desktop entry its window class names), else its window class.
    QString id;
    // Every identity it goes by, `id` first: desktop id, GTK application id, Flatpak id, window
    // class and instance name, without repeats. Lookups by identity try them in this order.
    QStringList identities;
    // What a person calls it: the .desktop entry's name, else the window class.
    QString name;
    // Its process (0 when the window names none) and the process's start time in clock ticks
    // since boot, which tells a process from a later one that was given the same pid.
    qint64 pid = 0;
    quint64 startTime = 0;
    // The top-level window that was active.
    quint32 window = 0;

    bool operator==(const RunningApp&) const = default;
};

// A top-level window shown on the current desktop.
struct ScreenWindow {
    quint32 window = 0;
    // Its process; 0 when the window names none.
    qint64 pid = 0;
    // Where it stands, in the desktop's pixels.
    QRect bounds;
    // An application's own window, not the desktop, a dock or a panel.
    bool ordinary = true;
    // The window manager shows it full screen (as F11 asks).
    bool fullScreenState = false;

    bool operator==(const ScreenWindow&) const = default;
};

// The desktop's applications and windows: which application is in front, the title of its
// window, whether it still runs, and bringing it forward again. On X11 this follows the window
// manager's active window (EWMH), or the input focus where no window manager runs. Every call may
// be made from any thread and is bounded in time; a call that cannot be answered answers nothing.
class Workspace : public QObject {
    Q_OBJECT
public:
    // The application that owns the active window, or nothing (no window, no display).
    virtual std::optional<RunningApp> frontApplication() = 0;
    // The title of the application's active window (its window at the time it was seen, when
    // another application is in front now), or nothing.
    virtual std::optional<QString> windowTitle(const RunningApp& app) = 0;
    // The application's process is the one that was seen (not ended, its pid not reused); for an
    // application without a pid, its window still exists.
    virtual bool isRunning(const RunningApp& app) = 0;
    // Asks the window manager to bring the application's window forward and give it the focus.
    // False when the window is gone or there is no display.
    virtual bool activate(const RunningApp& app) = 0;
    // A .desktop entry with this id (file name without ".desktop") is installed for this user.
    virtual bool isInstalled(const QString& desktopId) = 0;
    // The windows shown on the current desktop, bottom to top; nothing when the window manager
    // keeps no list or it cannot be read.
    virtual std::optional<QList<ScreenWindow>> windowsOnScreen() = 0;

    static Workspace& shared();

Q_SIGNALS:
    // Another window became the active one. Delivered on the main thread.
    void frontApplicationChanged();
    // The active window's state changed (full screen, maximised, hidden) without another window
    // becoming active. Delivered on the main thread.
    void frontWindowStateChanged();
    // The person switched to another virtual desktop. Delivered on the main thread.
    void currentDesktopChanged();
    // The machine woke from sleep. Delivered on the main thread.
    void wokeFromSleep();
    // The person stopped being at this session: the machine is going to sleep, another login
    // session took the seat, or the screen saver came on. Delivered on the main thread.
    void sessionAway();
};

// The workspace of this desktop (X11); without a display, one that sees no application.
std::shared_ptr<Workspace> makeWorkspace();

} // namespace vq
