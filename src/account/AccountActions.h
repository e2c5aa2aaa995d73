#pragma once

namespace vq {

// Placeholder until the account actions and launch at login are built.
class AccountActions {
public:
    // Turns launch at login on once for a signed-in person on this machine; nothing yet.
    static void offerLaunchAtLogin() { }
};

} // namespace vq
