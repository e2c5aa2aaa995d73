#pragma once

namespace vq {

// Placeholder until the coaching stores are built: the refresh loads nothing yet.
class LearningSidebar {
public:
    static LearningSidebar& shared();

    // Loads the sidebar's learning summary after `delayMs`.
    void refresh(long long delayMs) { (void)delayMs; }
};

} // namespace vq
