#pragma once

#include "core/Decoding.h"
#include "service/SessionUser.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <optional>

namespace vq {

// What the browser's Apple sign-in hands over for the exchange with the service.
struct AppleCredential {
    QString identityToken;
    std::optional<QString> authorizationCode;
    QString rawNonce;
    std::optional<QString> fullName;
};

// The authorization code of a Google sign-in and what proves it is ours.
struct GoogleCredential {
    QString code;
    QString codeVerifier;
    QString redirectURI;
    QString rawNonce;
};

// What the browser's Google sign-in needs from the service: both members required.
struct GoogleSignInConfig {
    QString clientId;
    QUrl authorizationEndpoint;

    static Decoded<GoogleSignInConfig> fromJson(const QJsonValue& json);
};

// The answer of a sign-in: the session's bearer token and the account's record.
struct SessionResponse {
    QString token;
    SessionUser user;

    static Decoded<SessionResponse> fromJson(const QJsonValue& json);
};

// The answer of a username sign-up and of a recovery, which also hand out a new recovery code.
struct CodedSessionResponse {
    QString token;
    SessionUser user;
    QString recoveryCode;
    std::optional<QString> username;

    static Decoded<CodedSessionResponse> fromJson(const QJsonValue& json);
};

// Whether a username may be taken.
struct UsernameAvailability {
    bool valid = false;
    bool available = false;

    bool operator==(const UsernameAvailability&) const = default;
    static Decoded<UsernameAvailability> fromJson(const QJsonValue& json);
};

} // namespace vq
