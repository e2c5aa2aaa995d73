#pragma once

#include "coach/findings/CoachTip.h"

#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace vq {

// The card shown after a translated take.
struct TranslationCard {
    QString said;
    QString typed;
    std::optional<TryNext> tryNext;
    QStringList saidInEnglish;
    QUuid entryId;

    friend bool operator==(const TranslationCard&, const TranslationCard&) = default;
};

} // namespace vq
