// The resting bar's residency on the fake window and the manual clock: the hide-until time and
// its notice, the timer that ends a hide (never more than 12 hours away), full screen, and the
// anchor.
#include "pill/BarResidency.h"
#include "PillFixture.h"
#include "app/Settings.h"
#include "core/Defaults.h"
#include "fakes/FakeOverlayWindow.h"
#include "pill/PillPanel.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class BarResidencyTest : public test::PillTest {
protected:
    BarResidencyTest()
    {
        PillPanel::Links links;
        links.makeWindow = [this] {
            auto w = std::make_unique<test::FakeOverlayWindow>();
            window = w.get();
            return w;
        };
        panel = std::make_unique<PillPanel>(pill, std::move(links));
        residency = std::make_unique<BarResidency>(pill, *panel, settings);
    }
    ~BarResidencyTest() override
    {
        residency.reset();
        panel.reset();
    }
    void turn() { QCoreApplication::sendPostedEvents(); }
    bool shown() const { return window && window->visible; }
    QDateTime now() const { return clock->now(); }

    Defaults defaults;
    Settings settings{defaults};
    test::FakeOverlayWindow* window = nullptr;
    std::unique_ptr<PillPanel> panel;
    std::unique_ptr<BarResidency> residency;
};

TEST_F(BarResidencyTest, AHideUntilCountsOnlyAheadAndAtMostTwelveHours)
{
    const QDateTime t = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    struct Row {
        const char* name;
        std::optional<QDateTime> until;
        std::optional<QDateTime> live;
    };
    const std::vector<Row> rows{
        {"none", std::nullopt, std::nullopt},
        {"passed", t.addSecs(-1), std::nullopt},
        {"now", t, std::nullopt},
        {"a minute", t.addSecs(60), t.addSecs(60)},
        {"twelve hours", t.addSecs(43200), t.addSecs(43200)},
        {"a year", t.addDays(365), t.addSecs(43200)},
        {"invalid", QDateTime(), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(BarResidency::liveHideUntil(row.until, t), row.live) << row.name;
}

TEST_F(BarResidencyTest, ThePastHideIsClearedAtStartAndTheBarIsResident)
{
    settings.setBarHiddenUntil(now().addSecs(-5));
    residency->start();
    EXPECT_EQ(settings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(pill.barResident());
    EXPECT_TRUE(shown());
    EXPECT_EQ(window->opacity, 0) << "ordered in fresh, revealed on the next turn";
    turn();
    EXPECT_EQ(window->opacity, 1);
    EXPECT_EQ(panel->pointer().pollRate(), pill.barModel().pollInterval);
}

TEST_F(BarResidencyTest, HidingShowsTheNoticeThenLeavesAndComesBackWhenTheTimeIsUp)
{
    residency->start();
    turn();
    pill.hideBar(60);
    EXPECT_EQ(settings.barHiddenUntil(), now().addSecs(60));
    EXPECT_EQ(pill.hiddenNotice(), now().addSecs(60));
    EXPECT_FALSE(pill.barResident());
    EXPECT_TRUE(shown()) << "up for the notice";
    EXPECT_EQ(panel->pointer().pollRate(), 0) << "the pointer is not tracked under the notice";

    clock->advance(3000);
    EXPECT_EQ(pill.hiddenNotice(), std::nullopt);
    EXPECT_TRUE(shown()) << "the notice fades first";
    clock->advance(450);
    EXPECT_FALSE(shown());

    clock->advance(60000 - 3450);
    EXPECT_EQ(settings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(pill.barResident());
    EXPECT_TRUE(shown());
}

TEST_F(BarResidencyTest, AHideThatEndsDuringASleepEndsAtTheWake)
{
    residency->start();
    pill.hideBar(60);
    clock->advance(5000);
    ASSERT_FALSE(shown());
    clock->suspend(120000);
    EXPECT_EQ(settings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(pill.barResident());
    EXPECT_TRUE(shown());
}

TEST_F(BarResidencyTest, OnlyTheLatestHidesNoticeActs)
{
    residency->start();
    pill.hideBar(60);
    clock->advance(2000);
    pill.hideBar(120);
    clock->advance(1500);
    EXPECT_TRUE(pill.hiddenNotice().has_value()) << "the first notice's end is spent";
    clock->advance(1500);
    EXPECT_EQ(pill.hiddenNotice(), std::nullopt);
    clock->advance(450);
    EXPECT_FALSE(shown());
}

TEST_F(BarResidencyTest, AHideTooFarAheadIsKeptToTwelveHours)
{
    settings.setBarHiddenUntil(now().addDays(30));
    residency->start();
    EXPECT_EQ(settings.barHiddenUntil(), now().addSecs(43200));
    EXPECT_FALSE(pill.barResident());
    clock->advance(qint64(43200) * 1000);
    EXPECT_EQ(settings.barHiddenUntil(), std::nullopt);
    EXPECT_TRUE(pill.barResident());
}

TEST_F(BarResidencyTest, FullScreenSendsTheBarAwayUnlessASessionShows)
{
    residency->start();
    ASSERT_TRUE(shown());
    residency->setFullScreen(true);
    EXPECT_EQ(residency->presence(), BarPresence::fullScreen());
    EXPECT_FALSE(pill.barResident());
    EXPECT_FALSE(shown());

    pill.reset(false);
    panel->show();
    EXPECT_TRUE(shown()) << "a take shows over a full-screen application";
    residency->setFullScreen(false);
    EXPECT_TRUE(shown());
    panel->hide();
    EXPECT_TRUE(shown()) << "the bar is resident again";
}

TEST_F(BarResidencyTest, TheAnchorFollowsTheSettingAndMovesTheBar)
{
    settings.setBarAnchor(BarAnchor::left);
    residency->start();
    EXPECT_EQ(pill.barAnchor(), BarAnchor::left);
    const QRect before = window->frame;
    settings.setBarAnchor(BarAnchor::right);
    EXPECT_EQ(pill.barAnchor(), BarAnchor::right);
    EXPECT_NE(window->frame, before);
}

} // namespace
