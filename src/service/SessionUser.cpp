#include "service/SessionUser.h"

#include "core/Encoding.h"

#include <QStringList>

namespace vq {

Decoded<SessionUser::AIConsentGrant> SessionUser::AIConsentGrant::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a consent");
    AIConsentGrant grant;
    grant.version = read.required<qint64>("version");
    grant.grantedAt = read.required<QString>("grantedAt");
    return read.finish(std::move(grant));
}

QJsonObject SessionUser::AIConsentGrant::toJson() const
{
    Json::ObjectWriter write;
    write.required("version", version);
    write.required("grantedAt", grantedAt);
    return write.finish();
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
    Json::ObjectWriter write;
    write.required("id", id);
    write.optional("email", email);
    write.optional("displayName", displayName);
    write.optional("username", username);
    write.required("onboardingCompleted", onboardingCompleted);
    write.optional("aiConsent", aiConsent);
    write.optional("requiredAiPolicyVersion", requiredAiPolicyVersion);
    return write.finish();
}

std::optional<QString> SessionUser::firstName(const std::optional<QString>& displayName)
{
    const QStringList words = displayName.value_or(QString()).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    return words.first();
}

} // namespace vq
