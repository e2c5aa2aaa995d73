#pragma once

// How long the person has left keyboard and pointer alone: the input side of the quiet-time rule
// for installing updates. The Linux form asks the X server's screen-saver extension.

#include "core/Result.h"

#include <memory>

namespace vq {

class IdleTime {
public:
    enum class Error {
        noDisplay, // no X display to ask
        unsupported, // the display has no screen-saver extension
    };
    // Seconds, or why there is no reading.
    using Reading = Result<double, Error>;

    virtual ~IdleTime() = default;

    // Seconds since the last input event of any kind (key, button, motion) in the session.
    // Main thread.
    virtual Reading sinceLastInput() = 0;

    // The process-wide reader (makeIdleTime() unless a test installed another).
    static IdleTime& shared();
};

// The reader of this desktop (platform/linux).
std::shared_ptr<IdleTime> makeIdleTime();

} // namespace vq
