#pragma once

#include "service/AccountRecord.h"
#include "service/ClientError.h"

#include <QCoro/QCoroTask>

namespace vq {

class ServerClient;

// The account's endpoints, over the service client's primitives.
namespace AccountApi {

// The signed-in account and its flags: GET "api/v1/me".
QCoro::Task<ServiceResult<MeResponse>> me(ServerClient& client);
// The walkthrough was finished: POST "api/v1/onboarding/complete" without a body; the answer's
// body is not read.
QCoro::Task<ServiceResult<void>> completeOnboarding(ServerClient& client);

} // namespace AccountApi

} // namespace vq
