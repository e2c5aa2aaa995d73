#pragma once

#include "coach/LearningSidebarPayload.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// One habit row of the sidebar as it is drawn.
struct SidebarHabit {
    // This week's count against last week's.
    enum class Trend {
        none, // no count last week: this week's count alone
        fewer,
        same,
        more
    };

    QString id;
    // The short label when there is one, else the label.
    QString label;
    // The label's first character in lower case, on the row's disc; "·" for an empty label.
    QString glyph;
    bool fixed = false;
    // A working habit's disc colour by its position (0, 1, 2 repeating); -1 for a fixed one.
    int dot = -1;
    // A working habit's count this week in the person's locale; a fixed one's weeks clean.
    QString count;
    Trend trend = Trend::none;
    // The arrow and last week's count ("↓ 5", "→", "↑ 5"); empty with no trend.
    QString trendText;
    // The trend spelled out; empty for a fixed habit.
    QString trendTip;

    bool operator==(const SidebarHabit&) const = default;

    static SidebarHabit working(const LearningSidebarPayload::Working& habit, int position);
    static SidebarHabit fixedOne(const LearningSidebarPayload::Fixed& habit);
    static QString glyphOf(const QString& label);
    static Trend trendOf(qint64 thisWeek, qint64 lastWeek);
};

// The habits of one of the sidebar's two groups, in the service's order.
class SidebarHabits : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the sidebar's model")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role {
        HabitIdRole = Qt::UserRole + 1,
        LabelRole,
        GlyphRole,
        FixedRole,
        DotRole,
        CountRole,
        TrendRole,
        TrendTextRole,
        TrendTipRole
    };

    explicit SidebarHabits(QObject* parent = nullptr);

    // Replaces the rows; rows that stay keep their place in a view.
    void set(QList<SidebarHabit> habits);
    const QList<SidebarHabit>& habits() const { return m_habits; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<SidebarHabit> m_habits;
};

} // namespace vq
