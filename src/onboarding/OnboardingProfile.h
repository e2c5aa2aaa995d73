#pragma once

#include "core/Decoding.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace vq {

// The walkthrough's languages answer. Its JSON object holds "languages" only when the answer
// was given (an empty list is an answer).
struct OnboardingProfile {
    std::optional<QStringList> languages;

    bool operator==(const OnboardingProfile&) const = default;

    QByteArray toJson() const;
    // Fails when the value is not a JSON object or "languages" is neither absent, null nor a
    // list of strings.
    static Decoded<OnboardingProfile> fromJson(const QJsonValue& json);
};

} // namespace vq
