#pragma once

#include "coach/CoachData.h"
#include "coach/LearningOverview.h"
#include "coach/LearningReport.h"
#include "coach/LearningSidebarPayload.h"
#include "coach/ScoresResponse.h"
#include "core/Task.h"
#include "service/ClientError.h"

namespace vq {

class ServerClient;

// The coach's reads of what the service learned about the person's speaking.
namespace LearningApi {

// The skills report's window the coach asks for.
inline constexpr qint64 kSkillsWindowDays = 90;

// GET "api/v1/learning/sidebar": the sidebar's learning summary for the signed-in account.
QCoro::Task<ServiceResult<LearningSidebarPayload>> fetchSidebar(ServerClient& client, CancelToken token = {});
// GET "api/v1/learning/overview": the overview's cards.
QCoro::Task<ServiceResult<LearningOverview>> fetchOverview(ServerClient& client, CancelToken token = {});
// GET "api/v1/skills?window=<days>": the skills report over the last `windowDays` days.
QCoro::Task<ServiceResult<SkillsList>> fetchSkills(ServerClient& client, qint64 windowDays, CancelToken token = {});
// GET "api/v1/skills/<id>": one habit's detail, the id as one percent-encoded path segment. An
// empty id, "." or ".." is refused as a decoding error before anything is sent: they would name
// another path.
QCoro::Task<ServiceResult<SkillDetailPayload>> fetchSkillDetail(ServerClient& client, QString id,
                                                                CancelToken token = {});
// GET "api/v1/scores": the score window, trend and daily series.
QCoro::Task<ServiceResult<ScoresResponse>> fetchScores(ServerClient& client, CancelToken token = {});

// The coach store's four reads on `client` (which must outlive them): the overview, the skills
// report of kSkillsWindowDays, the scores and a habit's detail. The account is the caller's.
CoachData::Links coachReads(ServerClient& client);

} // namespace LearningApi

} // namespace vq
