#pragma once

#include <QString>

namespace vq {

// Placeholder until the history is built: it keeps no recordings, so there is none to discard.
class HistoryStore {
public:
    static HistoryStore& shared();

    // Deletes the kept recording of every entry (failed entries keep theirs).
    void discardAllAudio() {}
    // Moves to the account's history (a no-op when it is already active); nothing kept yet.
    void activate(const QString& accountId) { (void)accountId; }
    // Leaves the account.
    void deactivate() {}
};

} // namespace vq
