/*
 * Binds the profile to an account-scoped preference that defaults to no answer, and passes the
 * preference's change callback on as a Qt signal.
 */
#include "onboarding/OnboardingSettings.h"

namespace vq {

OnboardingSettings::OnboardingSettings(PreferenceStore& store)
    : m_onboardingProfile(store, {QStringLiteral("onboarding.profile"), PreferenceScope::account, OnboardingProfile{}},
                          [this](const OnboardingProfile& value) { Q_EMIT onboardingProfileChanged(value); })
{ }

OnboardingSettings::~OnboardingSettings() = default;

} // namespace vq
