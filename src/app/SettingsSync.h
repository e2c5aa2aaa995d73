#pragma once

#include <QCoro/QCoroTask>

namespace vq {

// Placeholder until settings sync is built: it holds no push and fetches nothing, so quitting
// never waits for it.
class SettingsSync {
public:
    static SettingsSync& shared();

    void start() { }
    QCoro::Task<void> pull() { co_return; }
    // A push was scheduled at some time since launch (its handle is held).
    bool hasPendingPush() const { return false; }
    // Drops the pending push, so nothing is pushed for an account that is leaving.
    void cancelPendingPush() { }
    QCoro::Task<void> flush() { co_return; }
};

} // namespace vq
