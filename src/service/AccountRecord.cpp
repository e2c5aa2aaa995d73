#include "service/AccountRecord.h"

#include "core/Encoding.h"
#include "service/ServerClient.h"

namespace vq {

Decoded<AccountFlags> AccountFlags::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "account flags");
    AccountFlags flags;
    flags.dogfoodUpdates = read.optional<bool>("dogfoodUpdates");
    flags.releaseGraceMs = read.optional<qint64>("releaseGraceMs");
    flags.archiveRecordings = read.optional<bool>("archiveRecordings");
    flags.advancedDiagnostics = read.optional<bool>("advancedDiagnostics");
    return read.finish(std::move(flags));
}

QJsonObject AccountFlags::toJson() const
{
    Json::ObjectWriter write;
    write.optional("dogfoodUpdates", dogfoodUpdates);
    write.optional("releaseGraceMs", releaseGraceMs);
    write.optional("archiveRecordings", archiveRecordings);
    write.optional("advancedDiagnostics", advancedDiagnostics);
    return write.finish();
}

Decoded<MeResponse> MeResponse::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "an account answer");
    MeResponse me;
    me.user = read.required<SessionUser>("user");
    me.flags = read.optional<AccountFlags>("flags");
    return read.finish(std::move(me));
}

QJsonObject MeResponse::toJson() const
{
    Json::ObjectWriter write;
    write.required("user", user);
    write.optional("flags", flags);
    return write.finish();
}

} // namespace vq
