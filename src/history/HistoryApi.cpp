#include "history/HistoryApi.h"

#include "core/JsonFields.h"
#include "service/ServerClient.h"

namespace vq::HistoryApi {

Decoded<Stats> Stats::fromJson(const QJsonValue& value)
{
    JsonFields read(value, QStringLiteral("the stats answer"));
    Stats s;
    s.words = read.integer(QStringLiteral("words"));
    s.dictations = read.integer(QStringLiteral("dictations"));
    s.seconds = read.integer(QStringLiteral("seconds"));
    s.suggestions = read.integer(QStringLiteral("suggestions"));
    s.activeDays = read.strings(QStringLiteral("activeDays"));
    if (!read)
        return read.error();
    return s;
}

QCoro::Task<ServiceResult<Stats>> fetchStats(ServerClient& client, CancelToken token)
{
    auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/stats"));
    if (!request)
        co_return std::move(request).error();
    token.throwIfCancelled();
    auto body = co_await client.send(std::move(*request), false, token);
    if (!body)
        co_return std::move(body).error();
    const Decoded<QJsonValue> json = Json::parse(*body);
    if (!json)
        co_return ServerClient::decodingError(QStringLiteral("not JSON"));
    Decoded<Stats> stats = Stats::fromJson(json.value());
    if (!stats)
        co_return ServerClient::decodingError(stats.error().description);
    co_return std::move(stats).value();
}

} // namespace vq::HistoryApi
