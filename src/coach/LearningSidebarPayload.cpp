/*
 * Turns the service's JSON for the learning summary into its types and back out as a decoding
 * result, by way of constant field tables. Each table pairs a JSON key with a member and says
 * whether the key must be there, and each fromJson only hands its value to the matching table.
 */
#include "coach/LearningSidebarPayload.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

// What names a habit, worked on or fixed.
template <class Habit>
constexpr auto habitFields()
{
    // Shared by both habit tables, so the two kinds of habit can't drift apart in their keys. It
    // works for a type that has these four members: a habit without "shortLabel" is still read,
    // one without "label" is not.
    return std::tuple(Json::required("id", &Habit::id), Json::required("category", &Habit::category),
                      Json::required("label", &Habit::label), Json::optional("shortLabel", &Habit::shortLabel));
}

using Working = LearningSidebarPayload::Working;
using Fixed = LearningSidebarPayload::Fixed;

constexpr auto kWorkingFields = Json::fields<Working>("a habit worked on", habitFields<Working>(),
                                                      Json::required("thisWeek", &Working::thisWeek),
                                                      Json::required("lastWeek", &Working::lastWeek));
// "since" is kept as text, so no date is checked here.
constexpr auto kFixedFields = Json::fields<Fixed>("a fixed habit", habitFields<Fixed>(),
                                                  Json::required("weeksClean", &Fixed::weeksClean),
                                                  Json::optional("since", &Fixed::since));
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
