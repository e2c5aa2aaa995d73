#pragma once

namespace vq {

// Placeholder until the history is built: it keeps no recordings, so there is none to discard.
class HistoryStore {
public:
    static HistoryStore& shared();

    // Deletes the kept recording of every entry (failed entries keep theirs).
    void discardAllAudio() {}
};

} // namespace vq
