/*
 * Turns the report's habits into rows for the habits tab, with a trend and a small line chart for
 * those still worked on and a status text for those fixed. show() is the entry point: it sorts the
 * habits by state, asks the free functions for trend and line points, and replaces both row
 * models. The changed signal comes last, so listeners find the new rows and loaded flag together.
 */
#include "coach/pages/CoachHabits.h"

#include "core/Localized.h"

namespace vq {

// Expects the points oldest first and compares sums of misses. Weekly misses of 4, 3, 2, 2 give 7
// earlier and 4 recent, so the habit is falling. With no earlier misses there is nothing to
// compare against, and the habit counts as fresh.
HabitTrend habitTrend(const SkillSummary& skill)
{
    const QList<SkillPoint>& points = skill.points;
    const qsizetype n = points.size();
    if (n < 3)
        return HabitTrend::fresh;
    const qint64 recent = points.at(n - 2).misses + points.at(n - 1).misses;
    const qint64 earlier = n >= 4 ? points.at(n - 4).misses + points.at(n - 3).misses : points.at(0).misses;
    if (earlier == 0)
        return HabitTrend::fresh;
    if (recent < earlier)
        return HabitTrend::falling;
    return recent > earlier ? HabitTrend::rising : HabitTrend::steady;
}

QString habitTrendWord(HabitTrend trend)
{
    switch (trend) {
    case HabitTrend::fresh: return localized("coach.trend.new");
    case HabitTrend::falling: return localized("coach.trend.falling");
    case HabitTrend::steady: return localized("coach.trend.steady");
    case HabitTrend::rising: return localized("coach.trend.rising");
    }
    return {};
}

// Vertical positions grow downwards, so a value of 0 lies at the full height. Values 0 and 2 in a
// 110 by 26 frame give a top of 2.3 and the points (0, 26) and (110, about 3.4).
QList<QPointF> habitSparkline(const QList<double>& values, QSizeF size)
{
    // A single value would also make the horizontal step below divide by zero.
    if (values.size() < 2)
        return {};
    // The floor keeps the divisor above zero when all values are 0; the line then runs flat along
    // the bottom.
    double largest = 0.1;
    for (double value : values)
        if (std::isfinite(value))
            largest = std::max(largest, value);
    const double top = 1.15 * largest;
    QList<QPointF> points;
    for (qsizetype i = 0; i < values.size(); ++i) {
        // A value that is not finite is drawn as 0, so the other points keep their horizontal
        // places.
        const double value = std::isfinite(values.at(i)) ? values.at(i) : 0;
        points.append({size.width() * double(i) / double(values.size() - 1), size.height() * (1 - value / top)});
    }
    return points;
}

CoachHabits::CoachHabits(QObject* parent) : QObject(parent) { }

void CoachHabits::show(const std::optional<SkillsList>& skills,
                       const std::function<std::optional<QString>(const QString&)>& shortDay)
{
    m_loaded = skills.has_value();
    QList<QVariantMap> working;
    QList<QVariantMap> fixed;
    // Without skills the loop has nothing to visit, and both lists are emptied. Habits in a state
    // other than working or fixed get no row.
    for (const SkillCategory& category : skills ? skills->habits() : QList<SkillCategory>()) {
        const SkillSummary& skill = category.skill;
        // The rank counts working rows only, so a fixed habit in between leaves no gap in the
        // numbers.
        if (skill.state == QStringLiteral("working")) {
            const HabitTrend trend = habitTrend(skill);
            const qint64 lastMisses = skill.points.isEmpty() ? 0 : skill.points.last().misses;
            QList<double> values;
            for (const SkillPoint& point : skill.points)
                values.append(point.value);
            QVariantList spark;
            for (const QPointF& point : habitSparkline(values, kSparklineSize))
                spark.append(point);
            working.append({{QStringLiteral("habitId"), skill.id},
                            {QStringLiteral("rank"), int(working.size() + 1)},
                            {QStringLiteral("label"), skill.label},
                            {QStringLiteral("description"), category.description},
                            {QStringLiteral("spark"), spark},
                            {QStringLiteral("perWeek"), localized("coach.habits.perWeek %lld", lastMisses)},
                            {QStringLiteral("trend"), habitTrendWord(trend)},
                            {QStringLiteral("falling"), trend == HabitTrend::falling}});
        } else if (skill.state == QStringLiteral("fixed")) {
            QString status;
            // shortDay may be an empty function, and calling one would throw, so it is tested
            // first.
            const std::optional<QString> since = skill.stateSince && shortDay ? shortDay(*skill.stateSince)
                                                                              : std::nullopt;
            // A start day wins over the count of clean weeks. If the day cannot be shortened its
            // raw text is shown, and with neither value the status stays empty.
            if (skill.stateSince)
                status = localized("coach.habits.since %@", since.value_or(*skill.stateSince));
            else if (skill.weeksClean)
                status = localized("coach.habits.weeksClean %lld", *skill.weeksClean);
            fixed.append({{QStringLiteral("habitId"), skill.id},
                          {QStringLiteral("label"), skill.label},
                          {QStringLiteral("status"), status}});
        }
    }
    m_working.setRows(working);
    m_fixed.setRows(fixed);
    Q_EMIT changed();
}

} // namespace vq
