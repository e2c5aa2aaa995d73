/*
 * Receives the browser's redirect on a small HTTP listener that lives on its own thread. start()
 * builds the listener, moves it to that thread and waits for the port. Sockets then pass from
 * acceptAll() through read() to handle(), which settles the outcome that awaitCallback() waits for
 * and holds the accepted tab open. respond() or stop() sends that tab its page. Calls on the
 * listener cross threads as blocking queued calls, while the outcome is settled directly from
 * either side.
 */
#include "account/LoopbackRedirect.h"

#include "account/AppleSignIn.h"
#include "core/Localized.h"

#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <utility>

namespace vq {

namespace {

// The size limit is checked after each chunk, so this also bounds how far a buffer can pass that
// limit.
constexpr qint64 kReadChunk = 16'384;
// Only this much of the head is decoded and split, since just the request line is used; a longer
// line is cut here.
constexpr qsizetype kParsedHead = 4'096;

// Title, detail and link text are escaped here, so callers pass plain text. An empty `link` leaves
// the button out, as on the failure page.
QString page(const QString& title, const QString& detail, const QString& link)
{
    static const char* const kStyle =
        ":root{color-scheme:light}"
        "body{margin:0;min-height:100vh;display:flex;align-items:center;justify-content:center;"
        "background:#faf9f2;color:#1f2f24;font-family:ui-sans-serif,system-ui,-apple-system,\"Segoe UI\",sans-serif}"
        ".card{max-width:26rem;padding:2rem 1.5rem;text-align:center}"
        "h1{margin:0 0 .75rem;font-size:1.4rem;font-weight:500;"
        "font-family:\"Charter\",\"Iowan Old Style\",Georgia,ui-serif,serif}"
        "p{margin:0;font-size:.95rem;line-height:1.6;color:rgba(31,47,36,.66)}"
        ".mark{width:44px;height:44px;border-radius:10px;background:#1f2f24;color:#fff;display:inline-flex;"
        "align-items:center;justify-content:center;margin-bottom:1rem;font:26px \"Charter\",Georgia,serif}"
        ".open{display:inline-block;margin-top:1.25rem;padding:.6rem 1.2rem;border-radius:9px;background:#1f2f24;"
        "color:#fff;text-decoration:none;font-size:.95rem}";
    QString html = QStringLiteral("<!doctype html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                                  "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                                  "<title>Voxquill</title><style>") +
        QLatin1String(kStyle) + QStringLiteral("</style></head><body><div class=\"card\"><div class=\"mark\">v</div>") +
        QStringLiteral("<h1>") + title.toHtmlEscaped() + QStringLiteral("</h1><p>") + detail.toHtmlEscaped() +
        QStringLiteral("</p>");
    if (!link.isEmpty())
        html += QStringLiteral("<a class=\"open\" href=\"") + AppleSignIn::callbackScheme() +
            QStringLiteral("://open\">") + link.toHtmlEscaped() + QStringLiteral("</a>");
    return html + QStringLiteral("</div></body></html>");
}

// Content-Length counts bytes, so the body must already be UTF-8: "é" counts as 2. The redirect's
// address carries the sign-in code, hence no-store and no-referrer. "Connection: close" matches
// send(), which closes after one answer.
QByteArray answer(const QByteArray& status, const QByteArray& body)
{
    return "HTTP/1.1 " + status +
        "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

QByteArray LoopbackRedirect::render(Page which)
{
    switch (which) {
    case Page::signedIn:
        return answer("200 OK",
                      page(localized("signIn.browserPage.signedIn.title"),
                           localized("signIn.browserPage.signedIn.detail"),
                           localized("signIn.browserPage.open %@", QStringLiteral("Voxquill")))
                          .toUtf8());
    case Page::didNotComplete:
        return answer(
            "200 OK",
            page(localized("signIn.browserPage.failed.title"), localized("signIn.browserPage.failed.detail"), {})
                .toUtf8());
    case Page::notFound: return answer("404 Not Found", {});
    }
    // Reached only by a value outside the enum.
    return answer("404 Not Found", {});
}

// The listener's side, on its own thread: every member is used there only.
class LoopbackListener : public QObject {
public:
    LoopbackListener(QString expectedState, LoopbackRedirect::Limits limits, Pending<LoopbackRedirect::Outcome> outcome)
        : m_expectedState(std::move(expectedState)), m_limits(limits), m_outcome(std::move(outcome))
    {
        // Rendered while the object is still on the creating thread, so localized() is not called
        // on the listener's. The enum's value is the index, so another Page needs a larger
        // m_pages.
        for (const auto p : {LoopbackRedirect::Page::signedIn, LoopbackRedirect::Page::didNotComplete,
                             LoopbackRedirect::Page::notFound})
            m_pages[int(p)] = LoopbackRedirect::render(p);
    }

    // Binds 127.0.0.1 on a port the system picks; the error's text when it cannot.
    std::optional<QString> listen()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] { acceptAll(); });
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            return m_server.errorString();
        return std::nullopt;
    }
    quint16 port() const { return m_server.serverPort(); }

