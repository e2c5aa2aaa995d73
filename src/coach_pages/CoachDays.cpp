/*
 * Parses yyyy-MM-dd days and writes them short; both formatters go through `dayDate`, so text that
 * is no real date, such as 30 February, yields nothing.
 */
#include "coach_pages/CoachDays.h"

#include "core/LocaleText.h"

namespace vq::CoachDays {

std::optional<QDate> dayDate(const QString& day)
{
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QString> shortDay(const QString& day)
{
    const std::optional<QDate> date = dayDate(day);
    return date ? std::optional<QString>(LocaleText::formattedDate(*date, QStringLiteral("MMMd"))) : std::nullopt;
}

std::optional<QString> shortDayOrWeekday(const QString& day, const QDate& today)
{
    const std::optional<QDate> date = dayDate(day);
    if (!date)
        return std::nullopt;
    const qint64 before = date->daysTo(today);
    // Today and up to five days back show the weekday; six days back or more, or a day after
    // `today` (a negative count), shows month and day.
    if (before >= 0 && before < 6)
        return LocaleText::formattedDate(*date, QStringLiteral("EEE"));
    return LocaleText::formattedDate(*date, QStringLiteral("MMMd"));
}

} // namespace vq::CoachDays
