#pragma once

#include "coach/CoachData.h"
#include "coach_pages/CoachRows.h"
#include "coach_pages/InsightCopy.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// One habit's page: its title while the detail loads (the sidebar's label, or a standard title),
// then the habit's rule, the examples of what the person said, the groups of similar slips and
// where the habit slips. Opening a habit asks the coach for its detail.
class HabitPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pages")
    Q_PROPERTY(QString habitId READ habitId NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // Empty when the habit has no rule.
    Q_PROPERTY(QString rule READ rule NOTIFY changed)
    // The first six examples. Roles: before, after, headline, explanation.
    Q_PROPERTY(vq::CoachRows* said READ said CONSTANT)
    // Roles: label, rule, count.
    Q_PROPERTY(vq::CoachRows* groups READ groups CONSTANT)
    // The service is still grouping the examples.
    Q_PROPERTY(bool groupsPending READ groupsPending NOTIFY changed)
    // The first five applications. Roles: name, slips.
    Q_PROPERTY(vq::CoachRows* where READ where CONSTANT)
public:
    struct Links {
        // The sidebar's label of a habit it lists.
        std::function<std::optional<QString>(const QString&)> sidebarLabel;
        InsightCopy::AppNamer appName;
    };

    // `coach` must outlive the page.
    HabitPage(CoachData& coach, Links links, QObject* parent = nullptr);

    // Shows the habit `id` and asks for its detail (attempt 0, as each time the page shows).
    Q_INVOKABLE void open(const QString& id);

    QString habitId() const { return m_id; }
    bool loaded() const { return m_loaded; }
    QString title() const { return m_title; }
    QString rule() const { return m_rule; }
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
    QString m_id;
    bool m_loaded = false;
    QString m_title;
    QString m_rule;
    bool m_groupsPending = false;
    CoachRows m_said{{"before", "after", "headline", "explanation"}};
    CoachRows m_groups{{"label", "rule", "count"}};
    CoachRows m_where{{"name", "slips"}};
};

} // namespace vq
