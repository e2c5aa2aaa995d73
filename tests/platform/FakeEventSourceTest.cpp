// The fake's grab bookkeeping is what lets the core's tests catch a swallow set that does not
// cover the core's decisions, so it is checked on its own here.
#include "fakes/FakeEventSource.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

struct GreedySink final : EventSink {
    SwallowSet set;
    bool handle(const TapEvent&) override { return true; }
    void disabled(TapDisabled) override { }
    SwallowSet swallowSet() const override { return set; }
};

TEST(FakeEventSourceTest, CountsSwallowsThatNoGrabWouldHold)
{
    GreedySink sink;
    sink.set = {{SwallowRule::Kind::key, 96, 0, quint64(0)}, {SwallowRule::Kind::button, 0, 3, std::nullopt}};
    test::FakeEventSource source;
    ASSERT_TRUE(source.start(sink).ok());

    source.keyDown(96); // grabbed: exact modifiers
    source.keyDown(96, 0, true); // its repeat follows the grab
    source.keyUp(96, EventFlag::command); // and so does its release
    EXPECT_EQ(source.swallowedOutsideGrabs(), 0);
    source.keyDown(96, EventFlag::command); // other modifiers: no grab
    source.keyUp(96); // nor for its release
    source.modifier(61, 0x80040); // modifier changes are never grabbed
    EXPECT_EQ(source.swallowedOutsideGrabs(), 3);
    source.buttonDown(3, EventFlag::shift); // any modifiers
    source.buttonUp(3);
    EXPECT_EQ(source.swallowedOutsideGrabs(), 3);

    sink.set = {{SwallowRule::Kind::everyKey, 0, 0, std::nullopt}};
    source.swallowSetChanged();
    source.keyUp(12);
    EXPECT_EQ(source.swallowedOutsideGrabs(), 3);
}

TEST(FakeEventSourceTest, StartFailsUntilAllowedThenOnlyOnce)
{
    GreedySink sink;
    test::FakeEventSource source;
    source.startError = EventSource::Error::noDisplay;
    EXPECT_EQ(test::errorOf(source.start(sink)), EventSource::Error::noDisplay);
    EXPECT_FALSE(source.isRunning());
    EXPECT_FALSE(source.keyDown(1)); // nothing is delivered before a start
    source.startError.reset();
    EXPECT_TRUE(source.start(sink).ok());
    EXPECT_TRUE(source.start(sink).ok());
    EXPECT_TRUE(source.isRunning());
    EXPECT_EQ(source.starts(), 3);
}

} // namespace
