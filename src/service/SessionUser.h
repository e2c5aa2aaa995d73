#pragma once

#include "core/Decoding.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace vq {

// The signed-in account as the service sends it (in the "me" answer, a sign-in answer and the
// consent answer). Keys equal the field names.
struct SessionUser {
    // The consent to the outside AI providers.
    struct AIConsentGrant {
        qint64 version = 0;
        QString grantedAt; // kept as sent, never parsed
        bool operator==(const AIConsentGrant&) const = default;
        // "version" (a whole number) and "grantedAt" (a string) are both required.
        static Decoded<AIConsentGrant> fromJson(const QJsonValue& json);
        QJsonObject toJson() const;
    };

    QString id;
    std::optional<QString> email;
    std::optional<QString> displayName;
    std::optional<QString> username;
    bool onboardingCompleted = false;
    std::optional<AIConsentGrant> aiConsent;
    // The policy version a consent must have; 1 when absent.
    std::optional<qint64> requiredAiPolicyVersion;

    bool operator==(const SessionUser&) const = default;

    // The first word of a display name (words split at spaces); none without a word.
    static std::optional<QString> firstName(const std::optional<QString>& displayName);

    // "id" (string) and "onboardingCompleted" (boolean) are required; the others may be absent
    // or null. Any member of the wrong JSON type fails the whole record.
    static Decoded<SessionUser> fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
};

} // namespace vq