    void respond(LoopbackRedirect::Page page)
    {
        // m_held is null when the tab has gone or was answered already. It is cleared before
        // sending, so a second call finds nothing to answer.
        if (QTcpSocket* held = m_held.data()) {
            m_held = nullptr;
            send(held, page);
        }
    }

    void stop()
    {
        // The held tab goes first: send() takes it out of m_open, so the abort loop below does not
        // cut its page off.
        respond(LoopbackRedirect::Page::didNotComplete);
        m_outcome.set(SignInError::canceled());
        m_stopped = true;
        m_server.close();
        // abort() can emit `disconnected` at once, and that handler removes the socket from
        // m_open. Looping over a set moved out beforehand keeps the loop's own set unchanged.
        const QSet<QTcpSocket*> open = std::exchange(m_open, {});
        for (QTcpSocket* socket : open)
            socket->abort();
    }

private:
    void acceptAll()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // m_open counts the sockets not yet answered, the held one included. send() takes a
            // socket out, so a tab still receiving its page uses up no place.
            if (m_stopped || m_open.size() >= m_limits.maxConnections) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            m_open.insert(socket);
            auto* idle = new QTimer(socket);
            idle->setSingleShot(true);
            QObject::connect(idle, &QTimer::timeout, socket, [this, socket] {
                // A held tab may have to wait longer than the idle limit for the exchange, and an
                // answered one is closing already. The timer therefore ends only sockets still
                // sending their head.
                if (socket != m_held && !socket->property("answered").toBool())
                    drop(socket);
            });
            idle->start(int(m_limits.idleMs));
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, idle] {
                idle->start(int(m_limits.idleMs));
                read(socket);
            });
            // A peer that stops sending before its head ended is closed unanswered.
            QObject::connect(socket, &QTcpSocket::readChannelFinished, socket, [this, socket] {
                // A held tab may finish its sending side and still be waiting for its page.
                if (m_open.contains(socket) && socket != m_held)
                    drop(socket);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                m_open.remove(socket);
                if (socket == m_held)
                    m_held = nullptr;
                // The signal comes from the socket itself, possibly inside an abort() called by
                // drop(), so deletion has to wait for the event loop.
                socket->deleteLater();
            });
            // Bytes that came before readyRead was connected raise no further signal by
            // themselves, so they are read now.
            read(socket);
        }
    }

    void drop(QTcpSocket* socket)
    {
        // Once out of m_open, the socket is ignored by read() and by the handler for the end of
        // sending. Unlike send(), this closes without an answer and discards unsent data.
        m_open.remove(socket);
        socket->setProperty("head", {});
        socket->abort();
    }

    void read(QTcpSocket* socket)
    {
        if (!m_open.contains(socket) || socket->property("answered").toBool() || socket == m_held)
            return;
        // A head may arrive in pieces, so what came so far is kept in the socket's "head" property
        // and joined with the new bytes.
        QByteArray buffer = socket->property("head").toByteArray();
        while (socket->bytesAvailable() > 0) {
            buffer += socket->read(kReadChunk);
            // The whole buffer is searched, since the blank line itself can be split between two
            // reads. Bytes after it are not used.
            if (buffer.contains("\r\n\r\n")) {
                socket->setProperty("head", {});
                handle(socket, buffer);
                return;
            }
            if (buffer.size() > m_limits.maxHeadBytes) {
                drop(socket);
                return;
            }
        }
        socket->setProperty("head", buffer);
    }

    void handle(QTcpSocket* socket, const QByteArray& buffer)
    {
        const QString text = QString::fromUtf8(buffer.left(kParsedHead));
        QString line;
        // The first line that isn't empty counts as the request line, so leading line breaks are
        // passed over.
        for (const QString& l : text.split(QStringLiteral("\r\n")))
            if (!l.isEmpty()) {
                line = l;
                break;
            }
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // "GET /?state=s&code=c HTTP/1.1" gives three parts, of which the second is the target.
        // The method is matched in upper case only.
        if (parts.size() < 2 || parts[0] != u"GET")
            return send(socket, LoopbackRedirect::Page::notFound);
        // The fixed host only makes the target a full URL that QUrl can parse. "/favicon.ico"
        // keeps its path and gets the 404.
        const QUrl url(QStringLiteral("http://127.0.0.1") + parts[1], QUrl::StrictMode);
        if (!url.isValid() || !(url.path().isEmpty() || url.path() == u"/"))
            return send(socket, LoopbackRedirect::Page::notFound);
        LoopbackRedirect::Parameters parameters;
        // Values are percent-decoded, but "+" stays a plus. An empty value is left out, so "code="
        // does not count as a code, and of a repeated name the last non-empty value wins.
        for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            if (!value.isEmpty())
                parameters.insert(name, value);
        const bool ours = parameters.value(QStringLiteral("state")) == m_expectedState &&
            (parameters.contains(QStringLiteral("code")) || parameters.contains(QStringLiteral("error")));
        // The timer or cancel() can settle the outcome from another thread after isReady() was
        // asked, so the result of set() decides. A second or late redirect falls through to the
        // `didNotComplete` page and changes nothing.
        if (ours && !m_held && !m_outcome.isReady() && m_outcome.set(parameters)) {
            // The tab is answered once the sign-in knows how it ended.
            m_held = socket;
            return;
        }
        send(socket, LoopbackRedirect::Page::didNotComplete);
    }

    void send(QTcpSocket* socket, LoopbackRedirect::Page page)
    {
        // Out of m_open and marked answered, the socket is passed over by read() and the idle
        // timer. disconnectFromHost() lets the written page go out before it closes, which abort()
        // would not.
        m_open.remove(socket);
        socket->setProperty("answered", true);
        socket->write(m_pages[int(page)]);
        socket->disconnectFromHost();
    }

    const QString m_expectedState;
    const LoopbackRedirect::Limits m_limits;
    Pending<LoopbackRedirect::Outcome> m_outcome;
    QByteArray m_pages[3];
    // As a child of the listener, the server moves along when start() calls moveToThread(), and
    // its sockets then belong to that thread too.
    QTcpServer m_server{this};
    QSet<QTcpSocket*> m_open;
    QPointer<QTcpSocket> m_held;
    bool m_stopped = false;
};

