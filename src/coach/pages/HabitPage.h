#pragma once

#include "coach/CoachData.h"
#include "coach/pages/CoachRows.h"
#include "coach/pages/InsightCopy.h"
#include "core/Clock.h"
#include "history/HistoryEntry.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class HistoryStore;

// The parts of a habit's page that are worked out from the service's values alone.
namespace HabitParts {

// One week of the habit's chart: the rate above the bar ("–" without one), the bar's height in
// points (74 for the largest rate, at least 3), whether it is this week, its opacity and the day
// under it (empty for this week, which has its own label).
struct WeekBar {
    QString value;
    double height = 3;
    bool current = false;
    double opacity = 1;
    QString day;

    friend bool operator==(const WeekBar&, const WeekBar&) = default;
};
inline constexpr double kTallestBar = 74;
QList<WeekBar> weekBars(const QList<HabitWeek>& weeks);

// What a condition for counting the habit as fixed asks, and, while it is not met, where the
// person stands.
QString conditionStatement(const HabitCondition& condition);
std::optional<QString> conditionProgress(const HabitCondition& condition);
// The share of conditions met (0 with none).
double conditionsMet(const QList<HabitCondition>& conditions);

// The badge over the rule: clean weeks of a fixed habit, else this week's slips against last
// week's. Nothing without weeks.
std::optional<QString> badge(const SkillDetailPayload& detail);
// The header's line: the area of the report holding the habit, and since when it is worked on or
// fixed, joined by " · ".
QString headerLine(const SkillSummary& summary, const std::optional<SkillsList>& skills);

// The newest take whose tip, or one of whose asides, is the example; takes without a tip are not
// looked at.
std::optional<HistoryEntry> takeOf(const FindingExample& example, const QList<HistoryEntry>& entries);
// The example inside what was said in that take: the words before it, then after it. Both empty
// when the take is unknown or the example's words are not found in it (case aside).
struct Surroundings {
    QString lead;
    QString trail;
    bool found = false;
};
Surroundings surroundings(const FindingExample& example, const std::optional<HistoryEntry>& take);

} // namespace HabitParts

// One habit's page: its title while the detail loads (the sidebar's label, or a standard title),
// then the habit's header line, badge and rule, its weekly chart, the examples of what the person
// said, the groups of similar slips, what it takes to count as fixed and where it slips. Opening a habit asks the coach
// for its detail.
class HabitPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pages")
    Q_PROPERTY(QString habitId READ habitId NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Empty when the habit has no rule.
    Q_PROPERTY(QString rule READ rule NOTIFY changed)
    // Empty when there is nothing to say under the title.
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    // Empty when the habit has no badge; `fixed` colours it.
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    Q_PROPERTY(bool fixed READ fixed NOTIFY changed)
    // The weekly chart. Roles: value, barHeight, current, barOpacity, day.
    Q_PROPERTY(vq::CoachRows* weeks READ weeks CONSTANT)
    // The right column's first panel: "watching" for a fixed habit, "toFixed" with its
    // conditions, or empty.
    Q_PROPERTY(QString statePanel READ statePanel NOTIFY changed)
    // Roles: met, statement, progress.
    Q_PROPERTY(vq::CoachRows* conditions READ conditions CONSTANT)
    Q_PROPERTY(double conditionsMet READ conditionsMet NOTIFY changed)
    // The first six examples, found again in the takes when they can be. Roles: lead, before,
    // after, trail, meta.
    Q_PROPERTY(vq::CoachRows* said READ said CONSTANT)
    // Roles: label, rule, count.
    Q_PROPERTY(vq::CoachRows* groups READ groups CONSTANT)
    // The service is still grouping the examples.
    Q_PROPERTY(bool groupsPending READ groupsPending NOTIFY changed)
    // The first five applications. Roles: appId, name, slips.
    Q_PROPERTY(vq::CoachRows* where READ where CONSTANT)
public:
    struct Links {
        // The sidebar's label of a habit it lists.
        std::function<std::optional<QString>(const QString&)> sidebarLabel;
        InsightCopy::AppNamer appName;
        // The takes the examples are looked for in (none: examples stand alone).
        HistoryStore* history = nullptr;
    };

    // `coach` must outlive the page. The local date of the clock's wall time is today for the
    // examples' days.
    HabitPage(CoachData& coach, Links links, Clock& clock = Clock::shared(), QObject* parent = nullptr);

    // Shows the habit `id` and asks for its detail (attempt 0, as each time the page shows).
    Q_INVOKABLE void open(const QString& id);
    // An example in its sentence as styled text, every part escaped: the words around it in
    // `ink`, its own words struck in `bark`, the fix after a space in `accent`, semibold.
    Q_INVOKABLE static QString sentenceMarkup(const QString& lead, const QString& before, const QString& after,
                                              const QString& trail, const QColor& ink, const QColor& bark,
                                              const QColor& accent);

    QString habitId() const { return m_id; }
    bool loaded() const { return m_loaded; }
    QString title() const { return m_title; }
    QString rule() const { return m_rule; }
    QString headerLine() const { return m_headerLine; }
    QString badge() const { return m_badge; }
    bool fixed() const { return m_fixed; }
    CoachRows* weeks() { return &m_weeks; }
    QString statePanel() const { return m_statePanel; }
    CoachRows* conditions() { return &m_conditions; }
    double conditionsMet() const { return m_conditionsMet; }
    CoachRows* said() { return &m_said; }
    CoachRows* groups() { return &m_groups; }
    bool groupsPending() const { return m_groupsPending; }
    CoachRows* where() { return &m_where; }

Q_SIGNALS:
    void changed();

private:
    void fill();

    CoachData& m_coach;
    Links m_links;
    Clock& m_clock;
    QString m_id;
    bool m_loaded = false;
    QString m_title;
    QString m_rule;
    QString m_headerLine;
    QString m_badge;
    bool m_fixed = false;
    QString m_statePanel;
    double m_conditionsMet = 0;
    bool m_groupsPending = false;
    CoachRows m_weeks{{"value", "barHeight", "current", "barOpacity", "day"}};
    CoachRows m_conditions{{"met", "statement", "progress"}};
    CoachRows m_said{{"lead", "before", "after", "trail", "meta"}};
    CoachRows m_groups{{"label", "rule", "count"}};
    CoachRows m_where{{"appId", "name", "slips"}};
};

} // namespace vq
