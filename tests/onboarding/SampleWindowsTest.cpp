// The drawn applications' rules: the messages window's initial, and the calendar's start of the
// booked meeting, the label of its block and the week's day names in a 12-hour and a 24-hour
// locale.
#include "onboarding/CalendarDates.h"
#include "onboarding/OnboardingScenes.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(SampleWindowsTest, TheInitialIsTheNamesFirstCharacterAsAReaderSeesIt)
{
    struct Row {
        QString name;
        QString initial;
    };
    const Row rows[] = {
        {QStringLiteral("Bexo"), QStringLiteral("B")},
        {QString(), QString()},
        // A letter with a combining mark, a flag and a family joined by zero-width joiners.
        {QStringLiteral("E\u0301lodie"), QStringLiteral("E\u0301")},
        {QStringLiteral("\U0001F1EB\U0001F1F7 Paris"), QStringLiteral("\U0001F1EB\U0001F1F7")},
        {QStringLiteral("\U0001F469\u200D\U0001F467 Home"), QStringLiteral("\U0001F469\u200D\U0001F467")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(OnboardingScenes::initial(row.name), row.initial) << row.name.toStdString();
}

TEST(SampleWindowsTest, TheBookedMeetingStartsAtTheNextTenOnItsDay)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    // Wednesday 15 January 2025.
    const QDate wednesday(2025, 1, 15);
    const auto at = [&](int hour, int minute) { return QDateTime(wednesday, QTime(hour, minute)); };
    struct Row {
        const char* what;
        QDateTime now;
        int day;
        QDateTime start;
    };
    const Row rows[] = {
        {"Wednesday before ten: that day", at(9, 0), 2, at(10, 0)},
        {"Wednesday at ten: a week on", at(10, 0), 2, at(10, 0).addDays(7)},
        {"Wednesday after ten: a week on", at(10, 1), 2, at(10, 0).addDays(7)},
        {"Monday from a Wednesday", at(9, 0), 0, at(10, 0).addDays(5)},
        {"Thursday from a Wednesday", at(11, 0), 3, at(10, 0).addDays(1)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CalendarDates::nextTen(row.now, row.day), row.start) << row.what;

    const QString usStart = CalendarDates::starts(at(9, 0), 2, us);
    EXPECT_TRUE(usStart.startsWith(QStringLiteral("Wed, Jan 15 · 10:00"))) << usStart.toStdString();
    EXPECT_TRUE(usStart.endsWith(QStringLiteral("AM"))) << usStart.toStdString();
    const QString deStart = CalendarDates::starts(at(10, 0), 2, de);
    EXPECT_EQ(deStart, QStringLiteral("Mi., 22. Jan. · 10:00"));
}

TEST(SampleWindowsTest, TheBlockSaysTenWithoutADayPeriodAndTheWeekRunsMondayToThursday)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(CalendarDates::tenOClock(us), QStringLiteral("10:00"));
    EXPECT_EQ(CalendarDates::tenOClock(de), QStringLiteral("10:00"));
    EXPECT_EQ(
        CalendarDates::dayNames(us),
        (QStringList{QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"), QStringLiteral("Thu")}));
    // Monday first whatever the locale's first day of the week.
    EXPECT_EQ(CalendarDates::dayNames(de).first(), de.standaloneDayName(Qt::Monday, QLocale::ShortFormat));
    EXPECT_EQ(CalendarDates::dayNames(de).size(), 4);
}

} // namespace
