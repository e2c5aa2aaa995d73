#pragma once

#include <QString>

namespace vq::SignInSecrets {

// `length` characters drawn evenly from the URL-safe alphabet "A-Z a-z 0-9 - _" by the system's
// secure random source (bytes of 64 and above are drawn again); empty below 1. Nonces, states
// and PKCE verifiers are made with it.
QString randomNonce(int length);
// SHA-256 of the UTF-8 bytes as 64 lowercase hexadecimal digits.
QString sha256Hex(const QString& text);
// The PKCE "S256" challenge of a verifier: base64url of its SHA-256, without padding.
QString codeChallenge(const QString& verifier);

} // namespace vq::SignInSecrets
