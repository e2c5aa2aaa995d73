// The browser sign-ins without a browser: the secrets they draw, the pages they open, how an
// Apple answer is taken and read, and the Google flow through its loopback listener, on the
// manual clock.
#include "account/AppleSignIn.h"
#include "account/GoogleSignIn.h"
#include "account/SignInSecrets.h"

#include "core/Localized.h"
#include "support/ServiceTest.h"

#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrlQuery>

#include <sys/socket.h>

using namespace vq;
using namespace vq::test;

namespace {

// Names come back in query order with repeats kept, so comparing the list also catches an extra,
// doubled or moved parameter.
QStringList names(const QUrl& url)
{
    QStringList out;
    for (const auto& item : QUrlQuery(url).queryItems())
        out << item.first;
    return out;
}

// Percent escapes are decoded here, but Qt leaves a plus sign as it is. A missing parameter gives
// an empty string.
QString value(const QUrl& url, const char* name)
{
    return QUrlQuery(url).queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
}

TEST(SignInSecretsTest, NoncesHashesAndTheChallenge)
{
    // A length of zero or less gives an empty string and no error.
    EXPECT_EQ(SignInSecrets::randomNonce(0), QString());
    EXPECT_EQ(SignInSecrets::randomNonce(-3), QString());
    // The pattern's 64 characters need no escaping in a query, so a nonce can go into a URL as it
    // is.
    const QString nonce = SignInSecrets::randomNonce(200);
    EXPECT_EQ(nonce.size(), 200);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]+$")).match(nonce).hasMatch());
    // Two draws of 32 such characters practically cannot match by chance, so equal ones would mean
    // a fixed or repeated source.
    EXPECT_NE(SignInSecrets::randomNonce(32), SignInSecrets::randomNonce(32));
    EXPECT_EQ(SignInSecrets::sha256Hex(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // RFC 7636, appendix B.
    EXPECT_EQ(SignInSecrets::codeChallenge(QStringLiteral("dBytkGrV7XUM-uB69V58vsaQZE0r9z_pB2iCFRQUiHi")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
}

TEST(GoogleSignInTest, TheAuthorizationRequestCarriesExactlyNineParameters)
{
    // The ampersand in the client id would split the query if it were not escaped, and the
    // endpoint brings a query of its own that must not survive.
    GoogleSignInConfig config{QStringLiteral("client&id"),
                              QUrl(QStringLiteral("https://accounts.example.com/auth?x=1#f"))};
    const auto url = GoogleSignIn::authorizationUrl(config, QStringLiteral("http://127.0.0.1:4711"),
                                                    QStringLiteral("dBytkGrV7XUM-uB69V58vsaQZE0r9z_pB2iCFRQUiHi"),
                                                    QStringLiteral("st+ate"), QStringLiteral("raw"));
    ASSERT_TRUE(url);
    EXPECT_EQ(names(*url),
              (QStringList{"client_id", "redirect_uri", "response_type", "scope", "code_challenge",
                           "code_challenge_method", "state", "nonce", "prompt"}))
        << "the endpoint's own query is replaced";
    EXPECT_EQ(value(*url, "client_id"), QStringLiteral("client&id"));
    EXPECT_EQ(value(*url, "redirect_uri"), QStringLiteral("http://127.0.0.1:4711"));
    EXPECT_EQ(value(*url, "scope"), QStringLiteral("openid email profile"));
    // The scope's spaces have to be written as %20; value() alone would not show how they were
    // encoded.
    EXPECT_TRUE(url->toString(QUrl::FullyEncoded).contains(QStringLiteral("scope=openid%20email%20profile")));
    EXPECT_EQ(value(*url, "code_challenge"), QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    EXPECT_EQ(value(*url, "code_challenge_method"), QStringLiteral("S256"));
    // A plus sign in the state must come back as a plus, because the answer is matched against
    // this exact text.
    EXPECT_EQ(value(*url, "state"), QStringLiteral("st+ate"));
    // The request carries only the hash of the nonce. The raw one is kept for the exchange, where
    // the two can be matched.
    EXPECT_EQ(value(*url, "nonce"), SignInSecrets::sha256Hex(QStringLiteral("raw")));
    EXPECT_EQ(value(*url, "prompt"), QStringLiteral("select_account"));

    // An endpoint without a host yields no URL at all, whether it is empty or only a relative
    // path.
    EXPECT_FALSE(GoogleSignIn::authorizationUrl({QStringLiteral("c"), QUrl()}, {}, {}, {}, {}));
    EXPECT_FALSE(
        GoogleSignIn::authorizationUrl({QStringLiteral("c"), QUrl(QStringLiteral("no-host"))}, {}, {}, {}, {}));
}

TEST(GoogleSignInTest, TheBrowsersName)
{
    EXPECT_EQ(GoogleSignIn::browserName(QStringLiteral("Firefox ESR")), QStringLiteral("Firefox ESR"));
    EXPECT_EQ(GoogleSignIn::browserName(QStringLiteral("Browser.app")), QStringLiteral("Browser"));
    EXPECT_EQ(GoogleSignIn::browserName(std::nullopt), localized("signIn.browser.fallback"));
}

// The rows fix the order of the checks. In the first one the state is wrong too, yet the error is
// read first and gives canceled; a token is looked for only once the state matches.
TEST(AppleSignInTest, AnAnswerIsReadErrorFirstThenStateThenToken)
{
    const QString state = QStringLiteral("s1.voxquill");
    const auto read = [&](const char* query) {
        return AppleSignIn::credential(QUrl(QStringLiteral("voxquill://auth?") + QLatin1String(query)),
                                       QStringLiteral("raw"), state);
    };
    using K = SignInError::Kind;
    const struct {
        const char* query;
        std::optional<K> error;
    } rows[] = {
        {"error=user_cancelled_authorize&state=wrong", K::canceled},
        {"error=%3Cb%3Ehi&state=s1.voxquill&id_token=t", K::failed},
        {"id_token=t", K::stateMismatch},
        {"state=other&id_token=t", K::stateMismatch},
        {"state=s1.voxquill", K::missingIdentityToken},
        {"state=&state=s1.voxquill&id_token=t", K::stateMismatch}, // the first item counts
        {"state=s1.voxquill&id_token=t", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto answer = read(row.query);
        EXPECT_EQ(answer.ok(), !row.error) << row.query;
        // The error is read only when there is one, since an unexpected success has none.
        if (row.error && !answer) {
            EXPECT_EQ(answer.error().kind, *row.error) << row.query;
        }
    }
    const auto refused = read("error=%3Cb%3Ehi&state=s1.voxquill");
    ASSERT_FALSE(refused);
    EXPECT_FALSE(refused.error().description().contains(QStringLiteral("hi"))) << "the error value is not echoed";

    // Of two codes the first counts here. The escaped "user" member decodes to
    // {"name":{"firstName":"Ada"}}, from which the full name is taken.
    const auto full = read(
        "state=s1.voxquill&id_token=tok&code=c&code=d&user=%7B%22name%22%3A%7B%22firstName%22%3A%22Ada%22%7D%7D");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->identityToken, QStringLiteral("tok"));
    EXPECT_EQ(full->authorizationCode, QStringLiteral("c"));
    EXPECT_EQ(full->rawNonce, QStringLiteral("raw"));
    EXPECT_EQ(full->fullName, QStringLiteral("Ada"));
    // The authorization code is optional: the identity token and the state are enough for a
    // credential.
    EXPECT_EQ(read("state=s1.voxquill&id_token=tok")->authorizationCode, std::nullopt);
}

// Each part of the name stands alone, so a first name of the wrong type is skipped and the last
// name is used without a leading space. Without a usable part the result is empty, not an empty
// string, and text that is no JSON is no error.
TEST(AppleSignInTest, TheNameRule)
{
    const struct {
        const char* json;
        std::optional<QString> name;
    } rows[] = {
        {R"({"name":{"firstName":"Ada","lastName":"Lovelace"}})", QStringLiteral("Ada Lovelace")},
        {R"({"name":{"firstName":"Ada"}})", QStringLiteral("Ada")},
        {R"({"name":{"lastName":"Lovelace","firstName":7}})", QStringLiteral("Lovelace")},
        {R"({"name":{}})", std::nullopt},
        {R"({"email":"a@b"})", std::nullopt},
        {R"({"name":"Ada"})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(AppleSignIn::fullName(QString::fromUtf8(row.json)), row.name) << row.json;
}

// A sign-in on the manual clock whose browser records the pages it was asked to open.
class BrowserFlowTest : public ServiceTest {
protected:
    std::function<bool(const QUrl&)> browser()
    {
        // The flag is read when a page is opened, not when this function is made, so a test can
        // make the browser fail later with the same sign-in object.
        return [this](const QUrl& url) {
            opened << url;
            return browserWorks;
        };
    }
    QList<QUrl> opened;
    bool browserWorks = true;
};

TEST_F(BrowserFlowTest, AppleWaitsForItsOwnAnswerOnly)
{
    AppleSignIn apple(browser(), *clock);
    auto task = apple.signIn({});
    // The page is opened before signIn() returns its task, so the test can read it without running
    // the event loop.
    ASSERT_EQ(opened.size(), 1);
    const QUrl page = opened[0];
    EXPECT_EQ(page.host(), QStringLiteral("appleid.apple.com"));
    EXPECT_EQ(page.path(), QStringLiteral("/auth/authorize"));
    EXPECT_EQ(names(page),
              (QStringList{"client_id", "redirect_uri", "response_type", "scope", "response_mode", "state", "nonce"}));
    EXPECT_TRUE(page.toString(QUrl::FullyEncoded).contains(QStringLiteral("response_type=code%20id_token")));
    EXPECT_TRUE(value(page, "redirect_uri").endsWith(QStringLiteral("/api/v1/auth/apple/callback")));
    // The state is 32 random characters and a fixed ending. A callback has to bring back this
    // exact text to be taken.
    const QString state = value(page, "state");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{32}\\.voxquill$")).match(state).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(value(page, "nonce")).hasMatch());

    const auto answer = [&](const QString& scheme, const QString& host, const QString& query) {
        return apple.handleCallback(SchemeUrl(scheme + QStringLiteral("://") + host + QStringLiteral("?") + query));
    };
    const QString ours = QStringLiteral("state=") + QString::fromLatin1(QUrl::toPercentEncoding(state)) +
        QStringLiteral("&id_token=tok");
    // The scheme is matched in any case, as the accepted answer further down shows, but the host
    // must be "auth" exactly: "Auth" is refused. A refused callback returns false and leaves the
    // wait running.
    EXPECT_FALSE(answer(QStringLiteral("voxquill"), QStringLiteral("Auth"), ours));
    EXPECT_FALSE(answer(QStringLiteral("voxquill"), QStringLiteral("open"), ours));
    EXPECT_FALSE(answer(QStringLiteral("other"), QStringLiteral("auth"), ours));
    // A forged answer for another attempt, even one that says "error", changes nothing.
    EXPECT_FALSE(answer(QStringLiteral("voxquill"), QStringLiteral("auth"),
                        QStringLiteral("state=forged.voxquill&error=user_cancelled_authorize")));
    EXPECT_TRUE(apple.isWaiting());
    // Taking the answer ends the wait at once, so the same link delivered a second time is
    // refused.
    EXPECT_TRUE(answer(QStringLiteral("VOXQUILL"), QStringLiteral("auth"), ours));
    EXPECT_FALSE(answer(QStringLiteral("voxquill"), QStringLiteral("auth"), ours)) << "nothing waits any more";
    const auto credential = finish(task);
    ASSERT_TRUE(credential);
    EXPECT_EQ(credential->identityToken, QStringLiteral("tok"));
    // The raw nonce in the result hashes to the one on the page, which ties the credential to this
    // attempt.
    EXPECT_EQ(SignInSecrets::sha256Hex(credential->rawNonce), value(page, "nonce"));
}

TEST_F(BrowserFlowTest, AppleEndsByTimeOutCancelReplacementOrNoBrowser)
{
    AppleSignIn apple(browser(), *clock);
    {
        auto task = apple.signIn({});
        // suspend() passes time as if the machine slept. One millisecond before the limit the wait
        // still holds, and the next one ends it.
        clock->suspend(AppleSignIn::kWaitMs - 1);
        EXPECT_TRUE(apple.isWaiting()) << "time asleep counts, but not enough yet";
        clock->suspend(1);
        const auto answer = finish(task);
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().kind, SignInError::Kind::timedOut);
    }
    {
        // One object holds one wait. Starting the second ends the first as canceled, and
        // cancelPending() then reaches only the second.
        auto first = apple.signIn({});
        auto second = apple.signIn({});
        const auto replaced = finish(first);
        ASSERT_FALSE(replaced);
        EXPECT_TRUE(replaced.error().isCanceled());
        EXPECT_TRUE(apple.isWaiting()) << "the newer one still waits";
        apple.cancelPending();
        const auto cancelled = finish(second);
        ASSERT_FALSE(cancelled);
        EXPECT_TRUE(cancelled.error().isCanceled());
        apple.cancelPending(); // nothing waits: nothing happens
        // Moving past the full wait would fire any timer left over from the two ended waits.
        clock->advance(AppleSignIn::kWaitMs); // the cancelled waits' timers are gone
    }
    // The browser now reports failure, so the sign-in ends at once and keeps no wait behind.
    browserWorks = false;
    auto task = apple.signIn({});
    const auto answer = finish(task);
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error().kind, SignInError::Kind::failed) << "no browser: no 300 s wait for nothing";
    EXPECT_FALSE(apple.isWaiting());
}

// One HTTP exchange with a listener: what came back before the connection closed.
QByteArray exchange(quint16 port, const QList<QByteArray>& parts, bool halfClose = false, int waitMs = 5'000)
{
    // These waits block the thread without running its event loop, so this suits requests the
    // listener answers by itself. A redirect that carries the sign-in further needs openTab() and
    // readTab() with finish() between them.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(waitMs))
        return "refused";
    for (const QByteArray& part : parts) {
        socket.write(part);
        socket.waitForBytesWritten(waitMs);
    }
    if (halfClose)
        ::shutdown(int(socket.socketDescriptor()), SHUT_WR);
    QByteArray got;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(waitMs))
        got += socket.readAll();
    // Bytes may arrive together with the close, which ends the loop before they are read, so the
    // rest is taken here.
    got += socket.readAll();
    return got;
}

// A browser tab whose request is sent, to be read once the sign-in answered it (the answer comes
// only after the main thread has run the sign-in on).
std::unique_ptr<QTcpSocket> openTab(quint16 port, const QByteArray& request)
{
    auto tab = std::make_unique<QTcpSocket>();
    tab->connectToHost(QHostAddress::LocalHost, port);
    // A tab that could not connect is returned all the same and reads as empty, which then fails
    // the test's look for a heading.
    if (tab->waitForConnected(5'000)) {
        tab->write(request);
        tab->waitForBytesWritten(5'000);
    }
    return tab;
}

QByteArray readTab(QTcpSocket& tab)
{
    QByteArray got;
    while (tab.state() == QAbstractSocket::ConnectedState && tab.waitForReadyRead(5'000))
        got += tab.readAll();
    return got + tab.readAll();
}

// The blank line at the end completes the request head. The target is put in as given, so it must
// already be encoded.
QByteArray get(const QString& target) { return "GET " + target.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"; }

TEST_F(BrowserFlowTest, GoogleHandsTheCodeToTheExchangeAndAnswersTheTab)
{
    GoogleSignIn google(browser(), *clock);
    std::optional<GoogleCredential> exchanged;
    // The exchange takes its credential by value because a coroutine's frame then owns a copy. The
    // test reads what was passed through the captured variable.
    GoogleSignIn::Exchange step =
        [&exchanged](GoogleCredential c) -> QCoro::Task<Result<SessionResponse, SignInError>> {
        exchanged = c;
        co_return SessionResponse{QStringLiteral("token"), {}};
    };
    auto task = google.signIn({QStringLiteral("cid"), QUrl(QStringLiteral("https://accounts.example.com/auth"))}, step,
                              {});
    ASSERT_EQ(opened.size(), 1);
    const QUrl page = opened[0];
    const QUrl redirect(value(page, "redirect_uri"));
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    // The port in the page's redirect address must be the one really bound, or the browser's
    // answer would reach nobody.
    EXPECT_EQ(redirect.port(), google.pendingPort()) << "the port the listener bound";
    const quint16 port = quint16(redirect.port());
    const QString state = value(page, "state");

    // The favicon, a post and a foreign state leave the wait as it was.
    EXPECT_TRUE(exchange(port, {get(QStringLiteral("/favicon.ico"))}).startsWith("HTTP/1.1 404 Not Found"));
    EXPECT_TRUE(
        exchange(port, {"POST /?state=" + state.toUtf8() + "&code=x HTTP/1.1\r\n\r\n"}).startsWith("HTTP/1.1 404"));
    // A foreign state gets a readable page instead of a 404, since a person may be looking at it,
    // and its code is not used.
    EXPECT_TRUE(exchange(port, {get(QStringLiteral("/?state=wrong&code=x"))}).contains("<h1>"));
    EXPECT_TRUE(google.isWaiting());

    // The redirect, its head split over two writes, with the later of two codes.
    QTcpSocket tab;
    tab.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(tab.waitForConnected(5'000));
    // Of two codes the later one counts here, the other way round from the Apple answer.
    const QByteArray head = get(QStringLiteral("/?code=first&state=") + state + QStringLiteral("&code=second"));
    // Ten bytes are just "GET /?code", so the listener has to keep the piece and wait for the rest
    // of the head before it reads the target.
    tab.write(head.left(10));
    tab.waitForBytesWritten(5'000);
    tab.write(head.mid(10));
    tab.waitForBytesWritten(5'000);
    // The sign-in is finished before the tab is read, because the page depends on how the exchange
    // ended and comes only after it.
    const auto session = finish(task);
    ASSERT_TRUE(session);
    ASSERT_TRUE(exchanged);
    EXPECT_EQ(exchanged->code, QStringLiteral("second"));
    EXPECT_EQ(exchanged->redirectURI, value(page, "redirect_uri"));
    // The verifier was not on the page, only its challenge. Hashing the verifier again shows that
    // the exchange got the one belonging to this request.
    EXPECT_EQ(SignInSecrets::codeChallenge(exchanged->codeVerifier), value(page, "code_challenge"));
    EXPECT_EQ(exchanged->codeVerifier.size(), 64);
    EXPECT_EQ(SignInSecrets::sha256Hex(exchanged->rawNonce), value(page, "nonce"));
    QByteArray page200;
    while (tab.state() == QAbstractSocket::ConnectedState && tab.waitForReadyRead(5'000))
        page200 += tab.readAll();
    page200 += tab.readAll();
    EXPECT_TRUE(page200.startsWith("HTTP/1.1 200 OK"));
    EXPECT_TRUE(page200.contains("href=\"voxquill://open\"")) << "the signed-in page links back";
    EXPECT_FALSE(google.isWaiting());
    // The port closes with the attempt, so a late request from the browser is refused at the
    // connection.
    EXPECT_EQ(exchange(port, {get(QStringLiteral("/"))}), "refused") << "the listener is gone";
}

TEST_F(BrowserFlowTest, GoogleEndsSilentlyOnCancelAndDenialAndTellsAFailedExchange)
{
    GoogleSignIn google(browser(), *clock);
    int exchanges = 0;
    GoogleSignIn::Exchange refuse =
        [&exchanges](GoogleCredential) -> QCoro::Task<Result<SessionResponse, SignInError>> {
        ++exchanges;
        co_return SignInError::failed(QStringLiteral("rejected"));
    };
    const GoogleSignInConfig config{QStringLiteral("cid"), QUrl(QStringLiteral("https://accounts.example.com/auth"))};
    // Both helpers read the last page opened, so after two attempts they speak for the newer one.
    const auto stateOf = [this] { return value(opened.last(), "state"); };
    const auto portOf = [this] { return quint16(QUrl(value(opened.last(), "redirect_uri")).port()); };

    {
        auto task = google.signIn(config, refuse, {});
        // The port is noted before the cancel, and the request with the right state afterwards
        // shows that the listener itself is gone, not just the wait.
        const quint16 port = portOf();
        google.cancelPending();
        const auto answer = finish(task);
        ASSERT_FALSE(answer);
        EXPECT_TRUE(answer.error().isCanceled());
        EXPECT_EQ(exchange(port, {get(QStringLiteral("/?code=c&state=") + stateOf())}), "refused");
    }
    {
        auto first = google.signIn(config, refuse, {});
        auto second = google.signIn(config, refuse, {});
        EXPECT_TRUE(finish(first).error().isCanceled()) << "a newer attempt replaces an older one";
        EXPECT_TRUE(google.isWaiting());
        // The denial carries the right state, so it ends this attempt. The tab is opened first,
        // then the task finished, then the page read, since the page is written only when the
        // sign-in has run on.
        auto tab = openTab(portOf(), get(QStringLiteral("/?error=access_denied&state=") + stateOf()));
        const auto answer = finish(second);
        const QByteArray denied = readTab(*tab);
        ASSERT_FALSE(answer);
        EXPECT_TRUE(answer.error().isCanceled()) << "a denial is a cancel";
        EXPECT_TRUE(denied.contains("<h1>")) << "the tab still hears it did not complete";
        EXPECT_FALSE(denied.contains("voxquill://open"));
    }
    {
        auto task = google.signIn(config, refuse, {});
        auto tab = openTab(portOf(), get(QStringLiteral("/?code=c&state=") + stateOf()));
        const auto answer = finish(task);
        ASSERT_FALSE(answer);
        // The exchange's own error text reaches the caller unchanged.
        EXPECT_EQ(answer.error().text, QStringLiteral("rejected"));
        const QByteArray page = readTab(*tab);
        EXPECT_TRUE(page.contains("<h1>"));
        EXPECT_FALSE(page.contains("voxquill://open")) << "a failed exchange's tab hears it did not complete";
    }
    {
        auto task = google.signIn(config, refuse, {});
        // Time asleep counts toward this limit as well, and the timeout has its own kind and text,
        // so it is not taken for a cancel.
        clock->suspend(GoogleSignIn::kWaitMs);
        const auto answer = finish(task);
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error().kind, SignInError::Kind::timedOut);
        EXPECT_EQ(answer.error().description(), localized("signIn.error.google.timedOut"));
    }
    // Of the five attempts only the one that returned a code with the right state reached the
    // exchange; the cancelled, replaced, denied and timed-out ones did not.
    EXPECT_EQ(exchanges, 1);
}

} // namespace
