#pragma once

#include "core/Clock.h"
#include "core/Shared.h"

#include <gtest/gtest.h>

#include <memory>

namespace vq::test {

// A test whose time is virtual: installs a fresh ManualClock as the shared clock.
class ClockTest : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();

private:
    ScopedShared<Clock> m_clockScope{clock};
};

} // namespace vq::test
