// Taskbar presence and activation on X11, through the window manager's EWMH protocol on Qt's
// own connection. Elsewhere (offscreen tests) the policy is only remembered.
#include "platform/AppActivation.h"

#include "core/Shared.h"

#include <QGuiApplication>
#include <QList>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>

namespace vq {

namespace {

// Looks up atoms by name on a connection it borrows. Each lookup waits for the server's answer.
class X11Atoms {
public:
    explicit X11Atoms(xcb_connection_t* c) : m_c(c) { }
    xcb_atom_t get(const char* name)
    {
        // The 0 asks the server to create a name it does not know yet, so XCB_ATOM_NONE comes back
        // only when the request itself fails.
        auto cookie = xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_c, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        // XCB allocates replies with malloc and leaves them to the caller; freeing null does
        // nothing.
        free(reply);
        return atom;
    }

private:
    xcb_connection_t* m_c;
};

// Two jobs share this object. The policy reaches each tracked window through applyTaskbarState(),
// and the focus is handed back through m_previousActive, which activate() and the loss of
// activation refresh and deactivate() uses. Without X11 m_conn stays null, which the X11 steps
// check for.
class DesktopActivation final : public AppActivation {
public:
    DesktopActivation()
    {
        // Null when Qt runs on another platform plugin. The connection belongs to Qt and is not
        // closed here.
        if (auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr) {
            m_conn = x11->connection();
            const xcb_setup_t* setup = xcb_get_setup(m_conn);
            m_root = xcb_setup_roots_iterator(setup).data->root;
            X11Atoms atoms(m_conn);
            m_netWmState = atoms.get("_NET_WM_STATE");
            m_skipTaskbar = atoms.get("_NET_WM_STATE_SKIP_TASKBAR");
            m_skipPager = atoms.get("_NET_WM_STATE_SKIP_PAGER");
            m_netActiveWindow = atoms.get("_NET_ACTIVE_WINDOW");
            // The first candidate for getting the focus back, taken before any activate() call.
            m_previousActive = readActiveWindow();
        }
        if (qApp) {
            QObject::connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive) {
                    Q_EMIT becameActive();
                } else {
                    // The window manager updates its record of the active window around the
                    // focus change; read it once the change has settled.
                    QTimer::singleShot(50, this, [this] { rememberForeignActiveWindow(); });
                }
            });
        }
    }

    Policy policy() const override { return m_policy; }

    void setPolicy(Policy policy) override
    {
        m_policy = policy;
        // The list holds guarded pointers, which turn null when their window is destroyed.
        for (const QPointer<QWindow>& w : std::as_const(m_windows))
            if (w)
                applyTaskbarState(w);
    }

    void trackTaskbarWindow(QWindow* window) override
    {
        // A window already in the list is left alone; tracking it twice would connect its handler
        // twice.
        if (!window || m_windows.contains(window))
            return;
        // A window that ended (the main window is made anew at each showing) leaves the list.
        m_windows.removeIf([](const QPointer<QWindow>& w) { return w.isNull(); });
        m_windows.append(window);
        // The window manager drops _NET_WM_STATE when a window is withdrawn: set it again on
        // every show, before the map (Qt merges what it finds) and after it (by request).
        QObject::connect(window, &QWindow::visibleChanged, this, [this, w = QPointer<QWindow>(window)](bool visible) {
            if (w && visible)
                applyTaskbarState(w);
        });
        window->installEventFilter(this);
        applyTaskbarState(window);
    }

    bool isActive() const override { return qApp && qApp->applicationState() == Qt::ApplicationActive; }

    void activate(QWindow* window) override
    {
        if (!window)
            return;
        // Has to come before the window is shown: once our own window is the active one, the one
        // the person came from can no longer be read.
        rememberForeignActiveWindow();
        window->show();
        window->raise();
        window->requestActivate();
    }

    void showBehind(QWindow* window) override
    {
        if (!window)
            return;
        // Mapped with a zero user time, which tells the window manager not to focus it.
        window->setProperty("_q_showWithoutActivating", true);
        window->show();
        window->lower();
        // An invalid QVariant removes the property, so it holds for this one showing and a later
        // activate() can take the focus as usual.
        window->setProperty("_q_showWithoutActivating", QVariant());
    }

    void deactivate() override
    {
        // When another application is in front the focus is not ours to give, and moving it would
        // disturb the person.
        if (!isActive())
            return;
        if (m_conn && m_previousActive != XCB_WINDOW_NONE) {
            sendActiveWindowRequest(m_previousActive);
            return;
        }
        // No earlier window known: let the focus follow the pointer instead of staying with us.
        if (m_conn) {
            xcb_set_input_focus(m_conn, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME);
            xcb_flush(m_conn);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWindow*>(watched))
                applyTaskbarState(w);
        // False lets the event go on to the window; the filter only watches.
        return false;
    }

