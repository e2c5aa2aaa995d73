#pragma once

#include "core/DefaultsRow.h"

#include <QString>

#include <optional>

namespace vq {

struct AccountFlags;

// The flags the service sets for the account, kept in the preferences under "flags.*". This is
// the one owner of those keys: the session refresh stores what the service sent, and whatever
// acts on a flag reads it here.
class ServerFlags {
public:
    explicit ServerFlags(Defaults& defaults) : m_defaults(defaults) { }

    static const FlagRow dogfoodUpdatesRow; // "flags.dogfoodUpdates"
    static const DefaultsRow<std::optional<qint64>> releaseGraceRow; // "flags.releaseGraceMs"
    static const FlagRow archiveRecordingsRow; // "flags.archiveRecordings"
    static const FlagRow advancedDiagnosticsRow; // "flags.advancedDiagnostics"

    // Stores the flags of one answer: each Boolean the answer carries is written (an absent one
    // keeps its stored value); the release grace is written, or removed when absent.
    void apply(const AccountFlags& flags);

    // Stores the release grace as an integer; none removes the key.
    void setReleaseGraceMs(std::optional<qint64> releaseGraceMs);
    // The stored release grace when it is a number that is exactly an integer; none when the key
    // is missing or holds anything else (a string, a fraction, a bool).
    std::optional<qint64> releaseGraceMs() const;
    // Advanced diagnostics are on for the account (off when never stored).
    bool advancedDiagnostics() const;
    // The account's recordings are archived (off when never stored).
    bool archiveRecordings() const;
    // The account takes the dogfood updates (off when never stored).
    bool dogfoodUpdates() const;
    // At sign-out: the archive flag is the account's, and must not carry over to the next one.
    void forgetAccountOnlyFlags();

private:
    Defaults& m_defaults;
};

} // namespace vq
