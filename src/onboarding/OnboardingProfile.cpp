#include "onboarding/OnboardingProfile.h"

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

Decoded<OnboardingProfile> OnboardingProfile::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "an onboarding profile");
    OnboardingProfile profile;
    profile.languages = read.optional<QStringList>("languages");
    return read.finish(std::move(profile));
}

} // namespace vq
