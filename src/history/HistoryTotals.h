#pragma once

#include "core/Decoding.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

namespace vq {

// An account's running totals: they outlive the entry cap (a dropped entry still counts) and are
// kept in "totals.json".
struct HistoryTotals {
    static constexpr int kMaxActiveDays = 400;

    qint64 words = 0;
    qint64 dictations = 0;
    double seconds = 0;
    qint64 suggestions = 0; // 1 per lead tip and 1 per aside received
    QStringList activeDays; // day keys, unique, ascending, the latest 400

    bool operator==(const HistoryTotals&) const = default;

    // The day of `date` in the local calendar and time zone, "yyyy-mm-dd" (keys sort by date).
    static QString key(const QDateTime& date);
    static QString key(const QDate& day);

    // Records the day of `date` as active.
    void noteActive(const QDateTime& date);
    // Adds day keys (the service's), keeping them unique, ascending and the latest 400.
    void mergeActiveDays(const QStringList& days);
    // Active days in a row ending today, or ending yesterday while today has none yet.
    int streakDays(const QDate& today) const;

    // All five keys are required.
    static Decoded<HistoryTotals> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};

// The five counts as the totals file and the service's statistics both hold them (seconds a
// number in the one, a whole number in the other), all required.
template <class Counts>
Decoded<Counts> decodeCounts(const QJsonValue& value, const char* what);

} // namespace vq
