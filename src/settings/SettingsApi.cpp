/*
 * Reads and writes the stored settings of each scope through two coroutine templates, one for
 * fetching and one for saving. The snapshot type chooses the scope of the call. Both get an
 * authorised request first, then send it, and return the first error they meet.
 */
#include "settings/SettingsApi.h"

#include "core/JsonFields.h"
#include "service/ServerClient.h"

#include <QJsonDocument>

namespace vq::SettingsApi {

namespace {

const QString kSettings = QStringLiteral("api/v1/settings");

ServerClient::Query scopeQuery(SettingsScope scope) { return {{QStringLiteral("scope"), toWire(scope)}}; }

// The answer of a read: the stored snapshot, or none.
template <class Snapshot>
struct Stored {
    // None here is a successful answer with nothing stored, which callers can tell from an error.
    std::optional<Snapshot> settings;
    static Decoded<Stored> fromJson(const QJsonValue& json)
    {
        static constexpr auto fields = Json::fields<Stored>("a settings answer",
                                                            Json::optional("settings", &Stored::settings));
        return fields.read(json);
    }
};

// Can fail at three points: getting the request, sending it and decoding the answer. The result
// holds an optional, so success does not yet mean that there is a snapshot.
template <class Snapshot>
QCoro::Task<ServiceResult<std::optional<Snapshot>>> fetch(ServerClient& client, CancelToken token)
{
    auto request = co_await client.authorizedRequest(kSettings, scopeQuery(Snapshot::scope));
    if (!request)
        co_return std::move(request).error();
    auto body = co_await client.send(std::move(*request), false, token);
    if (!body)
        co_return std::move(body).error();
    auto stored = ServerClient::decodeAnswer<Stored<Snapshot>>(*body);
    if (!stored)
        co_return std::move(stored).error();
    co_return std::move(stored->settings);
}

template <class Snapshot>
QCoro::Task<ServiceResult<void>> save(ServerClient& client, Snapshot snapshot, CancelToken token)
{
    // Encoded before the first wait; the task owns its snapshot, so later changes to the settings
    // do not reach this write.
    const QByteArray body = QJsonDocument(snapshot.toJson()).toJson(QJsonDocument::Compact);
    auto request = co_await client.authorizedRequest(kSettings, scopeQuery(Snapshot::scope));
    if (!request)
        co_return std::move(request).error();
    request->method = "PUT";
    request->setHeader("Content-Type", "application/json");
    request->body = body;
    auto answer = co_await client.send(std::move(*request), false, token);
    // Only success or failure counts; the bytes of a successful answer are not looked at.
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>();
}

} // namespace

QCoro::Task<ServiceResult<std::optional<SettingsSnapshot>>> fetchSettings(ServerClient& client, CancelToken token)
{
    // Hands back the template's task as it is, without a coroutine of its own. The client goes
    // through by reference and must live until that task ends.
    return fetch<SettingsSnapshot>(client, token);
}

QCoro::Task<ServiceResult<void>> saveSettings(ServerClient& client, SettingsSnapshot snapshot, CancelToken token)
{
    // The template's type follows from the snapshot, and with it the scope, so a snapshot cannot
    // be sent under the other scope.
    return save(client, std::move(snapshot), token);
}

QCoro::Task<ServiceResult<std::optional<AccountSettingsSnapshot>>> fetchAccountSettings(ServerClient& client,
                                                                                        CancelToken token)
{
    return fetch<AccountSettingsSnapshot>(client, token);
}

QCoro::Task<ServiceResult<void>> saveAccountSettings(ServerClient& client, AccountSettingsSnapshot snapshot,
                                                     CancelToken token)
{
    return save(client, std::move(snapshot), token);
}

} // namespace vq::SettingsApi
