/*
 * Reads the skills report and a single habit's detail from JSON through constant tables, one for
 * each struct, that pair keys with members. The structs nest: the report holds dimensions, a
 * dimension holds categories, and a category holds one summary for its habit and two lists of
 * summaries for its words. Each fromJson runs its struct's table once, except the detail's, which
 * reads the same object through two tables. Two helpers flatten the decoded tree into plain lists.
 */
#include "coach/LearningReport.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

// The day stays the text the service sent; it is not parsed or checked as a date here.
constexpr auto kSkillPointFields = Json::fields<SkillPoint>(
    "a skill's day", Json::required("day", &SkillPoint::day), Json::required("value", &SkillPoint::value),
    Json::required("hits", &SkillPoint::hits), Json::required("misses", &SkillPoint::misses),
    Json::required("words", &SkillPoint::words));
// A condition may come without a value, which is kept apart from a value of 0. Whether it is met
// is taken as sent, not worked out from value and threshold.
constexpr auto kHabitConditionFields = Json::fields<HabitCondition>(
    "a habit's condition", Json::required("id", &HabitCondition::id), Json::optional("value", &HabitCondition::value),
    Json::required("threshold", &HabitCondition::threshold), Json::required("met", &HabitCondition::met));
constexpr auto kHabitAppFields = Json::fields<HabitApp>(
    "a habit's application", Json::required("appId", &HabitApp::appId), Json::required("misses", &HabitApp::misses));
// The rate is read, not computed from misses and coached words, and a week without one has none
// rather than 0.
constexpr auto kHabitWeekFields = Json::fields<HabitWeek>(
    "a habit's week", Json::required("week", &HabitWeek::week),
    Json::required("coachedWords", &HabitWeek::coachedWords), Json::required("misses", &HabitWeek::misses),
    Json::required("wildHits", &HabitWeek::wildHits), Json::optional("rate", &HabitWeek::rate),
    Json::required("counting", &HabitWeek::counting));
constexpr auto kFindingExampleFields = Json::fields<FindingExample>(
    "an example", Json::required("before", &FindingExample::before), Json::required("after", &FindingExample::after),
    Json::required("headline", &FindingExample::headline), Json::required("explanation", &FindingExample::explanation),
    Json::required("day", &FindingExample::day));
// This rule is the cluster's own and required; the habit's rule in kSkillDetailFields is a
// separate, optional one.
constexpr auto kSkillClusterFields = Json::fields<SkillCluster>(
    "a cluster", Json::required("id", &SkillCluster::id), Json::required("label", &SkillCluster::label),
    Json::required("rule", &SkillCluster::rule), Json::required("examples", &SkillCluster::examples));
// One table serves habits and words alike, so what some of them lack is optional. A word sent
// without state, conditions or apps still decodes, with those members unset. Unset differs from
// zero or empty: weeksClean may be missing or 0, and apps may be missing or an empty list.
constexpr auto kSkillSummaryFields = Json::fields<SkillSummary>(
    "a skill", Json::required("id", &SkillSummary::id), Json::required("kind", &SkillSummary::kind),
    Json::required("key", &SkillSummary::key), Json::required("label", &SkillSummary::label),
    Json::optional("targetForm", &SkillSummary::targetForm), Json::optional("beforeForm", &SkillSummary::beforeForm),
    Json::required("hitCount", &SkillSummary::hitCount), Json::required("missCount", &SkillSummary::missCount),
    Json::required("lastEncounterAt", &SkillSummary::lastEncounterAt),
    Json::required("measurement", &SkillSummary::measurement), Json::required("windowHits", &SkillSummary::windowHits),
    Json::required("windowMisses", &SkillSummary::windowMisses), Json::optional("streak", &SkillSummary::streak),
    Json::required("points", &SkillSummary::points), Json::optional("shortLabel", &SkillSummary::shortLabel),
    Json::optional("state", &SkillSummary::state), Json::optional("stateSince", &SkillSummary::stateSince),
    Json::optional("conditions", &SkillSummary::conditions), Json::optional("weeksClean", &SkillSummary::weeksClean),
    Json::optional("apps", &SkillSummary::apps));
// The habit sits in an object of its own under "skill", unlike in the detail, where its keys lie
// at the top level. Both word lists are required, so a habit without words needs two empty arrays.
constexpr auto kSkillCategoryFields = Json::fields<SkillCategory>(
    "a habit", Json::required("skill", &SkillCategory::skill),
    Json::required("description", &SkillCategory::description), Json::required("weight", &SkillCategory::weight),
    Json::required("items", &SkillCategory::items), Json::required("oneOffs", &SkillCategory::oneOffs));
