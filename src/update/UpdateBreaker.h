#pragma once

#include <QDateTime>

namespace vq {

class Defaults;

// The update loop breaker over the preferences store. Only the silent-relaunch mark is here so
// far; the bound on automatic installs comes with the update policy.
class UpdateBreaker {
public:
    static constexpr double kSilentRelaunchWindowSeconds = 600.0;

    explicit UpdateBreaker(Defaults& defaults) : m_defaults(defaults) { }

    // Reads and removes "update.silentRelaunchAt" (seconds since 1970). True when this launch
    // follows an automatic install that began less than 600 s before `now`.
    bool takeSilentRelaunch(const QDateTime& now);

private:
    Defaults& m_defaults;
};

} // namespace vq
