#include "service/SessionUser.h"

#include "core/Decoding.h"

namespace vq {

namespace JsonField {

namespace {
bool absent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }
} // namespace

bool optionalString(const QJsonObject& o, const QString& key, std::optional<QString>& out)
{
    const QJsonValue v = o.value(key);
    out.reset();
    if (absent(v))
        return true;
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

bool optionalBool(const QJsonObject& o, const QString& key, std::optional<bool>& out)
{
    const QJsonValue v = o.value(key);
    out.reset();
    if (absent(v))
        return true;
    if (!v.isBool())
        return false;
    out = v.toBool();
    return true;
}

bool optionalInt(const QJsonObject& o, const QString& key, std::optional<qint64>& out)
{
    const QJsonValue v = o.value(key);
    out.reset();
    if (absent(v))
        return true;
    const auto n = Json::toInt64(v, key);
    if (!n)
        return false;
    out = n.value();
    return true;
}

} // namespace JsonField

std::optional<SessionUser> SessionUser::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    SessionUser user;
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue onboarded = o.value(QLatin1String("onboardingCompleted"));
    if (!id.isString() || !onboarded.isBool())
        return std::nullopt;
    user.id = id.toString();
    user.onboardingCompleted = onboarded.toBool();
    if (!JsonField::optionalString(o, QStringLiteral("email"), user.email)
        || !JsonField::optionalString(o, QStringLiteral("displayName"), user.displayName)
        || !JsonField::optionalString(o, QStringLiteral("username"), user.username)
        || !JsonField::optionalInt(o, QStringLiteral("requiredAiPolicyVersion"), user.requiredAiPolicyVersion))
        return std::nullopt;
    const QJsonValue consent = o.value(QLatin1String("aiConsent"));
    if (!consent.isUndefined() && !consent.isNull()) {
        if (!consent.isObject())
            return std::nullopt;
        const QJsonObject c = consent.toObject();
        const auto version = Json::toInt64(c.value(QLatin1String("version")), QStringLiteral("version"));
        const QJsonValue grantedAt = c.value(QLatin1String("grantedAt"));
        if (!version || !grantedAt.isString())
            return std::nullopt;
        user.aiConsent = AIConsentGrant{version.value(), grantedAt.toString()};
    }
    return user;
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
        o.insert(QStringLiteral("aiConsent"), QJsonObject{{QStringLiteral("version"), aiConsent->version},
                                                          {QStringLiteral("grantedAt"), aiConsent->grantedAt}});
    if (requiredAiPolicyVersion)
        o.insert(QStringLiteral("requiredAiPolicyVersion"), *requiredAiPolicyVersion);
    return o;
}

} // namespace vq
