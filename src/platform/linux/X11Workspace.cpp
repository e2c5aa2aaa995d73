/*
 * Tells which application is in front, lists and activates windows, and signals changes, by asking
 * the X server and matching windows to desktop entries. Questions run on the caller's thread under
 * one mutex and share a connection, its atoms and the list of entries. A watcher thread with its
 * own connection sleeps until a property of the root or of the active window changes, then queues
 * signals to the object's thread. Window properties are first gathered as plain facts, then turned
 * into an application by describe(). With DISPLAY empty, another implementation answers without a
 * server.
 */
#include "platform/Workspace.h"

#include "core/Shared.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/LogindSleep.h"
#include "platform/linux/ProcessInfo.h"
#include "platform/linux/SessionAway.h"
#include "platform/linux/XConnection.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include <xcb/xcbext.h>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace vq {

namespace {

using x11::Owned;

// Every question to the server waits at most this long: a grabbed or stuck server must never
// hold up a take.
constexpr qint64 kWorkspaceReplyBoundMs = 250;
// Installed applications are read again on a miss, at most this often.
constexpr qint64 kEntriesRefreshMs = 60'000;
// Without a window manager there is no active-window property to watch: the focus is polled.
constexpr int kFocusPollMs = 500;

// Waits for the reply to one request until the bound; on time-out the reply is thrown away when
// it comes.
template <class Reply>
Owned<Reply> awaitReply(xcb_connection_t* c, unsigned int sequence)
{
    return x11::awaitReply<Reply>(c, sequence, QDeadlineTimer(kWorkspaceReplyBoundMs));
}

// A name whose lookup got no answer stays XCB_ATOM_NONE. readProperty() answers nothing for such a
// property, so a lost reply makes a fact unknown instead of stopping the caller.
struct Atoms {
    xcb_atom_t netActiveWindow = XCB_ATOM_NONE;
    xcb_atom_t netSupportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t netWmPid = XCB_ATOM_NONE;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t netClientListStacking = XCB_ATOM_NONE;
    xcb_atom_t gtkApplicationId = XCB_ATOM_NONE;
    xcb_atom_t utf8String = XCB_ATOM_NONE;
    xcb_atom_t netCurrentDesktop = XCB_ATOM_NONE;
    xcb_atom_t netWmDesktop = XCB_ATOM_NONE;
    xcb_atom_t netWmState = XCB_ATOM_NONE;
    xcb_atom_t netWmStateFullscreen = XCB_ATOM_NONE;
    xcb_atom_t netWmStateHidden = XCB_ATOM_NONE;
    xcb_atom_t netWmWindowType = XCB_ATOM_NONE;
    xcb_atom_t netWmWindowTypeDesktop = XCB_ATOM_NONE;
    xcb_atom_t netWmWindowTypeDock = XCB_ATOM_NONE;

    static Atoms intern(xcb_connection_t* c)
    {
        Atoms a;
        const std::pair<const char*, xcb_atom_t*> names[] = {
            {"_NET_ACTIVE_WINDOW", &a.netActiveWindow},
            {"_NET_SUPPORTING_WM_CHECK", &a.netSupportingWmCheck},
            {"_NET_WM_PID", &a.netWmPid},
            {"_NET_WM_NAME", &a.netWmName},
            {"_NET_CLIENT_LIST_STACKING", &a.netClientListStacking},
            {"_GTK_APPLICATION_ID", &a.gtkApplicationId},
            {"UTF8_STRING", &a.utf8String},
            {"_NET_CURRENT_DESKTOP", &a.netCurrentDesktop},
            {"_NET_WM_DESKTOP", &a.netWmDesktop},
            {"_NET_WM_STATE", &a.netWmState},
            {"_NET_WM_STATE_FULLSCREEN", &a.netWmStateFullscreen},
            {"_NET_WM_STATE_HIDDEN", &a.netWmStateHidden},
            {"_NET_WM_WINDOW_TYPE", &a.netWmWindowType},
            {"_NET_WM_WINDOW_TYPE_DESKTOP", &a.netWmWindowTypeDesktop},
            {"_NET_WM_WINDOW_TYPE_DOCK", &a.netWmWindowTypeDock},
        };
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        // All fifteen requests go out before the first reply is awaited, so they cost about one
        // round trip instead of fifteen. The 0 (not only-if-exists) makes the server create an
        // atom nobody has used yet, so the number stays right when a window manager starts later.
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i].first)), names[i].first);
        for (size_t i = 0; i < std::size(names); ++i) {
            auto reply = awaitReply<xcb_intern_atom_reply_t>(c, cookies[i].sequence);
            *names[i].second = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        return a;
    }
};

