#include "coach/CoachTip.h"

#include "core/Encoding.h"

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
void writeShared(Json::ObjectWriter& write, const Finding& f)
{
    write.required("kind", f.kind);
    write.required("score", f.score);
    write.required("before", f.before);
    write.required("after", f.after);
    write.optional("form", f.form);
    write.optional("target", f.target);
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
    Json::ObjectWriter write;
    writeShared(write, *this);
    write.required("headline", headline);
    write.required("explanation", explanation);
    write.required("alternatives", alternatives);
    return write.finish();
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
    Json::ObjectWriter write;
    writeShared(write, *this);
    write.optional("headline", headline);
    write.optional("explanation", explanation);
    return write.finish();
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
    Json::ObjectWriter write;
    write.required("said", said);
    write.required("english", english);
    write.optional("role", role);
    return write.finish();
}

} // namespace vq
