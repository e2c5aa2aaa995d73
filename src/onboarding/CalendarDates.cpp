/*
 * Finds the next ten o'clock on a chosen weekday and formats it, its time and the day names for a
 * locale. The static functions take the moment and locale as arguments; the invokable ones fill
 * them in from the shared clock and the default locale.
 */
#include "onboarding/CalendarDates.h"

#include "core/Clock.h"
#include "core/LocaleText.h"

namespace vq {

QDateTime CalendarDates::nextTen(const QDateTime& now, int day)
{
    const int weekday = day + 1; // Qt counts Monday as 1
    // Eight days are tried, today included: on a Wednesday at exactly 10:00, today's ten is not
    // later than now, so the answer is seven days ahead.
    for (int ahead = 0; ahead <= 7; ++ahead) {
        const QDate date = now.date().addDays(ahead);
        if (date.dayOfWeek() != weekday)
            continue;
        // UTC input stays in UTC; any other time spec yields local time.
        const QDateTime ten(date, QTime(10, 0), now.timeSpec() == Qt::UTC ? Qt::UTC : Qt::LocalTime);
        if (ten.isValid() && ten > now)
            return ten;
    }
    // A day such as 7 becomes weekday 8, which no date matches, and ends here.
    return now;
}

QString CalendarDates::starts(const QDateTime& now, int day, const QLocale& locale)
{
    const QDateTime start = nextTen(now, day);
    const QString tag = locale.bcp47Name();
    return LocaleText::formattedDate(start.date(), QStringLiteral("EEEMMMd"), tag) + QStringLiteral(" · ") +
        LocaleText::formattedTime(start.time(), tag);
}

QString CalendarDates::tenOClock(const QLocale& locale)
{
    // "J": the locale's hour, in its own 12- or 24-hour cycle, without a day-period marker.
    return LocaleText::formattedDateTime(QDateTime(QDate(2025, 1, 15), QTime(10, 0)), QStringLiteral("Jmm"),
                                         locale.bcp47Name());
}

QStringList CalendarDates::dayNames(const QLocale& locale)
{
    QStringList names;
    for (int day = Qt::Monday; day <= Qt::Thursday; ++day)
        names.append(locale.standaloneDayName(day, QLocale::ShortFormat));
    return names;
}

QString CalendarDates::startsFor(int day) const { return starts(Clock::shared().now(), day, QLocale()); }

QString CalendarDates::tenOClock() const { return tenOClock(QLocale()); }

QStringList CalendarDates::dayNames() const { return dayNames(QLocale()); }

} // namespace vq
