#pragma once

#include "coach/LearningReport.h"
#include "coach/pages/CoachRows.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// Which way a habit's weekly slips go: the last two weeks against the two before them.
enum class HabitTrend {
    fresh, // too few weeks to say
    falling,
    steady,
    rising
};
HabitTrend habitTrend(const SkillSummary& skill);
QString habitTrendWord(HabitTrend trend);

// The points of a habit's weekly line in a frame of `size`: one per value from left to right, 0 at
// the bottom and 1.15 times the largest value (at least 0.1) at the top. Nothing for fewer than two.
QList<QPointF> habitSparkline(const QList<double>& values, QSizeF size);
inline constexpr QSizeF kSparklineSize{110, 26};

// The habits tab: the habits worked on, ranked as the report lists them, and those fixed.
class CoachHabits : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pages")
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    // Roles: habitId, rank, label, description, spark (points in kSparklineSize), perWeek, trend,
    // falling.
    Q_PROPERTY(vq::CoachRows* working READ working CONSTANT)
    // Roles: habitId, label, status.
    Q_PROPERTY(vq::CoachRows* fixed READ fixed CONSTANT)
public:
    explicit CoachHabits(QObject* parent = nullptr);

    // Shows the report's habits (nothing: not loaded). `shortDay` writes a "yyyy-MM-dd" day as
    // its abbreviated month and day, or nothing when it is no date.
    void show(const std::optional<SkillsList>& skills,
              const std::function<std::optional<QString>(const QString&)>& shortDay = {});

    bool loaded() const { return m_loaded; }
    CoachRows* working() { return &m_working; }
    CoachRows* fixed() { return &m_fixed; }

Q_SIGNALS:
    void changed();

private:
    bool m_loaded = false;
    CoachRows m_working{{"habitId", "rank", "label", "description", "spark", "perWeek", "trend", "falling"}};
    CoachRows m_fixed{{"habitId", "label", "status"}};
};

} // namespace vq
