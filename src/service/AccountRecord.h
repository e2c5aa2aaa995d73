#pragma once

#include "service/SessionUser.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace vq {

// The feature flags the service sets for an account. Every member may be absent (or null); a
// member of the wrong JSON type fails the whole answer.
struct AccountFlags {
    std::optional<bool> dogfoodUpdates;
    std::optional<qint64> releaseGraceMs;
    std::optional<bool> archiveRecordings;
    std::optional<bool> advancedDiagnostics;

    bool operator==(const AccountFlags&) const = default;
    static Decoded<AccountFlags> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
};

// The answer of "api/v1/me": the user record (required) and the flags (absent or null: none).
struct MeResponse {
    SessionUser user;
    std::optional<AccountFlags> flags;

    static Decoded<MeResponse> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
};

} // namespace vq
