#pragma once

#include "core/Task.h"
#include "service/ClientError.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace vq {

class ServerClient;

// The reports that serve the makers of the service rather than the person: how a dictation's
// retries ended, a feedback report filed from the feedback sheet, and diagnostic reports. All go
// to the service through the client's requests; nothing here retries or logs.
namespace MetricsApi {

// POST "api/v1/metrics" {"kind": "retry", "attempts", "succeeded", "lastError", "appVersion"};
// the answer's body is not read.
QCoro::Task<ServiceResult<void>> reportRetry(ServerClient& client, int attempts, bool succeeded, Unavailable lastError);
// POST "api/v1/metrics" {"kind", "totalMs", "appVersion"} with "audioMs", "streamed", "leadMs"
// and "doneMs" each only when given; the answer's body is not read.
QCoro::Task<ServiceResult<void>> reportTiming(ServerClient& client, QString kind, qint64 totalMs,
                                              std::optional<qint64> audioMs, std::optional<bool> streamed,
                                              std::optional<qint64> leadMs = std::nullopt,
                                              std::optional<qint64> doneMs = std::nullopt);
// POST "api/v1/debug-reports" with `report` as the body, byte for byte; answers the number
// the service gave it (the answer's integer "seq").
QCoro::Task<ServiceResult<qint64>> fileDebugReport(ServerClient& client, QByteArray report);

// POST "api/v1/diagnostics" with one report's envelope as the body, with the session's token
// when one is known and without any otherwise (a launch report comes before sign-in too).
QCoro::Task<ServiceResult<void>> reportDiagnostic(ServerClient& client, QByteArray envelope);

} // namespace MetricsApi

} // namespace vq
