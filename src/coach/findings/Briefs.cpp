/*
 * Turns the strings a QML view holds into the typed arguments of BriefText::compact, an unknown
 * kind becoming phrasing and an empty context none, and returns the brief as a variant map.
 */
#include "coach/findings/Briefs.h"

#include "coach/findings/BriefText.h"

namespace vq {

QVariantMap Briefs::compact(const QString& kind, const QString& before, const QString& after, const QString& form,
                            const QString& context)
{
    return BriefText::compact(fromWire<CoachTipKind>(kind).value_or(CoachTipKind::phrasing), before, after,
                              fromWire<BriefForm>(form),
                              context.isEmpty() ? std::nullopt : std::optional<QString>(context))
        .toVariant();
}

} // namespace vq
