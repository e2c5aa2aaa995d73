#include "onboarding/OnboardingProfile.h"

#include "core/Encoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vq {

QByteArray OnboardingProfile::toJson() const
{
    Json::ObjectWriter write;
    write.optional("languages", languages);
    return QJsonDocument(write.finish()).toJson(QJsonDocument::Compact);
}

Decoded<OnboardingProfile> OnboardingProfile::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "an onboarding profile");
    OnboardingProfile profile;
    profile.languages = read.optional<QStringList>("languages");
    return read.finish(std::move(profile));
}

} // namespace vq
