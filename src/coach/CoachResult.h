#pragma once

#include "coach/findings/CoachTip.h"
#include "core/Decoding.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// The coach's answer for one take, as the service sends it and as the take's history entry keeps
// its parts. Every field may be missing (language "en", no tip, nothing else); a malformed tip or
// aside fails the whole answer, while a malformed next try, word list or pending flag is read as
// its default and the rest stands.
struct CoachResult {
    QString language = QStringLiteral("en");
    std::optional<CoachTip> tip; // the lead finding
    QList<CoachAside> also;
    std::optional<TryNext> tryNext;
    QStringList saidInEnglish; // words already said in English while speaking another language
    bool celebrationPending = false; // the service has not yet decided on a celebration

    friend bool operator==(const CoachResult&, const CoachResult&) = default;

    static Decoded<CoachResult> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // The answer without its gap findings, and the words they stand for (lead first, then the
    // asides in order). A gap lead gives way to the first kept aside, promoted; an answer without
    // gap findings comes back unchanged.
    struct Split;
    Split splittingGaps() const;
};

struct CoachResult::Split {
    CoachResult result;
    QList<GapWord> gaps;
};

} // namespace vq
