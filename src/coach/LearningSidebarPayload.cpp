#include "coach/LearningSidebarPayload.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

constexpr auto kWorkingFields = Json::fields<LearningSidebarPayload::Working>(
    "a habit worked on", Json::required("id", &LearningSidebarPayload::Working::id),
    Json::required("category", &LearningSidebarPayload::Working::category),
    Json::required("label", &LearningSidebarPayload::Working::label),
    Json::optional("shortLabel", &LearningSidebarPayload::Working::shortLabel),
    Json::required("thisWeek", &LearningSidebarPayload::Working::thisWeek),
    Json::required("lastWeek", &LearningSidebarPayload::Working::lastWeek));
constexpr auto kFixedFields = Json::fields<LearningSidebarPayload::Fixed>(
    "a fixed habit", Json::required("id", &LearningSidebarPayload::Fixed::id),
    Json::required("category", &LearningSidebarPayload::Fixed::category),
    Json::required("label", &LearningSidebarPayload::Fixed::label),
    Json::optional("shortLabel", &LearningSidebarPayload::Fixed::shortLabel),
    Json::required("weeksClean", &LearningSidebarPayload::Fixed::weeksClean),
    Json::optional("since", &LearningSidebarPayload::Fixed::since));
constexpr auto kLearningSidebarPayloadFields = Json::fields<LearningSidebarPayload>(
    "the learning summary", Json::required("belowThreshold", &LearningSidebarPayload::belowThreshold),
    Json::required("coachedWords", &LearningSidebarPayload::coachedWords),
    Json::required("workingOn", &LearningSidebarPayload::workingOn),
    Json::required("fixed", &LearningSidebarPayload::fixed));

} // namespace

Decoded<LearningSidebarPayload::Working> LearningSidebarPayload::Working::fromJson(const QJsonValue& value)
{
    return kWorkingFields.read(value);
}

Decoded<LearningSidebarPayload::Fixed> LearningSidebarPayload::Fixed::fromJson(const QJsonValue& value)
{
    return kFixedFields.read(value);
}

Decoded<LearningSidebarPayload> LearningSidebarPayload::fromJson(const QJsonValue& value)
{
    return kLearningSidebarPayloadFields.read(value);
}

} // namespace vq
