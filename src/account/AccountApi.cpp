#include "account/AccountApi.h"

#include "service/ServerClient.h"

namespace vq::AccountApi {

QCoro::Task<ServiceResult<MeResponse>> me(ServerClient& client)
{
    auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/me"));
    if (!request)
        co_return std::move(request).error();
    auto body = co_await client.send(std::move(*request));
    if (!body)
        co_return std::move(body).error();
    co_return ServerClient::decodeAnswer<MeResponse>(*body);
}

QCoro::Task<ServiceResult<void>> completeOnboarding(ServerClient& client)
{
    auto request = co_await client.authorizedRequest(QStringLiteral("api/v1/onboarding/complete"));
    if (!request)
        co_return std::move(request).error();
    request->method = "POST";
    auto answer = co_await client.send(std::move(*request));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>();
}

} // namespace vq::AccountApi
