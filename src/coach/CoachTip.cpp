#include "coach/CoachTip.h"

#include <QJsonArray>

#include <algorithm>

namespace vq {

namespace {

// The fields both findings share: kind, score, before and after strictly (an unknown kind reads
// as phrasing, a missing score as 3, any score within 1 to 5); form and target leniently (an
// unknown form or a target that is not a string is absent).
template <class Finding>
void readShared(Json::ObjectReader& read, Finding& f)
{
    f.kind = fromWire<CoachTipKind>(read.required<QString>("kind")).value_or(CoachTipKind::phrasing);
    f.score = int(std::clamp<qint64>(read.optional<qint64>("score").value_or(3), 1, 5));
    f.before = read.required<QString>("before");
    f.after = read.required<QString>("after");
    f.form = read.lenient<BriefForm>("form");
    f.target = read.lenient<QString>("target");
}

template <class Finding>
QJsonObject writeShared(const Finding& f)
{
    QJsonObject o{{QStringLiteral("kind"), toWire(f.kind)},
                  {QStringLiteral("score"), f.score},
                  {QStringLiteral("before"), f.before},
                  {QStringLiteral("after"), f.after}};
    if (f.form)
        o.insert(QStringLiteral("form"), toWire(*f.form));
    if (f.target)
        o.insert(QStringLiteral("target"), *f.target);
    return o;
}

} // namespace

Decoded<CoachTip> CoachTip::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a coach tip");
    CoachTip tip;
    readShared(read, tip);
    tip.headline = read.required<QString>("headline");
    tip.explanation = read.required<QString>("explanation");
    tip.alternatives = read.optional<QStringList>("alternatives").value_or(QStringList());
    return read.finish(std::move(tip));
}

QJsonObject CoachTip::toJson() const
{
    QJsonObject o = writeShared(*this);
    o.insert(QStringLiteral("headline"), headline);
    o.insert(QStringLiteral("explanation"), explanation);
    o.insert(QStringLiteral("alternatives"), QJsonArray::fromStringList(alternatives));
    return o;
}

Decoded<CoachAside> CoachAside::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a coach aside");
    CoachAside aside;
    readShared(read, aside);
    aside.headline = read.optional<QString>("headline");
    aside.explanation = read.optional<QString>("explanation");
    return read.finish(std::move(aside));
}

QJsonObject CoachAside::toJson() const
{
    QJsonObject o = writeShared(*this);
    if (headline)
        o.insert(QStringLiteral("headline"), *headline);
    if (explanation)
        o.insert(QStringLiteral("explanation"), *explanation);
    return o;
}

Decoded<TryNext> TryNext::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a try-next note");
    TryNext t;
    t.said = read.required<QString>("said");
    t.english = read.required<QString>("english");
    t.role = read.optional<QString>("role");
    return read.finish(std::move(t));
}

QJsonObject TryNext::toJson() const
{
    QJsonObject o{{QStringLiteral("said"), said}, {QStringLiteral("english"), english}};
    if (role)
        o.insert(QStringLiteral("role"), *role);
    return o;
}

} // namespace vq
