#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The service's days ("2025-03-04", as it writes them) for the coach pages.
namespace vq::CoachDays {

// The day a text names by its first ten characters: three numbers joined by hyphens, year,
// month and day ("2025-03-04", or a full timestamp "2025-03-04T10:00:00Z"); nothing for any other
// text or an impossible date.
std::optional<QDate> dayDate(const QString& day);
// The day as its abbreviated month and day in the current language ("Mar 4"); nothing when the
// text is not a day.
std::optional<QString> shortDay(const QString& day);
// The same, but a day fewer than six days before `today` (today and later days included) reads
// as its abbreviated weekday ("Tue").
std::optional<QString> shortDayOrWeekday(const QString& day, const QDate& today);

} // namespace vq::CoachDays
