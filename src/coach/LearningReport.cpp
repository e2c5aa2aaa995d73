#include "coach/LearningReport.h"

namespace vq {

Decoded<SkillPoint> SkillPoint::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a skill's day");
    SkillPoint point;
    point.day = read.required<QString>("day");
    point.value = read.required<double>("value");
    point.hits = read.required<qint64>("hits");
    point.misses = read.required<qint64>("misses");
    point.words = read.required<qint64>("words");
    return read.finish(std::move(point));
}

Decoded<HabitCondition> HabitCondition::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a habit's condition");
    HabitCondition condition;
    condition.id = read.required<QString>("id");
    condition.value = read.optional<double>("value");
    condition.threshold = read.required<double>("threshold");
    condition.met = read.required<bool>("met");
    return read.finish(std::move(condition));
}

Decoded<HabitApp> HabitApp::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a habit's application");
    HabitApp app;
    app.appId = read.required<QString>("appId");
    app.misses = read.required<qint64>("misses");
    return read.finish(std::move(app));
}

Decoded<HabitWeek> HabitWeek::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a habit's week");
    HabitWeek week;
    week.week = read.required<QString>("week");
    week.coachedWords = read.required<qint64>("coachedWords");
    week.misses = read.required<qint64>("misses");
    week.wildHits = read.required<qint64>("wildHits");
    week.rate = read.optional<double>("rate");
    week.counting = read.required<bool>("counting");
    return read.finish(std::move(week));
}

Decoded<FindingExample> FindingExample::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "an example");
    FindingExample example;
    example.before = read.required<QString>("before");
    example.after = read.required<QString>("after");
    example.headline = read.required<QString>("headline");
    example.explanation = read.required<QString>("explanation");
    example.day = read.required<QString>("day");
    return read.finish(std::move(example));
}

Decoded<SkillCluster> SkillCluster::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a cluster");
    SkillCluster cluster;
    cluster.id = read.required<QString>("id");
    cluster.label = read.required<QString>("label");
    cluster.rule = read.required<QString>("rule");
    cluster.examples = read.required<QList<FindingExample>>("examples");
    return read.finish(std::move(cluster));
}

Decoded<SkillSummary> SkillSummary::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a skill");
    SkillSummary skill;
    skill.id = read.required<QString>("id");
    skill.kind = read.required<QString>("kind");
    skill.key = read.required<QString>("key");
    skill.label = read.required<QString>("label");
    skill.targetForm = read.optional<QString>("targetForm");
    skill.beforeForm = read.optional<QString>("beforeForm");
    skill.hitCount = read.required<qint64>("hitCount");
    skill.missCount = read.required<qint64>("missCount");
    skill.lastEncounterAt = read.required<QString>("lastEncounterAt");
    skill.measurement = read.required<QString>("measurement");
    skill.windowHits = read.required<qint64>("windowHits");
    skill.windowMisses = read.required<qint64>("windowMisses");
    skill.streak = read.optional<qint64>("streak");
    skill.points = read.required<QList<SkillPoint>>("points");
    skill.shortLabel = read.optional<QString>("shortLabel");
    skill.state = read.optional<QString>("state");
    skill.stateSince = read.optional<QString>("stateSince");
    skill.conditions = read.optional<QList<HabitCondition>>("conditions");
    skill.weeksClean = read.optional<qint64>("weeksClean");
    skill.apps = read.optional<QList<HabitApp>>("apps");
    return read.finish(std::move(skill));
}

Decoded<SkillCategory> SkillCategory::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a habit");
    SkillCategory category;
    category.skill = read.required<SkillSummary>("skill");
    category.description = read.required<QString>("description");
    category.weight = read.required<double>("weight");
    category.items = read.required<QList<SkillSummary>>("items");
    category.oneOffs = read.required<QList<SkillSummary>>("oneOffs");
    return read.finish(std::move(category));
}

Decoded<SkillDimension> SkillDimension::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a dimension");
    SkillDimension dimension;
    dimension.dimension = read.required<QString>("dimension");
    dimension.label = read.required<QString>("label");
    dimension.categories = read.required<QList<SkillCategory>>("categories");
    return read.finish(std::move(dimension));
}

QList<SkillCategory> SkillsList::habits() const
{
    QList<SkillCategory> all;
    for (const SkillDimension& dimension : dimensions)
        all.append(dimension.categories);
    return all;
}

QList<SkillSummary> SkillsList::words() const
{
    QList<SkillSummary> all;
    for (const SkillDimension& dimension : dimensions) {
        for (const SkillCategory& category : dimension.categories) {
            all.append(category.items);
            all.append(category.oneOffs);
        }
    }
    return all;
}

Decoded<SkillsList> SkillsList::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "the skills report");
    SkillsList list;
    list.windowDays = read.required<qint64>("windowDays");
    list.dimensions = read.required<QList<SkillDimension>>("dimensions");
    list.categoryCount = read.required<qint64>("categoryCount");
    list.itemCount = read.required<qint64>("itemCount");
    list.oneOffCount = read.required<qint64>("oneOffCount");
    return read.finish(std::move(list));
}

Decoded<SkillDetailPayload> SkillDetailPayload::fromJson(const QJsonValue& value)
{
    Decoded<SkillSummary> summary = SkillSummary::fromJson(value);
    if (!summary)
        return std::move(summary).error();
    Json::ObjectReader read(value, "a habit's detail");
    SkillDetailPayload detail;
    detail.summary = std::move(summary).value();
    detail.examples = read.required<QList<FindingExample>>("examples");
    detail.clusters = read.required<QList<SkillCluster>>("clusters");
    detail.clustersPending = read.required<bool>("clustersPending");
    detail.rule = read.optional<QString>("rule");
    detail.weeks = read.optional<QList<HabitWeek>>("weeks");
    return read.finish(std::move(detail));
}

} // namespace vq
