/*
 * Decodes and encodes the coaching findings through constexpr field tables and gives them
 * identities and hashes. One table per type serves both fromJson and toJson, so a member entered
 * there is covered in both directions. Tip and aside share the table part for their common members
 * and the id format, so an aside promoted to a tip keeps its id. The hashes pass one seed from
 * field to field, which makes the order of the fields part of the result.
 */
#include "coach/findings/CoachTip.h"

#include "core/JsonFields.h"
#include "core/Localized.h"

#include <QJsonArray>

#include <algorithm>

namespace vq {

namespace {

// The kind is read as a plain string first and looked up here, so a name outside the wire table
// still gives a usable finding.
CoachTipKind kindOrPhrasing(const QString& kind)
{
    return fromWire<CoachTipKind>(kind).value_or(CoachTipKind::phrasing);
}

// Clamps in 64 bits before narrowing, so a huge number cannot wrap into the range: 4294967299
// gives 5, where narrowing first would give 3. A score of 0 gives 1.
int scoreWithinRange(qint64 score) { return int(std::clamp<qint64>(score, 1, 5)); }

// The members both findings share: kind, score, before and after strictly (an unknown kind reads
// as phrasing, a missing score as 3, any score within 1 to 5); form and target leniently (an
// unknown form or a target that is not a string is absent).
template <class Finding>
constexpr auto sharedFields()
{
    return std::tuple(Json::required("kind", &Finding::kind).template readAs<QString>(kindOrPhrasing),
                      Json::defaulted("score", &Finding::score).template readAs<qint64>(scoreWithinRange),
                      Json::required("before", &Finding::before), Json::required("after", &Finding::after),
                      Json::lenient("form", &Finding::form), Json::lenient("target", &Finding::target));
}

constexpr auto kTipFields = Json::fields<CoachTip>(
    "a coach tip", sharedFields<CoachTip>(), Json::required("headline", &CoachTip::headline),
    Json::required("explanation", &CoachTip::explanation), Json::defaulted("alternatives", &CoachTip::alternatives));

constexpr auto kAsideFields = Json::fields<CoachAside>("a coach aside", sharedFields<CoachAside>(),
                                                       Json::optional("headline", &CoachAside::headline),
                                                       Json::optional("explanation", &CoachAside::explanation));

constexpr auto kTryNextFields = Json::fields<TryNext>("a try-next note", Json::required("said", &TryNext::said),
                                                      Json::required("english", &TryNext::english),
                                                      Json::optional("role", &TryNext::role));

// One function for both types, so that their ids come out alike: "he go" corrected to "he goes"
// gives the kind's wire name followed by "|he go|he goes".
QString findingId(CoachTipKind kind, const QString& before, const QString& after)
{
    return toWire(kind) + QLatin1Char('|') + before + QLatin1Char('|') + after;
}

// The flag keeps an absent text apart from a present but empty one, as operator== does: absent
// feeds 0, empty feeds 1 and then the text.
size_t hashOptional(const std::optional<QString>& value, size_t seed)
{
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}

// The form goes in by its wire name, so reordering the enumerators does not change the hash.
size_t hashOptional(const std::optional<BriefForm>& value, size_t seed)
{
    return value ? qHashMulti(seed, 1, toWire(*value)) : qHashMulti(seed, 0);
}

// The size is mixed in first and the result seeds the range, whose hash depends on the order of
// the elements, as list equality does.
size_t hashList(const QStringList& list, size_t seed)
{
    return qHashRange(list.begin(), list.end(), qHashMulti(seed, list.size()));
}

} // namespace

QString kindLabel(CoachTipKind kind)
{
    // There is no default case, so the compiler can warn about a kind added without a label; a
    // value outside the cases gets an empty string.
    switch (kind) {
    case CoachTipKind::vocabulary: return localized("coach.kind.vocabulary");
    case CoachTipKind::phrasing: return localized("coach.kind.phrasing");
    case CoachTipKind::meaning: return localized("coach.kind.meaning");
    case CoachTipKind::grammar: return localized("coach.kind.grammar");
    case CoachTipKind::gap: return localized("coach.kind.gap");
    }
    return {};
}

CoachTip CoachTip::promoting(const CoachAside& aside)
{
    CoachTip tip;
    tip.kind = aside.kind;
    tip.score = aside.score;
    tip.before = aside.before;
    tip.after = aside.after;
    // The tip's members are plain strings, so absent and empty texts can no longer be told apart
    // after promotion.
    tip.headline = aside.headline.value_or(QString());
    tip.explanation = aside.explanation.value_or(QString());
    tip.form = aside.form;
    tip.target = aside.target;
    return tip;
}

QString CoachTip::id() const { return findingId(kind, before, after); }

QString CoachAside::id() const { return findingId(kind, before, after); }

// Equal tips must hash alike, so only members that operator== compares may be fed here. Leaving
// one out costs more collisions; feeding one that is not compared would break lookups in QSet and
// QHash.
size_t qHash(const CoachTip& tip, size_t seed) noexcept
{
    seed = qHashMulti(seed, toWire(tip.kind), tip.score, tip.before, tip.after, tip.headline, tip.explanation);
    seed = hashList(tip.alternatives, seed);
    // The inner call runs first, so the form is fed before the target.
    return hashOptional(tip.target, hashOptional(tip.form, seed));
}

size_t qHash(const CoachAside& aside, size_t seed) noexcept
{
    seed = qHashMulti(seed, toWire(aside.kind), aside.score, aside.before, aside.after);
    seed = hashOptional(aside.explanation, hashOptional(aside.headline, seed));
    return hashOptional(aside.target, hashOptional(aside.form, seed));
}

size_t qHash(const TryNext& next, size_t seed) noexcept
{
    return hashOptional(next.role, qHashMulti(seed, next.said, next.english));
}

size_t qHash(const GapWord& word, size_t seed) noexcept { return qHashMulti(seed, word.said, word.english); }

Decoded<CoachTip> CoachTip::fromJson(const QJsonValue& value) { return kTipFields.read(value); }

QJsonObject CoachTip::toJson() const { return kTipFields.write(*this); }

Decoded<CoachAside> CoachAside::fromJson(const QJsonValue& value) { return kAsideFields.read(value); }

QJsonObject CoachAside::toJson() const { return kAsideFields.write(*this); }

Decoded<TryNext> TryNext::fromJson(const QJsonValue& value) { return kTryNextFields.read(value); }

QJsonObject TryNext::toJson() const { return kTryNextFields.write(*this); }

} // namespace vq
