/*
 * Builds the JSON requests of the account endpoints, sends them through the ServerClient and
 * decodes the answers into typed results. Two paths lead out. The Apple and Google sign-ins, the
 * configuration reads, the account read, the consent and the walkthrough's end go through the
 * client's send and answer its errors unchanged. The username, recovery-code and password calls go
 * through postAccount, which reads the status itself and turns a refusal into text for people. A
 * call that needs a signed-in person first awaits authorizedRequest and ends there when that
 * fails, so nothing is sent.
 */
#include "account/AccountApi.h"

#include "core/JsonFields.h"
#include "core/Localized.h"
#include "service/Env.h"
#include "service/ServerClient.h"

#include <QJsonDocument>

namespace vq::AccountApi {

namespace {

// The members every sign-in, sign-up and recovery body carries.
QJsonObject withClient(Json::ObjectWriter body)
{
    // Closes the object, so a caller adds its own members first. Bodies that must not name the
    // platform, such as the availability check, call finish themselves instead.
    return body.required("platform", QString::fromLatin1(kPlatform)).required("appVersion", Env::appVersion()).finish();
}

// Turns a prepared request into a JSON POST. It changes only the method, the content type and the
// body, so the address and whatever authorizedRequest put into the request stay as they are.
ServiceRequest jsonPost(ServiceRequest request, const QJsonObject& body)
{
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return request;
}

// A request made before sign-in, sent through the client and decoded as T.
template <class T>
QCoro::Task<ServiceResult<T>> sendPlain(ServerClient& client, ServiceRequest request)
{
    // The client is held by reference across this wait, so it must outlive the task; the request
    // is moved in and belongs to the send.
    auto body = co_await client.send(std::move(request));
    if (!body)
        co_return std::move(body).error();
    co_return ServerClient::decodeAnswer<T>(*body);
}

// A username-account call: the request runs on the pooled manager itself (no common sender, so
// no reset, no trace and, before sign-in, no consent header), and every refusal becomes one
// message. Answers the body of a 2xx answer.
QCoro::Task<AccountResult<QByteArray>> postAccount(ServerClient& client, QString path, QJsonObject body,
                                                   bool authenticated)
{
    ServiceRequest request;
    // Only this branch can fail before anything is sent. That failure is passed on as the client's
    // own error, not as a refusal, so callers can still ask for its kind.
    if (authenticated) {
        auto made = co_await client.authorizedRequest(std::move(path));
        if (!made)
            co_return AccountError::of(std::move(made).error());
        request = std::move(*made);
    } else {
        request = ServerClient::plainRequest(path);
    }
    request = jsonPost(std::move(request), body);
    // Set for signed-in and anonymous calls alike, so that calls whose body has no "appVersion",
    // such as the recovery-code check, name the build too.
    request.setHeader("X-App-Version", Env::appVersion().toUtf8());

    NetResult result = co_await client.sendAsIs(std::move(request));
    // No answer arrived at all, so there is no status or error string to read and the offline text
    // stands for every such cause.
    if (!result)
        co_return AccountError::refusal(localized("account.error.offline"));
    NetAnswer& answer = *result;
    // Any 2xx passes, whatever its body: an empty 204 is a success here, and it is the decoding in
    // the callers that judges the content.
    if (answer.status >= 200 && answer.status <= 299)
        co_return std::move(answer.body);
    // Must come before accountMessage, which knows no 426 and would word it as an ordinary failed
    // request.
    if (answer.status == 426) {
        // The forced update learns of it; the caller does not wait for that.
        ServerClient* sender = &client;
        // Queued, so the signal goes out from the event loop and not from inside this coroutine,
        // where a listener could run before the caller has its result. The client is also the
        // context object: if it is destroyed first, the call is dropped and the pointer is not
        // used.
        QMetaObject::invokeMethod(
            sender, [sender] { Q_EMIT sender->updateRequired(QString()); }, Qt::QueuedConnection);
        // Answered as a client error, so that AccountError::is(updateRequired) holds for the
        // caller.
        co_return AccountError::of(ClientError::of(ClientError::Kind::updateRequired));
    }
    // Everything else is a refusal, 3xx and 4xx included. A 409 carrying "username_taken", for
    // example, becomes the text for a taken name.
    co_return AccountError::refusal(accountMessage(ServerClient::serverMessage(answer.body), answer.status));
}

// A username-account call whose answer decodes as T.
template <class T>
QCoro::Task<AccountResult<T>> postAccountAs(ServerClient& client, QString path, QJsonObject body, bool authenticated)
{
    auto answer = co_await postAccount(client, std::move(path), std::move(body), authenticated);
    if (!answer)
        co_return std::move(answer).error();
    // A failed decode is not a refusal by the service, so it becomes a client error with an empty
    // message; description() then takes its text from that error.
    ServiceResult<T> value = ServerClient::decodeAnswer<T>(*answer);
    if (!value)
        co_return AccountError::of(std::move(value).error());
    co_return std::move(value).value();
}

// A username-account call whose answer is one member of type T.
template <class T>
QCoro::Task<AccountResult<T>> postAccountFor(ServerClient& client, QString path, QJsonObject body, bool authenticated,
                                             const char* key)
{
    // The key is read only after this wait and is a bare pointer, so it must stay valid until
    // then; the callers pass string literals.
    auto answer = co_await postAccount(client, std::move(path), std::move(body), authenticated);
    if (!answer)
        co_return std::move(answer).error();
    ServiceResult<T> value = ServerClient::decodeMember<T>(*answer, key, "an account answer");
    if (!value)
        co_return AccountError::of(std::move(value).error());
    co_return std::move(value).value();
}

// The credentials as the sign-in bodies carry them.
constexpr auto kAppleFields = Json::fields<AppleCredential>(
    "an Apple credential", Json::required("identityToken", &AppleCredential::identityToken),
    Json::required("rawNonce", &AppleCredential::rawNonce),
    Json::optional("authorizationCode", &AppleCredential::authorizationCode),
    Json::optional("fullName", &AppleCredential::fullName));

// Unlike the Apple fields, all four are required. The member redirectURI is written as
// "redirectUri", so the key and the C++ name differ in case.
constexpr auto kGoogleFields = Json::fields<GoogleCredential>(
    "a Google credential", Json::required("code", &GoogleCredential::code),
    Json::required("codeVerifier", &GoogleCredential::codeVerifier),
    Json::required("redirectUri", &GoogleCredential::redirectURI),
    Json::required("rawNonce", &GoogleCredential::rawNonce));

// The bodies, built outside the coroutines (g++ 12 cannot keep a literal's storage inside a
// co_await expression).
QJsonObject appleBody(const AppleCredential& credential)
{
    return withClient(Json::ObjectWriter(kAppleFields.write(credential)));
}

QJsonObject googleBody(const GoogleCredential& credential)
{
    return withClient(Json::ObjectWriter(kGoogleFields.write(credential)));
}

QJsonObject registerBody(const QString& username, const QString& password, const std::optional<QString>& token,
                         bool interactive)
{
    Json::ObjectWriter body;
    body.required("username", username).required("password", password);
    // The token decides for both members: without one the interactive flag is dropped, whatever
    // its value.
    if (token)
        body.required("turnstileToken", *token).required("turnstileInteractive", interactive);
    return withClient(std::move(body));
}

QJsonObject consentBody(qint64 policyVersion)
{
    // Finished without withClient, so the consent names no platform or version.
    Json::ObjectWriter body;
    body.required("kind", QStringLiteral("third_party_ai"))
        .required("action", QStringLiteral("grant"))
        .required("policyVersion", policyVersion);
    return body.finish();
}

// The answer of the sign-up configuration read.
struct SignUpConfig {
    // Empty when the answer has no such member, which is a valid configuration and not a decoding
    // error.
    std::optional<QString> turnstileSiteKey;
    static Decoded<SignUpConfig> fromJson(const QJsonValue& json);
};

// Stands after the struct because a pointer to a member needs the complete type, and before
// fromJson, which reads through it.
constexpr auto kSignUpConfigFields = Json::fields<SignUpConfig>(
    "a sign-up configuration", Json::optional("turnstileSiteKey", &SignUpConfig::turnstileSiteKey));

Decoded<SignUpConfig> SignUpConfig::fromJson(const QJsonValue& json) { return kSignUpConfigFields.read(json); }

// An answer whose content is ignored, as long as it is JSON.
struct AnyJson {
    static Decoded<AnyJson> fromJson(const QJsonValue&) { return AnyJson{}; }
};

} // namespace

// Picks the text in a fixed order: known code, sentence, server failure, bare status. An absent
// error string equals none of the codes and needs no check of its own. For example,
// "weak_password" gives the password rule even with status 500, "Too many tries" with 429 is shown
// as it is, and "rate_limited" with 429 has no space and ends as the failed-request text with 429.
QString accountMessage(const std::optional<QString>& serviceError, int status)
{
    if (serviceError == QLatin1String("username_taken"))
        return localized("account.error.taken");
    if (serviceError == QLatin1String("invalid_username"))
        return localized("account.username.rule");
    if (serviceError == QLatin1String("weak_password"))
        return localized("account.password.rule");
    // A sentence is meant for people, whatever the status.
    if (serviceError && serviceError->contains(QLatin1Char(' ')))
        return *serviceError;
    // Reached only without a known code or a sentence, so a 503 with an unknown one-word code
    // reads like being offline.
    if (status >= 500)
        return localized("account.error.offline");
    // The placeholder in the key is %lld, so the status is widened to 64 bits to match it.
    return localized("error.requestFailed %lld", qint64(status));
}

QCoro::Task<ServiceResult<SessionResponse>> signInWithApple(ServerClient& client, AppleCredential credential)
{
    ServiceRequest request = jsonPost(ServerClient::plainRequest(QStringLiteral("api/v1/auth/apple")),
                                      appleBody(credential));
    co_return co_await sendPlain<SessionResponse>(client, std::move(request));
}

QCoro::Task<ServiceResult<GoogleSignInConfig>> googleSignInConfig(ServerClient& client)
{
    // The same address as the sign-in below. Leaving out jsonPost is what makes this the
    // configuration read, and it carries its own timeout.
    ServiceRequest request = ServerClient::plainRequest(QStringLiteral("api/v1/auth/google"),
                                                        ServerClient::kConfigTimeoutMs);
    co_return co_await sendPlain<GoogleSignInConfig>(client, std::move(request));
}

QCoro::Task<ServiceResult<SessionResponse>> signInWithGoogle(ServerClient& client, GoogleCredential credential)
{
    ServiceRequest request = jsonPost(ServerClient::plainRequest(QStringLiteral("api/v1/auth/google")),
                                      googleBody(credential));
    co_return co_await sendPlain<SessionResponse>(client, std::move(request));
}

QCoro::Task<ServiceResult<std::optional<QString>>> usernameSignUpSiteKey(ServerClient& client)
{
    // Shares its address with the registration; only the method tells the two apart.
    ServiceRequest request = ServerClient::plainRequest(QStringLiteral("api/v1/auth/username/register"),
                                                        ServerClient::kConfigTimeoutMs);
    auto config = co_await sendPlain<SignUpConfig>(client, std::move(request));
    if (!config)
        co_return std::move(config).error();
    // A success may hold no key. Callers must keep that apart from the error above, which means
    // the configuration could not be read.
    co_return config->turnstileSiteKey;
}

QCoro::Task<AccountResult<UsernameAvailability>> usernameAvailable(ServerClient& client, QString username)
{
    QJsonObject body = Json::ObjectWriter().required("username", username).finish();
    co_return co_await postAccountAs<UsernameAvailability>(client, QStringLiteral("api/v1/auth/username/available"),
                                                           std::move(body), false);
}

QCoro::Task<AccountResult<CodedSessionResponse>> registerUsername(ServerClient& client, QString username,
                                                                  QString password,
                                                                  std::optional<QString> turnstileToken,
                                                                  bool turnstileInteractive)
{
    QJsonObject body = registerBody(username, password, turnstileToken, turnstileInteractive);
    co_return co_await postAccountAs<CodedSessionResponse>(client, QStringLiteral("api/v1/auth/username/register"),
                                                           std::move(body), false);
}

QCoro::Task<AccountResult<SessionResponse>> signInWithUsername(ServerClient& client, QString username, QString password)
{
    QJsonObject body = withClient(Json::ObjectWriter().required("username", username).required("password", password));
    co_return co_await postAccountAs<SessionResponse>(client, QStringLiteral("api/v1/auth/username/login"),
                                                      std::move(body), false);
}

QCoro::Task<AccountResult<QString>> recoveryCodeOwner(ServerClient& client, QString code)
{
    // Asks only whose code this is; the code is sent again with the new password in recover.
    QJsonObject body = Json::ObjectWriter().required("code", code).finish();
    co_return co_await postAccountFor<QString>(client, QStringLiteral("api/v1/auth/recover/check"), std::move(body),
                                               false, "username");
}

QCoro::Task<AccountResult<CodedSessionResponse>> recover(ServerClient& client, QString code, QString newPassword)
{
    QJsonObject body = withClient(Json::ObjectWriter().required("code", code).required("newPassword", newPassword));
    co_return co_await postAccountAs<CodedSessionResponse>(client, QStringLiteral("api/v1/auth/recover"),
                                                           std::move(body), false);
}

QCoro::Task<AccountResult<void>> changePassword(ServerClient& client, QString current, QString newPassword)
{
    QJsonObject body =
        Json::ObjectWriter().required("currentPassword", current).required("newPassword", newPassword).finish();
    auto answer = co_await postAccountAs<AnyJson>(client, QStringLiteral("api/v1/account/password"), std::move(body),
                                                  true);
    if (!answer)
        co_return std::move(answer).error();
    co_return AccountResult<void>();
}

QCoro::Task<AccountResult<QString>> newRecoveryCode(ServerClient& client)
{
    // The empty object is still written out as {}, so the request carries a JSON body.
    co_return co_await postAccountFor<QString>(client, QStringLiteral("api/v1/account/recovery-code"), QJsonObject(),
                                               true, "recoveryCode");
}

QCoro::Task<ServiceResult<MeResponse>> me(ServerClient& client)
{
    auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/me"));
    if (!request)
        co_return std::move(request).error();
    auto body = co_await client.send(std::move(*request));
    if (!body)
        co_return std::move(body).error();
    co_return ServerClient::decodeAnswer<MeResponse>(*body);
}

QCoro::Task<ServiceResult<SessionUser>> grantConsent(ServerClient& client, qint64 policyVersion)
{
    const QJsonObject body = consentBody(policyVersion);
    auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/consents"));
    if (!request)
        co_return std::move(request).error();
    // The body is added to the authorized request, not to a fresh one, so the authorization stays
    // in place.
    auto answer = co_await client.send(jsonPost(std::move(*request), body));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServerClient::decodeMember<SessionUser>(*answer, "user", "a consent answer");
}

QCoro::Task<ServiceResult<void>> completeOnboarding(ServerClient& client)
{
    auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/onboarding/complete"));
    if (!request)
        co_return std::move(request).error();
    // Set directly instead of through jsonPost, which would add a body and a content type to a
    // call that has neither.
    request->method = "POST";
    auto answer = co_await client.send(std::move(*request));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>();
}

} // namespace vq::AccountApi
