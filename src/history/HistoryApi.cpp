#include "history/HistoryApi.h"

#include "history/HistoryTotals.h"
#include "service/ServerClient.h"

namespace vq::HistoryApi {

Decoded<Stats> Stats::fromJson(const QJsonValue& value) { return decodeCounts<Stats>(value, "the stats answer"); }

QCoro::Task<ServiceResult<Stats>> fetchStats(ServerClient& client, CancelToken token)
{
    auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/stats"));
    if (!request)
        co_return std::move(request).error();
    token.throwIfCancelled();
    auto body = co_await client.send(std::move(*request), false, token);
    if (!body)
        co_return std::move(body).error();
    Decoded<Stats> stats = Json::parseAs<Stats>(*body);
    if (!stats)
        co_return ServerClient::decodingError(stats.error().description());
    co_return std::move(stats).value();
}

} // namespace vq::HistoryApi
