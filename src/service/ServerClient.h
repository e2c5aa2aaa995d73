#pragma once

#include "core/Decoding.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "service/AccountRecord.h"
#include "service/ClientError.h"
#include "service/NetSessions.h"
#include "service/ServiceRequest.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

namespace vq {

// The one client of the service's API. Endpoints live with their feature as free functions over
// its primitives, one namespace per feature that take the client first (account/AccountApi.h,
// service/Transcription.h); all of them build their requests with
// `authorizedRequest` (or `plainRequest` for the few calls made before sign-in) and run them
// through `send`, which adds the common headers and turns every answer that is not
// a 2xx, and every transient network failure, into a ClientError. Nothing here retries.
//
// Operations run as coroutines on the main thread; a request waiting for the network lets the
// others run, so any number can be in flight. A cancelled token aborts the request and the
// operation throws Cancelled.
class ServerClient : public QObject {
    Q_OBJECT
public:
    using ClientError = vq::ClientError;
    using Unavailable = vq::Unavailable;
    using Query = QList<QPair<QString, QString>>;
    using MeResponse = vq::MeResponse;
    using Flags = vq::AccountFlags;

    static constexpr qint64 kTimeoutMs = ServiceRequest::kDefaultTimeoutMs;
    // The two configuration reads made before sign-in.
    static constexpr qint64 kConfigTimeoutMs = 15'000;

    ServerClient();
    ~ServerClient() override;

    static ServerClient& shared();

    // A GET request for `path` ("api/v1/me", no leading slash) with the query items (none gives a
    // URL without a query), the session token, "X-Consent-Aware" and "X-App-Version", and the
    // 90 s time-out. notSignedIn, before anything is sent, when there is no token.
    QCoro::Task<ServiceResult<ServiceRequest>> authorizedRequest(QString path, Query query = {});
    // A request for `path` without any header, for the calls made before sign-in.
    static ServiceRequest plainRequest(const QString& path, qint64 timeoutMs = kTimeoutMs);

    // GETs `path` with the query items, authorised, and answers the 2xx answer decoded as T (see
    // decodeAnswer); notSignedIn, before anything is sent, without a session.
    template <class T>
    QCoro::Task<ServiceResult<T>> getJSON(QString path, Query query = {}, CancelToken token = {});

    // POSTs `payload` as JSON (authorised or not) and answers the body of the 2xx answer.
    QCoro::Task<ServiceResult<QByteArray>> postJSON(QString path, QJsonObject payload, bool authenticated,
                                                    CancelToken token = {});
    // The same, decoding the answer as T (see decodeAnswer).
    template <class T>
    QCoro::Task<ServiceResult<T>> postJSON(QString path, QJsonObject payload, bool authenticated,
                                           CancelToken token = {});

    // Runs `request` with "X-App-Version" and "X-Consent-Aware" set, on the pooled manager or a
    // one-off one when `fresh`. Answers the body of a 2xx answer (possibly empty).
    QCoro::Task<ServiceResult<QByteArray>> send(ServiceRequest request, bool fresh = false, CancelToken token = {});
    // Runs `request` as it is on the pooled manager, outside `send`: no common headers, no reset
    // and no reaction to the answer, whatever its status. For calls that read the service's
    // refusals themselves (the username-account calls).
    QCoro::Task<NetResult> sendAsIs(ServiceRequest request);

    // The "error" text or the "code" of an error body, or nothing.
    static std::optional<QString> serverMessage(const QByteArray& body);
    static std::optional<QString> serverCode(const QByteArray& body);
    // A "Retry-After" header as seconds: only a finite decimal number of at least 0 counts (a
    // date, a negative number, inf or nan count as absent).
    static std::optional<double> retryAfter(const std::optional<QByteArray>& header);
    // The error for an answer that is not a 2xx, at wall-clock `now` (the daily limit's start).
    static ClientError errorFor(int status, const QByteArray& body, std::optional<double> retryAfter,
                                const QDateTime& now);
    // An id from the service as one percent-encoded path segment ("/" included).
    static QString pathSegment(const QString& id);

    // A body read as T (Json::parseAs); a `decoding` error naming where and why it does not
    // decode.
    template <class T>
    static ServiceResult<T> decodeAnswer(const QByteArray& body);
    // The required member `key` of an answer object read as T; `what` names the object in the
    // decoding error.
    template <class T>
    static ServiceResult<T> decodeMember(const QByteArray& body, const char* key, const char* what);
    static ClientError decodingError(const QString& what);

Q_SIGNALS:
    // The service refused this build (status 426). `minVersion` is null when the answer named
    // none. Emitted on the main thread after the call has failed; the forced update listens.
    void updateRequired(const QString& minVersion);

private:
    void react(int status, const QByteArray& body, const ClientError& error);

    Logger m_log{QStringLiteral("ServerClient")};
};

template <class T>
ServiceResult<T> ServerClient::decodeAnswer(const QByteArray& body)
{
    Decoded<T> value = Json::parseAs<T>(body);
    if (!value)
        return decodingError(value.error().description());
    return std::move(value).value();
}

template <class T>
ServiceResult<T> ServerClient::decodeMember(const QByteArray& body, const char* key, const char* what)
{
    const Decoded<QJsonValue> json = Json::parse(body);
    if (!json)
        return decodingError(json.error().description());
    Json::ObjectReader read(*json, what);
    T value = read.required<T>(key);
    if (!read.ok())
        return decodingError(read.error()->description());
    return value;
}

template <class T>
QCoro::Task<ServiceResult<T>> ServerClient::getJSON(QString path, Query query, CancelToken token)
{
    auto request = co_await authorizedRequest(std::move(path), std::move(query));
    if (!request)
        co_return std::move(request).error();
    token.throwIfCancelled();
    auto body = co_await send(std::move(*request), false, token);
    if (!body)
        co_return std::move(body).error();
    co_return decodeAnswer<T>(*body);
}

template <class T>
QCoro::Task<ServiceResult<T>> ServerClient::postJSON(QString path, QJsonObject payload, bool authenticated,
                                                     CancelToken token)
{
    auto body = co_await postJSON(std::move(path), std::move(payload), authenticated, std::move(token));
    if (!body)
        co_return std::move(body).error();
    co_return decodeAnswer<T>(*body);
}

} // namespace vq
