/*
 * Converts coach findings and try-next notes to and from JSON, and gives them ids, hashes and
 * labels. Tips and asides share one pair of templates for their common fields, and each type then
 * adds its own. Ids serve to recognise the same finding in both forms, while the hashes cover
 * every field that equality compares.
 */
#include "coach/CoachTip.h"

#include "core/Encoding.h"
#include "core/Localized.h"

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
    // Clamped as a 64-bit number before the cast, so a huge value becomes 5 instead of wrapping in
    // int; 0 becomes 1.
    f.score = int(std::clamp<qint64>(read.optional<qint64>("score").value_or(3), 1, 5));
    f.before = read.required<QString>("before");
    f.after = read.required<QString>("after");
    f.form = read.lenient<BriefForm>("form");
    f.target = read.lenient<QString>("target");
}

// The keys must stay the same as in readShared, or a written finding would not read back equal.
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

// Score, headline, explanation, form and target stay out, so a tip and an aside of the same kind
// and texts share an id, and a promoted aside keeps its own. Grammar with "he go" and "he goes"
// gives "grammar|he go|he goes".
QString findingId(CoachTipKind kind, const QString& before, const QString& after)
{
    return toWire(kind) + QLatin1Char('|') + before + QLatin1Char('|') + after;
}

// The leading 1 or 0 marks presence, so an absent value and a present but empty string feed
// different input to the hash.
size_t hashOptional(const std::optional<QString>& value, size_t seed)
{
    return value ? qHashMulti(seed, 1, *value) : qHashMulti(seed, 0);
}

size_t hashOptional(const std::optional<BriefForm>& value, size_t seed)
{
    return value ? qHashMulti(seed, 1, toWire(*value)) : qHashMulti(seed, 0);
}

// The length is mixed into the seed before the elements, and the order of the elements counts, as
// it does for equality.
size_t hashList(const QStringList& list, size_t seed)
{
    return qHashRange(list.begin(), list.end(), qHashMulti(seed, list.size()));
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can point out a new kind
// without a label. A value outside the enum gets an empty string.
QString kindLabel(CoachTipKind kind)
{
    switch (kind) {
    case CoachTipKind::vocabulary: return localized("coach.kind.vocabulary");
    case CoachTipKind::phrasing: return localized("coach.kind.phrasing");
    case CoachTipKind::meaning: return localized("coach.kind.meaning");
    case CoachTipKind::grammar: return localized("coach.kind.grammar");
    case CoachTipKind::gap: return localized("coach.kind.gap");
    }
    return {};
}

// A tip cannot leave out its headline or explanation, so an absent one becomes an empty string and
// is later written as such. Alternatives stay empty, because an aside has none to pass on.
CoachTip CoachTip::promoting(const CoachAside& aside)
{
    CoachTip tip;
    tip.kind = aside.kind;
    tip.score = aside.score;
    tip.before = aside.before;
    tip.after = aside.after;
    tip.headline = aside.headline.value_or(QString());
    tip.explanation = aside.explanation.value_or(QString());
    tip.form = aside.form;
    tip.target = aside.target;
    return tip;
}

QString CoachTip::id() const { return findingId(kind, before, after); }

QString CoachAside::id() const { return findingId(kind, before, after); }

// Equal tips must hash equally, so a field may be added here only if operator== compares it too.
// Each step's result seeds the next.
size_t qHash(const CoachTip& tip, size_t seed) noexcept
{
    seed = qHashMulti(seed, toWire(tip.kind), tip.score, tip.before, tip.after, tip.headline, tip.explanation);
    seed = hashList(tip.alternatives, seed);
    return hashOptional(tip.target, hashOptional(tip.form, seed));
}

size_t qHash(const CoachAside& aside, size_t seed) noexcept
{
    seed = qHashMulti(seed, toWire(aside.kind), aside.score, aside.before, aside.after);
    // The inner call runs first and seeds the outer one. This keeps the places apart: "x" as
    // headline with no explanation is hashed differently from "x" as explanation with no headline.
    seed = hashOptional(aside.explanation, hashOptional(aside.headline, seed));
    return hashOptional(aside.target, hashOptional(aside.form, seed));
}

size_t qHash(const TryNext& next, size_t seed) noexcept
{
    return hashOptional(next.role, qHashMulti(seed, next.said, next.english));
}

size_t qHash(const GapWord& word, size_t seed) noexcept { return qHashMulti(seed, word.said, word.english); }

// The reads are not checked one by one; finish turns the filled tip into the decoded result, so it
// has to come last.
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
    // Written even when the list is empty, whereas reading also accepts an answer without it.
    write.required("alternatives", alternatives);
    return write.finish();
}

// Headline and explanation may be absent here, unlike in a tip. An "alternatives" list in the
// input is not read, so it does not survive a round trip.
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

// A note needs both texts; only the role may be missing. CoachResult reads the note leniently, so
// one that fails here does not fail the answer around it.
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
