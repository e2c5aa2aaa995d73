#pragma once

#include "account/SignInValues.h"
#include "service/AccountRecord.h"
#include "service/ClientError.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace vq {

class ServerClient;

// The failure of a username-account call: the service's refusal as one message ready to show,
// or, for what is not a refusal (the service wants a newer build, nobody is signed in, an answer
// that does not decode), the client's error as it came.
struct AccountError {
    QString message;
    std::optional<ClientError> client;

    static AccountError refusal(QString message) { return {std::move(message), std::nullopt}; }
    static AccountError of(ClientError error) { return {QString(), std::move(error)}; }

    // The text shown: the refusal's message, or the client error's own text.
    QString description() const { return client ? client->description() : message; }
    bool is(ClientError::Kind kind) const { return client && client->is(kind); }
    bool operator==(const AccountError&) const = default;
};

template <class T>
using AccountResult = Result<T, AccountError>;

// The account's endpoints, over the service client's primitives. The sign-ins with Apple and
// Google and the two configuration reads go through the client's `send` (its errors and
// reactions); the username-account calls read the service's refusals themselves and answer an
// AccountError. Nothing here retries, keeps state or logs.
namespace AccountApi {

// The platform every sign-in, sign-up and recovery names; the service expects this fixed value.
inline constexpr const char* kPlatform = "macos";

// POST "api/v1/auth/apple": "identityToken", "rawNonce", "platform", "appVersion", and
// "authorizationCode" and "fullName" only when the credential has them.
QCoro::Task<ServiceResult<SessionResponse>> signInWithApple(ServerClient& client, AppleCredential credential);
// GET "api/v1/auth/google" (15 s).
QCoro::Task<ServiceResult<GoogleSignInConfig>> googleSignInConfig(ServerClient& client);
// POST "api/v1/auth/google": "code", "codeVerifier", "redirectUri", "rawNonce", "platform",
// "appVersion".
QCoro::Task<ServiceResult<SessionResponse>> signInWithGoogle(ServerClient& client, GoogleCredential credential);
// GET "api/v1/auth/username/register" (15 s): the human-verification site key, or none.
QCoro::Task<ServiceResult<std::optional<QString>>> usernameSignUpSiteKey(ServerClient& client);

// POST "api/v1/auth/username/available" {"username"}.
QCoro::Task<AccountResult<UsernameAvailability>> usernameAvailable(ServerClient& client, QString username);
// POST "api/v1/auth/username/register": "username", "password", "platform", "appVersion"; with
// a verification token also "turnstileToken" and "turnstileInteractive" (a boolean), without one
// neither.
QCoro::Task<AccountResult<CodedSessionResponse>> registerUsername(ServerClient& client, QString username,
                                                                  QString password,
                                                                  std::optional<QString> turnstileToken,
                                                                  bool turnstileInteractive);
// POST "api/v1/auth/username/login": "username", "password", "platform", "appVersion".
QCoro::Task<AccountResult<SessionResponse>> signInWithUsername(ServerClient& client, QString username,
                                                               QString password);
// POST "api/v1/auth/recover/check" {"code"}: the username the recovery code belongs to.
QCoro::Task<AccountResult<QString>> recoveryCodeOwner(ServerClient& client, QString code);
// POST "api/v1/auth/recover": "code", "newPassword", "platform", "appVersion".
QCoro::Task<AccountResult<CodedSessionResponse>> recover(ServerClient& client, QString code, QString newPassword);
// POST "api/v1/account/password" (signed in): "currentPassword", "newPassword". The answer must
// be JSON; its content is ignored.
QCoro::Task<AccountResult<void>> changePassword(ServerClient& client, QString current, QString newPassword);
// POST "api/v1/account/recovery-code" (signed in) with {}: the new recovery code.
QCoro::Task<AccountResult<QString>> newRecoveryCode(ServerClient& client);

// The message for a username-account refusal: the service's error string (a known code, or a
// sentence shown as it is) and the status.
QString accountMessage(const std::optional<QString>& serviceError, int status);

// The signed-in account and its flags: GET "api/v1/me".
QCoro::Task<ServiceResult<MeResponse>> me(ServerClient& client);
// The person agreed to the AI providers at `policyVersion`: POST "api/v1/consents"
// {"kind": "third_party_ai", "action": "grant", "policyVersion": <integer>}; answers the
// updated user record.
QCoro::Task<ServiceResult<SessionUser>> grantConsent(ServerClient& client, qint64 policyVersion);
// The walkthrough was finished: POST "api/v1/onboarding/complete" without a body; the answer's
// body is not read.
QCoro::Task<ServiceResult<void>> completeOnboarding(ServerClient& client);

} // namespace AccountApi

} // namespace vq
