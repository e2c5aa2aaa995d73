/*
 * Runs the authorization-code flow with PKCE against a listener on the loopback address. signIn()
 * starts the listener, builds the page's URL around its port, waits for the browser to come back,
 * and hands the code with its verifier to the caller's exchange. The browser tab is answered only
 * after the outcome is known, so its page matches the result. m_pending points to the listener of
 * the latest attempt without owning it; the coroutine owns it.
 */
#include "account/GoogleSignIn.h"

#include "account/SignInSecrets.h"
#include "core/Localized.h"

#include <QUrlQuery>

namespace vq {

GoogleSignIn::GoogleSignIn(std::function<bool(const QUrl&)> openPage, Clock& clock)
    : m_openPage(std::move(openPage)), m_clock(clock)
{ }

GoogleSignIn::~GoogleSignIn() { cancelPending(); }

std::optional<QUrl> GoogleSignIn::authorizationUrl(const GoogleSignInConfig& config, const QString& redirectUri,
                                                   const QString& codeVerifier, const QString& state,
                                                   const QString& rawNonce)
{
    QUrl url = config.authorizationEndpoint;
    // The endpoint comes from the configuration, so it is checked for a scheme and host first: a
    // relative address such as "auth" parses as a valid QUrl but cannot be opened as a web page.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    const std::pair<const char*, QString> items[] = {
        {"client_id", config.clientId},
        {"redirect_uri", redirectUri},
        {"response_type", QStringLiteral("code")},
        {"scope", QStringLiteral("openid email profile")},
        {"code_challenge", SignInSecrets::codeChallenge(codeVerifier)},
        {"code_challenge_method", QStringLiteral("S256")},
        {"state", state},
        {"nonce", SignInSecrets::sha256Hex(rawNonce)},
        {"prompt", QStringLiteral("select_account")},
    };
    QString query;
    for (const auto& [name, value] : items) {
        if (!query.isEmpty())
            query += QLatin1Char('&');
        query += QLatin1String(name);
        query += QLatin1Char('=');
        // Encoding each value keeps an "&" or "=" inside it from starting another item; "openid
        // email profile" goes out as "openid%20email%20profile".
        query += QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    url.setQuery(query, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// A missing or empty name gives the localized fallback, and a bundle suffix is cut: "Browser.app"
// becomes "Browser".
QString GoogleSignIn::browserName(const std::optional<QString>& defaultName)
{
    if (!defaultName || defaultName->isEmpty())
        return localized("signIn.browser.fallback");
    QString name = *defaultName;
    if (name.endsWith(QStringLiteral(".app")))
        name.chop(4);
    return name;
}

QCoro::Task<Result<SessionResponse, SignInError>> GoogleSignIn::signIn(GoogleSignInConfig config, Exchange exchange,
                                                                       CancelToken token)
{
    const QString codeVerifier = SignInSecrets::randomNonce(64);
    const QString rawNonce = SignInSecrets::randomNonce(32);
    const QString state = SignInSecrets::randomNonce(32);
    // An earlier attempt is told to end before the new listener starts, so m_pending refers to one
    // attempt at a time.
    cancelPending();

    auto started = LoopbackRedirect::start(state);
    if (!started)
        co_return started.error();
    std::unique_ptr<LoopbackRedirect> listener = std::move(*started);
    LoopbackRedirect* const own = listener.get();
    m_pending = own;
    // Every way out stops the listener (sending a page chosen below first) and lets go of it.
    struct Release {
        GoogleSignIn* self;
        LoopbackRedirect* own;
        ~Release()
        {
            own->stop();
            if (self->m_pending == own)
                self->m_pending = nullptr;
        }
    } release{this, own};

    // The port is known only once the listener has started. The same string goes into the
    // credential, because OAuth requires the redirect address of the exchange to equal the one in
    // the authorization request.
    const QString redirectUri = QStringLiteral("http://127.0.0.1:") + QString::number(own->port());
    const auto page = authorizationUrl(config, redirectUri, codeVerifier, state, rawNonce);
    if (!page)
        co_return SignInError::failed(localized("signIn.error.google.badAddress"));
    m_log.info("Opening Google sign-in; listening on ", redirectUri);
    if (!m_openPage || !m_openPage(*page))
        co_return SignInError::failed(localized("signIn.error.noBrowser"));

    const LoopbackRedirect::Outcome outcome = co_await own->awaitCallback(kWaitMs, token, m_clock);
    // An error here means no callback came, so there is no browser request to answer and no page
    // is chosen.
    if (const auto* error = std::get_if<SignInError>(&outcome)) {
        m_log.info("Google sign-in ended before a callback: ", error->name());
        co_return *error;
    }
    const auto& parameters = std::get<LoopbackRedirect::Parameters>(outcome);
    // value() gives an empty string for a missing parameter, so an absent error and an empty one
    // both go on to the code.
    if (const auto error = parameters.value(QStringLiteral("error")); !error.isEmpty()) {
        own->respond(LoopbackRedirect::Page::didNotComplete);
        // access_denied is OAuth's code for a refusal on the consent page, so it counts as the
        // user's cancellation, not as a failure to show.
        if (error == u"access_denied")
            co_return SignInError::canceled();
        // The provider's error value is not shown: any local program could have sent it.
        co_return SignInError::failed(localized("signIn.error.google.refused"));
    }
    const QString code = parameters.value(QStringLiteral("code"));
    if (code.isEmpty()) {
        own->respond(LoopbackRedirect::Page::didNotComplete);
        co_return SignInError::failed(localized("signIn.error.google.missingCode"));
    }
    // Built before the await: g++ 12 may destroy a temporary inside a co_await expression twice.
    GoogleCredential credential{code, codeVerifier, redirectUri, rawNonce};
    auto session = co_await exchange(std::move(credential));
    // The browser's page waits for the exchange, so it says signed in only when there is a
    // session. An exchange error is passed on to the caller unchanged.
    own->respond(session ? LoopbackRedirect::Page::signedIn : LoopbackRedirect::Page::didNotComplete);
    co_return session;
}

// Only signals the listener; m_pending is cleared by Release when the cancelled coroutine
// finishes.
void GoogleSignIn::cancelPending()
{
    if (m_pending)
        m_pending->cancel();
}

} // namespace vq
