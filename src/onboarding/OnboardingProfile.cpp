#include "onboarding/OnboardingProfile.h"

#include "core/Decoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vq {

QByteArray OnboardingProfile::toJson() const
{
    QJsonObject o;
    if (languages)
        o[QStringLiteral("languages")] = QJsonArray::fromStringList(*languages);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<OnboardingProfile> OnboardingProfile::fromJson(const QByteArray& json)
{
    const auto doc = Json::parse(json).toOptional();
    if (!doc || !doc->isObject())
        return std::nullopt;
    OnboardingProfile profile;
    const QJsonValue value = doc->toObject().value(QStringLiteral("languages"));
    if (value.isUndefined() || value.isNull())
        return profile;
    profile.languages = Json::decode<QStringList>(value).toOptional();
    if (!profile.languages)
        return std::nullopt;
    return profile;
}

} // namespace vq
