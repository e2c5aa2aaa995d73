#include "service/AccountRecord.h"

#include "service/ServerClient.h"

namespace vq {

std::optional<AccountFlags> AccountFlags::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    AccountFlags flags;
    if (!JsonField::optionalBool(o, QStringLiteral("dogfoodUpdates"), flags.dogfoodUpdates)
        || !JsonField::optionalInt(o, QStringLiteral("releaseGraceMs"), flags.releaseGraceMs)
        || !JsonField::optionalBool(o, QStringLiteral("archiveRecordings"), flags.archiveRecordings)
        || !JsonField::optionalBool(o, QStringLiteral("advancedDiagnostics"), flags.advancedDiagnostics))
        return std::nullopt;
    return flags;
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

std::optional<MeResponse> MeResponse::fromJson(const QJsonValue& json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject o = json.toObject();
    auto user = SessionUser::fromJson(o.value(QLatin1String("user")));
    if (!user)
        return std::nullopt;
    MeResponse me{std::move(*user), std::nullopt};
    const QJsonValue flags = o.value(QLatin1String("flags"));
    if (!flags.isUndefined() && !flags.isNull()) {
        me.flags = AccountFlags::fromJson(flags);
        if (!me.flags)
            return std::nullopt;
    }
    return me;
}

QJsonObject MeResponse::toJson() const
{
    QJsonObject o{{QStringLiteral("user"), user.toJson()}};
    if (flags)
        o.insert(QStringLiteral("flags"), flags->toJson());
    return o;
}

} // namespace vq
