/*
 * Reads the service's sign-in answers from JSON into typed values. For each type a constant table
 * ties JSON member names to struct fields and holds a phrase describing the value, and fromJson()
 * only passes the JSON to that table. A rule about a member therefore belongs in the table, and
 * the names there must match what the service sends.
 */
#include "account/SignInValues.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

constexpr auto kGoogleSignInConfigFields = Json::fields<GoogleSignInConfig>(
    "a Google sign-in configuration", Json::required("clientId", &GoogleSignInConfig::clientId),
    Json::required("authorizationEndpoint", &GoogleSignInConfig::authorizationEndpoint)
        .readAs<QString>([](const QString& text) -> Decoded<QUrl> {
            const QUrl url(text, QUrl::StrictMode);
            // Strict parsing makes malformed text invalid instead of repairing it. Text without a
            // scheme, such as "host/path", still parses as a valid relative URL, so it takes the
            // second test to turn it down.
            if (!url.isValid() || url.isRelative())
                return Json::invalid("not an absolute URL");
            return url;
        }));
constexpr auto kSessionResponseFields = Json::fields<SessionResponse>("a sign-in answer",
                                                                      Json::required("token", &SessionResponse::token),
                                                                      Json::required("user", &SessionResponse::user));
// `username` is the one member that may be absent, which is why its field is a std::optional.
constexpr auto kCodedSessionResponseFields = Json::fields<CodedSessionResponse>(
    "a sign-up answer", Json::required("token", &CodedSessionResponse::token),
    Json::required("user", &CodedSessionResponse::user),
    Json::required("recoveryCode", &CodedSessionResponse::recoveryCode),
    Json::optional("username", &CodedSessionResponse::username));
// Both members are required, so a missing one is an error and does not pass for the struct's
// default false.
constexpr auto kUsernameAvailabilityFields = Json::fields<UsernameAvailability>(
    "an availability answer", Json::required("valid", &UsernameAvailability::valid),
    Json::required("available", &UsernameAvailability::available));

} // namespace

Decoded<GoogleSignInConfig> GoogleSignInConfig::fromJson(const QJsonValue& json)
{
    return kGoogleSignInConfigFields.read(json);
}

Decoded<SessionResponse> SessionResponse::fromJson(const QJsonValue& json) { return kSessionResponseFields.read(json); }

Decoded<CodedSessionResponse> CodedSessionResponse::fromJson(const QJsonValue& json)
{
    return kCodedSessionResponseFields.read(json);
}

Decoded<UsernameAvailability> UsernameAvailability::fromJson(const QJsonValue& json)
{
    return kUsernameAvailabilityFields.read(json);
}

} // namespace vq
