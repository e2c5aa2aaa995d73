#pragma once

#include "core/Decoding.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// The skills report as the service sends it: the areas it scores, the habits in each and the
// words filed under each habit, and one habit's detail. Decoding is strict: a required key that is
// missing, null or of the wrong type anywhere fails the whole answer. Unknown keys are ignored.

// One day of a skill's record.
struct SkillPoint {
    QString day;
    double value = 0;
    qint64 hits = 0;
    qint64 misses = 0;
    qint64 words = 0;

    bool operator==(const SkillPoint&) const = default;
    static Decoded<SkillPoint> fromJson(const QJsonValue& value);
};

// A condition a habit must meet to count as fixed.
struct HabitCondition {
    QString id;
    std::optional<double> value;
    double threshold = 0;
    bool met = false;

    bool operator==(const HabitCondition&) const = default;
    static Decoded<HabitCondition> fromJson(const QJsonValue& value);
};

// Where a habit slips, by application id.
struct HabitApp {
    QString appId;
    qint64 misses = 0;

    const QString& id() const { return appId; }
    bool operator==(const HabitApp&) const = default;
    static Decoded<HabitApp> fromJson(const QJsonValue& value);
};

// One week of a habit's record; `week` is the day that names it.
struct HabitWeek {
    QString week;
    qint64 coachedWords = 0;
    qint64 misses = 0;
    qint64 wildHits = 0;
    std::optional<double> rate;
    bool counting = false;

    bool operator==(const HabitWeek&) const = default;
    static Decoded<HabitWeek> fromJson(const QJsonValue& value);
};

// One earlier example of a habit.
struct FindingExample {
    QString before;
    QString after;
    QString headline;
    QString explanation;
    QString day;

    // The day followed directly by the before text.
    QString id() const { return day + before; }
    bool operator==(const FindingExample&) const = default;
    static Decoded<FindingExample> fromJson(const QJsonValue& value);
};

// A group of similar slips with the rule they break.
struct SkillCluster {
    QString id;
    QString label;
    QString rule;
    QList<FindingExample> examples;

    bool operator==(const SkillCluster&) const = default;
    static Decoded<SkillCluster> fromJson(const QJsonValue& value);
};

// One habit or word.
struct SkillSummary {
    QString id;
    QString kind;
    QString key;
    QString label;
    std::optional<QString> targetForm;
    std::optional<QString> beforeForm;
    qint64 hitCount = 0;
    qint64 missCount = 0;
    QString lastEncounterAt;
    QString measurement;
    qint64 windowHits = 0;
    qint64 windowMisses = 0;
    std::optional<qint64> streak;
    QList<SkillPoint> points;
    std::optional<QString> shortLabel;
    // "working" or "fixed" for a habit.
    std::optional<QString> state;
    std::optional<QString> stateSince;
    std::optional<QList<HabitCondition>> conditions;
    std::optional<qint64> weeksClean;
    std::optional<QList<HabitApp>> apps;

    bool operator==(const SkillSummary&) const = default;
    static Decoded<SkillSummary> fromJson(const QJsonValue& value);
};

// One habit (its skill) with the words tracked under it.
struct SkillCategory {
    SkillSummary skill;
    QString description;
    double weight = 0;
    QList<SkillSummary> items;
    QList<SkillSummary> oneOffs;

    const QString& id() const { return skill.id; }
    bool operator==(const SkillCategory&) const = default;
    static Decoded<SkillCategory> fromJson(const QJsonValue& value);
};

// One area of the report.
struct SkillDimension {
    QString dimension;
    QString label;
    QList<SkillCategory> categories;

    const QString& id() const { return dimension; }
    bool operator==(const SkillDimension&) const = default;
    static Decoded<SkillDimension> fromJson(const QJsonValue& value);
};

// The skills report over the last `windowDays` days.
struct SkillsList {
    qint64 windowDays = 0;
    QList<SkillDimension> dimensions;
    qint64 categoryCount = 0;
    qint64 itemCount = 0;
    qint64 oneOffCount = 0;

    // Every category of every dimension, in order: one habit each.
    QList<SkillCategory> habits() const;
    // Every category's items then its one-offs, dimension by dimension.
    QList<SkillSummary> words() const;

    bool operator==(const SkillsList&) const = default;
    static Decoded<SkillsList> fromJson(const QJsonValue& value);
};

// One habit's detail: the habit's own keys at the top level, with its examples, clusters, rule
// and weekly record beside them.
struct SkillDetailPayload {
    SkillSummary summary;
    QList<FindingExample> examples;
    QList<SkillCluster> clusters;
    // True while the service is still grouping the examples into clusters.
    bool clustersPending = false;
    std::optional<QString> rule;
    std::optional<QList<HabitWeek>> weeks;

    bool operator==(const SkillDetailPayload&) const = default;
    static Decoded<SkillDetailPayload> fromJson(const QJsonValue& value);
};

} // namespace vq
