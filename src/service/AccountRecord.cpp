/*
 * Converts the account answer and its flags from and to JSON. Each type has one field table that
 * both fromJson() and toJson() use, so reading and writing share the same member names.
 */
#include "service/AccountRecord.h"

#include "core/JsonFields.h"
#include "service/ServerClient.h"

namespace vq {

namespace {

// A new flag needs a member in AccountFlags and an entry here; without the entry it is neither
// read nor written.
constexpr auto kFlagsFields = Json::fields<AccountFlags>(
    "account flags", Json::optional("dogfoodUpdates", &AccountFlags::dogfoodUpdates),
    Json::optional("releaseGraceMs", &AccountFlags::releaseGraceMs),
    Json::optional("archiveRecordings", &AccountFlags::archiveRecordings),
    Json::optional("advancedDiagnostics", &AccountFlags::advancedDiagnostics));

constexpr auto kMeFields = Json::fields<MeResponse>("an account answer", Json::required("user", &MeResponse::user),
                                                    Json::optional("flags", &MeResponse::flags));

} // namespace

Decoded<AccountFlags> AccountFlags::fromJson(const QJsonValue& json) { return kFlagsFields.read(json); }

QJsonObject AccountFlags::toJson() const { return kFlagsFields.write(*this); }

Decoded<MeResponse> MeResponse::fromJson(const QJsonValue& json) { return kMeFields.read(json); }

QJsonObject MeResponse::toJson() const { return kMeFields.write(*this); }

} // namespace vq
