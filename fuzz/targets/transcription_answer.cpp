// The transcription request's answer as the client reads it: a 2xx body decoded as a
// transcription, and the same bytes as the body of a refusal, with a "Retry-After" header, under
// each status the client tells apart.

#include "FuzzSupport.h"
#include "audio/Transcription.h"
#include "service/ServerClient.h"

#include <QDateTime>

using namespace vq;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body = fuzz::bytes(data, size);

    const ServiceResult<Transcription> answer = ServerClient::decodeAnswer<Transcription>(body);
    if (answer) {
        // What the cleanup leaves is never padded with white space.
        if (answer->text != answer->text.trimmed())
            fuzz::fail("a transcript kept white space at its ends", body);
    } else if (!answer.error().is(ClientError::Kind::decoding)) {
        fuzz::fail("a body that does not decode failed as something else", body);
    }

    static constexpr int kStatuses[] = {400, 401, 403, 404, 408, 409, 422, 426, 429, 500, 503, 599, 600};
    const int status = kStatuses[size % std::size(kStatuses)];
    // The header is the body's first line, so one input reaches both.
    const std::optional<double> retryAfter = ServerClient::retryAfter(body.left(body.indexOf('\n')));
    if (retryAfter && !(std::isfinite(*retryAfter) && *retryAfter >= 0))
        fuzz::fail("a Retry-After header read as a wait that is not one", body);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    const ClientError error = ServerClient::errorFor(status, body, retryAfter, now);
    (void)error.description();
    return 0;
}
