/*
 * Builds the coach service's JSON requests and turns the answers into typed results. A question, a
 * poll and a recheck go to one path and differ in the members they send, while follow-ups and
 * scores have paths of their own. A question's members are written in one place, so a poll sends
 * the same ones plus its cursor. A failed request comes back as the error of the result, for the
 * caller to handle.
 */
#include "coach/CoachApi.h"

#include "core/Encoding.h"
#include "service/ServerClient.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace vq::CoachApi {

namespace {

const QString kCoachPath = QStringLiteral("api/v1/coach");

// A poll, unlike the other calls, may go on a connection of its own and carries its own time-out.
QCoro::Task<ServiceResult<QByteArray>> postPoll(ServerClient& client, QJsonObject body, bool fresh, qint64 timeoutMs,
                                                CancelToken token)
{
    auto made = co_await client.authorizedRequest(kCoachPath);
    // Checked after the wait, so a poll cancelled in the meantime is not sent.
    token.throwIfCancelled();
    if (!made)
        co_return std::move(made).error();
    ServiceRequest request = std::move(*made);
    request.method = "POST";
    request.setHeader("Content-Type", "application/json");
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    request.timeoutMs = timeoutMs;
    co_return co_await client.send(std::move(request), fresh, std::move(token));
}

// The members of a question, which a poll adds its cursor to.
Json::ObjectWriter questionMembers(const Question& question)
{
    Json::ObjectWriter write;
    write.required("text", question.text);
    write.optional("coachId", question.coachId);
    write.optional("recordId", question.recordId);
    // Translation comes before gloss: with both set only "translate" is written, and with neither
    // both members are absent.
    if (question.translate)
        write.required("translate", true);
    else if (question.gloss)
        write.required("glossOtherLanguage", true);
    write.required("languages", question.languages.join(QLatin1Char(',')));
    return write;
}

} // namespace

QJsonObject questionBody(const Question& question) { return questionMembers(question).finish(); }

QCoro::Task<ServiceResult<CoachResult>> coach(ServerClient& client, Question question, CancelToken token)
{
    return client.postJSON<CoachResult>(kCoachPath, questionBody(question), true, std::move(token));
}

// The answer has two shapes: with a "snapshot" member it becomes a CoachSnapshot, without one the
// whole body is decoded again as a CoachResult.
ServiceResult<Poll> decodePoll(const QByteArray& body)
{
    const Decoded<QJsonValue> json = Json::parse(body);
    if (!json)
        return ServerClient::decodingError(json.error().description());
    Json::ObjectReader read(*json, "a coach poll's answer");
    std::optional<CoachSnapshot> snapshot = read.optional<CoachSnapshot>("snapshot");
    // A snapshot that is there but malformed ends here as a decoding error, instead of passing for
    // absent and having the body read as a result.
    if (!read.ok())
        return ServerClient::decodingError(read.error()->description());
    if (snapshot)
        return Poll(std::move(*snapshot));
    ServiceResult<CoachResult> result = ServerClient::decodeAnswer<CoachResult>(body);
    if (!result)
        return std::move(result).error();
    return Poll(std::move(result).value());
}

QCoro::Task<ServiceResult<Poll>> coachPoll(ServerClient& client, QString coachId, Question question, CoachCursor after,
                                           bool fresh, qint64 timeoutMs, CancelToken token)
{
    // The id passed separately replaces any the question carried.
    question.coachId = std::move(coachId);
    QJsonObject payload = questionMembers(question).required("after", after).finish();
    auto body = co_await postPoll(client, std::move(payload), fresh, timeoutMs, std::move(token));
    if (!body)
        co_return std::move(body).error();
    co_return decodePoll(*body);
}

QCoro::Task<ServiceResult<CoachResult>> coachRecheck(ServerClient& client, QString coachId,
                                                     std::optional<QString> recordId, CancelToken token)
{
    // A recheck sends ids alone, without the text or languages of a question.
    Json::ObjectWriter write;
    write.required("coachId", coachId);
    write.optional("recordId", recordId);
    return client.postJSON<CoachResult>(kCoachPath, write.finish(), true, std::move(token));
}

QCoro::Task<ServiceResult<QString>> followUp(ServerClient& client, QString question, CoachTip tip, QString utterance,
                                             QList<CoachChatTurn> history, CancelToken token)
{
    // These five members are all the service gets of the tip; a field added to CoachTip is sent
    // only once it is written here too.
    Json::ObjectWriter about;
    about.required("kind", tip.kind);
    about.required("before", tip.before);
    about.required("after", tip.after);
    about.required("headline", tip.headline);
    about.required("explanation", tip.explanation);
    QJsonArray turns;
    // The turns keep the order of history, and a turn whose role isn't user is sent as the
    // assistant's.
    for (const CoachChatTurn& turn : history)
        turns.append(
            Json::ObjectWriter()
                .required("role",
                          turn.role == CoachChatTurn::Role::user ? QStringLiteral("user") : QStringLiteral("assistant"))
                .required("content", turn.content)
                .finish());
    Json::ObjectWriter write;
    write.required("question", question);
    write.required("utterance", utterance);
    write.required("tip", about.finish());
    write.required("history", turns);
    auto body = co_await client.postJSON(QStringLiteral("api/v1/coach/followup"), write.finish(), true,
                                         std::move(token));
    if (!body)
        co_return std::move(body).error();
    co_return ServerClient::decodeMember<QString>(*body, "answer", "a follow-up answer");
}

QCoro::Task<ServiceResult<std::optional<QString>>> scoreDictation(ServerClient& client, QString text, qint64 words,
                                                                  qint64 audioMs, CancelToken token)
{
    Json::ObjectWriter write;
    write.required("text", text);
    write.required("words", words);
    write.required("audioMs", audioMs);
    auto body = co_await client.postJSON(QStringLiteral("api/v1/score"), write.finish(), true, std::move(token));
    if (!body)
        co_return std::move(body).error();
    // From here on nothing is an error: a body that isn't JSON, or a "scoreId" of the wrong type,
    // gives an empty optional inside a successful result. Callers can't tell these from an answer
    // that simply has no id.
    const Decoded<QJsonValue> json = Json::parse(*body);
    if (!json)
        co_return std::optional<QString>();
    Json::ObjectReader read(*json, "a score's answer");
    const std::optional<QString> scoreId = read.optional<QString>("scoreId");
    co_return read.ok() ? scoreId : std::nullopt;
}

} // namespace vq::CoachApi
