/*
 * Maintains the list of active days and converts the totals to and from JSON. Days are text keys
 * of fixed width, so plain string order is date order; merging relies on this to sort, drop
 * repeats and trim the oldest, and the streak looks up the same keys. One field table, templated
 * on the type of the counts, serves both the totals file and the service's statistics, which keeps
 * their key names alike.
 */
#include "history/HistoryTotals.h"

#include "core/JsonFields.h"
#include "history/HistoryApi.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace vq {

QString HistoryTotals::key(const QDateTime& date) { return key(date.toLocalTime().date()); }

QString HistoryTotals::key(const QDate& day)
{
    // The zero padding carries the sort order: month "03" sorts before "10", while an unpadded "3"
    // would sort after it.
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

void HistoryTotals::noteActive(const QDateTime& date)
{
    const QString k = key(date);
    // Further takes on the same day usually match the last key, which spares the scan; either
    // match spares the sort.
    if ((!activeDays.isEmpty() && activeDays.last() == k) || activeDays.contains(k))
        return;
    mergeActiveDays({k});
}

void HistoryTotals::mergeActiveDays(const QStringList& days)
{
    QStringList merged = activeDays + days;
    std::sort(merged.begin(), merged.end());
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    // The oldest keys are at the front after sorting: of 403 keys the first 3 go.
    if (merged.size() > kMaxActiveDays)
        merged.erase(merged.begin(), merged.end() - kMaxActiveDays);
    activeDays = std::move(merged);
}

int HistoryTotals::streakDays(const QDate& today) const
{
    const QSet<QString> days(activeDays.begin(), activeDays.end());
    QDate day = today;
    // A today without takes does not break the streak: with only yesterday and the day before
    // active, counting starts at yesterday and gives 2.
    if (!days.contains(key(day))) {
        day = day.addDays(-1);
        if (!days.contains(key(day)))
            return 0;
    }
    int streak = 0;
    while (days.contains(key(day))) {
        ++streak;
        day = day.addDays(-1);
    }
    return streak;
}

namespace {

template <class Counts>
constexpr auto countFields(const char* what)
{
    return Json::fields<Counts>(
        what, Json::required("words", &Counts::words), Json::required("dictations", &Counts::dictations),
        // A number that is not finite is written as 0, which any reader takes.
        Json::required("seconds", &Counts::seconds).writeAs([](auto seconds) {
            // The cast lets one check serve whole-number seconds as well, and decltype keeps the
            // zero in the field's own type.
            return std::isfinite(double(seconds)) ? seconds : decltype(seconds){};
        }),
        Json::required("suggestions", &Counts::suggestions), Json::required("activeDays", &Counts::activeDays));
}

constexpr auto kTotalsFields = countFields<HistoryTotals>("the totals");

} // namespace

template <class Counts>
Decoded<Counts> decodeCounts(const QJsonValue& value, const char* what)
{
    return countFields<Counts>(what).read(value);
}

// The template's body is visible only here, so each type that other files decode needs its
// instantiation here to link.
template Decoded<HistoryApi::Stats> decodeCounts(const QJsonValue&, const char*);

Decoded<HistoryTotals> HistoryTotals::fromJson(const QJsonValue& value) { return kTotalsFields.read(value); }

QJsonObject HistoryTotals::toJson() const { return kTotalsFields.write(*this); }

} // namespace vq
