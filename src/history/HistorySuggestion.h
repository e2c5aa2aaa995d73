#pragma once

#include "coach/findings/CoachTip.h"
#include "history/HistoryEntry.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace vq {

// One coaching finding drawn from the history, for the coach pages.
struct HistorySuggestion {
    QUuid entryId;
    QDateTime createdAt;
    CoachTipKind kind = CoachTipKind::phrasing;
    int score = 3;
    QString before;
    QString after;
    std::optional<QString> headline;
    std::optional<QString> explanation;
    QStringList alternatives; // a tip's; an aside has none
    QString transcript; // the entry's raw text when it has one, else its text

    bool operator==(const HistorySuggestion&) const = default;

    // Entry id, kind, before and after joined with "|".
    QString id() const;

    // Every finding of `entries` in their order: an entry's tip first, then its asides from the
    // highest score down (equal scores keep their order).
    static QList<HistorySuggestion> from(const QList<HistoryEntry>& entries);
};

} // namespace vq
