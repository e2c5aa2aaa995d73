#pragma once

#include "coach/findings/CoachTip.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// One thing the coach found in a take, as the cards list it: the lead tip or one of its asides.
struct Finding {
    CoachTipKind kind = CoachTipKind::vocabulary;
    QString before;
    QString after; // for a gap finding: the English sentence
    std::optional<QString> headline;
    std::optional<QString> explanation; // may carry strong emphasis
    QStringList alternatives;
    std::optional<QString> target; // for a gap finding: the English word to stress in after
    std::optional<BriefForm> form;

    friend bool operator==(const Finding&, const Finding&) = default;

    // "<kind>|<before>|<after>": two findings of one kind with the same change are one row.
    QString id() const;

    static Finding of(const CoachTip& tip);
    // An aside's finding has no alternatives.
    static Finding of(const CoachAside& aside);
};

} // namespace vq
