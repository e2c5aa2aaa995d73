/*
 * Reads and writes a coach answer through one field table, so a field added to the table takes
 * part in both directions. It also separates an answer's gap findings from the rest, working on
 * copies so that the answer it is called on stays as it was.
 */
#include "coach/CoachResult.h"

#include "core/JsonFields.h"

namespace vq {

namespace {

template <class Finding>
GapWord gapOf(const Finding& finding)
{
    // Without a target the after text stands in: before "Brücke", after "bridge" and no target
    // give {"Brücke", "bridge"}.
    return GapWord{finding.before, finding.target.value_or(finding.after)};
}

} // namespace

namespace {

constexpr auto kCoachResultFields = Json::fields<CoachResult>(
    "a coach answer", Json::defaulted("language", &CoachResult::language), Json::optional("tip", &CoachResult::tip),
    Json::defaulted("also", &CoachResult::also), Json::lenient("tryNext", &CoachResult::tryNext),
    Json::lenient("saidInEnglish", &CoachResult::saidInEnglish),
    Json::lenient("celebrationPending", &CoachResult::celebrationPending));

} // namespace

Decoded<CoachResult> CoachResult::fromJson(const QJsonValue& value) { return kCoachResultFields.read(value); }

QJsonObject CoachResult::toJson() const { return kCoachResultFields.write(*this); }

CoachResult::Split CoachResult::splittingGaps() const
{
    QList<GapWord> gaps;
    std::optional<CoachTip> lead = tip;
    if (lead && lead->kind == CoachTipKind::gap) {
        gaps.append(gapOf(*lead));
        lead.reset();
    }
    QList<CoachAside> kept;
    for (const CoachAside& aside : also) {
        if (aside.kind == CoachTipKind::gap)
            gaps.append(gapOf(aside));
        else
            kept.append(aside);
    }
    if (gaps.isEmpty())
        return {*this, {}};

    CoachResult split = *this;
    split.tip = lead;
    // takeFirst also removes the promoted aside from the kept ones, so it is not listed twice. A
    // gap lead with asides grammar, gap, phrasing ends with grammar as the tip and phrasing as the
    // only aside.
    if (!lead && !kept.isEmpty())
        split.tip = CoachTip::promoting(kept.takeFirst());
    split.also = kept;
    return {std::move(split), std::move(gaps)};
}

} // namespace vq