private:
    bool isOwnWindow(xcb_window_t id) const
    {
        const auto windows = QGuiApplication::allWindows();
        // The handle is checked first because winId() would create a native window for one that
        // has none yet.
        for (QWindow* w : windows)
            if (w->handle() && xcb_window_t(w->winId()) == id)
                return true;
        return false;
    }

    xcb_window_t readActiveWindow() const
    {
        if (!m_conn || m_netActiveWindow == XCB_ATOM_NONE)
            return XCB_WINDOW_NONE;
        // The window manager publishes the active window on the root window; one 32-bit unit is
        // enough for its id.
        auto cookie = xcb_get_property(m_conn, 0, m_root, m_netActiveWindow, XCB_ATOM_WINDOW, 0, 1);
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_conn, cookie, nullptr);
        xcb_window_t id = XCB_WINDOW_NONE;
        // The property may be missing or of another shape, so type, format and length are checked
        // before copying. If one does not fit, the result stays XCB_WINDOW_NONE.
        if (reply && reply->type == XCB_ATOM_WINDOW && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
            std::memcpy(&id, xcb_get_property_value(reply), sizeof id);
        free(reply);
        return id;
    }

    void rememberForeignActiveWindow()
    {
        const xcb_window_t id = readActiveWindow();
        // With no active window, or one of ours, the earlier value stays. Moving between two of
        // our own windows thus does not lose the foreign window to return to.
        if (id != XCB_WINDOW_NONE && !isOwnWindow(id))
            m_previousActive = id;
    }

    void sendActiveWindowRequest(xcb_window_t target)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = target;
        event.type = m_netActiveWindow;
        event.data.data32[0] = 2; // source: a pager acting for the person, which focus-stealing rules let through
        event.data.data32[1] = XCB_CURRENT_TIME;
        // Sent to the root window with the substructure masks, which is how EWMH requests reach
        // the window manager; it decides whether to follow.
        xcb_send_event(m_conn, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(m_conn);
    }

    void applyTaskbarState(QWindow* window)
    {
        // Nothing to write without X11 or the atom; the policy itself is already stored in
        // m_policy.
        if (!m_conn || m_skipTaskbar == XCB_ATOM_NONE)
            return;
        const bool skip = m_policy == Policy::accessory;
        // Creates the native window if there is none yet, so the property can be set before the
        // first show.
        const xcb_window_t id = xcb_window_t(window->winId());
        // Withdrawn window: edit the property itself, keeping the states others set.
        QList<xcb_atom_t> atoms;
        auto cookie = xcb_get_property(m_conn, 0, id, m_netWmState, XCB_ATOM_ATOM, 0, 1024);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_conn, cookie, nullptr)) {
            if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
                const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
                // The length is in bytes and an atom takes four: 8 bytes hold two atoms.
                const int n = xcb_get_property_value_length(reply) / 4;
                for (int i = 0; i < n; ++i)
                    atoms.append(data[i]);
            }
            free(reply);
        }
        // Both are taken out first and added back only if wanted, so repeated calls leave no
        // duplicates and the regular policy clears them. A list holding one foreign state and the
        // taskbar atom ends, under accessory, as that state plus both skip atoms.
        atoms.removeAll(m_skipTaskbar);
        atoms.removeAll(m_skipPager);
        if (skip)
            atoms << m_skipTaskbar << m_skipPager;
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, id, m_netWmState, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.constData());
        // Mapped window: ask the window manager.
        if (window->isVisible()) {
            // One message can change two states at once, so the taskbar and pager atoms travel
            // together.
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = id;
            event.type = m_netWmState;
            event.data.data32[0] = skip ? 1 : 0; // add or remove
            event.data.data32[1] = m_skipTaskbar;
            event.data.data32[2] = m_skipPager;
            event.data.data32[3] = 1; // source: an application
            xcb_send_event(m_conn, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&event));
        }
        // XCB buffers requests; without the flush they could wait until something else writes to
        // the connection.
        xcb_flush(m_conn);
    }

    Policy m_policy = Policy::regular;
    QList<QPointer<QWindow>> m_windows;
    xcb_connection_t* m_conn = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    // The window deactivate() asks the window manager to activate; while it is XCB_WINDOW_NONE the
    // focus goes to the pointer's window instead.
    xcb_window_t m_previousActive = XCB_WINDOW_NONE;
    xcb_atom_t m_netWmState = XCB_ATOM_NONE;
    xcb_atom_t m_skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t m_skipPager = XCB_ATOM_NONE;
    xcb_atom_t m_netActiveWindow = XCB_ATOM_NONE;
};

} // namespace

// Each call makes a separate object, with its own policy, window list and memory of the previous
// window.
std::shared_ptr<AppActivation> makeAppActivation() { return std::make_shared<DesktopActivation>(); }

AppActivation& AppActivation::shared() { return Shared<AppActivation>::get(makeAppActivation); }

} // namespace vq
