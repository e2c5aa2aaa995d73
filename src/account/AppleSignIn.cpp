/*
 * Runs one browser sign-in as a coroutine that waits on a shared outcome. signIn() registers a
 * Waiting entry, opens the authorization page and suspends; a matching callback, a newer sign-in,
 * the timer or a page that did not open sets the outcome that resumes it. The state ties an answer
 * to its attempt, and the raw nonce stays in the coroutine until credential() puts it beside the
 * identity token. Whoever ends the wait from outside takes the entry out of m_waiting before
 * setting the outcome, so one entry is not answered twice that way.
 */
#include "account/AppleSignIn.h"

#include "account/SignInSecrets.h"
#include "core/Localized.h"
#include "service/Env.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace vq {

namespace {

// The provider's web authorization endpoint and this application's client of it.
constexpr const char* kAuthorizeEndpoint = "https://appleid.apple.com/auth/authorize";
constexpr const char* kClientId = "com.voxquill.signin";

} // namespace

AppleSignIn::AppleSignIn(std::function<bool(const QUrl&)> openPage, Clock& clock)
    : m_openPage(std::move(openPage)), m_clock(clock)
{ }

// Ends a waiting sign-in as cancelled, so its coroutine is not left suspended on an outcome that
// nobody would set.
AppleSignIn::~AppleSignIn() { cancelPending(); }

QUrl AppleSignIn::authorizationUrl(const QString& state, const QString& nonceHash)
{
    QUrl url(QString::fromLatin1(kAuthorizeEndpoint));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(kClientId));
    query.addQueryItem(QStringLiteral("redirect_uri"),
                       Env::appending(Env::siteURL(), QStringLiteral("api/v1/auth/apple/callback")).toString());
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code id_token"));
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("name email"));
    query.addQueryItem(QStringLiteral("response_mode"), QStringLiteral("form_post"));
    query.addQueryItem(QStringLiteral("state"), state);
    query.addQueryItem(QStringLiteral("nonce"), nonceHash);
    // Every reserved character of a value is encoded, so none changes the query's structure.
    QString encoded;
    // The items are read back fully decoded and encoded once here, so "name email" goes out as
    // "name%20email" and the slashes of the redirect address as %2F. The names are plain ASCII
    // constants and need no encoding.
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!encoded.isEmpty())
            encoded += QLatin1Char('&');
        encoded += name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    url.setQuery(encoded, QUrl::StrictMode);
    return url;
}

std::optional<QString> AppleSignIn::parameter(const QUrlQuery& query, const QString& name)
{
    // The search stops at the first item of that name even when it is empty: "code=&code=x" gives
    // nothing, not "x". Callers can therefore treat an empty value as a missing one.
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded))
        if (key == name)
            return value.isEmpty() ? std::nullopt : std::optional(value);
    return std::nullopt;
}

AppleSignIn::Answer AppleSignIn::credential(const QUrl& callback, const QString& rawNonce, const QString& expectedState)
{
    const QUrlQuery query(callback);
    // The error is read first because an answer that carries one need not have a token. Only the
    // user's own cancellation is told apart; any other value becomes the same general failure.
    if (const auto error = parameter(query, QStringLiteral("error"))) {
        if (*error == u"user_cancelled_authorize")
            return SignInError::canceled();
        return SignInError::failed(localized("signIn.error.apple.refused"));
    }
    const auto state = parameter(query, QStringLiteral("state"));
    // handleCallback() has compared the state already, but this function is public and static, so
    // it keeps the check for callers that pass it a URL directly.
    if (!state || *state != expectedState)
        return SignInError{SignInError::Kind::stateMismatch, {}};
    const auto token = parameter(query, QStringLiteral("id_token"));
    if (!token)
        return SignInError{SignInError::Kind::missingIdentityToken, {}};
    AppleCredential credential;
    credential.identityToken = *token;
    // The authorization code and the name are optional: without them the credential still goes
    // out, with those fields empty. Only the identity token is required.
    credential.authorizationCode = parameter(query, QStringLiteral("code"));
    credential.rawNonce = rawNonce;
    if (const auto user = parameter(query, QStringLiteral("user")))
        credential.fullName = fullName(*user);
    return credential;
}

