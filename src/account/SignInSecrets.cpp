/*
 * Makes the random strings and the SHA-256 digests, in hexadecimal or base64url, that a browser
 * sign-in uses.
 */
#include "account/SignInSecrets.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace vq::SignInSecrets {

QString randomNonce(int length)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    QString out;
    if (length < 1)
        return out;
    out.reserve(length);
    while (out.size() < length) {
        const quint32 byte = QRandomGenerator::system()->generate() & 0xFF;
        // Index 0 gives "A" and 63 gives "_"; 64 to 255 are drawn again, so about one draw in four
        // is kept.
        if (byte < 64)
            out += QLatin1Char(kAlphabet[byte]);
    }
    return out;
}

QString sha256Hex(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString codeChallenge(const QString& verifier)
{
    // Encodes the 32 digest bytes themselves, not their hexadecimal text: 43 characters once the
    // padding is dropped.
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace vq::SignInSecrets
