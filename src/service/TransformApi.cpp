/*
 * Sends a text to the service's proofread and transform endpoints as a small JSON object. Both
 * calls leave sending and decoding to ServerClient::postJSON and pass its result on.
 */
#include "service/TransformApi.h"

#include "service/ServerClient.h"

#include <QJsonObject>

namespace vq::TransformApi {

// The client is held by reference only and must outlive the task; the text is the coroutine's own.
QCoro::Task<ServiceResult<ProofreadResult>> proofread(ServerClient& client, QString text, CancelToken token)
{
    const QJsonObject payload{{QStringLiteral("text"), text}};
    co_return co_await client.postJSON<ProofreadResult>(QStringLiteral("api/v1/proofread"), payload, true,
                                                        std::move(token));
}

QCoro::Task<ServiceResult<TransformResult>> transform(ServerClient& client, QString text, TransformKind kind,
                                                      CancelToken token)
{
    const QJsonObject payload{{QStringLiteral("text"), text}, {QStringLiteral("kind"), toWire(kind)}};
    co_return co_await client.postJSON<TransformResult>(QStringLiteral("api/v1/transform"), payload, true,
                                                        std::move(token));
}

} // namespace vq::TransformApi