Result<std::unique_ptr<LoopbackRedirect>, SignInError> LoopbackRedirect::start(const QString& expectedState)
{
    return start(expectedState, Limits{});
}

Result<std::unique_ptr<LoopbackRedirect>, SignInError> LoopbackRedirect::start(const QString& expectedState,
                                                                               const Limits& limits)
{
    std::unique_ptr<LoopbackRedirect> redirect(new LoopbackRedirect);
    redirect->m_thread.setObjectName(QStringLiteral("google-loopback"));
    // Created without a parent, because Qt does not move an object that has one to another thread.
    redirect->m_listener = new LoopbackListener(expectedState, limits, redirect->m_outcome);
    redirect->m_listener->moveToThread(&redirect->m_thread);
    redirect->m_thread.start();
    std::optional<QString> error;
    quint16 port = 0;
    // Listening has to happen on the thread that owns the server. The lambda may refer to locals
    // because the blocking call returns only after it ran; the thread must be running already, or
    // this would wait forever.
    QMetaObject::invokeMethod(
        redirect->m_listener,
        [&] {
            error = redirect->m_listener->listen();
            port = redirect->m_listener->port();
        },
        Qt::BlockingQueuedConnection);
    // Returning here destroys `redirect`, whose destructor deletes the listener and ends the
    // thread.
    if (error)
        return SignInError::failed(localized("signIn.error.google.noPort.detail %@", *error));
    if (port == 0)
        return SignInError::failed(localized("signIn.error.google.noPort"));
    redirect->m_port = port;
    return redirect;
}

LoopbackRedirect::~LoopbackRedirect()
{
    stop();
    // The listener's sockets and timers belong to its thread, so it is deleted there. That needs
    // the event loop, hence before quit(); wait() then makes sure the thread has ended before its
    // QThread is destroyed.
    if (m_listener)
        QMetaObject::invokeMethod(
            m_listener, [listener = m_listener] { delete listener; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QCoro::Task<LoopbackRedirect::Outcome> LoopbackRedirect::awaitCallback(qint64 timeoutMs, CancelToken token,
                                                                       Clock& clock)
{
    // The timer and the wait use this copy and not `this`, so the object may be destroyed while
    // the coroutine is suspended. `clock` must last until the wait ends.
    const Pending<Outcome> outcome = m_outcome;
    const auto timer = clock.startContinuousTimer(timeoutMs, [outcome] {
        SignInError timedOut{SignInError::Kind::timedOut, {}};
        timedOut.google = true;
        outcome.set(timedOut);
    });
    const std::optional<Outcome> result = co_await outcome.wait(std::nullopt, token);
    clock.cancelTimer(timer);
    if (!result)
        co_return SignInError::canceled();
    co_return *result;
}

// Blocks until the listener has written the answer, so it must not be called on the listener's own
// thread. After stop() there is no held tab left to answer.
void LoopbackRedirect::respond(Page page)
{
    if (!m_stopped)
        QMetaObject::invokeMethod(
            m_listener, [listener = m_listener, page] { listener->respond(page); }, Qt::BlockingQueuedConnection);
}

// No hop to the listener is needed: a redirect that comes later finds the outcome settled and gets
// the `didNotComplete` page.
void LoopbackRedirect::cancel() { m_outcome.set(SignInError::canceled()); }

void LoopbackRedirect::stop()
{
    // The destructor calls stop() again after an explicit one; the flag makes that second call do
    // nothing.
    if (m_stopped || !m_listener)
        return;
    m_stopped = true;
    QMetaObject::invokeMethod(
        m_listener, [listener = m_listener] { listener->stop(); }, Qt::BlockingQueuedConnection);
}

} // namespace vq
