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
namespace TermsApi {

// GET "api/v1/terms?all=1"; cancelling the token ends the request (Cancelled).
QCoro::Task<ServiceResult<DictionaryPayload>> fetchTerms(ServerClient& client, CancelToken token = {});
// POST {"term", "category" only when given}.
QCoro::Task<ServiceResult<AddedTerm>> addTerm(ServerClient& client, QString term,
                                              std::optional<TermCategory> category = {});
// PATCH with every change plus "term" (which wins over a "term" among the changes); answers
// the changed entry.
QCoro::Task<ServiceResult<DictionaryEntry>> patchTerm(ServerClient& client, QString term, QJsonObject changes);
// DELETE {"term"}; whatever a 2xx answer holds is ignored.
QCoro::Task<ServiceResult<void>> deleteTerm(ServerClient& client, QString term);
// POST "api/v1/terms/learn" {"pairs", "app"}; answers the terms the service learned.
QCoro::Task<ServiceResult<QStringList>> learnCorrections(ServerClient& client, QList<EditPair> pairs, QString app);

} // namespace TermsApi

} // namespace vq
