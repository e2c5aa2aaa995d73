#include "shell/WatchdogLinks.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vq;

namespace {

// The live watchdog hears from the main thread's loop only: it must hear "awake" before every
// handler (a handler that hangs is silence) and "waits" while the loop waits for the next event.
TEST(WatchdogLinksTest, TheMainLoopIsAwakeInEachHandlerAndSaysWhenItWaits)
{
    struct Heard {
        bool listening = true;
        std::vector<bool> waits;
    };
    auto heard = std::make_shared<Heard>();
    ASSERT_TRUE(WatchdogLinks::followMainLoop([heard](bool waits) {
        if (heard->listening)
            heard->waits.push_back(waits);
    }));
    std::vector<bool> inHandlers;
    QEventLoop loop;
    QTimer::singleShot(20, &loop, [&] {
        inHandlers.push_back(heard->waits.back());
        QTimer::singleShot(20, &loop, [&] {
            inHandlers.push_back(heard->waits.back());
            loop.quit();
        });
    });
    loop.exec();
    heard->listening = false;
    EXPECT_EQ(inHandlers, (std::vector<bool>{false, false})) << "a handler ran while the loop was said to wait";
    EXPECT_NE(std::find(heard->waits.begin(), heard->waits.end(), true), heard->waits.end())
        << "the waits for the timers went unheard";
}

} // namespace
