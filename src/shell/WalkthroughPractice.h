#pragma once

#include "onboarding/PracticeRoad.h"

#include <functional>

namespace vq {

class Onboarding;

// A practice take's reports, handed to the walkthrough's hooks (which drop those of a step no
// longer on screen).
class WalkthroughPractice final : public PracticeRoad::Walkthrough {
public:
    explicit WalkthroughPractice(std::function<Onboarding&()> flow) : m_flow(std::move(flow)) { }

    void didStartTranscribing(std::optional<OnboardingStep> step) override;
    void didFail(std::optional<OnboardingStep> step, const QString& message) override;
    void didHear(std::optional<OnboardingStep> step, const PracticeTake& take) override;
    void coachDidRead(std::optional<OnboardingStep> step, const std::optional<CoachTip>& tip) override;
    void translateDidRead(std::optional<OnboardingStep> step, const std::optional<CoachResult>& read) override;
    bool translatesTake(std::optional<OnboardingStep> step) const override;

private:
    std::function<Onboarding&()> m_flow;
};

} // namespace vq
