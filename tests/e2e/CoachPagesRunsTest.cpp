// The Coach tab on the real binary, signed in against the fake service's learning report, its
// controls pressed through their accessible action as a screen reader presses them and its texts
// read back over AT-SPI by an independent reader: the overview's week sentence, one set of reads
// however often the page comes back within five minutes, a habit's page with its rule fetched by
// its id, and the score card copied to the clipboard as a 1120 x 680 PNG (read by xclip).
#include "SignedInWindowTest.h"

#include <QImage>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

class CoachPagesRunsTest : public SignedInWindowTest {
protected:
    bool shows(const QString& textPrefix) { return !reader(QStringLiteral("text"), textPrefix).isEmpty(); }
    int asked(const QString& path, const QString& query = {}) const
    {
        int n = 0;
        for (const QJsonObject& r : desktop.requests())
            n += r.value(QStringLiteral("path")).toString() == path &&
                (query.isEmpty() || r.value(QStringLiteral("query")).toString() == query);
        return n;
    }
    // The clipboard's PNG, read by xclip.
    QImage clipboardPicture() const
    {
        QProcess xclip;
        xclip.setProcessEnvironment(desktop.environment());
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                     QStringLiteral("image/png"), QStringLiteral("-o")});
        if (!xclip.waitForFinished(10000))
            return {};
        return QImage::fromData(xclip.readAllStandardOutput(), "PNG");
    }
};

TEST_F(CoachPagesRunsTest, TheCoachShowsTheWeekLoadsOnceAndOpensAHabitAndCopiesTheScoreCard)
{
    ASSERT_NO_FATAL_FAILURE(openWindow());
    ASSERT_TRUE(pressRow(QStringLiteral("Coach"), 60000)) << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("You spoke more this week")); }, 30000))
        << "the overview's week sentence never showed\n"
        << appLog().toStdString();
    EXPECT_EQ(asked(QStringLiteral("/api/v1/learning/overview")), 1);
    EXPECT_EQ(asked(QStringLiteral("/api/v1/skills"), QStringLiteral("window=90")), 1);
    EXPECT_EQ(asked(QStringLiteral("/api/v1/scores")), 1);

    // Away and back within five minutes: nothing more is read.
    ASSERT_TRUE(pressRow(QStringLiteral("Dictionary")));
    EXPECT_TRUE(waitUntil([&] { return !shows(QStringLiteral("You spoke more this week")); }, 30000));
    ASSERT_TRUE(pressRow(QStringLiteral("Coach")));
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("You spoke more this week")); }, 30000));
    EXPECT_EQ(asked(QStringLiteral("/api/v1/learning/overview")), 1);
    EXPECT_EQ(asked(QStringLiteral("/api/v1/skills")), 1);
    EXPECT_EQ(asked(QStringLiteral("/api/v1/scores")), 1);

    // The Habits tab lists the working habit; pressing it opens its page with its rule.
    ASSERT_TRUE(pressRow(QStringLiteral("Habits")));
    ASSERT_TRUE(waitUntil([&] { return shows(QStringLiteral("Sounds that fill a pause")); }, 30000))
        << "the habits tab never showed the working habit";
    ASSERT_TRUE(pressRow(QStringLiteral("Hedging")));
    EXPECT_TRUE(waitUntil([&] { return shows(QStringLiteral("Say what you think without softening")); }, 30000))
        << "the habit's rule never showed\n"
        << appLog().toStdString();
    EXPECT_EQ(asked(QStringLiteral("/api/v1/skills/hedging")), 1);

    // Levels: the score card goes to the clipboard as a picture.
    ASSERT_TRUE(pressRow(QStringLiteral("Coach")));
    ASSERT_TRUE(pressRow(QStringLiteral("Levels")));
    // The button closes the tab, below the ladder: the wheel brings it into view.
    const QStringList tab = reader(QStringLiteral("tab"), QStringLiteral("Levels")).split(QLatin1Char(' '));
    ASSERT_EQ(tab.size(), 2);
    xdotool({QStringLiteral("mousemove"), tab.at(0), QString::number(tab.at(1).toInt() + 200)});
    for (int i = 0; i < 30; ++i)
        xdotool({QStringLiteral("click"), QStringLiteral("5")});
    ASSERT_TRUE(pressRow(QStringLiteral("Copy image")));
    QImage card;
    EXPECT_TRUE(waitUntil([&] { return !(card = clipboardPicture()).isNull(); }, 15000));
    EXPECT_EQ(card.size(), QSize(1120, 680));
}

} // namespace
