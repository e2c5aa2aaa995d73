#include "dictionary/TermsApi.h"

#include "service/ServerClient.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vq {

namespace {

const QString kTerms = QStringLiteral("api/v1/terms");

// The bodies, built outside the coroutines (g++ 12 cannot keep a literal's storage inside a
// co_await expression).
QJsonObject termBody(const QString& term) { return {{QStringLiteral("term"), term}}; }

QJsonObject learnBody(const QList<EditPair>& pairs, const QString& app)
{
    QJsonArray list;
    for (const EditPair& pair : pairs)
        list.append(pair.toJson());
    return {{QStringLiteral("pairs"), list}, {QStringLiteral("app"), app}};
}

QString learnPath() { return kTerms + QStringLiteral("/learn"); }

ServerClient::Query everything() { return {{QStringLiteral("all"), QStringLiteral("1")}}; }

} // namespace

QCoro::Task<ServiceResult<QByteArray>> TermsApi::call(QByteArray method, QString path, QJsonObject body)
{
    auto made = co_await m_client.authorizedRequest(std::move(path));
    if (!made)
        co_return std::move(made).error();
    ServiceRequest request = std::move(*made);
    request.method = std::move(method);
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    co_return co_await m_client.send(std::move(request));
}

QCoro::Task<ServiceResult<DictionaryPayload>> TermsApi::fetchTerms()
{
    auto made = co_await m_client.authorizedRequest(kTerms, everything());
    if (!made)
        co_return std::move(made).error();
    ServiceRequest request = std::move(*made);
    request.method = "GET";
    auto answer = co_await m_client.send(std::move(request));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServerClient::decodeAnswer<DictionaryPayload>(*answer);
}

QCoro::Task<ServiceResult<AddedTerm>> TermsApi::addTerm(QString term, std::optional<TermCategory> category)
{
    QJsonObject body = termBody(term);
    if (category)
        body.insert(QLatin1String("category"), toWire(*category));
    auto answer = co_await call("POST", kTerms, body);
    if (!answer)
        co_return std::move(answer).error();
    co_return ServerClient::decodeAnswer<AddedTerm>(*answer);
}

QCoro::Task<ServiceResult<DictionaryEntry>> TermsApi::patchTerm(QString term, QJsonObject changes)
{
    changes.insert(QLatin1String("term"), term);
    auto answer = co_await call("PATCH", kTerms, changes);
    if (!answer)
        co_return std::move(answer).error();
    co_return ServerClient::decodeMember<DictionaryEntry>(*answer, "term", "a changed term");
}

QCoro::Task<ServiceResult<void>> TermsApi::deleteTerm(QString term)
{
    auto answer = co_await call("DELETE", kTerms, termBody(term));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServiceResult<void>{};
}

QCoro::Task<ServiceResult<QStringList>> TermsApi::learnCorrections(QList<EditPair> pairs, QString app)
{
    auto answer = co_await call("POST", learnPath(), learnBody(pairs, app));
    if (!answer)
        co_return std::move(answer).error();
    co_return ServerClient::decodeMember<QStringList>(*answer, "terms", "the learned terms");
}

} // namespace vq
