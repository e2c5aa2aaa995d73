#pragma once

#include "core/DefaultsRow.h"
#include "onboarding/OnboardingProfile.h"

namespace vq {

// The walkthrough's answers: JSON data, as OnboardingProfile encodes them.
template <>
struct StoredForm<OnboardingProfile> {
    static OnboardingProfile read(const Defaults& defaults, const QString& key, const OnboardingProfile& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const OnboardingProfile& value);
};

} // namespace vq
