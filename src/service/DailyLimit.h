#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

namespace vq {

// The service's daily dictation limit has been reached: until when, and whether for everyone
// (code "daily_limit_global") or for this person ("daily_limit_user").
struct DailyLimit {
    QDateTime until;
    bool everyone = false;

    bool operator==(const DailyLimit& other) const { return until == other.until && everyone == other.everyone; }

    // The pill message that fits at `now`: "dailyLimitEveryone", else "dailyLimit" when `until`
    // falls on the same day as `now` in `zone`, else "dailyLimitTomorrow".
    QString messageName(const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone()) const;
    // The one-line text of that message, with `until`'s time of day in `zone` and `locale`.
    QString line(const QDateTime& now, const QTimeZone& zone = QTimeZone::systemTimeZone(),
                 const QLocale& locale = QLocale()) const;

    // Seconds from `date` to the next 00:00:00 UTC strictly after it (a whole day at midnight).
    static double secondsToUTCMidnight(const QDateTime& date);
    // `date`'s time of day, hours and minutes in the locale's own short form (12- or 24-hour).
    static QString time(const QDateTime& date, const QTimeZone& zone, const QLocale& locale);
};

} // namespace vq
