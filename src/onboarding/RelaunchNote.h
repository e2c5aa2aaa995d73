#pragma once

#include "onboarding/OnboardingPath.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace vq {

// Where a walkthrough stood when the application relaunched, kept in the preferences until the
// next launch takes it.
struct RelaunchNote {
    // The preference it is kept under.
    static inline const QString kKey = QStringLiteral("onboarding.relaunchNote");

    OnboardingRun run = OnboardingRun::full;
    OnboardingStep step = OnboardingStep::help;
    bool userRequested = false;
    bool translation = false;

    bool operator==(const RelaunchNote&) const = default;

    // The stored object: "run" and "step" as their wire texts, the two flags as "1" or "0".
    QJsonObject toStored() const;
    // Every member must be a string; "run" and "step" must name a case, and a flag is set only by
    // "1". Nothing otherwise.
    static std::optional<RelaunchNote> fromStored(const QJsonObject& stored);
};

} // namespace vq
