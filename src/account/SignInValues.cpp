#include "account/SignInValues.h"

namespace vq {

Decoded<GoogleSignInConfig> GoogleSignInConfig::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a Google sign-in configuration");
    GoogleSignInConfig config;
    config.clientId = read.required<QString>("clientId");
    const QString endpoint = read.required<QString>("authorizationEndpoint");
    if (read.ok()) {
        config.authorizationEndpoint = QUrl(endpoint, QUrl::StrictMode);
        if (!config.authorizationEndpoint.isValid() || config.authorizationEndpoint.isRelative())
            read.fail("authorizationEndpoint", DecodeError::Kind::dataCorrupted, QStringLiteral("not an absolute URL"));
    }
    return read.finish(std::move(config));
}

Decoded<SessionResponse> SessionResponse::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a sign-in answer");
    SessionResponse session;
    session.token = read.required<QString>("token");
    session.user = read.required<SessionUser>("user");
    return read.finish(std::move(session));
}

Decoded<CodedSessionResponse> CodedSessionResponse::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a sign-up answer");
    CodedSessionResponse session;
    session.token = read.required<QString>("token");
    session.user = read.required<SessionUser>("user");
    session.recoveryCode = read.required<QString>("recoveryCode");
    session.username = read.optional<QString>("username");
    return read.finish(std::move(session));
}

Decoded<UsernameAvailability> UsernameAvailability::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "an availability answer");
    UsernameAvailability answer;
    answer.valid = read.required<bool>("valid");
    answer.available = read.required<bool>("available");
    return read.finish(answer);
}

} // namespace vq
