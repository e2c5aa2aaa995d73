/*
 * Turns each learning read into a GET through the client, decoded into that read's own payload
 * type, and binds four of the reads to one client as the links the coach store calls. The cancel
 * token is moved along into the request. The habit detail checks its id before it asks, so it is a
 * coroutine itself, while the other reads hand back the client's task directly.
 */
#include "coach/LearningApi.h"

#include "service/ServerClient.h"

namespace vq::LearningApi {

QCoro::Task<ServiceResult<LearningSidebarPayload>> fetchSidebar(ServerClient& client, CancelToken token)
{
    return client.getJSON<LearningSidebarPayload>(QStringLiteral("api/v1/learning/sidebar"), {}, std::move(token));
}

QCoro::Task<ServiceResult<LearningOverview>> fetchOverview(ServerClient& client, CancelToken token)
{
    return client.getJSON<LearningOverview>(QStringLiteral("api/v1/learning/overview"), {}, std::move(token));
}

QCoro::Task<ServiceResult<SkillsList>> fetchSkills(ServerClient& client, qint64 windowDays, CancelToken token)
{
    return client.getJSON<SkillsList>(QStringLiteral("api/v1/skills"),
                                      {{QStringLiteral("window"), QString::number(windowDays)}}, std::move(token));
}

QCoro::Task<ServiceResult<SkillDetailPayload>> fetchSkillDetail(ServerClient& client, QString id, CancelToken token)
{
    // Dot segments are resolved away in URLs, so "api/v1/skills/.." would come to mean "api/v1/".
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        co_return ServerClient::decodingError(QStringLiteral("a habit id that names no habit"));
    co_return co_await client.getJSON<SkillDetailPayload>(
        QStringLiteral("api/v1/skills/") + ServerClient::pathSegment(id), {}, std::move(token));
}

QCoro::Task<ServiceResult<ScoresResponse>> fetchScores(ServerClient& client, CancelToken token)
{
    return client.getJSON<ScoresResponse>(QStringLiteral("api/v1/scores"), {}, std::move(token));
}

CoachData::Links coachReads(ServerClient& client)
{
    CoachData::Links links;
    links.overview = [&client](CancelToken token) { return fetchOverview(client, std::move(token)); };
    // The window is fixed here, so this link takes just a token and asks for window=90.
    links.skills = [&client](CancelToken token) { return fetchSkills(client, kSkillsWindowDays, std::move(token)); };
    links.scores = [&client](CancelToken token) { return fetchScores(client, std::move(token)); };
    links.detail = [&client](QString id, CancelToken token) {
        return fetchSkillDetail(client, std::move(id), std::move(token));
    };
    return links;
}

} // namespace vq::LearningApi
