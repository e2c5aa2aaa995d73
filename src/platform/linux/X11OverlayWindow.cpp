// The overlay on X11: a Qt Quick view made with its flags once, before it is first shown
// (frameless, above the others, never focused: WM_HINTS input False), then typed and shaped
// through xcb on Qt's own connection, since Qt's xcb backend writes the window type and the input
// region again on every flag change. The window manager drops _NET_WM_STATE when a window is
// withdrawn, so the states are written before every map (Qt merges what it finds there).
#include "platform/OverlayWindow.h"

#include "platform/QuickGraphics.h"
#include "platform/linux/XConnection.h"
#include "platform/linux/XPointerWatch.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QScreen>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace vq {

namespace {

class XAtoms {
public:
    explicit XAtoms(xcb_connection_t* c) : m_c(c) { }
    xcb_atom_t get(const char* name) const
    {
        auto cookie = xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_c, cookie, nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return atom;
    }

private:
    xcb_connection_t* m_c;
};

QList<xcb_rectangle_t> rectanglesOf(const QRegion& region, qreal scale)
{
    QList<xcb_rectangle_t> out;
    for (const QRect& r : region) {
        const QRect s(QPoint(qRound(r.x() * scale), qRound(r.y() * scale)),
                      QPoint(qRound((r.right() + 1) * scale) - 1, qRound((r.bottom() + 1) * scale) - 1));
        out.append({int16_t(s.x()), int16_t(s.y()), uint16_t(s.width()), uint16_t(s.height())});
    }
    return out;
}

// Qt connects to the display's default screen.
int defaultScreenNumber()
{
    const QByteArray display = qgetenv("DISPLAY");
    const int dot = display.lastIndexOf('.');
    const int colon = display.lastIndexOf(':');
    return dot > colon ? display.mid(dot + 1).toInt() : 0;
}

QByteArray compositorSelectionName() { return "_NET_WM_CM_S" + QByteArray::number(defaultScreenNumber()); }

// Whether the compositor's selection has an owner; true where it cannot be asked.
bool compositorRuns(xcb_connection_t* c, xcb_atom_t selection)
{
    if (!c || selection == XCB_ATOM_NONE)
        return true;
    auto cookie = xcb_get_selection_owner(c, selection);
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(c, cookie, nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
}

QScreen* screenUnderPointer()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

class X11OverlayWindow final : public OverlayWindow {
public:
    // `unmanaged`: the window manager never sees the window (override-redirect), so it can follow
    // the pointer without a round trip through the manager on every move.
    X11OverlayWindow(QSize size, bool unmanaged)
    {
        QuickGraphics::choose();
        m_view = std::make_unique<QQuickView>();
        m_view->setTitle(QStringLiteral("Voxquill"));
        m_view->setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint |
                         (unmanaged ? Qt::BypassWindowManagerHint : Qt::WindowFlags()));
        QSurfaceFormat format = m_view->format();
        format.setAlphaBufferSize(8);
        m_view->setFormat(format);
        m_view->setColor(Qt::transparent);
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(size);
        connect(m_view.get(), &QQuickWindow::frameSwapped, this, &OverlayWindow::frameDrawn, Qt::QueuedConnection);
        m_view->installEventFilter(this);
        for (auto signal :
             {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved, &QGuiApplication::primaryScreenChanged})
            connect(qGuiApp, signal, this, &X11OverlayWindow::screensMoved);
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* s : screens)
            followScreen(s);

        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
            m_conn = x11->connection();
            const XAtoms atoms(m_conn);
            m_state = atoms.get("_NET_WM_STATE");
            m_desktop = atoms.get("_NET_WM_DESKTOP");
            m_states = {atoms.get("_NET_WM_STATE_ABOVE"), atoms.get("_NET_WM_STATE_STICKY"),
                        atoms.get("_NET_WM_STATE_SKIP_TASKBAR"), atoms.get("_NET_WM_STATE_SKIP_PAGER")};
            m_compositorSelection = atoms.get(compositorSelectionName().constData());
            m_view->create();
            m_window = xcb_window_t(m_view->winId());
            const xcb_atom_t type = atoms.get("_NET_WM_WINDOW_TYPE");
            const xcb_atom_t notification = atoms.get("_NET_WM_WINDOW_TYPE_NOTIFICATION");
            xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window, type, XCB_ATOM_ATOM, 32, 1, &notification);
            writeInputRegion();
            xcb_flush(m_conn);
        }
    }

    ~X11OverlayWindow() override = default;

    void setContent(const QUrl& source, const QVariantMap& properties) override
    {
        m_view->setInitialProperties(properties);
        m_view->setSource(source);
        applyOpacity();
    }

    QRect geometry() const override { return m_view->geometry(); }
    void setGeometry(const QRect& frame) override { m_view->setGeometry(frame); }

    void orderIn() override
    {
        if (!m_view->isVisible()) {
            writeStates();
            writeDrawnRegion(true);
            // Mapped with a zero user time, which tells the window manager not to focus it.
            m_view->setProperty("_q_showWithoutActivating", true);
            m_view->show();
            m_view->setProperty("_q_showWithoutActivating", QVariant());
            askForAllDesktops();
        }
        m_view->raise();
    }

    void orderOut() override { m_view->hide(); }

    void drawAhead() override
    {
        // Other renderers grab a hidden window on a device of the grab's own, made and dropped
        // again: nothing the first show could use.
        const QSGRendererInterface* renderer = m_view->rendererInterface();
        if (m_view->isVisible() || !renderer || renderer->graphicsApi() != QSGRendererInterface::Software)
            return;
        m_view->grabWindow();
    }
    bool isVisible() const override { return m_view->isVisible(); }

    void setContentOpacity(double opacity, double seconds) override
    {
        m_opacity = opacity;
        m_fade.reset();
        QQuickItem* root = m_view->rootObject();
        if (!root || seconds <= 0) {
            applyOpacity();
            return;
        }
        m_fade = std::make_unique<QPropertyAnimation>(root, "opacity");
        m_fade->setDuration(int(seconds * 1000));
        m_fade->setEndValue(opacity);
        m_fade->start();
    }

    double contentOpacity() const override { return m_opacity; }

    void setInputRegion(const QRegion& region) override
    {
        if (region == m_input)
            return;
        m_input = region;
        writeInputRegion();
    }

    void setDrawnRegion(const QRegion& region) override
    {
        if (region == m_drawn)
            return;
        m_drawn = region;
        writeDrawnRegion(false);
    }

    QPoint pointer() const override
    {
        // On a desktop Qt scales, its pixels are not the server's.
        if (unscaled()) {
            if (const std::optional<PointerReading> reading = readPointer())
                return reading->at;
        }
        return QCursor::pos();
    }

    bool leftButtonDown() const override
    {
        if (const std::optional<PointerReading> reading = readPointer())
            return reading->leftDown;
        return QGuiApplication::mouseButtons() & Qt::LeftButton;
    }

    // Read off the main thread where the server's pixels are Qt's; else as pointer() reads.
    std::unique_ptr<PointerWatch> watchPointer() override
    {
        if (m_conn && unscaled()) {
            if (std::unique_ptr<x11::XPointerWatch> watch = x11::XPointerWatch::make())
                return watch;
        }
        return OverlayWindow::watchPointer();
    }

    std::optional<QRect> workArea() const override
    {
        QScreen* screen = screenUnderPointer();
        return screen ? std::optional(screen->availableGeometry()) : std::nullopt;
    }

    std::optional<QRect> screenFrame() const override
    {
        QScreen* screen = screenUnderPointer();
        return screen ? std::optional(screen->geometry()) : std::nullopt;
    }

    void setPointerShape(PointerShape shape) override
    {
        switch (shape) {
        case PointerShape::hand: m_view->setCursor(Qt::PointingHandCursor); break;
        case PointerShape::iBeam: m_view->setCursor(Qt::IBeamCursor); break;
        case PointerShape::arrow: m_view->unsetCursor(); break;
        }
    }

    void abandonPress() override
    {
        const QPointF far(-10000, -10000);
        QMouseEvent release(QEvent::MouseButtonRelease, far, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // Not the person's release: the window's own released() stays for the real one.
        m_abandoning = true;
        QCoreApplication::sendEvent(m_view.get(), &release);
        m_abandoning = false;
    }

    void takeKeyboard() override
    {
        m_keyboard = true;
        writeInputHint(true);
        if (!m_conn)
            return m_view->requestActivate();
        const XAtoms atoms(m_conn);
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = m_window;
        event.type = atoms.get("_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 2; // on the person's behalf: they opened the composer
        event.data.data32[1] = XCB_CURRENT_TIME;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        xcb_send_event(m_conn, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(m_conn);
    }

    void releaseKeyboard() override
    {
        m_keyboard = false;
        writeInputHint(false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_view.get() && event->type() == QEvent::FocusOut && m_keyboard)
            Q_EMIT keyboardLost();
        if (watched == m_view.get() && event->type() == QEvent::MouseButtonPress)
            Q_EMIT pressed();
        if (watched == m_view.get() && event->type() == QEvent::MouseButtonRelease && !m_abandoning)
            Q_EMIT released();
        return false;
    }

private:
    // WM_HINTS' input field: whether the window manager may give the window the focus.
    void writeInputHint(bool input)
    {
        if (!m_conn)
            return;
        constexpr uint32_t kInputHint = 1;
        uint32_t hints[9] = {};
        const auto cookie = xcb_get_property(m_conn, 0, m_window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_conn, cookie, nullptr)) {
            const int length = std::min(xcb_get_property_value_length(reply), int(sizeof hints));
            std::memcpy(hints, xcb_get_property_value(reply), size_t(std::max(length, 0)));
            free(reply);
        }
        hints[0] |= kInputHint;
        hints[1] = input ? 1 : 0;
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                            hints);
        xcb_flush(m_conn);
    }

    void followScreen(QScreen* screen)
    {
        connect(screen, &QScreen::availableGeometryChanged, this, &X11OverlayWindow::screensMoved);
    }

    void screensMoved()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        for (QScreen* s : screens)
            disconnect(s, nullptr, this, nullptr);
        for (QScreen* s : screens)
            followScreen(s);
        Q_EMIT screensChanged();
    }

    void applyOpacity()
    {
        if (QQuickItem* root = m_view->rootObject())
            root->setOpacity(m_opacity);
    }

    void writeStates()
    {
        if (!m_conn)
            return;
        QList<xcb_atom_t> atoms;
        auto cookie = xcb_get_property(m_conn, 0, m_window, m_state, XCB_ATOM_ATOM, 0, 1024);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(m_conn, cookie, nullptr)) {
            if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
                const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
                const int n = xcb_get_property_value_length(reply) / 4;
                for (int i = 0; i < n; ++i)
                    atoms.append(data[i]);
            }
            free(reply);
        }
        for (xcb_atom_t a : m_states)
            if (a != XCB_ATOM_NONE && !atoms.contains(a))
                atoms.append(a);
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, m_window, m_state, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                            atoms.constData());
        xcb_flush(m_conn);
    }

    // A window manager that read no desktop at the map is asked, as a pager asks for a window.
    void askForAllDesktops()
    {
        if (!m_conn)
            return;
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = m_window;
        event.type = m_desktop;
        event.data.data32[0] = 0xFFFFFFFF;
        event.data.data32[1] = 2;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        xcb_send_event(m_conn, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(m_conn);
    }

    void writeInputRegion()
    {
        if (!m_conn)
            return;
        const QList<xcb_rectangle_t> rects = rectanglesOf(m_input, m_view->devicePixelRatio());
        xcb_shape_rectangles(m_conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, m_window, 0, 0,
                             uint32_t(rects.size()), rects.constData());
        xcb_flush(m_conn);
    }

    bool compositing() const { return compositorRuns(m_conn, m_compositorSelection); }

    struct PointerReading {
        QPoint at;
        bool leftDown = false;
    };

    // The pointer as the server has it, asked on a connection of the window's own: on Qt's, the
    // reply would be handed over by Qt's reader thread, which a poll many times a second would
    // wake as well. In the server's pixels; nothing off X11 and when the server does not answer
    // in time.
    std::optional<PointerReading> readPointer() const
    {
        if (!m_conn)
            return std::nullopt;
        x11::XConnection* x = m_pointerConnection.get();
        if (!x)
            return std::nullopt;
        const auto reply = x11::awaitReply<xcb_query_pointer_reply_t>(
            x->get(), xcb_query_pointer(x->get(), x->root()).sequence, QDeadlineTimer(x11::kReplyWaitMs));
        x->discardEvents();
        if (!reply)
            return std::nullopt;
        return PointerReading{QPoint(reply->root_x, reply->root_y), (reply->mask & XCB_BUTTON_MASK_1) != 0};
    }

    static bool unscaled()
    {
        const QList<QScreen*> screens = QGuiApplication::screens();
        return std::all_of(screens.begin(), screens.end(), [](QScreen* s) { return s->devicePixelRatio() == 1.0; });
    }

    // Without a compositor the window is cut to what is drawn: never a black panel over the
    // screen. A compositor may come or go between shows, so it is asked again at each.
    void writeDrawnRegion(bool askAgain)
    {
        if (!m_conn)
            return;
        if (askAgain)
            m_compositing = compositing();
        if (m_compositing) {
            if (m_bounded) {
                xcb_shape_mask(m_conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, m_window, 0, 0, XCB_PIXMAP_NONE);
                m_bounded = false;
            }
        } else {
            const QList<xcb_rectangle_t> rects = rectanglesOf(m_drawn, m_view->devicePixelRatio());
            xcb_shape_rectangles(m_conn, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, m_window,
                                 0, 0, uint32_t(rects.size()), rects.constData());
            m_bounded = true;
        }
        xcb_flush(m_conn);
    }

    std::unique_ptr<QQuickView> m_view;
    std::unique_ptr<QPropertyAnimation> m_fade;
    double m_opacity = 1;
    bool m_keyboard = false;
    bool m_abandoning = false;
    QRegion m_input;
    QRegion m_drawn;
    xcb_connection_t* m_conn = nullptr;
    mutable x11::LazyConnection m_pointerConnection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_state = XCB_ATOM_NONE;
    xcb_atom_t m_desktop = XCB_ATOM_NONE;
    QList<xcb_atom_t> m_states;
    xcb_atom_t m_compositorSelection = XCB_ATOM_NONE;
    bool m_compositing = true;
    bool m_bounded = false;
};

} // namespace

std::unique_ptr<OverlayWindow> makeOverlayWindow()
{
    return std::make_unique<X11OverlayWindow>(QSize(OverlayWindow::kWidth, OverlayWindow::kHeight), false);
}

std::unique_ptr<OverlayWindow> makePointerOverlayWindow(QSize size)
{
    return std::make_unique<X11OverlayWindow>(size, true);
}

std::unique_ptr<OverlayWindow> makeScreenOverlayWindow()
{
    return std::make_unique<X11OverlayWindow>(QSize(1, 1), true);
}

bool desktopComposited()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return true;
    const XAtoms atoms(x11->connection());
    return compositorRuns(x11->connection(), atoms.get(compositorSelectionName().constData()));
}

} // namespace vq
