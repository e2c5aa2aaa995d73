#pragma once

#include "coach/CoachResult.h"
#include "coach/CoachStream.h"
#include "coach/findings/CoachTip.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace vq {

class ServerClient;

// The coach's traffic with the service: asking about a take, polling a coach stream, asking
// again about an earlier answer, a follow-up question, scoring a take and reading the scores.
// Each builds one authorised request, sends it through the client and decodes the answer;
// nothing here retries, logs or keeps state.
namespace CoachApi {

// What a coach request asks about.
struct Question {
    QString text; // the take's text
    std::optional<QString> coachId; // the coach session the transcription handed out
    std::optional<QString> recordId; // the service's record of the take
    bool translate = false; // the take was translated into English
    bool gloss = false; // gloss words of the other language (never sent beside translate)
    QStringList languages; // the person's spoken languages, sent joined with ","
};

// The JSON body of a coach request: "text", "coachId" and "recordId" when known, "translate" or
// else "glossOtherLanguage" when set (neither as false), and "languages".
QJsonObject questionBody(const Question& question);

// POST "api/v1/coach": the coach's whole answer for a take.
QCoro::Task<ServiceResult<CoachResult>> coach(ServerClient& client, Question question, CancelToken token = {});

// One poll's answer: how far the coach has come, or its final answer.
using Poll = std::variant<CoachSnapshot, CoachResult>;
// A poll answer's body: a present "snapshot" must decode as one (it is never read as a final
// answer); without one the whole body is the final answer.
ServiceResult<Poll> decodePoll(const QByteArray& body);

// POST "api/v1/coach" with "coachId" and the cursor under "after", over a one-off connection
// when `fresh`, given up after `timeoutMs` without traffic.
QCoro::Task<ServiceResult<Poll>> coachPoll(ServerClient& client, QString coachId, Question question, CoachCursor after,
                                           bool fresh, qint64 timeoutMs, CancelToken token = {});

// POST "api/v1/coach" with only "coachId" and "recordId": the coach's answer for that take again.
QCoro::Task<ServiceResult<CoachResult>> coachRecheck(ServerClient& client, QString coachId,
                                                     std::optional<QString> recordId, CancelToken token = {});

// POST "api/v1/coach/followup": the coach's reply to a question about `tip`, with the chat so far
// (every turn, a pending one too).
QCoro::Task<ServiceResult<QString>> followUp(ServerClient& client, QString question, CoachTip tip, QString utterance,
                                             QList<CoachChatTurn> history, CancelToken token = {});

// POST "api/v1/score" {"text", "words", "audioMs"}: the service's score id. An answer that is no
// score (not JSON, or without "scoreId") is nothing, not a failure.
QCoro::Task<ServiceResult<std::optional<QString>>> scoreDictation(ServerClient& client, QString text, qint64 words,
                                                                  qint64 audioMs, CancelToken token = {});

} // namespace CoachApi

} // namespace vq
