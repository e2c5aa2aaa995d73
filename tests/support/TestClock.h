#pragma once

#include "core/Clock.h"

#include <gtest/gtest.h>

#include <memory>

namespace vq::test {

// A test whose time is virtual: installs a fresh ManualClock as the shared clock.
class ClockTest : public ::testing::Test {
protected:
    ClockTest() : clock(std::make_shared<ManualClock>()) { Clock::installShared(clock); }
    ~ClockTest() override { Clock::installShared(nullptr); }

    std::shared_ptr<ManualClock> clock;
};

} // namespace vq::test
