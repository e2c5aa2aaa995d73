#pragma once

namespace vq {

// Placeholder until ducking is built: nothing is ever ducked, so there is nothing to put back.
class AudioDucking {
public:
    static AudioDucking& shared();

    // At launch: puts back an output volume an earlier process left ducked.
    static void recoverStranded() {}
    // Puts back a ducked output volume, waiting at most `timeoutSeconds`.
    void restoreNow(double timeoutSeconds) { (void)timeoutSeconds; }
};

} // namespace vq
