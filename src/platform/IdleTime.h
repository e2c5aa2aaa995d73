#pragma once

// How long the person has left keyboard and pointer alone: the input side of the quiet-time rule
// for installing updates. The Linux form asks the X server's screen-saver extension.

#include <memory>

namespace vq {

class IdleTime {
public:
    enum class Error {
        none,
        noDisplay, // no X display to ask
        unsupported, // the display has no screen-saver extension
    };
    struct Reading {
        double seconds = 0; // 0 whenever `error` is not none
        Error error = Error::none;
    };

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
