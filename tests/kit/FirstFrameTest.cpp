// Work held back until a window's first frame: it runs once the frame is drawn, at once for a
// window that draws no frames of its own, after the fallback for a window never drawn, and never
// for a window already gone.
#include "kit/FirstFrame.h"
#include "support/ViewTest.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

constexpr qint64 kFallbackMs = 3000;

TEST(FirstFrameTest, RunsOnceTheWindowHasDrawnItsFirstFrame)
{
    ManualClock clock;
    QQuickView view;
    view.resize(120, 60);
    int runs = 0;
    FirstFrame::after(
        view, kFallbackMs, [&] { ++runs; }, clock);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "nothing before the window is drawn";

    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000)) << "the first frame ran it";
    clock.advance(kFallbackMs);
    ASSERT_TRUE(test::ViewTest::drawn(view)) << "a later frame";
    EXPECT_EQ(runs, 1) << "neither a later frame nor the fallback runs it again";
}

TEST(FirstFrameTest, AWindowOfNoFramesRunsItAtOnceAndOneNeverDrawnAfterTheFallback)
{
    ManualClock clock;
    QWindow plain;
    int plainRuns = 0;
    FirstFrame::after(
        plain, kFallbackMs, [&] { ++plainRuns; }, clock);
    EXPECT_EQ(plainRuns, 1);

    QQuickView hidden;
    int hiddenRuns = 0;
    FirstFrame::after(
        hidden, kFallbackMs, [&] { ++hiddenRuns; }, clock);
    clock.advance(kFallbackMs - 1);
    EXPECT_EQ(hiddenRuns, 0);
    clock.advance(1);
    EXPECT_EQ(hiddenRuns, 1);
    clock.advance(kFallbackMs);
    EXPECT_EQ(hiddenRuns, 1);
}

TEST(FirstFrameTest, AWindowGoneFirstNeverRunsIt)
{
    ManualClock clock;
    auto view = std::make_unique<QQuickView>();
    bool ran = false;
    FirstFrame::after(
        *view, kFallbackMs, [&] { ran = true; }, clock);
    view.reset();
    clock.advance(kFallbackMs);
    EXPECT_FALSE(ran);
}

} // namespace
