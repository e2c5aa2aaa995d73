/*
 * Converts the languages answer to and from JSON through one field table that both directions
 * share, so a field added to the table is written and read alike.
 */
#include "onboarding/OnboardingProfile.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vq {

namespace {

constexpr auto kOnboardingProfileFields = Json::fields<OnboardingProfile>(
    "an onboarding profile", Json::optional("languages", &OnboardingProfile::languages));

} // namespace

QByteArray OnboardingProfile::toJson() const
{
    return QJsonDocument(kOnboardingProfileFields.write(*this)).toJson(QJsonDocument::Compact);
}

Decoded<OnboardingProfile> OnboardingProfile::fromJson(const QJsonValue& json)
{
    return kOnboardingProfileFields.read(json);
}

} // namespace vq
