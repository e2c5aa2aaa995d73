#include "coach/CoachTip.h"

#include "core/JsonFields.h"

#include <algorithm>
#include <array>

namespace vq {

namespace {

const std::array<QLatin1String, 5> kKindNames{QLatin1String("vocabulary"), QLatin1String("phrasing"),
                                              QLatin1String("meaning"), QLatin1String("grammar"),
                                              QLatin1String("gap")};
const std::array<QLatin1String, 3> kFormNames{QLatin1String("inline"), QLatin1String("say"), QLatin1String("swap")};

// Lenient: anything but a known name (a wrong type included) is no form.
std::optional<BriefForm> readForm(const JsonFields& read)
{
    const QJsonValue v = read.value(QStringLiteral("form"));
    for (size_t i = 0; i < kFormNames.size(); ++i)
        if (v.isString() && v.toString() == kFormNames[i])
            return BriefForm(i);
    return std::nullopt;
}

// Lenient: a target that is not a string is no target.
std::optional<QString> readTarget(const JsonFields& read)
{
    const QJsonValue v = read.value(QStringLiteral("target"));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// The fields both findings share: kind, score, before and after strictly; form and target
// leniently (after the strict reads, so a failure is reported first).
template <class Finding>
void readShared(JsonFields& read, Finding& f)
{
    f.kind = coachTipKindNamed(read.string(QStringLiteral("kind")));
    f.score = int(std::clamp<qint64>(read.optionalInteger(QStringLiteral("score")).value_or(3), 1, 5));
    f.before = read.string(QStringLiteral("before"));
    f.after = read.string(QStringLiteral("after"));
}

template <class Finding>
Decoded<Finding> finishShared(const JsonFields& read, Finding f)
{
    if (!read)
        return read.error();
    f.form = readForm(read);
    f.target = readTarget(read);
    return f;
}

template <class Finding>
QJsonObject writeShared(const Finding& f)
{
    QJsonObject o{{QStringLiteral("kind"), coachTipKindName(f.kind)},
                  {QStringLiteral("score"), f.score},
                  {QStringLiteral("before"), f.before},
                  {QStringLiteral("after"), f.after}};
    if (f.form)
        o.insert(QStringLiteral("form"), kFormNames[size_t(*f.form)]);
    if (f.target)
        o.insert(QStringLiteral("target"), *f.target);
    return o;
}

} // namespace

QString coachTipKindName(CoachTipKind kind) { return kKindNames[size_t(kind)]; }

CoachTipKind coachTipKindNamed(const QString& name)
{
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (name == kKindNames[i])
            return CoachTipKind(i);
    return CoachTipKind::phrasing;
}

Decoded<CoachTip> CoachTip::fromJson(const QJsonValue& value)
{
    JsonFields read(value, QStringLiteral("a coach tip"));
    CoachTip tip;
    readShared(read, tip);
    tip.headline = read.string(QStringLiteral("headline"));
    tip.explanation = read.string(QStringLiteral("explanation"));
    tip.alternatives = read.optionalStrings(QStringLiteral("alternatives")).value_or(QStringList());
    return finishShared(read, std::move(tip));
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
    JsonFields read(value, QStringLiteral("a coach aside"));
    CoachAside aside;
    readShared(read, aside);
    aside.headline = read.optionalString(QStringLiteral("headline"));
    aside.explanation = read.optionalString(QStringLiteral("explanation"));
    return finishShared(read, std::move(aside));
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
    JsonFields read(value, QStringLiteral("a try-next note"));
    TryNext t{read.string(QStringLiteral("said")), read.string(QStringLiteral("english")),
              read.optionalString(QStringLiteral("role"))};
    if (!read)
        return read.error();
    return t;
}

QJsonObject TryNext::toJson() const
{
    QJsonObject o{{QStringLiteral("said"), said}, {QStringLiteral("english"), english}};
    if (role)
        o.insert(QStringLiteral("role"), *role);
    return o;
}

} // namespace vq
