#pragma once

namespace vq {

class LaunchAtLogin;

// What the account flows do around a sign-in.
class AccountActions {
public:
    // Turns launch at login on once for a signed-in person on this machine (at launch and after
    // each sign-in). It counts as asked only once the entry is there: a first try that failed is
    // tried again at the next launch or sign-in. Turned off later, it stays off.
    static void offerLaunchAtLogin(LaunchAtLogin& launchAtLogin, bool signedIn);
};

} // namespace vq
