#pragma once

// The takes a person can paste again: the newest few delivered takes of the history, and the
// text of a range of them as one paste. Pure; any thread.

#include "history/HistoryEntry.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq::RecentTakes {

// How many history entries are looked at, and how many of them can be pasted again.
inline constexpr int kLooked = 50;
inline constexpr int kKept = 3;

struct Item {
    QString text;
    QDateTime createdAt;
    std::optional<QString> appId;
    bool operator==(const Item&) const = default;
};

// The newest delivered takes among the first 50 entries (newest first): failed takes, takes
// without speech and blank texts are left out; at most 3, newest first.
QList<Item> items(const QList<HistoryEntry>& entriesNewestFirst);

// The texts of items `offset` to `offset + count - 1` of the newest-first list, oldest first;
// none when the range is empty or does not lie within the list.
std::optional<QStringList> pastePieces(const QList<Item>& newestFirst, qint64 count, qint64 offset);

// Those texts joined by line feeds.
std::optional<QString> pasteText(const QList<Item>& newestFirst, qint64 count, qint64 offset);

} // namespace vq::RecentTakes
