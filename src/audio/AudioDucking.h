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
    // Lowers other audio for a take, putting it back by itself after `restoringAfterSeconds`.
    void duck(double restoringAfterSeconds) { (void)restoringAfterSeconds; }
    // Puts back the volume ducked for the take; returns at once.
    void restore() {}
};

} // namespace vq
