// A coached take's card on the pill, on real peers. The fake holds back the poll that would bring
// the coach's final answer, so the card on the pill is the lead the stream brought while the
// coach is still at work. Untouched it leaves by itself after the standard dwell (10 s); with the
// pointer resting on it, it stays, and it leaves once the pointer has gone.
#include "EndToEndTest.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

class CoachCardRunsTest : public EndToEndTest {
protected:
    QStringList serviceArguments() override
    {
        // Pending, the lead and a further finding come at once; the poll after them is held.
        const QJsonObject final{{QStringLiteral("language"), QStringLiteral("en")},
                                {QStringLiteral("saidInEnglish"), QJsonArray()},
                                {QStringLiteral("celebrationPending"), false}};
        return scriptedService({QJsonObject{{QStringLiteral("method"), QStringLiteral("POST")},
                                            {QStringLiteral("path"), QStringLiteral("/api/v1/coach")},
                                            {QStringLiteral("afterRequests"), 3},
                                            {QStringLiteral("delayMs"), 45000},
                                            {QStringLiteral("json"), final}}});
    }
    QString phase()
    {
        return pyatspiPill(desktop.app().processId(), {}, desktop.environment())
            .value(QStringLiteral("phase"))
            .toString();
    }
    // Takes and waits for the coach's card; answers the moment it was first read.
    void awaitCard(QElapsedTimer& since)
    {
        take(2500);
        ASSERT_TRUE(waitUntil([&] { return phase() == QLatin1String("tip"); }, kDeliveryMs))
            << readPill().toStdString() << appLog().toStdString();
        since.start();
        // The coach's answer is not in yet: nothing is filed on the take's entry.
        for (const QJsonObject& e : historyEntries())
            EXPECT_FALSE(e.contains(QStringLiteral("tip")));
    }
    QStringList centreOf(const QString& name)
    {
        return output(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(VQ_ATSPI_READER), QStringLiteral("press"), name}, desktop.environment())
            .trimmed()
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
};

TEST_F(CoachCardRunsTest, AnUntouchedCardLeavesAfterItsDwellWhileTheCoachStillWorks)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    QElapsedTimer shown;
    ASSERT_NO_FATAL_FAILURE(awaitCard(shown));

    ASSERT_TRUE(waitUntil([&] { return phase() != QLatin1String("tip"); }, 20000)) << readPill().toStdString();
    const double gone = shown.elapsed() / 1000.0;
    EXPECT_GT(gone, 7.5);
    EXPECT_LT(gone, 13.0);
}

TEST_F(CoachCardRunsTest, ACardUnderThePointerStaysAndLeavesAfterThePointerGoes)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    QElapsedTimer shown;
    ASSERT_NO_FATAL_FAILURE(awaitCard(shown));
    // The card's line, as a screen reader finds it.
    const QStringList buttons = pillButtons();
    ASSERT_FALSE(buttons.isEmpty()) << readPill().toStdString();
    const QStringList at = centreOf(buttons.first());
    ASSERT_EQ(at.size(), 2) << readPill().toStdString();
    xdotool({QStringLiteral("mousemove"), at[0], at[1]});

    QTest::qWait(15000);
    EXPECT_EQ(phase(), QLatin1String("tip")) << "the card left with the pointer resting on it";

    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    QElapsedTimer left;
    left.start();
    ASSERT_TRUE(waitUntil([&] { return phase() != QLatin1String("tip"); }, 20000)) << readPill().toStdString();
    EXPECT_LT(left.elapsed(), 14000);
}

} // namespace
