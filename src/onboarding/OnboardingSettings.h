#pragma once

#include "core/PreferenceStore.h"
#include "onboarding/OnboardingProfileStoredForm.h"

#include <QObject>

namespace vq {

// The walkthrough's preference: the person's answers to it (the languages they speak), bound to
// the account. It is read from the store when the object is made and written back on every
// assignment (PreferenceStore). Main thread only.
class OnboardingSettings : public QObject {
    Q_OBJECT

public:
    explicit OnboardingSettings(PreferenceStore& store);
    ~OnboardingSettings() override;

    const OnboardingProfile& onboardingProfile() const { return m_onboardingProfile.value(); }
    void setOnboardingProfile(const OnboardingProfile& value) { m_onboardingProfile.assign(value); }

    // Every preference here, in the order the reset goes.
    auto preferences() { return std::tie(m_onboardingProfile); }

Q_SIGNALS:
    void onboardingProfileChanged(const vq::OnboardingProfile& value);

private:
    Preference<OnboardingProfile> m_onboardingProfile;
};

} // namespace vq
