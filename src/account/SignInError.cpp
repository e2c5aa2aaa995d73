/*
 * Turns the kind of a sign-in failure into two strings: description() gives wording for the
 * person, name() a fixed word that is never translated.
 */
#include "account/SignInError.h"

#include "core/Localized.h"

namespace vq {

QString SignInError::description() const
{
    switch (kind) {
    case Kind::failed: return text;
    case Kind::canceled: return {};
    case Kind::missingIdentityToken: return localized("signIn.error.apple.missingIdentityToken");
    case Kind::stateMismatch: return localized("signIn.error.stateMismatch");
    case Kind::timedOut:
        return google ? localized("signIn.error.google.timedOut") : localized("signIn.error.apple.timedOut");
    }
    // Reached only when `kind` holds no listed value; without a default case, a compiler that
    // checks enum switches can report a new kind left out above.
    return text;
}

QString SignInError::name() const
{
    switch (kind) {
    case Kind::failed: return QStringLiteral("failed");
    case Kind::canceled: return QStringLiteral("canceled");
    case Kind::missingIdentityToken: return QStringLiteral("missingIdentityToken");
    case Kind::stateMismatch: return QStringLiteral("stateMismatch");
    case Kind::timedOut: return QStringLiteral("timedOut");
    }
    return {};
}

} // namespace vq
