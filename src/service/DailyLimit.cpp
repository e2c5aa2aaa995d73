/*
 * Words the daily limit for the user and measures the time to the next UTC midnight. line() takes
 * its choice of message from messageName(), so the two agree on the day.
 */
#include "service/DailyLimit.h"

#include "core/Localized.h"

namespace vq {

QString DailyLimit::messageName(const QDateTime& now, const QTimeZone& zone) const
{
    if (everyone)
        return QStringLiteral("dailyLimitEveryone");
    // Days are compared in the user's zone. From 22:00 to 00:00 UTC crosses a day in UTC, but at
    // UTC-5 it is 17:00 to 19:00 on one day.
    const bool sameDay = until.toTimeZone(zone).date() == now.toTimeZone(zone).date();
    return sameDay ? QStringLiteral("dailyLimit") : QStringLiteral("dailyLimitTomorrow");
}

QString DailyLimit::line(const QDateTime& now, const QTimeZone& zone, const QLocale& locale) const
{
    const QString name = messageName(now, zone);
    if (everyone)
        return localized("pill.msg.dailyLimitEveryone");
    const QString at = time(until, zone, locale);
    return name == QLatin1String("dailyLimit") ? localized("pill.msg.dailyLimit %@", at)
                                               : localized("pill.msg.dailyLimitTomorrow %@", at);
}

double DailyLimit::secondsToUTCMidnight(const QDateTime& date)
{
    const QDateTime utc = date.toUTC();
    // 23:59:30 UTC gives 30.0, and midnight itself gives 86400.0.
    const QDateTime midnight(utc.date().addDays(1), QTime(0, 0), Qt::UTC);
    if (!midnight.isValid())
        return 86400.0;
    return double(utc.msecsTo(midnight)) / 1000.0;
}

QString DailyLimit::time(const QDateTime& date, const QTimeZone& zone, const QLocale& locale)
{
    return locale.toString(date.toTimeZone(zone).time(), QLocale::ShortFormat);
}

} // namespace vq
