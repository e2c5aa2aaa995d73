#pragma once

#include "core/Clock.h"
#include "core/Shared.h"

#include <gtest/gtest.h>

#include <memory>

namespace vq::test {

// A test whose time is virtual: installs a fresh ManualClock as the shared clock.
class ClockTest : public ::testing::Test {
protected:
    ClockTest() : clock(std::make_shared<ManualClock>()) { Shared<Clock>::install(clock); }
    ~ClockTest() override { Shared<Clock>::install(nullptr); }

    std::shared_ptr<ManualClock> clock;
};

} // namespace vq::test
