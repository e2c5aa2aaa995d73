/*
 * Builds the service client's errors and words them for display. The factories start from of() and
 * then fill in the fields their kind uses; the others keep their defaults, so `reason` reads
 * timeout even on a refused error and means something only once `kind` is checked. description()
 * chooses between the stored message and a fixed or computed text.
 */
#include "service/ClientError.h"

#include "core/Clock.h"
#include "core/Localized.h"

namespace vq {

QString wireName(Unavailable reason)
{
    // These strings are sent to the service, so renaming an enumerator must not change them.
    switch (reason) {
    case Unavailable::timeout: return QStringLiteral("timeout");
    case Unavailable::offline: return QStringLiteral("offline");
    case Unavailable::http408: return QStringLiteral("http_408");
    case Unavailable::http429: return QStringLiteral("http_429");
    case Unavailable::http5xx: return QStringLiteral("http_5xx");
    }
    return {};
}

ClientError ClientError::of(Kind kind, QString message)
{
    ClientError e;
    e.kind = kind;
    e.message = std::move(message);
    return e;
}

ClientError ClientError::unavailable(Unavailable reason, std::optional<double> retryAfter, QString detail)
{
    ClientError e = of(Kind::unavailable, std::move(detail));
    e.reason = reason;
    e.retryAfter = retryAfter;
    return e;
}

ClientError ClientError::daily(DailyLimit limit)
{
    // The message stays empty because description() words the limit when asked.
    ClientError e = of(Kind::dailyLimit);
    e.dailyLimit = std::move(limit);
    return e;
}

ClientError ClientError::refused(QString code, std::optional<QString> character, QString detail)
{
    ClientError e = of(Kind::refused, std::move(detail));
    e.code = std::move(code);
    e.character = std::move(character);
    return e;
}

QString ClientError::description() const
{
    switch (kind) {
    case Kind::server:
    case Kind::unavailable:
    case Kind::refused:
    case Kind::network:
    case Kind::decoding: return message;
    // The wording follows the clock: a limit until 02:00 reads as tomorrow at 23:00 the evening
    // before, and as today from midnight on.
    case Kind::dailyLimit: return dailyLimit.line(Clock::shared().now());
    // From here on the stored message is ignored in favour of a fixed text.
    case Kind::unauthorized: return localized("error.sessionExpired");
    case Kind::notSignedIn: return localized("error.notSignedIn");
    case Kind::uploadExpired: return localized("error.uploadExpired");
    case Kind::updateRequired:
        // The dictation session's "updating" line.
        return localized("dictation.updating");
    case Kind::coachGone: return QStringLiteral("No such coaching job.");
    case Kind::consentRequired: return localized("error.consentRequired");
    }
    return message;
}

} // namespace vq
