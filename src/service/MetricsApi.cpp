/*
 * Builds the JSON reports and sends them through the client, handing any failure back to the
 * caller as a ServiceResult. Retry, timing and debug reports share post(), which gives up when no
 * authorized request can be made. Diagnostics take their own route, because they must go out
 * without authorization too. Only the debug report reads its answer's body; for the others an
 * answer that send() accepts is the whole result.
 */
#include "service/MetricsApi.h"

#include "core/Decoding.h"
#include "core/Encoding.h"
#include "service/Env.h"
#include "service/ServerClient.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vq::MetricsApi {

namespace {

// The path and body are taken by value, so they live in the coroutine's frame across its
// suspensions. The client is only a reference and must outlive the task. If authorization fails,
// its error is returned and the body is never sent.
QCoro::Task<ServiceResult<QByteArray>> post(ServerClient& client, QString path, QByteArray body)
{
    auto made = co_await client.authorizedRequest(std::move(path));
    if (!made)
        co_return std::move(made).error();
    ServiceRequest request = std::move(*made);
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = std::move(body);
    co_return co_await client.send(std::move(request));
}

} // namespace

QCoro::Task<ServiceResult<void>> reportRetry(ServerClient& client, int attempts, bool succeeded, Unavailable lastError)
{
    Json::ObjectWriter report;
    report.required("kind", QStringLiteral("retry"));
    report.required("attempts", attempts);
    report.required("succeeded", succeeded);
    report.required("lastError", wireName(lastError));
    report.required("appVersion", Env::appVersion());
    auto answer = co_await post(client, QStringLiteral("api/v1/metrics"),
                                QJsonDocument(report.finish()).toJson(QJsonDocument::Compact));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>{};
}

QCoro::Task<ServiceResult<void>> reportTiming(ServerClient& client, QString kind, qint64 totalMs,
                                              std::optional<qint64> audioMs, std::optional<bool> streamed,
                                              std::optional<qint64> leadMs, std::optional<qint64> doneMs)
{
    Json::ObjectWriter report;
    report.required("kind", kind);
    report.required("totalMs", totalMs);
    report.required("appVersion", Env::appVersion());
    report.optional("audioMs", audioMs);
    report.optional("streamed", streamed);
    report.optional("leadMs", leadMs);
    report.optional("doneMs", doneMs);
    auto answer = co_await post(client, QStringLiteral("api/v1/metrics"),
                                QJsonDocument(report.finish()).toJson(QJsonDocument::Compact));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>{};
}

QCoro::Task<ServiceResult<qint64>> fileDebugReport(ServerClient& client, QByteArray report)
{
    auto answer = co_await post(client, QStringLiteral("api/v1/debug-reports"), std::move(report));
    if (!answer)
        co_return std::move(answer).error();
    // By now the report has been sent, so a decoding error here means the answer was unreadable,
    // not that the report failed to go out.
    const Decoded<QJsonValue> json = Json::parse(*answer);
    if (!json)
        co_return ServerClient::decodingError(json.error().description());
    Json::ObjectReader read(json.value(), "a debug report's answer");
    // The reader collects errors instead of stopping, so seq means something only once ok() has
    // been checked below.
    const qint64 seq = read.required<qint64>("seq");
    if (!read.ok())
        co_return ServerClient::decodingError(read.error()->description());
    co_return seq;
}

QCoro::Task<ServiceResult<void>> reportDiagnostic(ServerClient& client, QByteArray envelope)
{
    const QString path = QStringLiteral("api/v1/diagnostics");
    auto authorized = co_await client.authorizedRequest(path);
    // Unlike in post(), a failed authorization is not returned: whatever its reason, the envelope
    // goes out on a plain request. The path is passed without a move above because it may be
    // needed again here.
    ServiceRequest request = authorized ? std::move(*authorized) : ServerClient::plainRequest(path);
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = std::move(envelope);
    auto answer = co_await client.send(std::move(request));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>{};
}

} // namespace vq::MetricsApi
