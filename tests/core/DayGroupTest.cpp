/*
 * Checks how dated items are split into runs of one local day and how such a day is labelled
 * relative to today. The zone is pinned to Paris by the fixture and the cases pass today in as a
 * value, so results depend neither on the machine's zone nor on the date of the run. Items are
 * built from local times and handed over in UTC, which makes the grouping convert them back.
 */
#include "core/DayGroup.h"

#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

struct Item {
    QString name;
    QDateTime at;
};

class DayGroupTest : public ::testing::Test {
protected:
    DayGroupTest()
    {
        // tzset() makes the C library read TZ again; without it the local times below could still
        // follow the zone in force before. TZ belongs to the whole process, so the destructor
        // takes it out.
        qputenv("TZ", "Europe/Paris");
        tzset();
    }
    ~DayGroupTest() override
    {
        qunsetenv("TZ");
        tzset();
    }
    test::TestTexts texts{{{QStringLiteral("history.day.today"), QStringLiteral("Today")},
                           {QStringLiteral("history.day.yesterday"), QStringLiteral("Yesterday")}}};
    static QDateTime local(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
};

TEST_F(DayGroupTest, LabelsNameTodayYesterdayOrTheWeekdayAndTheYearOnlyWhenItDiffers)
{
    const QDate today(2026, 3, 11); // a Wednesday
    // Two days back is already a plain weekday. The year depends on the calendar year of today,
    // not on distance: January 1 goes without one, while the day before it carries 2025.
    const struct {
        QDate day;
        const char* label;
    } cases[] = {
        {today, "Today · March 11"},
        {QDate(2026, 3, 10), "Yesterday · March 10"},
        {QDate(2026, 3, 9), "Monday · March 9"},
        {QDate(2026, 1, 1), "Thursday · January 1"},
        {QDate(2025, 12, 31), "Wednesday · December 31, 2025"},
        {QDate(2027, 1, 4), "Monday · January 4, 2027"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dayLabel(c.day, today, QStringLiteral("en-US")), QString::fromUtf8(c.label))
            << c.day.toString(Qt::ISODate).toStdString();
    // Yesterday across a year's end.
    EXPECT_EQ(dayLabel(QDate(2025, 12, 31), QDate(2026, 1, 1), QStringLiteral("en-US")),
              QStringLiteral("Yesterday · December 31, 2025"));
}

TEST_F(DayGroupTest, GroupsFollowLocalDaysInListOrder)
{
    // Either side of local midnight (23:59 and 00:01 in Paris are 22:59 and 23:01 UTC on one
    // UTC day), and a day met again further down starting a second group.
    const QList<Item> items = {
        {QStringLiteral("a"), local(2026, 3, 11, 0, 1).toUTC()},
        {QStringLiteral("b"), local(2026, 3, 10, 23, 59).toUTC()},
        {QStringLiteral("c"), local(2026, 3, 10, 8, 0).toUTC()},
        {QStringLiteral("d"), local(2026, 3, 11, 9, 0).toUTC()},
    };
    const auto groups = DayGroup<Item>::group(
        items, [](const Item& i) { return i.at; }, QDate(2026, 3, 11), QStringLiteral("en-US"));
    // The runs are a, then b and c, then d: only neighbours are joined, so March 11 comes twice.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].day, QDate(2026, 3, 11));
    EXPECT_EQ(groups[0].label, QStringLiteral("Today · March 11"));
    EXPECT_EQ(groups[0].items.size(), 1);
    EXPECT_EQ(groups[1].day, QDate(2026, 3, 10));
    EXPECT_EQ(groups[1].items.size(), 2);
    EXPECT_EQ(groups[1].items[1].name, QStringLiteral("c"));
    EXPECT_EQ(groups[2].day, QDate(2026, 3, 11));
    EXPECT_TRUE(DayGroup<Item>::group(
                    {}, [](const Item& i) { return i.at; }, QDate(2026, 3, 11))
                    .isEmpty());
}

// A day the clocks change is 23 or 25 hours long: its last hour still belongs to it, and the
// next day's first minutes do not.
TEST_F(DayGroupTest, ADayTheClocksChangeKeepsItsOwnHours)
{
    // October 25 starts at 22:00 UTC the day before and lasts 25 hours, so its 23:50 is 22:50 UTC,
    // beyond a window of 24 hours. March 29 starts at 23:00 UTC the day before and lasts 23, so
    // 00:10 on the 30th is 22:10 UTC, still within such a window.
    const QList<Item> items = {
        {QStringLiteral("after the long day"), local(2026, 10, 26, 0, 10).toUTC()},
        {QStringLiteral("long day, late"), local(2026, 10, 25, 23, 50).toUTC()},
        {QStringLiteral("long day, early"), local(2026, 10, 25, 0, 20).toUTC()},
        {QStringLiteral("after the short day"), local(2026, 3, 30, 0, 10).toUTC()},
        {QStringLiteral("short day, late"), local(2026, 3, 29, 23, 50).toUTC()},
        {QStringLiteral("short day, early"), local(2026, 3, 29, 0, 20).toUTC()},
    };
    const auto groups = DayGroup<Item>::group(
        items, [](const Item& i) { return i.at; }, QDate(2026, 10, 26), QStringLiteral("en-US"));
    ASSERT_EQ(groups.size(), 4);
    const QList<QPair<QDate, qsizetype>> expected = {
        {QDate(2026, 10, 26), 1}, {QDate(2026, 10, 25), 2}, {QDate(2026, 3, 30), 1}, {QDate(2026, 3, 29), 2}};
    for (qsizetype g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(groups[g].day, expected[g].first) << g;
        EXPECT_EQ(groups[g].items.size(), expected[g].second) << g;
    }
}

} // namespace
