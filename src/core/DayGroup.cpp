/*
 * Builds a day's heading by comparing the day with the caller's `today`, never with a clock.
 */
#include "core/DayGroup.h"

#include "core/Localized.h"

namespace vq {

QString dayLabel(const QDate& day, const QDate& today, const QString& localeTag)
{
    QString name;
    if (day == today)
        name = localized("history.day.today");
    else if (day == today.addDays(-1))
        name = localized("history.day.yesterday");
    else
        name = LocaleText::formattedDate(day, QStringLiteral("EEEE"), localeTag);
    // On 1 January, the day before is "yesterday" by name yet still shows its year.
    const QString date = LocaleText::formattedDate(
        day, day.year() == today.year() ? QStringLiteral("MMMMd") : QStringLiteral("yMMMMd"), localeTag);
    return name + QStringLiteral(" \u00B7 ") + date;
}

} // namespace vq
