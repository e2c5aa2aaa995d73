/*
 * Builds the JSON body of the two text requests, posts it through the server client and hands the
 * decoded result or the error back unchanged.
 */
#include "transforms/TransformApi.h"

#include "core/Encoding.h"
#include "service/ServerClient.h"

#include <QJsonObject>

namespace vq::TransformApi {

// `text` and `token` are the coroutine's own copies, but `client` is a reference used across the
// wait, so it has to outlive the task.
QCoro::Task<ServiceResult<ProofreadResult>> proofread(ServerClient& client, QString text, CancelToken token)
{
    const QJsonObject payload = Json::ObjectWriter().required("text", text).finish();
    co_return co_await client.postJSON<ProofreadResult>(QStringLiteral("api/v1/proofread"), payload, true,
                                                        std::move(token));
}

QCoro::Task<ServiceResult<TransformResult>> transform(ServerClient& client, QString text, TransformKind kind,
                                                      CancelToken token)
{
    // The body of a proofread plus the kind, which lets one endpoint serve the three rewrites.
    const QJsonObject payload = Json::ObjectWriter().required("text", text).required("kind", kind).finish();
    co_return co_await client.postJSON<TransformResult>(QStringLiteral("api/v1/transform"), payload, true,
                                                        std::move(token));
}

} // namespace vq::TransformApi
