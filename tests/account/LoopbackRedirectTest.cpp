// The loopback listener on real sockets: what it answers, what it refuses, and its limits.
#include "account/LoopbackRedirect.h"

#include "support/TestClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <sys/socket.h>

using namespace vq;
using namespace vq::test;

namespace {

// Each test gets its own listener that expects the state "S", and a test clock for the wait's
// time-out. The sockets are real, so their waits are bounded by real time, up to 5 seconds each.
class LoopbackRedirectTest : public ClockTest {
protected:
    LoopbackRedirectTest()
    {
        // The limits are declared further down but are already set here, since member initializers
        // run before the constructor's body. A failure is thrown because googletest's ASSERT
        // macros cannot be used in a constructor.
        auto started = LoopbackRedirect::start(QStringLiteral("S"), limits);
        if (!started)
            throw std::runtime_error("cannot listen");
        listener = std::move(*started);
    }
    quint16 port() const { return listener->port(); }

    // Connects, sends `parts`, optionally half-closes, and reads until the listener closes.
    QByteArray send(const QList<QByteArray>& parts, bool halfClose = false)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port());
        // Two results must stay apart: "refused" means that nobody listens on the port, an empty
        // array that the connection was taken and then closed without an answer.
        if (!socket.waitForConnected(5'000))
            return "refused";
        for (const QByteArray& part : parts) {
            // Each part is flushed before the next is written, so that the listener has to put a
            // head together from several writes.
            socket.write(part);
            socket.waitForBytesWritten(5'000);
        }
        // Ends the sending direction alone; the socket can still receive, so an answer to the
        // unfinished head would show up in the result.
        if (halfClose)
            ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
        QByteArray got;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5'000))
            got += socket.readAll();
        // The last bytes can arrive together with the close, when the loop has already ended, so
        // what is still buffered is added here.
        return got + socket.readAll();
    }
    static QByteArray get(const QByteArray& target) { return "GET " + target + " HTTP/1.1\r\n\r\n"; }
    // Whether the wait has an outcome yet, without waiting.
    std::optional<LoopbackRedirect::Outcome> outcomeNow()
    {
        // The token is canceled before the wait begins, so the wait returns at once: with the
        // outcome if there is one, otherwise with a cancel. The listener's own wait is not ended
        // by it, so tests can call this repeatedly.
        CancelToken now;
        now.cancel();
        auto task = listener->awaitCallback(1'000, now, *clock);
        std::optional<LoopbackRedirect::Outcome> got;
        auto collect = [](QCoro::Task<LoopbackRedirect::Outcome>& t,
                          std::optional<LoopbackRedirect::Outcome>& into) -> QCoro::Task<void> { into = co_await t; };
        // The coroutine holds references to `task` and `got`, so both must outlive it. The lambda
        // captures nothing, since captures would live in the lambda object and not in the
        // coroutine.
        auto c = collect(task, got);
        QCoreApplication::processEvents();
        // A canceled error is turned into "no outcome" whatever its source, so a cancel of the
        // listener itself cannot be observed through this helper.
        if (got && std::holds_alternative<SignInError>(*got) && std::get<SignInError>(*got).isCanceled())
            return std::nullopt; // only the check's own cancel
        return got;
    }

    // At most 4 connections, 60 seconds of idle time and 32 KiB for a request's head.
    LoopbackRedirect::Limits limits{4, 60'000, 32'768};
    std::unique_ptr<LoopbackRedirect> listener;
};

TEST_F(LoopbackRedirectTest, OnlyAGetOfTheRootWithOurStateIsTaken)
{
    // A request that is not a GET of the root gets a 404. A GET of the root gets a page even when
    // its state is missing or wrong, or when it carries nothing besides the state, but none of
    // these rows may settle the wait.
    const struct {
        QByteArray request;
        QByteArray answer;
    } rows[] = {
        {get("/favicon.ico"), "HTTP/1.1 404 Not Found\r\n"},
        {"POST /?state=S&code=c HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found\r\n"},
        {"GET\r\n\r\n", "HTTP/1.1 404 Not Found\r\n"},
        {get("/?code=c"), "HTTP/1.1 200 OK\r\n"},
        {get("/?state=T&code=c"), "HTTP/1.1 200 OK\r\n"},
        {get("/?state=S"), "HTTP/1.1 200 OK\r\n"},
    };
    for (const auto& row : rows) {
        const QByteArray got = send({row.request});
        EXPECT_TRUE(got.startsWith(row.answer)) << row.request.constData() << " -> " << got.left(40).constData();
        EXPECT_FALSE(outcomeNow()) << "the wait goes on after " << row.request.constData();
    }
    EXPECT_TRUE(send({get("/favicon.ico")})
                    .endsWith("Content-Length: 0\r\nCache-Control: no-store\r\n"
                              "Referrer-Policy: no-referrer\r\nConnection: close\r\n\r\n"));
}

TEST_F(LoopbackRedirectTest, TheAcceptedTabWaitsForItsPageAndLaterOnesAreTurnedAway)
{
    // Uses its own socket instead of send(), which reads until the close: the accepted connection
    // stays open without an answer until respond() is called.
    QTcpSocket tab;
    tab.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(tab.waitForConnected(5'000));
    tab.write(get("/?state=S&code=1&code=2&empty="));
    tab.waitForBytesWritten(5'000);
    std::optional<LoopbackRedirect::Outcome> outcome;
    // The listener works on its own thread, so the outcome is polled for up to 5 seconds. The
    // timer starts inside the condition: it is invalid on the first pass, and start() followed by
    // the comma yields true.
    for (QElapsedTimer t; !outcome && (t.isValid() || (t.start(), true)) && t.elapsed() < 5'000;)
        outcome = outcomeNow();
    ASSERT_TRUE(outcome);
    const auto& parameters = std::get<LoopbackRedirect::Parameters>(*outcome);
    EXPECT_EQ(parameters.value(QStringLiteral("code")), QStringLiteral("2")) << "a later item replaces";
    EXPECT_FALSE(parameters.contains(QStringLiteral("empty")));
    EXPECT_FALSE(tab.waitForReadyRead(200)) << "no page before the sign-in knows its end";

    const QByteArray second = send({get("/?state=S&code=3")});
    EXPECT_TRUE(second.startsWith("HTTP/1.1 200 OK") && second.contains("<h1>")) << "turned away at once";

    listener->cancel(); // after the outcome: nothing changes
    listener->respond(LoopbackRedirect::Page::signedIn);
    QByteArray page;
    while (tab.state() == QAbstractSocket::ConnectedState && tab.waitForReadyRead(5'000))
        page += tab.readAll();
    page += tab.readAll();
    EXPECT_TRUE(page.contains("voxquill://open"));
    listener->respond(LoopbackRedirect::Page::signedIn); // nothing held: nothing happens
}

TEST_F(LoopbackRedirectTest, HeadsAreAssembledBoundedAndNeverAnsweredHalfWay)
{
    EXPECT_TRUE(send({"GET /favi", "con.ico HTTP/1.1\r\n", "\r\n"}).startsWith("HTTP/1.1 404"))
        << "a head split over three writes";
    // The head comes to 16 + 3 + 32'800 = 32'819 bytes, 51 more than the limit of 32'768.
    EXPECT_EQ(send({"GET / HTTP/1.1\r\nX: " + QByteArray(32'800, 'a')}), QByteArray())
        << "past 32 KiB without its end: closed unanswered";
    // State and code are both right here, yet without the blank line that ends the head the
    // request must not count as a callback; the check of the outcome below confirms it.
    EXPECT_EQ(send({"GET /?state=S&code=c HTTP/1.1\r\n"}, true), QByteArray())
        << "the peer stopped sending before the head ended";
    EXPECT_FALSE(outcomeNow());
}

TEST_F(LoopbackRedirectTest, ThePagesLengthCountsUtf8Bytes)
{
    for (const auto page : {LoopbackRedirect::Page::signedIn, LoopbackRedirect::Page::didNotComplete}) {
        const QByteArray whole = LoopbackRedirect::render(page);
        const qsizetype split = whole.indexOf("\r\n\r\n");
        ASSERT_GT(split, 0);
        // Skips the 4 bytes of the blank line. The body is a byte array, so its size counts bytes,
        // and a length taken in characters would differ as soon as a page holds a non-ASCII
        // letter.
        const QByteArray body = whole.mid(split + 4);
        EXPECT_TRUE(whole.contains("Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
        EXPECT_FALSE(body.contains("<script"));
    }
}

TEST_F(LoopbackRedirectTest, AtMostSoManyConnectionsAreHeldAndStopAnswersTheHeldTab)
{
    QList<QTcpSocket*> idle;
    // Each socket sends the start of a head and no more, so the listener has to keep all 4 open
    // while it waits for the rest.
    for (int i = 0; i < limits.maxConnections; ++i) {
        auto* s = new QTcpSocket;
        s->connectToHost(QHostAddress::LocalHost, port());
        ASSERT_TRUE(s->waitForConnected(5'000));
        s->write("GET /");
        s->waitForBytesWritten(5'000);
        idle << s;
    }
    EXPECT_EQ(send({get("/favicon.ico")}), QByteArray()) << "one past the cap is closed at once";
    for (QTcpSocket* s : idle) {
        s->abort();
        delete s;
    }
    QTcpSocket tab;
    // Closing the sockets does not free their places at once, so the request is repeated until one
    // gets its 404; otherwise the tab below could be turned away by the cap.
    for (QElapsedTimer t; (t.isValid() || (t.start(), true)) && t.elapsed() < 5'000;) {
        // The listener notices the closed ones on its own thread.
        if (send({get("/favicon.ico")}).startsWith("HTTP/1.1 404"))
            break;
    }
    tab.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(tab.waitForConnected(5'000));
    // An error next to the right state settles the wait just as a code does.
    tab.write(get("/?state=S&error=x"));
    tab.waitForBytesWritten(5'000);
    std::optional<LoopbackRedirect::Outcome> outcome;
    for (QElapsedTimer t; !outcome && (t.isValid() || (t.start(), true)) && t.elapsed() < 5'000;)
        outcome = outcomeNow();
    ASSERT_TRUE(outcome);
    listener->stop();
    QByteArray page;
    while (tab.state() == QAbstractSocket::ConnectedState && tab.waitForReadyRead(5'000))
        page += tab.readAll();
    page += tab.readAll();
    EXPECT_TRUE(page.startsWith("HTTP/1.1 200 OK"));
    EXPECT_FALSE(page.contains("voxquill://open")) << "stop answers that it did not complete";
    // After stop() the port no longer takes connections, unlike the full listener above, which
    // accepted one and closed it.
    EXPECT_EQ(send({get("/")}), "refused");
}

TEST_F(LoopbackRedirectTest, IdleConnectionsAreClosed)
{
    // The fixture's listener would wait 60 seconds, so it is replaced by one with an idle time of
    // 50 ms.
    listener.reset();
    auto started = LoopbackRedirect::start(QStringLiteral("S"), {4, 50, 32'768});
    ASSERT_TRUE(started);
    listener = std::move(*started);
    QTcpSocket quiet;
    quiet.connectToHost(QHostAddress::LocalHost, port());
    ASSERT_TRUE(quiet.waitForConnected(5'000));
    EXPECT_TRUE(quiet.waitForDisconnected(5'000)) << "closed after its idle time";
}

TEST_F(LoopbackRedirectTest, TheWaitEndsByTimeOutOrCancel)
{
    auto waiting = listener->awaitCallback(300'000, {}, *clock);
    // The whole 300'000 ms pass on the test clock, so the time-out comes without a real wait of
    // five minutes.
    clock->suspend(300'000);
    std::optional<LoopbackRedirect::Outcome> got;
    auto collect = [](QCoro::Task<LoopbackRedirect::Outcome>& t,
                      std::optional<LoopbackRedirect::Outcome>& into) -> QCoro::Task<void> { into = co_await t; };
    auto c = collect(waiting, got);
    for (QElapsedTimer t; !got && (t.isValid() || (t.start(), true)) && t.elapsed() < 5'000;)
        QCoreApplication::processEvents();
    ASSERT_TRUE(got);
    EXPECT_EQ(std::get<SignInError>(*got).kind, SignInError::Kind::timedOut);
    // The first outcome stays.
    listener->cancel();
    EXPECT_EQ(std::get<SignInError>(*outcomeNow()).kind, SignInError::Kind::timedOut);
}

} // namespace
