/*
 * Checks that the idle reading climbs on an untouched display, drops once the pointer moves, and
 * is an error when no display is set.
 */
#include "X11Peers.h"

#include "platform/IdleTime.h"
#include "support/ErrorOf.h"

using namespace vq;
using namespace vq::test;

namespace {

class IdleTimeTest : public X11Test { };

TEST_F(IdleTimeTest, GrowsWhileNobodyTouchesAnythingAndResetsOnInput)
{
    auto idle = makeIdleTime();
    const IdleTime::Reading first = idle->sinceLastInput();
    ASSERT_TRUE(first.ok());
    double grown = *first;
    EXPECT_TRUE(waitUntil([&] {
        // A failed reading counts as 0, which keeps the wait going.
        grown = idle->sinceLastInput().valueOr(0);
        return grown >= *first + 0.3;
    }));
    ASSERT_EQ(xdotool({"mousemove", "10", "10"}), 0);
    const IdleTime::Reading after = idle->sinceLastInput();
    ASSERT_TRUE(after.ok());
    EXPECT_LT(*after, grown);
    EXPECT_LT(*after, 0.3);
}

TEST(IdleTimeWithoutDisplayTest, SaysThereIsNoDisplay)
{
    // Unset before makeIdleTime, so that it finds no display.
    qunsetenv("DISPLAY");
    const IdleTime::Reading reading = makeIdleTime()->sinceLastInput();
    EXPECT_EQ(test::errorOf(reading), IdleTime::Error::noDisplay);
}

} // namespace
