#include "history/HistoryTotals.h"

#include "core/Encoding.h"
#include "history/HistoryApi.h"

#include <QJsonArray>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace vq {

QString HistoryTotals::key(const QDateTime& date) { return key(date.toLocalTime().date()); }

QString HistoryTotals::key(const QDate& day)
{
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

void HistoryTotals::noteActive(const QDateTime& date)
{
    const QString k = key(date);
    if ((!activeDays.isEmpty() && activeDays.last() == k) || activeDays.contains(k))
        return;
    mergeActiveDays({k});
}

void HistoryTotals::mergeActiveDays(const QStringList& days)
{
    QStringList merged = activeDays + days;
    std::sort(merged.begin(), merged.end());
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    if (merged.size() > kMaxActiveDays)
        merged.erase(merged.begin(), merged.end() - kMaxActiveDays);
    activeDays = std::move(merged);
}

int HistoryTotals::streakDays(const QDate& today) const
{
    const QSet<QString> days(activeDays.begin(), activeDays.end());
    QDate day = today;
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

template <class Counts>
Decoded<Counts> decodeCounts(const QJsonValue& value, const char* what)
{
    Json::ObjectReader read(value, what);
    Counts c;
    c.words = read.required<qint64>("words");
    c.dictations = read.required<qint64>("dictations");
    c.seconds = read.required<decltype(c.seconds)>("seconds");
    c.suggestions = read.required<qint64>("suggestions");
    c.activeDays = read.required<QStringList>("activeDays");
    return read.finish(std::move(c));
}

template Decoded<HistoryApi::Stats> decodeCounts(const QJsonValue&, const char*);

Decoded<HistoryTotals> HistoryTotals::fromJson(const QJsonValue& value)
{
    return decodeCounts<HistoryTotals>(value, "the totals");
}

QJsonObject HistoryTotals::toJson() const
{
    Json::ObjectWriter write;
    write.required("words", words);
    write.required("dictations", dictations);
    write.required("seconds", std::isfinite(seconds) ? seconds : 0.0);
    write.required("suggestions", suggestions);
    write.required("activeDays", activeDays);
    return write.finish();
}

} // namespace vq
