/*
 * Turns the habits of a learning summary into display-ready rows and serves them to QML as a flat
 * list model. The two factories, one for habits being worked on and one for fixed ones, do all the
 * formatting, so data() only hands out stored fields by role. Locale and translated text are
 * therefore settled when a row is built, and a later language change shows only after new rows are
 * set. Replacing the rows resets the whole model, unless the new rows equal the old.
 */
#include "window/SidebarHabits.h"

#include "core/Localized.h"
#include "core/WireValue.h"

#include <QLocale>
#include <QTextBoundaryFinder>

namespace vq {

// data() passes the trend through toWire, so QML sees these words and not the enum's numbers.
template <>
struct WireTable<SidebarHabit::Trend> {
    static constexpr const char* name = "habit trend";
    static constexpr WireRow<SidebarHabit::Trend> rows[] = {{SidebarHabit::Trend::none, "none"},
                                                            {SidebarHabit::Trend::fewer, "fewer"},
                                                            {SidebarHabit::Trend::same, "same"},
                                                            {SidebarHabit::Trend::more, "more"}};
};

namespace {

// A short label that is present but empty still wins over the full one, and the row's glyph is
// then the dot.
QString labelOf(const QString& label, const std::optional<QString>& shortLabel) { return shortLabel.value_or(label); }

} // namespace

QString SidebarHabit::glyphOf(const QString& label)
{
    if (label.isEmpty())
        return QStringLiteral("·");
    // Cutting at a grapheme boundary keeps a letter with its combining marks, or an emoji of
    // several code units, in one piece. With no boundary found, the whole label is used.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, label);
    const qsizetype end = graphemes.toNextBoundary();
    return label.left(end > 0 ? end : label.size()).toLower();
}

SidebarHabit::Trend SidebarHabit::trendOf(qint64 thisWeek, qint64 lastWeek)
{
    // With 3 this week, a last week of 0 gives none, 5 gives fewer, 3 gives same and 2 gives more.
    if (lastWeek == 0)
        return Trend::none;
    return thisWeek < lastWeek ? Trend::fewer : thisWeek == lastWeek ? Trend::same : Trend::more;
}

SidebarHabit SidebarHabit::working(const LearningSidebarPayload::Working& habit, int position)
{
    const QLocale locale;
    SidebarHabit row;
    row.id = habit.id;
    row.label = labelOf(habit.label, habit.shortLabel);
    row.glyph = glyphOf(row.label);
    // Position 4 gives 1, the same dot as position 1.
    row.dot = position % 3;
    row.count = locale.toString(habit.thisWeek);
    row.trend = trendOf(habit.thisWeek, habit.lastWeek);
    switch (row.trend) {
    case Trend::none: break;
    case Trend::fewer: row.trendText = QStringLiteral("↓ ") + locale.toString(habit.lastWeek); break;
    case Trend::same: row.trendText = QStringLiteral("→"); break;
    case Trend::more: row.trendText = QStringLiteral("↑ ") + locale.toString(habit.lastWeek); break;
    }
    // Set for every trend, none included, with this week's count first.
    row.trendTip = localized(QStringLiteral("frame.sidebar.habit.trend %lld %lld"), {habit.thisWeek, habit.lastWeek});
    return row;
}

SidebarHabit SidebarHabit::fixedOne(const LearningSidebarPayload::Fixed& habit)
{
    SidebarHabit row;
    row.id = habit.id;
    row.label = labelOf(habit.label, habit.shortLabel);
    row.glyph = glyphOf(row.label);
    row.fixed = true;
    row.count = localized("frame.sidebar.weeksClean %lld", habit.weeksClean);
    return row;
}

SidebarHabits::SidebarHabits(QObject* parent) : QAbstractListModel(parent) { }

void SidebarHabits::set(QList<SidebarHabit> habits)
{
    // An unchanged list leaves before the reset, so views keep their delegates.
    if (habits == m_habits)
        return;
    // Compared before the move below overwrites the old rows.
    const bool counted = habits.size() != m_habits.size();
    beginResetModel();
    m_habits = std::move(habits);
    endResetModel();
    // Sent after the reset has ended, so a listener reading count gets the new size.
    if (counted)
        Q_EMIT countChanged();
}

// Rows have no children, so a valid parent has none to report.
int SidebarHabits::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_habits.size()); }

QVariant SidebarHabits::data(const QModelIndex& index, int role) const
{
    // Also turns away indexes of another model or past the last row, which keeps at() in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const SidebarHabit& habit = m_habits.at(index.row());
    switch (role) {
    case HabitIdRole: return habit.id;
    case LabelRole: return habit.label;
    case GlyphRole: return habit.glyph;
    case FixedRole: return habit.fixed;
    case DotRole: return habit.dot;
    case CountRole: return habit.count;
    case TrendRole: return toWire(habit.trend);
    case TrendTextRole: return habit.trendText;
    case TrendTipRole: return habit.trendTip;
    }
    return {};
}

QHash<int, QByteArray> SidebarHabits::roleNames() const
{
    return {{HabitIdRole, "habitId"},       {LabelRole, "habitLabel"},
            {GlyphRole, "habitGlyph"},      {FixedRole, "habitFixed"},
            {DotRole, "habitDot"},          {CountRole, "habitCount"},
            {TrendRole, "habitTrend"},      {TrendTextRole, "habitTrendText"},
            {TrendTipRole, "habitTrendTip"}};
}

} // namespace vq
