/*
 * Fetches the account's statistics through the client's JSON getter, with Stats::fromJson leaving
 * the reading of the fields to decodeCounts.
 */
#include "history/HistoryApi.h"

#include "history/HistoryTotals.h"
#include "service/ServerClient.h"

namespace vq::HistoryApi {

Decoded<Stats> Stats::fromJson(const QJsonValue& value) { return decodeCounts<Stats>(value, "the stats answer"); }

QCoro::Task<ServiceResult<Stats>> fetchStats(ServerClient& client, CancelToken token)
{
    return client.getJSON<Stats>(QStringLiteral("api/v1/stats"), {}, std::move(token));
}

} // namespace vq::HistoryApi
