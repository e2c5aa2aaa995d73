#include "coach/pages/CoachDays.h"

#include "core/LocaleText.h"

namespace vq::CoachDays {

std::optional<QDate> dayDate(const QString& day)
{
    // A full timestamp names its day in its first ten characters.
    QList<int> numbers;
    for (const QString& piece : day.left(10).split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = piece.toInt(&ok, 10);
        if (ok)
            numbers.append(number);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    const QDate date(numbers[0], numbers[1], numbers[2]);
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
    // Today, the five days before it and any later day read as weekdays.
    if (date->daysTo(today) < 6)
        return LocaleText::formattedDate(*date, QStringLiteral("EEE"));
    return LocaleText::formattedDate(*date, QStringLiteral("MMMd"));
}

} // namespace vq::CoachDays
