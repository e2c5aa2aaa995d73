/*
 * Picks the latest takes worth pasting again and joins a range of them into one text. Lists run
 * newest first throughout; only the pieces of a paste are turned round, so that they read in the
 * order they were made.
 */
#include "history/RecentTakes.h"

#include <algorithm>

namespace vq::RecentTakes {

QList<Item> items(const QList<HistoryEntry>& entriesNewestFirst)
{
    QList<Item> kept;
    // The limit counts entries looked at, not kept: if the first 50 all failed, the result is
    // empty even when older ones would do.
    const qsizetype looked = std::min<qsizetype>(kLooked, entriesNewestFirst.size());
    for (qsizetype i = 0; i < looked; ++i) {
        const HistoryEntry& entry = entriesNewestFirst[i];
        if (entry.failed || entry.noSpeech.value_or(false) || entry.text.trimmed().isEmpty())
            continue;
        kept.append(Item{entry.text, entry.createdAt, entry.appId});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Item& a, const Item& b) { return a.createdAt > b.createdAt; });
    if (kept.size() > kKept)
        kept.resize(kKept);
    return kept;
}

std::optional<QStringList> pastePieces(const QList<Item>& newestFirst, qint64 count, qint64 offset)
{
    // Subtracting the offset, already known to lie inside the list, avoids the overflow that
    // offset + count could meet. With 3 items and offset 1, a count of 2 passes and 3 does not.
    if (count <= 0 || offset < 0 || offset >= newestFirst.size() || count > newestFirst.size() - offset)
        return std::nullopt;
    QStringList texts;
    for (qint64 i = offset + count - 1; i >= offset; --i)
        texts.append(newestFirst[qsizetype(i)].text);
    return texts;
}

std::optional<QString> pasteText(const QList<Item>& newestFirst, qint64 count, qint64 offset)
{
    const std::optional<QStringList> pieces = pastePieces(newestFirst, count, offset);
    if (!pieces)
        return std::nullopt;
    return pieces->join(QLatin1Char('\n'));
}

} // namespace vq::RecentTakes
