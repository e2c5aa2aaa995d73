#pragma once

#include "coach/LearningSidebarPayload.h"
#include "core/Task.h"
#include "service/ClientError.h"

namespace vq {

class ServerClient;

// The coach's reads of what the service learned about the person's speaking.
namespace LearningApi {

// GET "api/v1/learning/sidebar": the sidebar's learning summary for the signed-in account.
QCoro::Task<ServiceResult<LearningSidebarPayload>> fetchSidebar(ServerClient& client, CancelToken token = {});

} // namespace LearningApi

} // namespace vq