// The value of a window property, or nothing when the window has none (or is gone).
struct Property {
    // The type the property really has, which title() needs after asking for any type.
    xcb_atom_t type = XCB_ATOM_NONE;
    // Bits per item: 8, 16 or 32. Code that reads numbers or ids checks for 32 before it
    // interprets the bytes.
    uint8_t format = 0;
    QByteArray bytes;
};

// `maxLongs` counts units of 4 bytes: the default reads up to 16384 bytes, which is 4096 window
// ids.
std::optional<Property> readProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                     uint32_t maxLongs = 4096)
{
    if (!window || property == XCB_ATOM_NONE)
        return std::nullopt;
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, maxLongs);
    auto reply = awaitReply<xcb_get_property_reply_t>(c, cookie.sequence);
    // Type none means the window lacks the property. When the property exists with another type
    // than asked, the server answers with its real type and no bytes: readCardinal() refuses that
    // by its size check, and the list readers see zero items.
    if (!reply || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    const int length = xcb_get_property_value_length(reply.get());
    return Property{reply->type, reply->format,
                    QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())), length)};
}

// Reads the first 32-bit item of a property. Window ids are read this way too, with
// XCB_ATOM_WINDOW as the type.
std::optional<quint32> readCardinal(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto value = readProperty(c, window, property, type, 1);
    if (!value || value->format != 32 || value->bytes.size() < 4)
        return std::nullopt;
    quint32 n = 0;
    std::memcpy(&n, value->bytes.constData(), sizeof n);
    return n;
}

// The atoms a window's list property holds (its state, its types); empty when it has none.
QList<xcb_atom_t> readAtoms(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    QList<xcb_atom_t> atoms;
    const auto value = readProperty(c, window, property, XCB_ATOM_ATOM, 64);
    if (!value || value->format != 32)
        return atoms;
    const auto* data = reinterpret_cast<const xcb_atom_t*>(value->bytes.constData());
    for (qsizetype i = 0; i < value->bytes.size() / 4; ++i)
        atoms.append(data[i]);
    return atoms;
}

// The application a window belongs to, as X tells it.
struct WindowFacts {
    // The window the facts were read from, kept so that describe() can hand it on for later titles
    // and activation.
    xcb_window_t window = XCB_WINDOW_NONE;
    QString instance;
    QString windowClass;
    QString gtkApplicationId;
    // 0 when the window names no process; checks by process are then skipped and the window alone
    // stands for the application.
    qint64 pid = 0;
};

// Of the members, the watcher thread uses only m_wakeFd and m_stopping, and the object itself as
// the target of queued calls. The connection, the atoms and the entries belong to m_mutex, so the
// watcher must not reach for them.
class X11Workspace final : public Workspace {
public:
    X11Workspace() : m_wakeFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
    {
        // Started in the body, when every member exists: the thread reads m_stopping and may wait
        // on m_wakeFd straight away.
        m_watcher = std::thread([this] { watch(); });
        connect(&m_sleep, &linuxdesktop::LogindSleep::woke, this, &Workspace::wokeFromSleep);
        connect(&m_away, &linuxdesktop::SessionAway::away, this, &Workspace::sessionAway);
    }

    ~X11Workspace() override
    {
        // The flag is set before the write, so a watcher woken by the descriptor finds it true and
        // leaves its loops. The descriptor is closed only after the join, since the thread may
        // poll it until it ends.
        m_stopping = true;
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
        if (m_watcher.joinable())
            m_watcher.join();
        ::close(m_wakeFd);
    }

