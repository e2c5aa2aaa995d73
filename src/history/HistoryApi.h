#pragma once

#include "core/Decoding.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QStringList>

namespace vq {

class ServerClient;

// The history's one request to the service, built on the client's primitives.
namespace HistoryApi {

// The account's own statistics, as the service counts them.
struct Stats {
    qint64 words = 0;
    qint64 dictations = 0;
    qint64 seconds = 0;
    qint64 suggestions = 0;
    QStringList activeDays;

    bool operator==(const Stats&) const = default;

    // All five keys are required.
    static Decoded<Stats> fromJson(const QJsonValue& value);
};

// GET "api/v1/stats" for the signed-in account.
QCoro::Task<ServiceResult<Stats>> fetchStats(ServerClient& client, CancelToken token = {});

} // namespace HistoryApi

} // namespace vq
