/*
 * Keeps the page's fields and rows in step with the details the coach holds. `open` picks the
 * habit, and `fill` rebuilds the page from what is held for it at that moment, both on opening and
 * whenever the details change. Each fill replaces the title, rule, flags and rows, so nothing of
 * the previous habit stays.
 */
#include "coach_pages/HabitPage.h"

#include "core/Localized.h"

namespace vq {

namespace {

QString s(const char* text) { return QString::fromLatin1(text); }

constexpr qsizetype kExamplesShown = 6;
constexpr qsizetype kAppsShown = 5;

} // namespace

HabitPage::HabitPage(CoachData& coach, Links links, QObject* parent)
    : QObject(parent), m_coach(coach), m_links(std::move(links))
{
    connect(&m_coach, &CoachData::detailsChanged, this, &HabitPage::fill);
}

void HabitPage::open(const QString& id)
{
    m_id = id;
    // Filled before the load starts, so the page at once shows a detail already held or the
    // fallback title; a detail that loads later comes in through detailsChanged.
    fill();
    if (!id.isEmpty())
        m_coach.startLoadDetail(id);
}

void HabitPage::fill()
{
    const auto found = m_coach.details().constFind(m_id);
    // Null while no detail is held for the habit: the title then falls back, and the rule, the
    // pending flag and the rows are cleared.
    const SkillDetailPayload* detail = found == m_coach.details().constEnd() ? nullptr : &*found;
    m_loaded = detail != nullptr;
    if (detail) {
        m_title = detail->summary.label;
    } else {
        const std::optional<QString> label = m_links.sidebarLabel ? m_links.sidebarLabel(m_id) : std::nullopt;
        m_title = label ? *label : localized("frame.habit.fallbackTitle");
    }
    m_rule = detail ? detail->rule.value_or(QString()) : QString();
    m_groupsPending = detail && detail->clusters.isEmpty() && detail->clustersPending;

    QList<QVariantMap> said;
    QList<QVariantMap> groups;
    QList<QVariantMap> where;
    if (detail) {
        for (const FindingExample& example : detail->examples.mid(0, kExamplesShown))
            said.append({{s("before"), example.before},
                         {s("after"), example.after},
                         {s("headline"), example.headline},
                         {s("explanation"), example.explanation}});
        // Counted out of all the groups' examples, and out of 1 when they have none.
        qsizetype total = 0;
        // Groups of 3 and 2 examples make a total of 5, so the first group's count text gets 3 and
        // 5.
        for (const SkillCluster& cluster : detail->clusters)
            total += cluster.examples.size();
        total = std::max<qsizetype>(total, 1);
        for (const SkillCluster& cluster : detail->clusters)
            groups.append({{s("label"), cluster.label},
                           {s("rule"), cluster.rule},
                           {s("count"),
                            localized(QStringLiteral("habit.inside.count %lld %lld"),
                                      {qint64(cluster.examples.size()), qint64(total)})}});
        // A habit without an application list gives no rows; without a namer the application's id
        // serves as its name.
        for (const HabitApp& app : detail->summary.apps.value_or(QList<HabitApp>()).mid(0, kAppsShown))
            where.append({{s("name"), m_links.appName ? m_links.appName(app.appId) : app.appId},
                          {s("slips"), localized("habit.where.slips %lld", app.misses)}});
    }
    m_said.setRows(said);
    m_groups.setRows(groups);
    m_where.setRows(where);
    // Comes last, so that whoever reads the page on this signal finds fields and rows of the same
    // habit.
    Q_EMIT changed();
}

} // namespace vq
