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
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    profile.languages = list;
    return profile;
}

} // namespace vq
