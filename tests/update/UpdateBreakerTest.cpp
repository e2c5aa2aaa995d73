// The bound on automatic installs.
#include "update/UpdateBreaker.h"
#include "core/Defaults.h"
#include "support/TestClock.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace vq;

namespace {

const QString kKey = QStringLiteral("update.automaticInstalls");

// UTC, so a day between two of these times is exactly 86400 seconds.
QDateTime at(int day, int hour, int second = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0, second), Qt::UTC);
}

// The unit of the stored list: seconds since the epoch as a JSON number.
double seconds(const QDateTime& t) { return double(t.toMSecsSinceEpoch()) / 1000.0; }

TEST(UpdateBreaker, AtMostThreeAutomaticInstallsADay)
{
    Defaults defaults;
    UpdateBreaker breaker(defaults);
    EXPECT_TRUE(breaker.recordAutomaticInstall(at(2, 9)));
    EXPECT_TRUE(breaker.recordAutomaticInstall(at(2, 10)));
    EXPECT_FALSE(breaker.pausedUntil(at(2, 10)).has_value());
    EXPECT_TRUE(breaker.recordAutomaticInstall(at(2, 11)));
    // Three installs fill the day; the oldest, 9:00 on the 2nd, ages out at 9:00 on the 3rd.
    EXPECT_EQ(breaker.pausedUntil(at(2, 12)), at(3, 9));

    EXPECT_FALSE(breaker.recordAutomaticInstall(at(2, 12))) << "a fourth within the day is refused";
    EXPECT_EQ(breaker.recentInstalls(at(2, 12)), (QList<QDateTime>{at(2, 9), at(2, 10), at(2, 11)}))
        << "the refusal records nothing";
}

TEST(UpdateBreaker, AnInstallAgesOutAfterADay)
{
    Defaults defaults;
    UpdateBreaker breaker(defaults);
    for (int hour : {9, 10, 11})
        ASSERT_TRUE(breaker.recordAutomaticInstall(at(2, hour)));
    // One second past a day after the 9:00 install, so just 10:00 and 11:00 still count and this
    // one is the third.
    EXPECT_TRUE(breaker.recordAutomaticInstall(at(3, 9, 1)));
    // Recording also drops the aged-out time from the saved list.
    const QJsonArray saved = defaults.array(kKey).value_or(QJsonArray());
    EXPECT_EQ(saved, (QJsonArray{seconds(at(2, 10)), seconds(at(2, 11)), seconds(at(3, 9, 1))}));
    EXPECT_EQ(breaker.pausedUntil(at(3, 9, 2)), at(3, 10)) << "paused until the third-newest ages out";
}

TEST(UpdateBreaker, StoredListsThatDoNotCount)
{
    const QDateTime now = at(10, 12);
    struct Case {
        const char* name;
        QJsonArray stored;
        // What counts before the new install: the limit is open at a full day, so 86399 seconds
        // counts and 86400 does not. One string voids the whole list, even the valid number beside
        // it.
        int counted;
        // The list is written back without the times that did not count, oldest first, with now at
        // the end.
        QJsonArray savedAfterRecord;
    };
    const Case cases[] = {
        {"a time in the future (the clock moved back)", QJsonArray{seconds(now.addSecs(60)), seconds(now.addSecs(-60))},
         1, QJsonArray{seconds(now.addSecs(-60)), seconds(now)}},
        {"a string among numbers", QJsonArray{seconds(now.addSecs(-60)), QStringLiteral("x")}, 0,
         QJsonArray{seconds(now)}},
        {"exactly a day old", QJsonArray{seconds(now.addSecs(-86400))}, 0, QJsonArray{seconds(now)}},
        {"one second short of a day", QJsonArray{seconds(now.addSecs(-86399))}, 1,
         QJsonArray{seconds(now.addSecs(-86399)), seconds(now)}},
        {"out of order", QJsonArray{seconds(now.addSecs(-10)), seconds(now.addSecs(-20))}, 2,
         QJsonArray{seconds(now.addSecs(-20)), seconds(now.addSecs(-10)), seconds(now)}},
    };
    for (const Case& c : cases) {
        Defaults defaults;
        // Stored before the breaker is made, as a list left by an earlier run would be.
        defaults.set(kKey, c.stored);
        UpdateBreaker breaker(defaults);
        EXPECT_EQ(breaker.recentInstalls(now).size(), c.counted) << c.name;
        EXPECT_TRUE(breaker.recordAutomaticInstall(now)) << c.name;
        EXPECT_EQ(defaults.array(kKey).value_or(QJsonArray()), c.savedAfterRecord) << c.name;
    }
}

} // namespace
