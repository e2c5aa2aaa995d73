#include "service/AccountRecord.h"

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
    QJsonObject o;
    if (dogfoodUpdates)
        o.insert(QStringLiteral("dogfoodUpdates"), *dogfoodUpdates);
    if (releaseGraceMs)
        o.insert(QStringLiteral("releaseGraceMs"), *releaseGraceMs);
    if (archiveRecordings)
        o.insert(QStringLiteral("archiveRecordings"), *archiveRecordings);
    if (advancedDiagnostics)
        o.insert(QStringLiteral("advancedDiagnostics"), *advancedDiagnostics);
    return o;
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
    QJsonObject o{{QStringLiteral("user"), user.toJson()}};
    if (flags)
        o.insert(QStringLiteral("flags"), flags->toJson());
    return o;
}

} // namespace vq
