/*
 * Sends requests to the service and turns what comes back into a body or a ClientError.
 * `authorizedRequest` or `plainRequest` builds the request, `postJSON` adds a JSON body, and
 * `send` runs it through NetSessions, while `sendAsIs` hands back the raw result. In `send`,
 * network failures are sorted first, then a 2xx gives its body; for other statuses `errorFor`
 * picks the error and `react` passes on a lapsed consent or a refused build.
 */
#include "service/ServerClient.h"

#include "core/Localized.h"
#include "core/Shared.h"
#include "service/Env.h"
#include "service/NetSessions.h"
#include "service/TokenSource.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QUrlQuery>

#include <cmath>

namespace vq {

ServerClient::ServerClient() = default;
ServerClient::~ServerClient() = default;

ServerClient& ServerClient::shared() { return Shared<ServerClient>::get(); }

namespace {

QUrl urlFor(const QString& path, const ServerClient::Query& query)
{
    QUrl url = Env::appending(Env::serverURL(), path);
    if (!query.isEmpty()) {
        // Each key and value fully percent-encoded, so "&", "=", "+" or "#" in a value stay in it.
        QStringList items;
        // The pair ("q", "a&b=c") becomes "q=a%26b%3Dc"; the "=" and "&" added here are the only
        // bare ones, so they alone separate keys, values and items.
        for (const auto& [key, value] : query)
            items.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
        url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    }
    return url;
}

void setCommonHeaders(ServiceRequest& request)
{
    request.setHeader("X-App-Version", Env::appVersion().toUtf8());
    request.setHeader("X-Consent-Aware", "1");
}

// The members of an answer's body; a body that is not a JSON object reads as one that fails.
Json::ObjectReader bodyReader(const QByteArray& body)
{
    return Json::ObjectReader(Json::parse(body).valueOr(QJsonValue()), "an answer");
}

} // namespace

ClientError ServerClient::decodingError(const QString& what)
{
    return ClientError::of(ClientError::Kind::decoding,
                           QStringLiteral("The service's answer could not be read (%1).").arg(what));
}

// "a/b" becomes "a%2Fb", so an id cannot add a level to the path it is put into.
QString ServerClient::pathSegment(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

ServiceRequest ServerClient::plainRequest(const QString& path, qint64 timeoutMs)
{
    // Stays without headers only through `sendAsIs`; `send` adds the common ones to this request
    // too.
    ServiceRequest request;
    request.request.setUrl(urlFor(path, {}));
    // Sign-in bodies carry passwords and codes: they never follow a redirect to another origin.
    request.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.timeoutMs = timeoutMs;
    return request;
}

QCoro::Task<ServiceResult<ServiceRequest>> ServerClient::authorizedRequest(QString path, Query query)
{
    const std::optional<QString> token = co_await TokenSource::shared().sessionToken();
    // An empty token counts as none, so no request goes out with a bare "Bearer ".
    if (!token || token->isEmpty())
        co_return ClientError::of(ClientError::Kind::notSignedIn);
    ServiceRequest request;
    request.request.setUrl(urlFor(path, query));
    // The token never follows a redirect to another origin.
    request.request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setHeader("Authorization", "Bearer " + token->toUtf8());
    setCommonHeaders(request);
    co_return request;
}

QCoro::Task<ServiceResult<QByteArray>> ServerClient::postJSON(QString path, QJsonObject payload, bool authenticated,
                                                              CancelToken token)
{
    ServiceRequest request;
    if (authenticated) {
        auto made = co_await authorizedRequest(std::move(path));
        // The wait for the session token may outlast the caller. Checked before `made` is looked
        // at, so a cancelled call throws Cancelled even when there was no session either.
        token.throwIfCancelled();
        if (!made)
            co_return std::move(made).error();
        request = std::move(*made);
    } else {
        request = plainRequest(path);
    }
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(payload).toJson(QJsonDocument::Compact);
    co_return co_await send(std::move(request), false, std::move(token));
}

QCoro::Task<NetResult> ServerClient::sendAsIs(ServiceRequest request)
{
    // Passes on the task of `data` without waiting for it here, so a failure or a refusal reaches
    // the caller as a NetResult, not as a ClientError.
    return NetSessions::shared().data(std::move(request), false);
}

QCoro::Task<ServiceResult<QByteArray>> ServerClient::send(ServiceRequest request, bool fresh, CancelToken token)
{
    setCommonHeaders(request);
    NetResult result = co_await NetSessions::shared().data(std::move(request), fresh, token);
    if (!result) {
        const NetFailure& failure = result.error();
        // A failure that is not transient becomes a `network` error and leaves the pooled
        // connections alone; the transient ones below become `unavailable`, as a time-out or as
        // offline.
        if (!failure.isTransient())
            co_return ClientError::of(ClientError::Kind::network, failure.description);
        // Only a request that used the pool is a reason to replace its connections; a fresh one
        // ran outside it.
        if (!fresh)
            NetSessions::shared().reset(QStringLiteral("request %1").arg(int(failure.code)));
        co_return ClientError::unavailable(failure.isTimeout() ? Unavailable::timeout : Unavailable::offline,
                                           std::nullopt, failure.description);
    }
    NetAnswer& answer = *result;
    if (answer.status >= 200 && answer.status <= 299)
        co_return std::move(answer.body);
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(Clock::shared().wallMs(), Qt::UTC);
    ClientError error = errorFor(answer.status, answer.body, retryAfter(answer.header("Retry-After")), now);
    // Called after the error is made, since the consent case is recognised by the error's kind and
    // not by the status: a 403 counts only with the code "consent_required".
    react(answer.status, answer.body, error);
    co_return error;
}

void ServerClient::react(int status, const QByteArray& body, const ClientError& error)
{
    if (error.is(ClientError::Kind::consentRequired)) {
        // Queued, so the handler runs later from the event loop and not in the middle of `send`;
        // with `this` as context, the call is dropped if the client is destroyed first.
        QMetaObject::invokeMethod(
            this, [] { TokenSource::shared().consentLapsed(); }, Qt::QueuedConnection);
    } else if (status == 426) {
        Json::ObjectReader read = bodyReader(body);
        const std::optional<QString> named = read.optional<QString>("minVersion");
        // A body that does not decode gives a null string, and the signal still goes out: the
        // status alone is enough to require the update.
        const QString minVersion = read.ok() ? named.value_or(QString()) : QString();
        QMetaObject::invokeMethod(
            this, [this, minVersion] { Q_EMIT updateRequired(minVersion); }, Qt::QueuedConnection);
    }
}

std::optional<QString> ServerClient::serverMessage(const QByteArray& body)
{
    return bodyReader(body).lenient<QString>("error");
}

std::optional<QString> ServerClient::serverCode(const QByteArray& body)
{
    return bodyReader(body).lenient<QString>("code");
}

std::optional<double> ServerClient::retryAfter(const std::optional<QByteArray>& header)
{
    if (!header)
        return std::nullopt;
    bool ok = false;
    const double seconds = header->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return seconds;
}

ClientError ServerClient::errorFor(int status, const QByteArray& body, std::optional<double> retryAfter,
                                   const QDateTime& now)
{
    using Kind = ClientError::Kind;
    // Worked out up front for the branches that carry a text; without an "error" in the body it is
    // a localized sentence with the status number.
    const QString message = serverMessage(body).value_or(localized("error.requestFailed %lld", qint64(status)));
    const std::optional<QString> code = serverCode(body);
    switch (status) {
    case 401: return ClientError::of(Kind::unauthorized);
    case 403:
        // A missing code compares unequal to the text, so a 403 without one is an ordinary server
        // error; the 404 below works the same way.
        return code == QLatin1String("consent_required") ? ClientError::of(Kind::consentRequired)
                                                         : ClientError::server(message);
    case 404:
        return code == QLatin1String("coach_gone") ? ClientError::of(Kind::coachGone) : ClientError::server(message);
    case 409: return ClientError::of(Kind::uploadExpired);
    case 422: {
        if (!code)
            return ClientError::server(message);
        // The refusal's details; an empty code and no character when they do not decode.
        Json::ObjectReader read = bodyReader(body);
        // The code was already found above, so what can still fail is mainly `character`. In that
        // case the code is dropped as well and only the message is kept.
        const QString refusal = read.required<QString>("code");
        const std::optional<QString> character = read.optional<QString>("character");
        if (read.ok())
            return ClientError::refused(refusal, character, message);
        return ClientError::refused(QString(), std::nullopt, message);
    }
    case 426: return ClientError::of(Kind::updateRequired);
    case 429:
        if (code == QLatin1String("daily_limit_user") || code == QLatin1String("daily_limit_global")) {
            // A `retryAfter` of 0 counts as absent here, as it would end the limit at once. With
            // 1800 at 22:00 UTC the limit ends at 22:30; without a value, the time left until UTC
            // midnight is used.
            const double seconds = retryAfter && *retryAfter > 0 ? *retryAfter : DailyLimit::secondsToUTCMidnight(now);
            // Capped far out only so the date stays representable.
            const qint64 ms = qint64(std::min(seconds * 1000.0, 1e15));
            return ClientError::daily({now.toUTC().addMSecs(ms), code == QLatin1String("daily_limit_global")});
        }
        // A 429 without a daily-limit code is a passing overload: `retryAfter` is handed on as it
        // came, absent or 0 included.
        return ClientError::unavailable(Unavailable::http429, retryAfter, message);
    case 408: return ClientError::unavailable(Unavailable::http408, retryAfter, message);
    default:
        if (status >= 500 && status <= 599)
            return ClientError::unavailable(Unavailable::http5xx, retryAfter, message);
        // The remaining statuses, such as 400 or a redirect that was not followed, are server
        // errors and not `unavailable`.
        return ClientError::server(message);
    }
}

} // namespace vq
