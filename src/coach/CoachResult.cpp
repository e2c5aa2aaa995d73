#include "coach/CoachResult.h"

#include "core/Encoding.h"

namespace vq {

namespace {

template <class Finding>
GapWord gapOf(const Finding& finding)
{
    return GapWord{finding.before, finding.target.value_or(finding.after)};
}

} // namespace

Decoded<CoachResult> CoachResult::fromJson(const QJsonValue& value)
{
    Json::ObjectReader read(value, "a coach answer");
    CoachResult result;
    result.language = read.optional<QString>("language").value_or(QStringLiteral("en"));
    result.tip = read.optional<CoachTip>("tip");
    result.also = read.optional<QList<CoachAside>>("also").value_or(QList<CoachAside>());
    result.tryNext = read.lenient<TryNext>("tryNext");
    result.saidInEnglish = read.lenient<QStringList>("saidInEnglish").value_or(QStringList());
    result.celebrationPending = read.lenient<bool>("celebrationPending").value_or(false);
    return read.finish(std::move(result));
}

QJsonObject CoachResult::toJson() const
{
    Json::ObjectWriter write;
    write.required("language", language);
    write.optional("tip", tip);
    write.required("also", also);
    write.optional("tryNext", tryNext);
    write.required("saidInEnglish", saidInEnglish);
    write.required("celebrationPending", celebrationPending);
    return write.finish();
}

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
    if (!lead && !kept.isEmpty())
        split.tip = CoachTip::promoting(kept.takeFirst());
    split.also = kept;
    return {std::move(split), std::move(gaps)};
}

} // namespace vq
