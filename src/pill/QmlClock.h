#pragma once

#include "core/Clock.h"
#include "core/Shared.h"

#include <memory>

namespace vq {

// The clock of a motion that QML makes on its own: the process-wide one, the system clock unless
// a test installed another.
inline std::shared_ptr<Clock> qmlClock()
{
    Clock::shared(); // makes the system clock when no other is installed
    return Shared<Clock>::pointer();
}

} // namespace vq
