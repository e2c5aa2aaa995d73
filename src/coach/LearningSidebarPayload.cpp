#include "coach/LearningSidebarPayload.h"

namespace vq {

Decoded<LearningSidebarPayload::Working> LearningSidebarPayload::Working::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a habit worked on");
    Working habit;
    habit.id = read.required<QString>("id");
    habit.category = read.required<QString>("category");
    habit.label = read.required<QString>("label");
    habit.shortLabel = read.optional<QString>("shortLabel");
    habit.thisWeek = read.required<qint64>("thisWeek");
    habit.lastWeek = read.required<qint64>("lastWeek");
    return read.finish(std::move(habit));
}

Decoded<LearningSidebarPayload::Fixed> LearningSidebarPayload::Fixed::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a fixed habit");
    Fixed habit;
    habit.id = read.required<QString>("id");
    habit.category = read.required<QString>("category");
    habit.label = read.required<QString>("label");
    habit.shortLabel = read.optional<QString>("shortLabel");
    habit.weeksClean = read.required<qint64>("weeksClean");
    habit.since = read.optional<QString>("since");
    return read.finish(std::move(habit));
}

Decoded<LearningSidebarPayload> LearningSidebarPayload::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "the learning summary");
    LearningSidebarPayload payload;
    payload.belowThreshold = read.required<bool>("belowThreshold");
    payload.coachedWords = read.required<qint64>("coachedWords");
    payload.workingOn = read.required<QList<Working>>("workingOn");
    payload.fixed = read.required<QList<Fixed>>("fixed");
    return read.finish(std::move(payload));
}

} // namespace vq
