/*
 * Turns each dictionary operation into one authorised request and decodes the answer into a typed
 * result. The operations that change or teach something share call(), which obtains the authorised
 * request and then adds the method and JSON body; the fetch builds its own because it needs a
 * query and a cancel token. A failure while authorising or sending is handed back as it came, so
 * decoding only sees the answer of a request that succeeded.
 */
#include "dictionary/TermsApi.h"

#include "core/Encoding.h"
#include "service/ServerClient.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vq::TermsApi {

namespace {

const QString kTerms = QStringLiteral("api/v1/terms");

// The bodies, built outside the coroutines (g++ 12 cannot keep a literal's storage inside a
// co_await expression).
QJsonObject termBody(const QString& term, std::optional<TermCategory> category = {})
{
    // Also the body of a deletion, which passes no category and so sends the term alone.
    Json::ObjectWriter write;
    write.required("term", term);
    write.optional("category", category);
    return write.finish();
}

QJsonObject learnBody(const QList<EditPair>& pairs, const QString& app)
{
    Json::ObjectWriter write;
    write.required("pairs", pairs);
    write.required("app", app);
    return write.finish();
}

QString learnPath() { return kTerms + QStringLiteral("/learn"); }

ServerClient::Query everything() { return {{QStringLiteral("all"), QStringLiteral("1")}}; }

// Method, path and body are taken by value so that they live in the coroutine across its
// suspensions; the client is only referenced and must outlive the task.
QCoro::Task<ServiceResult<QByteArray>> call(ServerClient& client, QByteArray method, QString path, QJsonObject body)
{
    auto made = co_await client.authorizedRequest(std::move(path));
    if (!made)
        co_return std::move(made).error();
    ServiceRequest request = std::move(*made);
    request.method = std::move(method);
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    co_return co_await client.send(std::move(request));
}

} // namespace

QCoro::Task<ServiceResult<DictionaryPayload>> fetchTerms(ServerClient& client, CancelToken token)
{
    auto made = co_await client.authorizedRequest(kTerms, everything());
    // Authorising is not given the token, so a cancellation during it is noticed here, before
    // anything is sent. It comes ahead of the error check: a cancelled fetch ends as cancelled
    // even when authorising failed too.
    token.throwIfCancelled();
    if (!made)
        co_return std::move(made).error();
    ServiceRequest request = std::move(*made);
    request.method = "GET";
    auto answer = co_await client.send(std::move(request), false, std::move(token));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServerClient::decodeAnswer<DictionaryPayload>(*answer);
}

QCoro::Task<ServiceResult<AddedTerm>> addTerm(ServerClient& client, QString term, std::optional<TermCategory> category)
{
    const QJsonObject body = termBody(term, category);
    auto answer = co_await call(client, "POST", kTerms, body);
    if (!answer)
        co_return std::move(answer).error();
    co_return ServerClient::decodeAnswer<AddedTerm>(*answer);
}

QCoro::Task<ServiceResult<DictionaryEntry>> patchTerm(ServerClient& client, QString term, QJsonObject changes)
{
    changes.insert(QLatin1String("term"), term);
    auto answer = co_await call(client, "PATCH", kTerms, changes);
    if (!answer)
        co_return std::move(answer).error();
    // In the answer "term" holds the whole entry, while in the request it is only the spelling.
    co_return ServerClient::decodeMember<DictionaryEntry>(*answer, "term", "a changed term");
}

QCoro::Task<ServiceResult<void>> deleteTerm(ServerClient& client, QString term)
{
    const QJsonObject body = termBody(term);
    auto answer = co_await call(client, "DELETE", kTerms, body);
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>{};
}

QCoro::Task<ServiceResult<QStringList>> learnCorrections(ServerClient& client, QList<EditPair> pairs, QString app)
{
    const QJsonObject body = learnBody(pairs, app);
    auto answer = co_await call(client, "POST", learnPath(), body);
    if (!answer)
        co_return std::move(answer).error();
    co_return ServerClient::decodeMember<QStringList>(*answer, "terms", "the learned terms");
}

} // namespace vq::TermsApi
