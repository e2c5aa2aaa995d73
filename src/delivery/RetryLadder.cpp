#include "delivery/RetryLadder.h"

#include "service/MetricsApi.h"
#include "service/ServerClient.h"

#include <cmath>

namespace vq {

qint64 RetryLadder::waitAfter(int attempt, const ClientError& error)
{
    // A service-given wait replaces the table's (the client keeps only finite values of at least 0).
    if (error.retryAfter)
        return qint64(std::llround(std::min(*error.retryAfter, 1e9) * 1000.0));
    return attempt == 1 ? kFirstWaitMs : kLaterWaitMs;
}

QString RetryLadder::seconds(qint64 ms)
{
    if (ms % 1000 == 0)
        return QString::number(double(ms) / 1000.0, 'f', 1);
    return QString::number(double(ms) / 1000.0, 'g', 15);
}

namespace {

QCoro::Task<void> postRetryReport(std::shared_ptr<ServerClient> client, int attempts, bool succeeded, Unavailable last)
{
    // A failed report changes nothing for the take.
    (void)co_await MetricsApi::reportRetry(*client, attempts, succeeded, last);
}

} // namespace

std::function<void(int, bool, Unavailable)> RetryLadder::reportingTo(std::shared_ptr<ServerClient> client)
{
    return [client](int attempts, bool succeeded, Unavailable last) {
        // Not kept: the report is detached from the take and ends with its request.
        (void)postRetryReport(client, attempts, succeeded, last);
    };
}

} // namespace vq
