/*
 * Lists the history's findings as flat rows that carry their day's heading and their place in the
 * day's block. All changes go through rebuild(), which runs at construction and whenever the
 * store's entries or account change. The tab's state is not stored as such but worked out from the
 * account and the rows, and m_lastState is there to signal real changes only.
 */
#include "coach/pages/CoachTips.h"

#include "core/Clock.h"
#include "core/LocaleText.h"
#include "core/WireValue.h"
#include "history/HistoryStore.h"

namespace vq {

CoachTips::CoachTips(HistoryStore* store, Links links, Clock& clock, QObject* parent)
    : RowListModel(parent), m_store(store), m_links(std::move(links)), m_clock(clock)
{
    if (m_store) {
        connect(m_store, &HistoryStore::entriesChanged, this, &CoachTips::rebuild);
        connect(m_store, &HistoryStore::accountIdChanged, this, &CoachTips::rebuild);
    }
    rebuild();
    m_lastState = state();
}

void CoachTips::rebuild()
{
    QList<DayRow<HistorySuggestion>> rows;
    // Without an account the rows stay empty, so signing out clears the list.
    if (m_store && m_store->accountId()) {
        const QDate today = m_clock.now().toLocalTime().date();
        rows = DayRow<HistorySuggestion>::flatten(DayGroup<HistorySuggestion>::group(
            m_store->suggestions(), [](const HistorySuggestion& s) { return s.createdAt; }, today));
    }
    // A finding is its take's, by kind and words (what its id is made of).
    replaceRows(std::move(rows), [](const auto& a, const auto& b) {
        // The heading and the block flags are not compared, so a finding whose place in its day
        // has changed still counts as the same one.
        return a.item.entryId == b.item.entryId && a.item.kind == b.item.kind && a.item.before == b.item.before &&
            a.item.after == b.item.after;
    });
    // Checked after the rows are replaced, because state() depends on whether there are any. The
    // new state is stored before the signal, so a rebuild set off by a listener does not announce
    // it again.
    if (state() != m_lastState) {
        m_lastState = state();
        Q_EMIT stateChanged();
    }
}

QString CoachTips::state() const
{
    // Asked before the rows are: with no account they are empty too, and the tab would read
    // "empty".
    if (!m_store || !m_store->accountId())
        return QStringLiteral("signedOut");
    return m_rows.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

QHash<int, QByteArray> CoachTips::roleNames() const
{
    return {
        {IdRole, "tipId"},
        {KindRole, "kind"},
        {KindLabelRole, "kindLabel"},
        {BeforeRole, "before"},
        {AfterRole, "after"},
        {TimeRole, "time"},
        {DayLabelRole, "dayLabel"},
        {FirstOfDayRole, "firstOfDay"},
        {LastOfDayRole, "lastOfDay"},
        {FirstDayRole, "firstDay"},
    };
}

QVariant CoachTips::data(const QModelIndex& index, int role) const
{
    const auto* row = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!row)
        return {};
    const HistorySuggestion& tip = row->item;
    switch (role) {
    case IdRole: return tip.id();
    case KindRole: return toWire(tip.kind);
    case KindLabelRole: return kindLabel(tip.kind);
    case BeforeRole: return tip.before;
    case AfterRole: return tip.after;
    case TimeRole: return LocaleText::formattedTime(tip.createdAt.toLocalTime().time());
    case DayLabelRole: return row->dayLabel;
    case FirstOfDayRole: return row->firstOfDay;
    case LastOfDayRole: return row->lastOfDay;
    case FirstDayRole: return row->firstDay;
    default: return {};
    }
}

// Findings of the same take open the same card, as the take's id is all that is passed on.
void CoachTips::open(int row)
{
    if (const auto* r = rowAt(row); r && m_links.showSuggestionsCard)
        m_links.showSuggestionsCard(r->item.entryId);
}

} // namespace vq
