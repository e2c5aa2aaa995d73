#pragma once

// Whether the keyboard belongs to someone else right now: a password prompt or a screen locker
// that took the whole keyboard, so that keys typed by us (or the person) go there and nowhere
// else. A paste made then keeps its text on the clipboard. The Linux form asks the X server
// whether another client holds the keyboard grab.

#include <memory>

namespace vq {

class SecureInput {
public:
    virtual ~SecureInput() = default;

    // True while another client holds the keyboard. False when it is free and when the display
    // cannot be asked. Main thread; one short round trip, bounded.
    virtual bool isOn() = 0;

    // The process-wide test (makeSecureInput() unless a test installed another).
    static SecureInput& shared();
};

// The test of this desktop (platform/linux).
std::shared_ptr<SecureInput> makeSecureInput();

} // namespace vq
