/*
 * Gives the application access to the system clipboard through QClipboard and, separately, logs
 * which X11 clients ask for its content. The pasteboard writes text or images and counts clipboard
 * changes from the first time it is asked. The log is a native event filter that only observes: it
 * picks selection requests for CLIPBOARD out of the event stream and notes how long the main
 * thread had been awake by then. The two classes share no state and are handed out by the factory
 * functions at the end.
 */
#include "platform/Pasteboard.h"

#include "core/Logger.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QMimeData>

#include <xcb/xcb.h>

#include <array>
#include <cstring>

namespace vq {

namespace {

// Qt answers a request for the clipboard on the main thread right after this filter has seen it.
class X11ClipboardRequestLog final : public ClipboardRequestLog, public QAbstractNativeEventFilter {
public:
    X11ClipboardRequestLog()
    {
        m_clock.start();
        // The event loop of the GUI thread is timed, whichever thread builds this object. Direct
        // connections make each slot run at the moment of the signal; a queued one would record
        // when the loop got round to it.
        if (auto* dispatcher = QAbstractEventDispatcher::instance(qGuiApp ? qGuiApp->thread() : nullptr)) {
            m_awake = QObject::connect(
                dispatcher, &QAbstractEventDispatcher::awake, dispatcher,
                [this] { m_awakeNs = m_clock.nsecsElapsed(); }, Qt::DirectConnection);
            m_blocking = QObject::connect(
                dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                [this] { m_blockedNs = m_clock.nsecsElapsed(); }, Qt::DirectConnection);
        }
        if (qGuiApp)
            qGuiApp->installNativeEventFilter(this);
    }
    ~X11ClipboardRequestLog() override
    {
        // The filter and both lambdas refer to this object, so they are detached before its
        // members go.
        if (qGuiApp)
            qGuiApp->removeNativeEventFilter(this);
        QObject::disconnect(m_awake);
        QObject::disconnect(m_blocking);
    }
    X11ClipboardRequestLog(const X11ClipboardRequestLog&) = delete;
    X11ClipboardRequestLog& operator=(const X11ClipboardRequestLog&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit of an X11 event type marks events sent by another client with SendEvent;
        // masking it lets those match as well.
        if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
            return false;
        const auto* request = static_cast<const xcb_selection_request_event_t*>(message);
        learnAtoms();
        // Requests for other selections, such as the primary one, are not logged. Without a known
        // CLIPBOARD atom nothing is.
        if (!m_clipboard || request->selection != m_clipboard)
            return false;
        const qint64 now = m_clock.nsecsElapsed();
        // Awake since it last went to sleep: the request may have waited that long at most.
        const bool wokeSinceBlocking = m_awakeNs >= m_blockedNs;
        // Suppose the loop blocked at 100 ms, woke at 250 and met the request at 253.5: the log
        // says 3.5 ms. If the last wake-up is older than the last block, the time of the block is
        // used instead.
        const double awakeMs = double(now - (wokeSinceBlocking ? m_awakeNs : m_blockedNs)) / 1e6;
        m_log.info("clipboard: ", nameOf(request->target), " asked for by window 0x",
                   QString::number(request->requestor, 16), " (main thread awake ", QString::number(awakeMs, 'f', 1),
                   " ms before it met the request)");
        // False leaves the event to Qt, which still has to answer the request.
        return false;
    }

private:
    // The few names the log tells; interned together once, at the first request.
    void learnAtoms()
    {
        if (m_learnt)
            return;
        // Set before the lookup, so a failure is not tried again on later requests.
        m_learnt = true;
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* c = x11 ? x11->connection() : nullptr;
        if (!c)
            return;
        static constexpr std::array kNames = {
            "CLIPBOARD", "TARGETS", "UTF8_STRING", "TEXT", "STRING", "text/plain", "text/plain;charset=utf-8",
            "TIMESTAMP", "MULTIPLE"};
        std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
        // All requests are sent before the first reply is awaited, so the names cost about one
        // round trip instead of nine. The argument 1 asks only for atoms that exist; a missing one
        // comes back as XCB_ATOM_NONE and is skipped below.
        for (size_t i = 0; i < kNames.size(); ++i)
            cookies[i] = xcb_intern_atom(c, 1, uint16_t(std::strlen(kNames[i])), kNames[i]);
        for (size_t i = 0; i < kNames.size(); ++i) {
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
            if (reply && reply->atom != XCB_ATOM_NONE)
                m_names.insert(reply->atom, QString::fromLatin1(kNames[i]));
            // xcb replies are allocated with malloc and belong to the caller; freeing a null reply
            // does nothing.
            std::free(reply);
        }
        // A reverse lookup by name, which leaves XCB_ATOM_NONE when the atom was not found.
        m_clipboard = m_names.key(QStringLiteral("CLIPBOARD"), XCB_ATOM_NONE);
    }
    QString nameOf(xcb_atom_t atom) const
    {
        // Unlisted atoms appear by number, for example "atom 312".
        return m_names.value(atom, QStringLiteral("atom ") + QString::number(atom));
    }

    Logger m_log{QStringLiteral("Pasteboard")};
    QElapsedTimer m_clock;
    qint64 m_awakeNs = 0;
    qint64 m_blockedNs = 0;
    QMetaObject::Connection m_awake;
    QMetaObject::Connection m_blocking;
    bool m_learnt = false;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    QHash<xcb_atom_t, QString> m_names;
};

// Through Qt's clipboard, which owns the CLIPBOARD selection for as long as the application runs
// and answers other clients' requests for it.
class QtPasteboard final : public Pasteboard {
public:
    // The counting lambda captures this object while the clipboard lives on, so the connection
    // must be cut here.
    ~QtPasteboard() override { QObject::disconnect(m_counting); }

    void setText(const QString& text) override { write(text, false); }
    void setSecretText(const QString& text) override { write(text, true); }
    void setImage(const QImage& image) override
    {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setImage(image, QClipboard::Clipboard);
    }

    quint64 changeCount() override
    {
        // Counting starts with the first question: only differences between readings matter.
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The connection doubles as the flag that counting has begun. The first call therefore
        // returns 0, and the application's own writes count like those of others. If there is no
        // clipboard yet, a later call tries again.
        if (clipboard && !m_counting) {
            m_counting = QObject::connect(clipboard, &QClipboard::changed, clipboard, [this](QClipboard::Mode mode) {
                // The signal also fires for the mouse selection, which is left out of the count.
                if (mode == QClipboard::Clipboard)
                    ++m_changes;
            });
        }
        return m_changes;
    }

private:
    static void write(const QString& text, bool secret)
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return; // no GUI application: nothing to write to
        auto* data = new QMimeData;
        data->setText(text);
        // Clipboard managers that read this hint leave the entry out of their history.
        if (secret)
            data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
        // The clipboard takes ownership of the data object, so it is not deleted here.
        clipboard->setMimeData(data, QClipboard::Clipboard);
    }

    QMetaObject::Connection m_counting;
    quint64 m_changes = 0;
};

} // namespace

std::shared_ptr<Pasteboard> makePasteboard() { return std::make_shared<QtPasteboard>(); }

std::unique_ptr<ClipboardRequestLog> logClipboardRequests() { return std::make_unique<X11ClipboardRequestLog>(); }

} // namespace vq