    std::optional<RunningApp> frontApplication() override
    {
        std::lock_guard lock(m_mutex);
        xcb_connection_t* c = connection();
        if (!c)
            return std::nullopt;
        const xcb_window_t window = activeWindow(c);
        if (!window)
            return std::nullopt;
        // A window that names neither process nor class still gives an answer, with pid 0 and
        // possibly an empty id.
        return describe(c, facts(c, window));
    }

    std::optional<QString> windowTitle(const RunningApp& app) override
    {
        std::lock_guard lock(m_mutex);
        xcb_connection_t* c = connection();
        if (!c)
            return std::nullopt;
        xcb_window_t window = app.window;
        // Another window of the same process in front now (a dialog, a second browser window):
        // its title is the one the person sees.
        if (app.pid > 0) {
            // The recorded window may be closed by now. This step also finds the title in that
            // case, provided the process has another window in front.
            const xcb_window_t active = activeWindow(c);
            if (active && active != window && facts(c, active).pid == app.pid)
                window = active;
        }
        return title(c, window);
    }

    bool isRunning(const RunningApp& app) override
    {
        // The system can give a process id to a new process, so the start time must match as well:
        // pid 4000 recorded with start 100 and found with start 900 counts as ended. A recorded
        // start of 0 means it could not be read, and then the pid alone decides. No question to
        // the server is needed here.
        if (app.pid > 0) {
            const std::optional<quint64> start = linuxdesktop::processStartTime(app.pid);
            return start && (app.startTime == 0 || *start == app.startTime);
        }
        // Without a pid the window is all that is known, so the application runs as long as its
        // window exists.
        std::lock_guard lock(m_mutex);
        xcb_connection_t* c = connection();
        return c && windowExists(c, app.window);
    }

    bool activate(const RunningApp& app) override
    {
        std::lock_guard lock(m_mutex);
        xcb_connection_t* c = connection();
        if (!c)
            return false;
        // The recorded window comes first; if it has closed, the highest window of the same
        // process takes its place.
        xcb_window_t window = windowExists(c, app.window) ? app.window : xcb_window_t(XCB_WINDOW_NONE);
        if (!window && app.pid > 0)
            window = topWindowOf(c, app.pid);
        if (!window)
            return false;
        // A window manager decides on stacking and focus, so it is asked by a message to the root
        // window. Without one, nobody would act on that message, and the window is raised and
        // focused directly.
        if (hasWindowManager(c)) {
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 32;
            event.window = window;
            event.type = m_atoms.netActiveWindow;
            event.data.data32[0] = 2; // a request on the person's behalf, like a taskbar's
            event.data.data32[1] = XCB_CURRENT_TIME;
            xcb_send_event(c, 0, m_connection.get()->root(),
                           XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&event));
        } else {
            const uint32_t above = XCB_STACK_MODE_ABOVE;
            xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
            // If the window stops being viewable while it has the focus, the server passes the
            // focus to its parent.
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
        }
        xcb_flush(c);
        // True says that the requests left on a working connection, not that the window is in
        // front: the window manager may refuse, and no outcome is awaited.
        return !xcb_connection_has_error(c);
    }

    bool isInstalled(const QString& desktopId) override
    {
        std::lock_guard lock(m_mutex);
        if (entries().byId(desktopId))
            return true;
        // A miss may only mean that the application was installed after the list was read, so one
        // fresh read is tried. Right after a read, the miss stands.
        return refreshEntriesIfDue() && entries().byId(desktopId).has_value();
    }

    std::optional<QList<ScreenWindow>> windowsOnScreen() override
    {
        std::lock_guard lock(m_mutex);
        xcb_connection_t* c = connection();
        if (!c)
            return std::nullopt;
        // The window manager keeps this list from bottom to top, and the result keeps that order.
        // No list at all gives nothing, which differs from an empty list of windows.
        const auto list = readProperty(c, root(), m_atoms.netClientListStacking, XCB_ATOM_WINDOW);
        if (!list || list->format != 32)
            return std::nullopt;
        // Read once, so that all windows are judged against the same desktop. When it is unknown,
        // no window is left out on account of its desktop.
        const std::optional<quint32> desktop = readCardinal(c, root(), m_atoms.netCurrentDesktop, XCB_ATOM_CARDINAL);
        const auto* ids = reinterpret_cast<const xcb_window_t*>(list->bytes.constData());
        QList<ScreenWindow> windows;
        for (qsizetype i = 0; i < list->bytes.size() / 4; ++i)
            if (std::optional<ScreenWindow> w = screenWindow(c, ids[i], desktop))
                windows.append(*w);
        return windows;
    }

