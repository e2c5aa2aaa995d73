#pragma once

#include "core/Result.h"
#include "service/DailyLimit.h"

#include <QString>

#include <optional>

namespace vq {

// Why the service could not be reached or could not answer now. The wire names go to the
// service with the retry metrics.
enum class Unavailable {
    timeout,
    offline,
    http408,
    http429,
    http5xx
};
QString wireName(Unavailable reason);

// The failure every call of the service client answers with. The first ten kinds are the
// client's errors proper (a refused or failed request); `network` and `decoding` are failures
// that are not the service's to name, handed on with their description as they came: a network
// failure outside the transient ones (a TLS error, a refused redirect...) and an answer that
// does not decode. A cancelled call is not a failure: it throws `Cancelled`.
struct ClientError {
    enum class Kind {
        server, // message
        unavailable, // reason, retryAfter, message (the detail)
        dailyLimit, // dailyLimit
        refused, // code, character, message (the detail)
        unauthorized,
        notSignedIn,
        uploadExpired,
        updateRequired,
        coachGone,
        consentRequired,
        network, // message: the failure's description
        decoding, // message: what did not decode
    };

    Kind kind = Kind::server;
    QString message;
    Unavailable reason = Unavailable::timeout;
    std::optional<double> retryAfter;
    DailyLimit dailyLimit;
    QString code;
    std::optional<QString> character;

    static ClientError of(Kind kind, QString message = {});
    static ClientError server(QString message) { return of(Kind::server, std::move(message)); }
    static ClientError unavailable(Unavailable reason, std::optional<double> retryAfter, QString detail);
    static ClientError daily(DailyLimit limit);
    static ClientError refused(QString code, std::optional<QString> character, QString detail);

    // True for the client's own errors, false for `network` and `decoding`.
    bool isClientError() const { return kind != Kind::network && kind != Kind::decoding; }
    bool is(Kind k) const { return kind == k; }

    // The text shown for the error (the daily limit is worded for the shared clock's now).
    QString description() const;

    bool operator==(const ClientError&) const = default;
};

template <class T>
using ServiceResult = Result<T, ClientError>;

} // namespace vq
