#pragma once

#include "core/Task.h"
#include "dictionary/DictionaryTerms.h"
#include "dictionary/EditPairs.h"
#include "service/ClientError.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace vq {

class ServerClient;

// The personal dictionary on the service. Every request goes to "api/v1/terms" (learning to
// "api/v1/terms/learn") and the term it is about travels in the JSON body under "term", never in
// the path, so no spelling can change what the path names. Nothing here retries or logs.
class TermsApi {
public:
    explicit TermsApi(ServerClient& client) : m_client(client) { }
    virtual ~TermsApi() = default;

    // GET "api/v1/terms?all=1".
    virtual QCoro::Task<ServiceResult<DictionaryPayload>> fetchTerms();
    // POST {"term", "category" only when given}.
    virtual QCoro::Task<ServiceResult<AddedTerm>> addTerm(QString term, std::optional<TermCategory> category = {});
    // PATCH with every change plus "term" (which wins over a "term" among the changes); answers
    // the changed entry.
    virtual QCoro::Task<ServiceResult<DictionaryEntry>> patchTerm(QString term, QJsonObject changes);
    // DELETE {"term"}; whatever a 2xx answer holds is ignored.
    virtual QCoro::Task<ServiceResult<void>> deleteTerm(QString term);
    // POST "api/v1/terms/learn" {"pairs", "app"}; answers the terms the service learned.
    virtual QCoro::Task<ServiceResult<QStringList>> learnCorrections(QList<EditPair> pairs, QString app);

private:
    QCoro::Task<ServiceResult<QByteArray>> call(QByteArray method, QString path, QJsonObject body);

    ServerClient& m_client;
};

} // namespace vq
