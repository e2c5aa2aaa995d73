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

} // namespace vq::CoachDays
