#pragma once

#include <QString>

#include <optional>

namespace vq {

// The release grace the service pins for the account, kept in the preferences under
// "flags.releaseGraceMs": the session refresh writes it, the take engine reads it.
class ServerFlags {
public:
    ServerFlags() = delete;

    static const QString releaseGraceKey;

    // Stores the value as an integer; none removes the key.
    static void update(std::optional<qint64> releaseGraceMs);
    // The stored value when it is a number that is exactly an integer; none when the key is
    // missing or holds anything else (a string, a fraction, a bool).
    static std::optional<qint64> releaseGraceMs();
};

} // namespace vq
