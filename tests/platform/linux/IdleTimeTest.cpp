#include "X11Peers.h"

#include "platform/IdleTime.h"

using namespace vq;
using namespace vq::test;

namespace {

class IdleTimeTest : public X11Test { };

TEST_F(IdleTimeTest, GrowsWhileNobodyTouchesAnythingAndResetsOnInput)
{
    auto idle = makeIdleTime();
    const IdleTime::Reading first = idle->sinceLastInput();
    ASSERT_EQ(first.error, IdleTime::Error::none);
    double grown = first.seconds;
    EXPECT_TRUE(waitUntil([&] {
        grown = idle->sinceLastInput().seconds;
        return grown >= first.seconds + 0.3;
    }));
    ASSERT_EQ(xdotool({"mousemove", "10", "10"}), 0);
    const IdleTime::Reading after = idle->sinceLastInput();
    EXPECT_EQ(after.error, IdleTime::Error::none);
    EXPECT_LT(after.seconds, grown);
    EXPECT_LT(after.seconds, 0.3);
}

TEST(IdleTimeWithoutDisplayTest, SaysThereIsNoDisplay)
{
    qunsetenv("DISPLAY");
    const IdleTime::Reading reading = makeIdleTime()->sinceLastInput();
    EXPECT_EQ(reading.error, IdleTime::Error::noDisplay);
    EXPECT_EQ(reading.seconds, 0);
}

} // namespace
