/*
 * Forwards a practice take's reports to the onboarding object, which it fetches through m_flow at
 * the moment of each call and does not keep between calls.
 */
#include "shell/WalkthroughPractice.h"

#include "onboarding/Onboarding.h"

namespace vq {

// The step travels on as it came, empty or not; deciding whether it still counts is left to the
// receiver.
void WalkthroughPractice::didStartTranscribing(std::optional<OnboardingStep> step)
{
    m_flow().practiceDidStartTranscribing(step);
}

void WalkthroughPractice::didFail(std::optional<OnboardingStep> step, const QString& message)
{
    m_flow().practiceDidFail(step, message);
}

void WalkthroughPractice::didHear(std::optional<OnboardingStep> step, const PracticeTake& take)
{
    (void)m_flow().practiceDidHear(step, take);
}

void WalkthroughPractice::coachDidRead(std::optional<OnboardingStep> step, const std::optional<CoachTip>& tip)
{
    m_flow().coachDidRead(step, tip);
}

void WalkthroughPractice::translateDidRead(std::optional<OnboardingStep> step, const std::optional<CoachResult>& read)
{
    m_flow().translateDidRead(step, read);
}

// The one call here that brings an answer back, so the take's code waits on the walkthrough for
// it.
bool WalkthroughPractice::translatesTake(std::optional<OnboardingStep> step) const
{
    return m_flow().translatesTake(step);
}

} // namespace vq
