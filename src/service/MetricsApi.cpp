#include "service/MetricsApi.h"

#include "core/Decoding.h"
#include "service/Env.h"
#include "service/ServerClient.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vq {

QCoro::Task<ServiceResult<QByteArray>> MetricsApi::post(QString path, QByteArray body)
{
    auto made = co_await m_client.authorizedRequest(std::move(path));
    if (!made)
        co_return std::move(made).error();
    ServiceRequest request = std::move(*made);
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = std::move(body);
    co_return co_await m_client.send(std::move(request));
}

QCoro::Task<ServiceResult<void>> MetricsApi::reportRetry(int attempts, bool succeeded, Unavailable lastError)
{
    const QJsonObject report{{QStringLiteral("kind"), QStringLiteral("retry")},
                             {QStringLiteral("attempts"), attempts},
                             {QStringLiteral("succeeded"), succeeded},
                             {QStringLiteral("lastError"), wireName(lastError)},
                             {QStringLiteral("appVersion"), Env::appVersion()}};
    auto answer = co_await post(QStringLiteral("api/v1/metrics"), QJsonDocument(report).toJson(QJsonDocument::Compact));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>{};
}

QCoro::Task<ServiceResult<void>> MetricsApi::reportTiming(QString kind, qint64 totalMs, std::optional<qint64> audioMs,
                                                          std::optional<bool> streamed, std::optional<qint64> leadMs,
                                                          std::optional<qint64> doneMs)
{
    QJsonObject report{{QStringLiteral("kind"), kind},
                       {QStringLiteral("totalMs"), totalMs},
                       {QStringLiteral("appVersion"), Env::appVersion()}};
    if (audioMs)
        report.insert(QStringLiteral("audioMs"), *audioMs);
    if (streamed)
        report.insert(QStringLiteral("streamed"), *streamed);
    if (leadMs)
        report.insert(QStringLiteral("leadMs"), *leadMs);
    if (doneMs)
        report.insert(QStringLiteral("doneMs"), *doneMs);
    auto answer = co_await post(QStringLiteral("api/v1/metrics"), QJsonDocument(report).toJson(QJsonDocument::Compact));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>{};
}

QCoro::Task<ServiceResult<qint64>> MetricsApi::fileDebugReport(QByteArray report)
{
    auto answer = co_await post(QStringLiteral("api/v1/debug-reports"), std::move(report));
    if (!answer)
        co_return std::move(answer).error();
    const Decoded<QJsonValue> json = Json::parse(*answer);
    if (!json)
        co_return ServerClient::decodingError(json.error().description());
    Json::ObjectReader read(json.value(), "a debug report's answer");
    const qint64 seq = read.required<qint64>("seq");
    if (!read.ok())
        co_return ServerClient::decodingError(read.error()->description());
    co_return seq;
}

QCoro::Task<ServiceResult<void>> MetricsApi::reportDiagnostic(QByteArray envelope)
{
    const QString path = QStringLiteral("api/v1/diagnostics");
    auto authorized = co_await m_client.authorizedRequest(path);
    ServiceRequest request = authorized ? std::move(*authorized) : ServerClient::plainRequest(path);
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = std::move(envelope);
    auto answer = co_await m_client.send(std::move(request));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>{};
}

} // namespace vq
