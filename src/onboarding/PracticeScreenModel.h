#pragma once

#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingAnswers.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The rules behind a practice screen: they read the walkthrough's takes and the person's answers
// (language, first name, dictate key), and work their texts out again whenever either changes.
// Main thread.
class PracticeScreenModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Onboarding* flow READ flow WRITE setFlow NOTIFY inputsChanged)
    Q_PROPERTY(OnboardingAnswers* answers READ answers WRITE setAnswers NOTIFY inputsChanged)
public:
    using QObject::QObject;

    Onboarding* flow() const { return m_flow; }
    void setFlow(Onboarding* flow);
    OnboardingAnswers* answers() const { return m_answers; }
    void setAnswers(OnboardingAnswers* answers);

Q_SIGNALS:
    void inputsChanged();

protected:
    // Works the screen's texts out again from the inputs as they stand.
    virtual void refresh() = 0;

    QPointer<Onboarding> m_flow;
    QPointer<OnboardingAnswers> m_answers;
};

} // namespace vq