constexpr auto kSkillDimensionFields = Json::fields<SkillDimension>(
    "a dimension", Json::required("dimension", &SkillDimension::dimension),
    Json::required("label", &SkillDimension::label), Json::required("categories", &SkillDimension::categories));
// The counts are stored as sent and not compared with the lists, so nothing here guarantees that
// they match the sizes of habits() and words().
constexpr auto kSkillsListFields = Json::fields<SkillsList>(
    "the skills report", Json::required("windowDays", &SkillsList::windowDays),
    Json::required("dimensions", &SkillsList::dimensions), Json::required("categoryCount", &SkillsList::categoryCount),
    Json::required("itemCount", &SkillsList::itemCount), Json::required("oneOffCount", &SkillsList::oneOffCount));
// No entry here fills summary, because no single key holds it: its keys lie beside these ones, and
// SkillDetailPayload::fromJson sets it. A new key of the habit itself belongs in
// kSkillSummaryFields, where the report's habits and words get it too.
constexpr auto kSkillDetailFields = Json::fields<SkillDetailPayload>(
    "a habit's detail", Json::required("examples", &SkillDetailPayload::examples),
    Json::required("clusters", &SkillDetailPayload::clusters),
    Json::required("clustersPending", &SkillDetailPayload::clustersPending),
    Json::optional("rule", &SkillDetailPayload::rule), Json::optional("weeks", &SkillDetailPayload::weeks));

} // namespace

Decoded<SkillPoint> SkillPoint::fromJson(const QJsonValue& value) { return kSkillPointFields.read(value); }

Decoded<HabitCondition> HabitCondition::fromJson(const QJsonValue& value) { return kHabitConditionFields.read(value); }

Decoded<HabitApp> HabitApp::fromJson(const QJsonValue& value) { return kHabitAppFields.read(value); }

Decoded<HabitWeek> HabitWeek::fromJson(const QJsonValue& value) { return kHabitWeekFields.read(value); }

Decoded<FindingExample> FindingExample::fromJson(const QJsonValue& value) { return kFindingExampleFields.read(value); }

Decoded<SkillCluster> SkillCluster::fromJson(const QJsonValue& value) { return kSkillClusterFields.read(value); }

Decoded<SkillSummary> SkillSummary::fromJson(const QJsonValue& value) { return kSkillSummaryFields.read(value); }

Decoded<SkillCategory> SkillCategory::fromJson(const QJsonValue& value) { return kSkillCategoryFields.read(value); }

Decoded<SkillDimension> SkillDimension::fromJson(const QJsonValue& value) { return kSkillDimensionFields.read(value); }

// Dimensions with 3 and 2 categories give 5 habits, the first dimension's three in front. The
// dimension's name and label are not carried over, so a caller that needs them has to walk the
// dimensions itself.
QList<SkillCategory> SkillsList::habits() const
{
    QList<SkillCategory> all;
    for (const SkillDimension& dimension : dimensions)
        all.append(dimension.categories);
    return all;
}

// The habits' own summaries (category.skill) are not among the words. A category with 4 items and
// 2 one-offs adds 6 entries, and nothing in the result marks which list an entry came from. A word
// filed under two habits appears twice.
QList<SkillSummary> SkillsList::words() const
{
    QList<SkillSummary> all;
    for (const SkillDimension& dimension : dimensions) {
        for (const SkillCategory& category : dimension.categories) {
            all.append(category.items);
            // Appended inside the category loop, so one-offs follow their own category's items
            // instead of gathering at the end.
            all.append(category.oneOffs);
        }
    }
    return all;
}

Decoded<SkillsList> SkillsList::fromJson(const QJsonValue& value) { return kSkillsListFields.read(value); }

Decoded<SkillDetailPayload> SkillDetailPayload::fromJson(const QJsonValue& value)
{
    // The habit's own members first, then what its detail adds beside them in the same object.
    Decoded<SkillSummary> summary = SkillSummary::fromJson(value);
    // When both passes would fail, the error returned is the summary's, as the second pass never
    // runs.
    if (!summary)
        return std::move(summary).error();
    Decoded<SkillDetailPayload> detail = kSkillDetailFields.read(value);
    // A failed detail has no value to put the summary into; it is returned as it is, carrying its
    // own error.
    if (detail)
        detail->summary = std::move(summary).value();
    return detail;
}

} // namespace vq
