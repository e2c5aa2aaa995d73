/*
 * Flattens history entries into one list of coaching findings, each row holding its own copy of
 * the entry's id, time and transcript. An entry gives rows only when it has a tip.
 */
#include "history/HistorySuggestion.h"

#include <algorithm>

namespace vq {

QString HistorySuggestion::id() const
{
    // Score, headline and transcript are left out, so two findings of one entry with equal kind,
    // before and after share an id.
    return QStringList{HistoryEntry::canonical(entryId), toWire(kind), before, after}.join(QLatin1Char('|'));
}

QList<HistorySuggestion> HistorySuggestion::from(const QList<HistoryEntry>& entries)
{
    QList<HistorySuggestion> list;
    for (const HistoryEntry& entry : entries) {
        // Skips the whole entry: asides stored without a tip do not appear either.
        if (!entry.tip)
            continue;
        const QString transcript = entry.rawText.value_or(entry.text);
        const CoachTip& tip = *entry.tip;
        list.append({entry.id, entry.createdAt, tip.kind, tip.score, tip.before, tip.after, tip.headline,
                     tip.explanation, tip.alternatives, transcript});
        // The sort works on a copy because the entries are const. Scores 2, 5, 2 come out as 5, 2,
        // 2.
        QList<CoachAside> asides = entry.also;
        std::stable_sort(asides.begin(), asides.end(),
                         [](const CoachAside& a, const CoachAside& b) { return a.score > b.score; });
        for (const CoachAside& aside : asides)
            list.append({entry.id,
                         entry.createdAt,
                         aside.kind,
                         aside.score,
                         aside.before,
                         aside.after,
                         aside.headline,
                         aside.explanation,
                         {},
                         transcript});
    }
    return list;
}

} // namespace vq
