/*
 * Keeps a practice screen tied to its two inputs. Both setters work in the same order: ignore an
 * unchanged object, disconnect the old one, store and connect the new one, then announce the
 * change and refresh, so `refresh` already sees the new input.
 */
#include "onboarding/PracticeScreenModel.h"

namespace vq {

void PracticeScreenModel::setFlow(Onboarding* flow)
{
    if (m_flow == flow)
        return;
    // Without this the former flow's takes would go on refreshing the screen. A flow already
    // destroyed reads as null here and needs no disconnecting.
    if (m_flow)
        disconnect(m_flow->practice(), nullptr, this, nullptr);
    m_flow = flow;
    if (flow)
        connect(flow->practice(), &OnboardingPractice::takesChanged, this, [this] { refresh(); });
    Q_EMIT inputsChanged();
    refresh();
}

void PracticeScreenModel::setAnswers(OnboardingAnswers* answers)
{
    if (m_answers == answers)
        return;
    if (m_answers)
        disconnect(m_answers, nullptr, this, nullptr);
    m_answers = answers;
    if (answers) {
        const auto again = [this] { refresh(); };
        connect(answers, &OnboardingAnswers::practiceLanguageChanged, this, again);
        connect(answers, &OnboardingAnswers::firstNameChanged, this, again);
        connect(answers, &OnboardingAnswers::dictateKeyChanged, this, again);
    }
    Q_EMIT inputsChanged();
    refresh();
}

} // namespace vq
