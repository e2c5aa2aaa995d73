#pragma once

#include "coach/Brief.h"

#include <QString>

namespace vq {

// A brief laid out as one line of a card: context, the struck words, the fix after an arrow, and
// more context. Parts a form lacks are empty.
struct BriefLine {
    QString lead;
    QString struck;
    QString fix;
    QString tail;
    bool strikes = true; // the struck part is drawn struck through (never for a swap of a gap)

    friend bool operator==(const BriefLine&, const BriefLine&) = default;

    static BriefLine of(const Brief& brief, bool strikes = true);
    // The compact line of a finding in the take: a gap as a swap without strikes; any other kind
    // widened in the take, made with its form as hint, its context cut to three words a side.
    static BriefLine compact(CoachTipKind kind, const QString& before, const QString& after,
                             std::optional<BriefForm> form, const QString& utterance);
};

} // namespace vq
