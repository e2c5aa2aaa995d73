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

// The fields both findings share: kind, score, before, after.
struct Common {
    CoachTip::Kind kind;
    int score;
    QString before;
    QString after;
};

Common readCommon(JsonFields& read)
{
    Common c;
    c.kind = CoachTip::kindNamed(read.string(QStringLiteral("kind")));
    c.score = int(std::clamp<qint64>(read.optionalInteger(QStringLiteral("score")).value_or(3), 1, 5));
    c.before = read.string(QStringLiteral("before"));
    c.after = read.string(QStringLiteral("after"));
    return c;
}

void writeCommon(QJsonObject& o, CoachTip::Kind kind, int score, const QString& before, const QString& after,
                 const std::optional<BriefForm>& form, const std::optional<QString>& target)
{
    o.insert(QStringLiteral("kind"), CoachTip::kindName(kind));
    o.insert(QStringLiteral("score"), score);
    o.insert(QStringLiteral("before"), before);
    o.insert(QStringLiteral("after"), after);
    if (form)
        o.insert(QStringLiteral("form"), kFormNames[size_t(*form)]);
    if (target)
        o.insert(QStringLiteral("target"), *target);
}

} // namespace

QString CoachTip::kindName(Kind kind) { return kKindNames[size_t(kind)]; }

CoachTip::Kind CoachTip::kindNamed(const QString& name)
{
    for (size_t i = 0; i < kKindNames.size(); ++i)
        if (name == kKindNames[i])
            return Kind(i);
    return Kind::phrasing;
}

Decoded<CoachTip> CoachTip::fromJson(const QJsonValue& value)
{
    JsonFields read(value, QStringLiteral("a coach tip"));
    const Common c = readCommon(read);
    CoachTip tip;
    tip.kind = c.kind;
    tip.score = c.score;
    tip.before = c.before;
    tip.after = c.after;
    tip.headline = read.string(QStringLiteral("headline"));
    tip.explanation = read.string(QStringLiteral("explanation"));
    tip.alternatives = read.optionalStrings(QStringLiteral("alternatives")).value_or(QStringList());
    if (!read)
        return read.error();
    tip.form = readForm(read);
    tip.target = readTarget(read);
    return tip;
}

QJsonObject CoachTip::toJson() const
{
    QJsonObject o;
    writeCommon(o, kind, score, before, after, form, target);
    o.insert(QStringLiteral("headline"), headline);
    o.insert(QStringLiteral("explanation"), explanation);
    o.insert(QStringLiteral("alternatives"), QJsonArray::fromStringList(alternatives));
    return o;
}

Decoded<CoachAside> CoachAside::fromJson(const QJsonValue& value)
{
    JsonFields read(value, QStringLiteral("a coach aside"));
    const Common c = readCommon(read);
    CoachAside aside;
    aside.kind = c.kind;
    aside.score = c.score;
    aside.before = c.before;
    aside.after = c.after;
    aside.headline = read.optionalString(QStringLiteral("headline"));
    aside.explanation = read.optionalString(QStringLiteral("explanation"));
    if (!read)
        return read.error();
    aside.form = readForm(read);
    aside.target = readTarget(read);
    return aside;
}

QJsonObject CoachAside::toJson() const
{
    QJsonObject o;
    writeCommon(o, kind, score, before, after, form, target);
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
