#pragma once

#include "coach/findings/CoachTip.h"
#include "core/Decoding.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace vq {

// The service's answer to proofreading a selection ("api/v1/proofread"). Every field may be
// missing (language "en", no correction, no tip, no further findings, not clean); a field of
// the wrong form fails the whole answer.
struct ProofreadResult {
    QString language = QStringLiteral("en");
    std::optional<QString> corrected; // the whole corrected selection
    std::optional<CoachTip> tip; // the lead finding; none: nothing to correct
    QList<CoachAside> also; // the further findings
    bool clean = false;

    friend bool operator==(const ProofreadResult&, const ProofreadResult&) = default;

    static Decoded<ProofreadResult> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};

} // namespace vq
