/*
 * Works out what the page of one habit shows from the coach's detail, its report and the take
 * history. The functions in HabitParts each derive one part from the values passed to them; fill()
 * calls them, writes the page's members and row models, and emits changed() at the end. It runs
 * when a habit is opened and again on signals from the coach and the history. Each run starts over
 * from the current id, so nothing of the habit shown before is carried along.
 */
#include "coach/pages/HabitPage.h"

#include "coach/pages/CoachDays.h"
#include "coach/pages/CoachNumbers.h"
#include "core/Localized.h"
#include "history/HistoryStore.h"

namespace vq {

namespace {

constexpr qsizetype kExamplesShown = 6;
constexpr qsizetype kAppsShown = 5;

// A number from the service as a whole number for a text (0 when it is not finite).
qint64 whole(double value) { return CoachNumbers::truncated(value).value_or(0); }

} // namespace

namespace HabitParts {

// Heights are relative to the largest rate: rates of 2.0 and 0.5 give a scale of 2.0 and bars of
// 74 and 18.5 points. A week without a usable rate counts as 0 and so gets the 3-point stub under
// its dash.
QList<WeekBar> weekBars(const QList<HabitWeek>& weeks)
{
    // The largest rate sets the scale (1 without any), never below 0.1.
    std::optional<double> largest;
    // Rates that are not finite are left out, since an infinite one would shrink all the other
    // bars to the minimum.
    for (const HabitWeek& week : weeks)
        if (week.rate && std::isfinite(*week.rate))
            largest = std::max(largest.value_or(*week.rate), *week.rate);
    // The floor keeps the division below valid when all rates are 0, and keeps tiny rates looking
    // small: a largest rate of 0.05 is drawn 37 points high, not 74.
    const double scale = std::max(0.1, largest.value_or(1.0));
    QList<WeekBar> bars;
    for (qsizetype i = 0; i < weeks.size(); ++i) {
        const HabitWeek& week = weeks.at(i);
        // The last entry is taken as this week, so the list has to run from the earliest week to
        // the latest.
        const bool current = i == weeks.size() - 1;
        const bool rated = week.rate && std::isfinite(*week.rate);
        const double rate = rated ? *week.rate : 0;
        // A week that does not count is dimmed, except this week, which stays at full opacity. A
        // day that cannot be shortened is shown as the service wrote it.
        bars.append({rated ? CoachNumbers::oneDecimal(rate) : QStringLiteral("\u2013"),
                     std::max(3.0, rate / scale * kTallestBar), current, week.counting || current ? 1.0 : 0.55,
                     current ? QString() : CoachDays::shortDay(week.week).value_or(week.week)});
    }
    return bars;
}

QString conditionStatement(const HabitCondition& condition)
{
    if (condition.id == QStringLiteral("rate"))
        return localized("habit.condition.rate %@", CoachNumbers::oneDecimal(condition.threshold));
    if (condition.id == QStringLiteral("recent"))
        return localized("habit.condition.recent %lld", whole(condition.threshold));
    if (condition.id == QStringLiteral("wild"))
        return localized("habit.condition.wild %lld", whole(condition.threshold));
    // An id not known here is its own text, so its row still says something.
    return condition.id;
}

std::optional<QString> conditionProgress(const HabitCondition& condition)
{
    // A met condition needs no progress, and without a value there is none to tell. An unknown id
    // ends with nothing as well, though conditionStatement() still gives it a text.
    if (!condition.value || condition.met)
        return std::nullopt;
    if (condition.id == QStringLiteral("rate"))
        return localized("habit.condition.rate.now %@", CoachNumbers::oneDecimal(*condition.value));
    if (condition.id == QStringLiteral("recent"))
        return localized("habit.condition.recent.now %lld", whole(*condition.value));
    if (condition.id == QStringLiteral("wild"))
        return localized("habit.condition.wild.now %lld", whole(*condition.value));
    return std::nullopt;
}

double conditionsMet(const QList<HabitCondition>& conditions)
{
    const auto met = std::count_if(conditions.begin(), conditions.end(), [](const auto& c) { return c.met; });
    // Dividing by at least 1 makes an empty list 0 / 1 = 0; two met out of four give 0.5.
    return double(met) / double(std::max<qsizetype>(conditions.size(), 1));
}

std::optional<QString> badge(const SkillDetailPayload& detail)
{
    // Checked before the weeks, so a fixed habit has a badge even without any. A missing state
    // never equals "fixed".
    if (detail.summary.state == QStringLiteral("fixed"))
        return localized("habit.badge.fixed %lld", detail.summary.weeksClean.value_or(0));
    if (!detail.weeks || detail.weeks->isEmpty())
        return std::nullopt;
    const QList<HabitWeek>& weeks = *detail.weeks;
    const qint64 now = weeks.last().misses;
    const qint64 last = weeks.size() > 1 ? weeks.at(weeks.size() - 2).misses : 0;
    // A trend needs an earlier number that is not 0 and differs: misses of 5 then 3 give the trend
    // text with 3 and 5, while 3 then 3, 0 then 3, or a single week of 3 give this week's text
    // with 3.
    if (last != 0 && last != now)
        return localized(QStringLiteral("habit.badge.trend %lld %lld"), {now, last});
    return localized("habit.badge.thisWeek %lld", now);
}

QString headerLine(const SkillSummary& summary, const std::optional<SkillsList>& skills)
{
    QStringList parts;
    // Without a report the area is simply left out; the page fills again when the report changes.
    if (skills) {
        const auto holds = [&](const SkillDimension& d) {
            return std::any_of(d.categories.begin(), d.categories.end(),
                               [&](const SkillCategory& c) { return c.skill.id == summary.id; });
        };
        const auto found = std::find_if(skills->dimensions.begin(), skills->dimensions.end(), holds);
        if (found != skills->dimensions.end())
            parts.append(found->label);
    }
    // States other than "fixed" and "working" add nothing, so the line may hold one part or be
    // empty.
    if (summary.stateSince && summary.state) {
        const QString since = CoachDays::shortDay(*summary.stateSince).value_or(*summary.stateSince);
        if (*summary.state == QStringLiteral("fixed"))
            parts.append(localized("habit.header.fixed %@", since));
        else if (*summary.state == QStringLiteral("working"))
            parts.append(localized("habit.header.working %@", since));
    }
    return parts.join(QStringLiteral(" \u00b7 "));
}

std::optional<HistoryEntry> takeOf(const FindingExample& example, const QList<HistoryEntry>& entries)
{
    // The first match is returned, so the entries have to come newest first. Both the before and
    // the after form must match exactly.
    for (const HistoryEntry& entry : entries) {
        if (!entry.tip)
            continue;
        const auto same = [&](const auto& finding) {
            return finding.before == example.before && finding.after == example.after;
        };
        if (same(*entry.tip) || std::any_of(entry.also.begin(), entry.also.end(), same))
            return entry;
    }
    return std::nullopt;
}

Surroundings surroundings(const FindingExample& example, const std::optional<HistoryEntry>& take)
{
    // An empty before form would be found at position 0 and make the whole take its trail.
    if (!take || example.before.isEmpty())
        return {};
    const QString said = take->rawText.value_or(take->text);
    const qsizetype at = said.indexOf(example.before, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    return {said.left(at), said.mid(at + example.before.size()), true};
}

} // namespace HabitParts

HabitPage::HabitPage(CoachData& coach, Links links, Clock& clock, QObject* parent)
    : QObject(parent), m_coach(coach), m_links(std::move(links)), m_clock(clock)
{
    connect(&m_coach, &CoachData::detailsChanged, this, &HabitPage::fill);
    // The header line names an area of the report, so a new report changes the page even when the
    // detail stays the same.
    connect(&m_coach, &CoachData::reportChanged, this, &HabitPage::fill);
    // The examples are found again in the takes: a take kept or removed may change them.
    if (m_links.history)
        connect(m_links.history, &HistoryStore::entriesChanged, this, &HabitPage::fill);
}

void HabitPage::open(const QString& id)
{
    m_id = id;
    fill();
    if (!id.isEmpty())
        m_coach.startLoadDetail(id);
}

QString HabitPage::sentenceMarkup(const QString& lead, const QString& before, const QString& after,
                                  const QString& trail, const QColor& ink, const QColor& bark, const QColor& accent)
{
    // Escaping each run keeps a "<" in spoken words from being read as markup. An empty run leaves
    // out its font element altogether.
    const auto run = [](const QString& text, const QColor& colour) {
        return text.isEmpty()
            ? QString()
            : QStringLiteral("<font color=\"%1\">%2</font>").arg(colour.name(QColor::HexArgb), text.toHtmlEscaped());
    };
    return run(lead, ink) + QStringLiteral("<s>") + run(before, bark) + QStringLiteral("</s><b>") +
        run(QLatin1Char(' ') + after, accent) + QStringLiteral("</b>") + run(trail, ink);
}

void HabitPage::fill()
{
    // Without an entry for the id `detail` is null, and each member below then takes its empty
    // value, apart from the title.
    const auto found = m_coach.details().constFind(m_id);
    const SkillDetailPayload* detail = found == m_coach.details().constEnd() ? nullptr : &*found;
    m_loaded = detail != nullptr;
    if (detail) {
        m_title = detail->summary.label;
    } else {
        const std::optional<QString> label = m_links.sidebarLabel ? m_links.sidebarLabel(m_id) : std::nullopt;
        m_title = label ? *label : localized("frame.habit.fallbackTitle");
    }
    m_rule = detail ? detail->rule.value_or(QString()) : QString();
    // Groups that are already there end the waiting state, even if the service still reports more
    // to come.
    m_groupsPending = detail && detail->clusters.isEmpty() && detail->clustersPending;
    m_headerLine = detail ? HabitParts::headerLine(detail->summary, m_coach.skills()) : QString();
    m_fixed = detail && detail->summary.state == QStringLiteral("fixed");
    m_badge = detail ? HabitParts::badge(*detail).value_or(QString()).toUpper() : QString();
    const std::optional<QList<HabitCondition>> conditions = detail ? detail->summary.conditions : std::nullopt;
    // Being fixed wins over having conditions: such a habit shows "watching", and its condition
    // rows stay empty below.
    m_statePanel = m_fixed ? QStringLiteral("watching") : conditions ? QStringLiteral("toFixed") : QString();
    m_conditionsMet = conditions ? HabitParts::conditionsMet(*conditions) : 0;

    // These lists start empty and are handed to the models in either case, which clears the rows
    // of an earlier habit when there is no detail.
    QList<QVariantMap> weeks;
    QList<QVariantMap> conditionRows;
    QList<QVariantMap> said;
    QList<QVariantMap> groups;
    QList<QVariantMap> where;
    if (detail) {
        for (const HabitParts::WeekBar& bar : HabitParts::weekBars(detail->weeks.value_or(QList<HabitWeek>())))
            weeks.append({{QStringLiteral("value"), bar.value},
                          {QStringLiteral("barHeight"), bar.height},
                          {QStringLiteral("current"), bar.current},
                          {QStringLiteral("barOpacity"), bar.opacity},
                          {QStringLiteral("day"), bar.current ? localized("habit.chart.thisWeek") : bar.day}});
        if (!m_fixed && conditions) {
            for (const HabitCondition& condition : *conditions)
                conditionRows.append(
                    {{QStringLiteral("met"), condition.met},
                     {QStringLiteral("statement"), HabitParts::conditionStatement(condition)},
                     {QStringLiteral("progress"), HabitParts::conditionProgress(condition).value_or(QString())}});
        }
        const QList<HistoryEntry> entries = m_links.history ? m_links.history->entries() : QList<HistoryEntry>();
        // Read once, so that all the examples are dated against the same day.
        const QDate today = m_clock.now().toLocalTime().date();
        for (const FindingExample& example : detail->examples.mid(0, kExamplesShown)) {
            const std::optional<HistoryEntry> take = HabitParts::takeOf(example, entries);
            const HabitParts::Surroundings around = HabitParts::surroundings(example, take);
            QString meta = CoachDays::shortDayOrWeekday(example.day, today).value_or(example.day);
            // The application is known only through the take, so an example not found in the
            // history shows its day alone.
            if (take && take->appId && m_links.appName)
                meta += QStringLiteral(" \u00b7 ") + m_links.appName(*take->appId);
            said.append({{QStringLiteral("lead"), around.lead},
                         {QStringLiteral("before"), example.before},
                         {QStringLiteral("after"), example.after},
                         {QStringLiteral("trail"), around.trail},
                         {QStringLiteral("meta"), meta}});
        }
        // Counted out of all the groups' examples, and out of 1 when they have none.
        qsizetype total = 0;
        for (const SkillCluster& cluster : detail->clusters)
            total += cluster.examples.size();
        total = std::max<qsizetype>(total, 1);
        // Groups of 3 and 2 examples pass 3 and 5, then 2 and 5, to the count text.
        for (const SkillCluster& cluster : detail->clusters)
            groups.append({{QStringLiteral("label"), cluster.label},
                           {QStringLiteral("rule"), cluster.rule},
                           {QStringLiteral("count"),
                            localized(QStringLiteral("habit.inside.count %lld %lld"),
                                      {qint64(cluster.examples.size()), qint64(total)})}});
        // Without a namer the application's id serves as its name.
        for (const HabitApp& app : detail->summary.apps.value_or(QList<HabitApp>()).mid(0, kAppsShown))
            where.append({{QStringLiteral("appId"), app.appId},
                          {QStringLiteral("name"), m_links.appName ? m_links.appName(app.appId) : app.appId},
                          {QStringLiteral("slips"), localized("habit.where.slips %lld", app.misses)}});
    }
    // Members and rows are all in place before changed() goes out, so a handler reading both sees
    // one habit and not a mix of two.
    m_weeks.setRows(weeks);
    m_conditions.setRows(conditionRows);
    m_said.setRows(said);
    m_groups.setRows(groups);
    m_where.setRows(where);
    Q_EMIT changed();
}

} // namespace vq