private:
    // ---- on the calling thread, under m_mutex

    xcb_connection_t* connection()
    {
        x11::XConnection* conn = m_connection.get();
        if (!conn)
            return nullptr;
        // Atom numbers are valid for one run of the server, and a new connection may reach a
        // restarted one. They are therefore looked up again whenever the generation differs from
        // the one they were read for.
        if (m_atomsGeneration != m_connection.generation()) {
            m_atoms = Atoms::intern(conn->get());
            m_atomsGeneration = m_connection.generation();
        }
        // Only questions are asked here; events the server sends every client are dropped.
        conn->discardEvents();
        return conn->get();
    }

    // Call only after connection() has succeeded under the same lock: the pointer is not checked
    // here.
    xcb_window_t root() { return m_connection.get()->root(); }

    // An EWMH window manager runs: the root names a check window that names itself.
    bool hasWindowManager(xcb_connection_t* c)
    {
        const auto check = readCardinal(c, root(), m_atoms.netSupportingWmCheck, XCB_ATOM_WINDOW);
        if (!check || !*check)
            return false;
        // The property on the root can outlive a window manager that crashed, but its check window
        // cannot. So if the root names window 500, window 500 must exist and name 500 too.
        const auto self = readCardinal(c, *check, m_atoms.netSupportingWmCheck, XCB_ATOM_WINDOW);
        return self && *self == *check;
    }

    // With a window manager, none is a full answer: no window is active, and the input focus is
    // not tried instead.
    xcb_window_t activeWindow(xcb_connection_t* c)
    {
        if (hasWindowManager(c)) {
            const auto active = readCardinal(c, root(), m_atoms.netActiveWindow, XCB_ATOM_WINDOW);
            return active.value_or(xcb_window_t(XCB_WINDOW_NONE));
        }
        return focusedTopLevel(c);
    }

    // Without a window manager: the input focus, walked up to the window that names its class.
    xcb_window_t focusedTopLevel(xcb_connection_t* c)
    {
        auto focus = awaitReply<xcb_get_input_focus_reply_t>(c, xcb_get_input_focus(c).sequence);
        // Both special values, no focus and focus following the pointer, name no window to start
        // from.
        if (!focus || focus->focus == XCB_WINDOW_NONE || focus->focus == XCB_INPUT_FOCUS_POINTER_ROOT)
            return XCB_WINDOW_NONE;
        xcb_window_t window = focus->focus;
        // The focus often sits on an inner window without a class, so its parents are tried in
        // turn. Each level asks up to two questions, each with its own bound; the limit of 32
        // levels keeps the walk finite while the tree changes under it.
        for (int depth = 0; depth < 32 && window && window != root(); ++depth) {
            if (readProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256))
                return window;
            auto tree = awaitReply<xcb_query_tree_reply_t>(c, xcb_query_tree(c, window).sequence);
            if (!tree)
                return XCB_WINDOW_NONE;
            window = tree->parent;
        }
        return XCB_WINDOW_NONE;
    }

    bool windowExists(xcb_connection_t* c, xcb_window_t window)
    {
        if (!window)
            return false;
        // Only the arrival of a reply counts here, not its content. A server that does not answer
        // within the bound makes the window count as gone.
        return awaitReply<xcb_get_window_attributes_reply_t>(c, xcb_get_window_attributes(c, window).sequence) !=
            nullptr;
    }

    // The highest window in the stacking order that belongs to the process.
    xcb_window_t topWindowOf(xcb_connection_t* c, qint64 pid)
    {
        const auto list = readProperty(c, root(), m_atoms.netClientListStacking, XCB_ATOM_WINDOW);
        if (!list || list->format != 32)
            return XCB_WINDOW_NONE;
        const auto* windows = reinterpret_cast<const xcb_window_t*>(list->bytes.constData());
        // The top window is the last of the list, so the search runs backwards: 12 bytes hold
        // three ids, tried at index 2, 1, 0. An empty list starts at -1 and ends at once. Every
        // facts() call costs several questions, so stopping at the first match matters.
        for (qsizetype i = list->bytes.size() / 4 - 1; i >= 0; --i)
            if (facts(c, windows[i]).pid == pid)
                return windows[i];
        return XCB_WINDOW_NONE;
    }

    // A window of the list as it shows now: nothing when it is gone, unmapped, minimised or on
    // another desktop.
    std::optional<ScreenWindow> screenWindow(xcb_connection_t* c, xcb_window_t window,
                                             std::optional<quint32> currentDesktop)
    {
        constexpr quint32 kAllDesktops = 0xFFFFFFFF;
        const auto attributes = awaitReply<xcb_get_window_attributes_reply_t>(
            c, xcb_get_window_attributes(c, window).sequence);
        // Viewable asks for more than mapped: all ancestors must be mapped too, so a window inside
        // an unmapped frame drops out here.
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            return std::nullopt;
        const std::optional<quint32> onDesktop = readCardinal(c, window, m_atoms.netWmDesktop, XCB_ATOM_CARDINAL);
        // A window is left out only when both desktops are known and differ: with desktop 0
        // current, one on desktop 1 goes, while one on all desktops or without the property stays.
        if (currentDesktop && onDesktop && *onDesktop != kAllDesktops && *onDesktop != *currentDesktop)
            return std::nullopt;
        const QList<xcb_atom_t> state = readAtoms(c, window, m_atoms.netWmState);
        // Minimised windows may stay mapped under some window managers, so the map state alone
        // would let them through.
        if (state.contains(m_atoms.netWmStateHidden))
            return std::nullopt;
        const auto geometry = awaitReply<xcb_get_geometry_reply_t>(c, xcb_get_geometry(c, window).sequence);
        // The position in the geometry reply is relative to the parent, which may be the window
        // manager's frame. Translating the window's own corner to the root gives screen
        // coordinates; only the size is taken from the geometry.
        const auto origin = awaitReply<xcb_translate_coordinates_reply_t>(
            c, xcb_translate_coordinates(c, window, root(), 0, 0).sequence);
        // The window can close between two questions, so either reply may be missing even after
        // the checks above.
        if (!geometry || !origin)
            return std::nullopt;
        const QList<xcb_atom_t> types = readAtoms(c, window, m_atoms.netWmWindowType);
        ScreenWindow w;
        w.window = window;
        w.pid = qint64(readCardinal(c, window, m_atoms.netWmPid, XCB_ATOM_CARDINAL).value_or(0));
        w.bounds = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        // Desktop backgrounds and docks stay in the list but are marked. A window that states no
        // type counts as ordinary.
        w.ordinary = !types.contains(m_atoms.netWmWindowTypeDesktop) && !types.contains(m_atoms.netWmWindowTypeDock);
        w.fullScreenState = state.contains(m_atoms.netWmStateFullscreen);
        return w;
    }

    WindowFacts facts(xcb_connection_t* c, xcb_window_t window)
    {
        WindowFacts f;
        f.window = window;
        if (const auto wmClass = readProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256)) {
            // "instance\0class\0"
            const QList<QByteArray> parts = wmClass->bytes.split('\0');
            // Two terminated strings split into three parts, the last one empty, so the class is
            // part 1. A value without any terminator gives the instance alone.
            f.instance = parts.size() > 0 ? QString::fromLatin1(parts.at(0)) : QString();
            f.windowClass = parts.size() > 1 ? QString::fromLatin1(parts.at(1)) : QString();
        }
        if (const auto id = readProperty(c, window, m_atoms.gtkApplicationId, m_atoms.utf8String, 256))
            f.gtkApplicationId = QString::fromUtf8(id->bytes);
        if (const auto pid = readCardinal(c, window, m_atoms.netWmPid, XCB_ATOM_CARDINAL))
            f.pid = qint64(*pid);
        return f;
    }

    std::optional<QString> title(xcb_connection_t* c, xcb_window_t window)
    {
        // The UTF-8 name wins over the older WM_NAME. One that is present but empty ends the
        // search with an empty title; only a missing one falls through.
        if (const auto name = readProperty(c, window, m_atoms.netWmName, m_atoms.utf8String))
            return QString::fromUtf8(name->bytes);
        if (const auto name = readProperty(c, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY)) {
            // STRING is Latin-1; clients that set a compound or UTF-8 text there write ASCII or UTF-8.
            if (name->type == XCB_ATOM_STRING)
                return QString::fromLatin1(name->bytes);
            return QString::fromUtf8(name->bytes);
        }
        return std::nullopt;
    }

    RunningApp describe(xcb_connection_t*, const WindowFacts& f)
    {
        const std::optional<QString> flatpak = linuxdesktop::flatpakId(f.pid);
        std::optional<linuxdesktop::DesktopEntry> entry = findEntry(f, flatpak);
        // An application installed since the last read has no entry yet. One fresh read is tried
        // when it is due, otherwise the window's own names serve below.
        if (!entry && refreshEntriesIfDue())
            entry = findEntry(f, flatpak);

        RunningApp app;
        app.window = f.window;
        app.pid = f.pid;
        // Kept beside the pid so that isRunning() can tell this process from a later one with the
        // same number; 0 when it cannot be read.
        app.startTime = linuxdesktop::processStartTime(f.pid).value_or(0);
        // The id comes from the first source that has one: desktop entry, GTK id, Flatpak id,
        // class, instance. A window of class "Editor" and instance "editor" with none of the first
        // three gets the id "Editor", and the same name.
        if (entry)
            app.id = entry->id;
        else if (!f.gtkApplicationId.isEmpty())
            app.id = f.gtkApplicationId;
        else if (flatpak)
            app.id = *flatpak;
        else
            app.id = f.windowClass.isEmpty() ? f.instance : f.windowClass;
        app.name = entry && !entry->name.isEmpty() ? entry->name
                                                   : (f.windowClass.isEmpty() ? f.instance : f.windowClass);
        // Every name the window goes by is kept, the chosen id first, without blanks or repeats.
        // The comparison respects case: class "Editor" and instance "editor" are both kept.
        for (const QString& identity :
             {app.id, f.gtkApplicationId, flatpak.value_or(QString()), f.windowClass, f.instance})
            if (!identity.isEmpty() && !app.identities.contains(identity))
                app.identities.append(identity);
        return app;
    }

    // Ids that name the application directly are tried before the window class. An id without an
    // entry does not end the search; the next source is tried.
    std::optional<linuxdesktop::DesktopEntry> findEntry(const WindowFacts& f, const std::optional<QString>& flatpak)
    {
        if (!f.gtkApplicationId.isEmpty())
            if (auto entry = entries().byId(f.gtkApplicationId))
                return entry;
        if (flatpak)
            if (auto entry = entries().byId(*flatpak))
                return entry;
        return entries().byWindowClass(f.windowClass, f.instance);
    }

    // The list is made at the first question and its age counts from then, so a miss on that same
    // question does not cause a second read.
    linuxdesktop::DesktopEntries& entries()
    {
        if (!m_entries) {
            m_entries.emplace();
            m_entriesAge.start();
        }
        return *m_entries;
    }

    // Reads the installed applications again unless that was done a short while ago.
    bool refreshEntriesIfDue()
    {
        // The age restarts after each read: a miss 59 seconds later is refused a new read, one 61
        // seconds later gets it. False tells the caller that looking again would find the same
        // entries.
        if (m_entriesAge.isValid() && m_entriesAge.elapsed() < kEntriesRefreshMs)
            return false;
        entries().refresh();
        m_entriesAge.start();
        return true;
    }

    // ---- the watcher thread: its own connection, told of every change of the active window

    void watch()
    {
        pthread_setname_np(pthread_self(), "workspace");
        while (!m_stopping) {
            std::unique_ptr<x11::XConnection> conn = x11::XConnection::open();
            if (!conn) {
                // No server to reach yet: tried again every two seconds. The destructor cuts the
                // wait short through the wake descriptor.
                waitForWake(2000);
                continue;
            }
            // Returns when the connection breaks or the object is being destroyed; the check below
            // tells the two apart.
            watchOn(*conn);
            if (!m_stopping)
                waitForWake(500); // the display went away: try again in a while
        }
    }

    void watchOn(x11::XConnection& conn)
    {
        xcb_connection_t* c = conn.get();
        // Atoms of its own, since m_atoms belongs to the callers' side of the lock.
        const Atoms atoms = Atoms::intern(c);
        // Events of the root are selected before the active window is first read, so a change
        // between the two steps is waiting in the queue instead of being missed.
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, conn.root(), XCB_CW_EVENT_MASK, &mask);
        xcb_window_t active = followActive(c, conn.root(), atoms, XCB_WINDOW_NONE);
        // A window manager that sets the active window tells every change; only without one is
        // the focus looked at every kFocusPollMs.
        bool managed = activeWindowSupported(c, conn.root(), atoms);
        xcb_flush(c);
        // None means that no focus has been seen yet: the first window found becomes the starting
        // point without a signal, and only a move away from it is told.
        xcb_window_t lastFocus = XCB_WINDOW_NONE;
        while (!m_stopping && !conn.broken()) {
            bool changed = false;
            bool stateChanged = false;
            bool desktopChanged = false;
            bool managerChanged = false;
            // The queue is emptied into flags before anything is acted on, so a burst of events
            // gives at most one signal of each kind per turn.
            while (Owned<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
                // The top bit only marks events that a client sent, so it is masked off before the
                // type is compared. Errors of earlier requests arrive in this queue with type 0
                // and are passed over here too.
                if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    continue;
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
                if (notify->window == conn.root()) {
                    changed = changed || notify->atom == atoms.netActiveWindow;
                    desktopChanged = desktopChanged || notify->atom == atoms.netCurrentDesktop;
                    managerChanged = managerChanged || notify->atom == atoms.netSupportingWmCheck;
                } else if (notify->window == active && notify->atom == atoms.netWmState) {
                    // Compared with the window that was active when this turn began; `active`
                    // moves on only after the queue is empty.
                    stateChanged = true;
                }
            }
            if (changed)
                active = followActive(c, conn.root(), atoms, active);
            if (managerChanged) {
                const bool nowManaged = activeWindowSupported(c, conn.root(), atoms);
                if (managed && !nowManaged)
                    lastFocus = XCB_WINDOW_NONE; // followed afresh from here
                managed = nowManaged;
            }
            // Without a window manager nothing sets the active window: follow the focus instead.
            if (!managed) {
                auto focus = awaitReply<xcb_get_input_focus_reply_t>(c, xcb_get_input_focus(c).sequence);
                // The focus window itself is compared, not its top-level window, so a move between
                // two inner windows of one application is told as a change as well.
                if (focus && focus->focus != lastFocus) {
                    if (lastFocus != XCB_WINDOW_NONE)
                        changed = true;
                    lastFocus = focus->focus;
                }
            }
            tell(changed, &Workspace::frontApplicationChanged);
            tell(stateChanged, &Workspace::frontWindowStateChanged);
            tell(desktopChanged, &Workspace::currentDesktopChanged);
            // The wake descriptor lets the destructor end even a wait without limit. That wait is
            // used when there is a window manager and this turn asked the server nothing; after a
            // question the poll returns at once, and without a manager it lasts at most
            // kFocusPollMs.
            pollfd fds[2] = {{xcb_get_file_descriptor(c), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
            // A round trip may have queued events that the descriptor no longer shows: those are
            // read at once by the next turn.
            const bool askedServer = changed || managerChanged;
            ::poll(fds, 2, !managed ? kFocusPollMs : askedServer ? 0 : -1);
        }
    }

    // Called on the watcher thread. The signal is queued to the object's thread, so handlers never
    // run on the watcher and may ask this object questions without holding it up; Qt drops calls
    // still queued when the object is destroyed.
    void tell(bool happened, void (Workspace::*signal)())
    {
        if (happened)
            QMetaObject::invokeMethod(
                this,
                [this, signal] {
                    Q_EMIT(this->*signal)
                    ();
                },
                Qt::QueuedConnection);
    }

    // Watches the state of the window that is active now instead of `previous`, and answers it.
    static xcb_window_t followActive(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms, xcb_window_t previous)
    {
        const xcb_window_t active =
            readCardinal(c, root, atoms.netActiveWindow, XCB_ATOM_WINDOW).value_or(xcb_window_t(XCB_WINDOW_NONE));
        // Without this, state changes of every window that was once active would go on waking the
        // thread. The event mask is kept per client, so other clients' selections are untouched.
        // If the window is already gone, the error ends up in the queue that watchOn() empties.
        if (previous && previous != active) {
            const uint32_t none = XCB_EVENT_MASK_NO_EVENT;
            xcb_change_window_attributes(c, previous, XCB_CW_EVENT_MASK, &none);
        }
        // Selected again when the id is the same: the server hands a closed window's id to a new
        // window of the next client, and the new window starts with no events selected.
        if (active) {
            const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(c, active, XCB_CW_EVENT_MASK, &mask);
        }
        xcb_flush(c);
        return active;
    }

    // Asks one question where hasWindowManager() asks two: a check window named on the root is
    // enough here.
    static bool activeWindowSupported(xcb_connection_t* c, xcb_window_t root, const Atoms& atoms)
    {
        return readCardinal(c, root, atoms.netSupportingWmCheck, XCB_ATOM_WINDOW).value_or(0) != 0;
    }

    // The descriptor is written only by the destructor and never read back, so once it is
    // signalled this and every later wait returns at once.
    void waitForWake(int ms)
    {
        pollfd p{m_wakeFd, POLLIN, 0};
        ::poll(&p, 1, ms);
    }

    // Guards the connection, the atoms with their generation, and the entries with their age.
    std::mutex m_mutex;
    x11::LazyConnection m_connection;
    // The connection generation that m_atoms was read for.
    quint64 m_atomsGeneration = 0;
    Atoms m_atoms;
    std::optional<linuxdesktop::DesktopEntries> m_entries;
    // Time since the entries were last read; not valid until they are first made.
    QElapsedTimer m_entriesAge;

    linuxdesktop::LogindSleep m_sleep;
    linuxdesktop::SessionAway m_away;
    int m_wakeFd;
    // Atomic because the watcher reads it without taking m_mutex.
    std::atomic_bool m_stopping = false;
    std::thread m_watcher;
};

