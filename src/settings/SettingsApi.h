#pragma once

#include "core/Task.h"
#include "service/ClientError.h"
#include "settings/SettingsSnapshot.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vq {

class ServerClient;

// The preferences the account keeps, one scope per call: "api/v1/settings?scope=release" or
// "...?scope=account". A read answers {"settings": <snapshot>}, where absent or null means
// nothing is stored for the scope yet; a write sends the snapshot itself, never wrapped.
namespace SettingsApi {

QCoro::Task<ServiceResult<std::optional<SettingsSnapshot>>> fetchSettings(ServerClient& client, CancelToken token = {});
QCoro::Task<ServiceResult<void>> saveSettings(ServerClient& client, SettingsSnapshot snapshot, CancelToken token = {});
QCoro::Task<ServiceResult<std::optional<AccountSettingsSnapshot>>> fetchAccountSettings(ServerClient& client,
                                                                                        CancelToken token = {});
QCoro::Task<ServiceResult<void>> saveAccountSettings(ServerClient& client, AccountSettingsSnapshot snapshot,
                                                     CancelToken token = {});

} // namespace SettingsApi

} // namespace vq
