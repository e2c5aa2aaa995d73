#include "coach/LearningApi.h"

#include "service/ServerClient.h"

namespace vq::LearningApi {

QCoro::Task<ServiceResult<LearningSidebarPayload>> fetchSidebar(ServerClient& client, CancelToken token)
{
    auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/learning/sidebar"));
    if (!request)
        co_return std::move(request).error();
    token.throwIfCancelled();
    auto body = co_await client.send(std::move(*request), false, token);
    if (!body)
        co_return std::move(body).error();
    Decoded<LearningSidebarPayload> payload = Json::parseAs<LearningSidebarPayload>(*body);
    if (!payload)
        co_return ServerClient::decodingError(payload.error().description());
    co_return std::move(payload).value();
}

} // namespace vq::LearningApi
