#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QWindow;

namespace vq {

// The desktop's idea of the application as a whole: whether it shows in the taskbar, whether it
// is the active application, and bringing it forward or handing the focus back. On X11 the
// taskbar entry is the main window's (_NET_WM_STATE_SKIP_TASKBAR), and activation goes through
// the window manager (_NET_ACTIVE_WINDOW).
class AppActivation : public QObject {
    Q_OBJECT
public:
    // regular: the application's windows show in the taskbar; accessory: they do not.
    enum class Policy {
        regular,
        accessory
    };

    virtual Policy policy() const = 0;
    virtual void setPolicy(Policy policy) = 0;
    // A window whose taskbar entry follows the policy (the main window).
    virtual void trackTaskbarWindow(QWindow* window) = 0;

    // One of the application's windows has the keyboard focus.
    virtual bool isActive() const = 0;
    // Shows `window`, brings it in front of other applications' windows and gives it the focus.
    virtual void activate(QWindow* window) = 0;
    // Shows `window` behind the other windows without activating the application.
    virtual void showBehind(QWindow* window) = 0;
    // Hands the focus back to the window that had it before the application took it.
    virtual void deactivate() = 0;

    static AppActivation& shared();

Q_SIGNALS:
    // The application became the active one.
    void becameActive();
};

// The implementation for this desktop (X11 when the platform is xcb; elsewhere the policy is
// only remembered).
std::shared_ptr<AppActivation> makeAppActivation();

} // namespace vq
