#pragma once

#include "coach/ProofreadResult.h"
#include "core/Task.h"
#include "navigation/TransformKind.h"
#include "service/ClientError.h"
#include "transforms/TransformResult.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace vq {

class ServerClient;

// The endpoints of the transforms of selected text. The text goes as it is given: the callers
// trim it and keep it within its limits. Nothing here retries, keeps state or logs.
namespace TransformApi {

// POST "api/v1/proofread" {"text"}: the findings.
QCoro::Task<ServiceResult<ProofreadResult>> proofread(ServerClient& client, QString text, CancelToken token = {});
// POST "api/v1/transform" {"text", "kind"}: the rewrite.
QCoro::Task<ServiceResult<TransformResult>> transform(ServerClient& client, QString text, TransformKind kind,
                                                      CancelToken token = {});

} // namespace TransformApi

} // namespace vq