// Without a display: no application is ever in front.
class NoWorkspace final : public Workspace {
public:
    std::optional<RunningApp> frontApplication() override { return std::nullopt; }
    std::optional<QString> windowTitle(const RunningApp&) override { return std::nullopt; }
    bool isRunning(const RunningApp& app) override
    {
        // A process that has no readable start time gives an empty optional, which never equals
        // the recorded time, so it counts as not running.
        return app.pid > 0 && linuxdesktop::processStartTime(app.pid) == app.startTime;
    }
    bool activate(const RunningApp&) override { return false; }
    std::optional<QList<ScreenWindow>> windowsOnScreen() override { return std::nullopt; }
    bool isInstalled(const QString& desktopId) override
    {
        // Made anew for each question, so a fresh installation is seen without any refresh.
        return linuxdesktop::DesktopEntries().byId(desktopId).has_value();
    }
};

} // namespace

std::shared_ptr<Workspace> makeWorkspace()
{
    // An unset DISPLAY and an empty one are treated alike. One that is set but cannot be reached
    // still gives the X11 implementation, whose watcher keeps trying to connect.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::make_shared<NoWorkspace>();
    return std::make_shared<X11Workspace>();
}

Workspace& Workspace::shared() { return Shared<Workspace>::get(makeWorkspace); }

} // namespace vq
