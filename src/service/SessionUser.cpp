#include "service/SessionUser.h"

namespace vq {

Decoded<SessionUser::AIConsentGrant> SessionUser::AIConsentGrant::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a consent");
    AIConsentGrant grant;
    grant.version = read.required<qint64>("version");
    grant.grantedAt = read.required<QString>("grantedAt");
    return read.finish(std::move(grant));
}

Decoded<SessionUser> SessionUser::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a user");
    SessionUser user;
    user.id = read.required<QString>("id");
    user.onboardingCompleted = read.required<bool>("onboardingCompleted");
    user.email = read.optional<QString>("email");
    user.displayName = read.optional<QString>("displayName");
    user.username = read.optional<QString>("username");
    user.requiredAiPolicyVersion = read.optional<qint64>("requiredAiPolicyVersion");
    user.aiConsent = read.optional<AIConsentGrant>("aiConsent");
    return read.finish(std::move(user));
}

QJsonObject SessionUser::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("onboardingCompleted"), onboardingCompleted}};
    if (email)
        o.insert(QStringLiteral("email"), *email);
    if (displayName)
        o.insert(QStringLiteral("displayName"), *displayName);
    if (username)
        o.insert(QStringLiteral("username"), *username);
    if (aiConsent)
        o.insert(QStringLiteral("aiConsent"),
                 QJsonObject{{QStringLiteral("version"), aiConsent->version},
                             {QStringLiteral("grantedAt"), aiConsent->grantedAt}});
    if (requiredAiPolicyVersion)
        o.insert(QStringLiteral("requiredAiPolicyVersion"), *requiredAiPolicyVersion);
    return o;
}

} // namespace vq