std::optional<QString> AppleSignIn::fullName(const QString& userJson)
{
    // Text that is not valid JSON gives a null document, whose object is empty, so "name" is then
    // not an object and the result is nothing rather than an error.
    const QJsonDocument doc = QJsonDocument::fromJson(userJson.toUtf8());
    const QJsonValue name = doc.object().value(QStringLiteral("name"));
    if (!name.isObject())
        return std::nullopt;
    QStringList parts;
    for (const char* key : {"firstName", "lastName"}) {
        const QJsonValue part = name.toObject().value(QLatin1String(key));
        // A missing or non-string part is skipped before the join, so {"firstName":"Ada"} gives
        // "Ada" with no trailing space.
        if (part.isString())
            parts << part.toString();
    }
    const QString joined = parts.join(QLatin1Char(' '));
    return joined.isEmpty() ? std::nullopt : std::optional(joined);
}

QCoro::Task<AppleSignIn::Answer> AppleSignIn::signIn(CancelToken token)
{
    const QString rawNonce = SignInSecrets::randomNonce(32);
    const QString state = SignInSecrets::randomNonce(32) + QLatin1Char('.') + callbackScheme();
    // The page receives only the SHA-256 of the nonce. The raw value goes into the credential at
    // the end, where it can be hashed again and compared with the one in the token.
    const QUrl page = authorizationUrl(state, SignInSecrets::sha256Hex(rawNonce));

    // A sign-in still waiting from before ends as cancelled.
    cancelPending();
    auto waiting = std::make_shared<Waiting>();
    waiting->state = state;
    // The entry is in place before the page opens, so an answer that arrives quickly already finds
    // its state here.
    m_waiting = waiting;
    const Pending<Outcome> outcome = waiting->outcome;
    // The timer holds its own copy of the pending outcome, not `this` or the entry, so it can fire
    // without touching either.
    const auto timer = m_clock.startContinuousTimer(kWaitMs, [outcome] {
        outcome.set(SignInError{SignInError::Kind::timedOut, {}});
    });
    // A page that did not open sets the outcome instead of returning, so the timer and m_waiting
    // are still cleaned up by the lines after the wait.
    if (!m_openPage || !m_openPage(page))
        outcome.set(SignInError::failed(localized("signIn.error.noBrowser")));

    const std::optional<Outcome> result = co_await outcome.wait(std::nullopt, token);
    m_clock.cancelTimer(timer);
    // A newer sign-in may have put its own entry here while this one was suspended; only this
    // attempt's entry may be cleared, or the newer one could no longer be answered.
    if (m_waiting == waiting)
        m_waiting.reset();
    // An empty result means the wait ended without an outcome being set, and is reported as
    // cancelled just like cancelPending().
    if (!result)
        co_return SignInError::canceled();
    if (const auto* error = std::get_if<SignInError>(&*result))
        co_return *error;
    co_return credential(std::get<QUrl>(*result), rawNonce, state);
}

bool AppleSignIn::handleCallback(const SchemeUrl& url)
{
    if (url.scheme().compare(callbackScheme(), Qt::CaseInsensitive) != 0 || url.host() != u"auth")
        return false;
    if (!m_waiting)
        return false;
    // Any program on this desktop may open such a URL: one that does not carry the state this
    // sign-in sent is refused before anything else of it is read, and the wait goes on.
    const auto state = parameter(QUrlQuery(url.url()), QStringLiteral("state"));
    if (!state || *state != m_waiting->state) {
        m_log.info("Refused a sign-in answer for another attempt");
        return false;
    }
    // Moving the pointer out leaves m_waiting null before the coroutine is resumed, so the same
    // URL opened a second time finds nothing waiting and gets false.
    const auto waiting = std::move(m_waiting);
    waiting->outcome.set(url.url());
    return true;
}

void AppleSignIn::cancelPending()
{
    if (const auto waiting = std::move(m_waiting))
        waiting->outcome.set(SignInError::canceled());
}

} // namespace vq
