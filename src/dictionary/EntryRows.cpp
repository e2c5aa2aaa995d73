/*
 * Serves dictionary entries to QML as list rows, working out each role in data() from the entry
 * and a shared context instead of caching it. set() replaces both together, then tells views
 * either to rebuild or to reread every row in place. Values that depend on time, such as the life
 * bar, move on only when set() brings a new now.
 */
#include "dictionary/EntryRows.h"

#include "core/WireValue.h"
#include "dictionary/TermFacts.h"

#include <QVariantMap>

#include <algorithm>

namespace vq {

EntryRows::EntryRows(QObject* parent) : QAbstractListModel(parent) { }

void EntryRows::set(QList<DictionaryEntry> entries, Context context)
{
    // The four-iterator form also compares lengths, so an added or removed term counts as a
    // difference. Only terms are compared: a new category or use count still takes the in-place
    // path.
    const bool sameRows = std::equal(
        entries.begin(), entries.end(), m_entries.begin(), m_entries.end(),
        [](const DictionaryEntry& a, const DictionaryEntry& b) { return a.term == b.term; });
    // The reset has to open before m_entries changes, because views may hold indexes into the old
    // rows.
    if (!sameRows)
        beginResetModel();
    m_entries = std::move(entries);
    m_context = std::move(context);
    // Two empty lists count as the same rows, and there is no last row to signal for. The signal
    // names no roles, so views reread them all, which also covers a change in the context alone.
    if (!sameRows)
        endResetModel();
    else if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_entries.size()) - 1));
}

int EntryRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

QVariant EntryRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const DictionaryEntry& e = m_entries.at(index.row());
    switch (role) {
    case TermRole: return e.term;
    case CategoryRole: return toWire(e.category);
    case CategoryTitleRole: return TermCategories::title(e.category);
    case ChipFillRole: return TermCategories::colors(e.category).first;
    case ChipInkRole: return TermCategories::colors(e.category).second;
    case RestingRole: return e.isResting();
    case LearnedRole: return e.isLearned();
    case ListenOnlyRole: return e.listenOnly;
    case FactsRole: return TermFacts::facts(e);
    case RestingLineRole: return TermFacts::restingLine(e, m_context.now);
    case LifeFractionRole: return TermFacts::lifeFraction(e, m_context.now);
    case LifeFillRole: return TermFacts::lifeFillWidth(TermFacts::lifeFraction(e, m_context.now));
    case LifeLowRole: return TermFacts::lifeFraction(e, m_context.now) < TermFacts::kLifeLow;
    case LifeLabelRole: return TermFacts::lifeLabel(e, m_context.now);
    // An empty hoverTerm means no row is hovered.
    case HoveredRole: return !m_context.hoverTerm.isEmpty() && m_context.hoverTerm == e.term;
    case WhyShownRole: return m_context.insights && m_context.why == e.term && e.why.has_value();
    // Filled whether or not the panel is open; an entry without a judgement gives an empty list.
    case WhyLinesRole: {
        QVariantList lines;
        if (e.why)
            for (const TermFacts::WhyLine& l : TermFacts::whyLines(e, *e.why))
                lines << QVariantMap{{QStringLiteral("label"), l.label}, {QStringLiteral("value"), l.value}};
        return lines;
    }
    default: return {};
    }
}

QHash<int, QByteArray> EntryRows::roleNames() const
{
    return {{TermRole, "term"},
            {CategoryRole, "category"},
            {CategoryTitleRole, "categoryTitle"},
            {ChipFillRole, "chipFill"},
            {ChipInkRole, "chipInk"},
            {RestingRole, "resting"},
            {LearnedRole, "learned"},
            {ListenOnlyRole, "listenOnly"},
            {FactsRole, "facts"},
            {RestingLineRole, "restingLine"},
            {LifeFractionRole, "lifeFraction"},
            {LifeFillRole, "lifeFill"},
            {LifeLowRole, "lifeLow"},
            {LifeLabelRole, "lifeLabel"},
            {HoveredRole, "hovered"},
            {WhyShownRole, "whyShown"},
            {WhyLinesRole, "whyLines"}};
}

} // namespace vq
