#pragma once

#include "coach/CoachResult.h"
#include "core/WireValue.h"
#include "onboarding/OnboardingPath.h"
#include "onboarding/PracticeTake.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

// What the walkthrough's practice screens show: each step's take, the state of the take under
// way on the step on screen, what the coach read of the takes and the level estimate. It only
// keeps and announces; the walkthrough decides which reports reach it. Main thread.
class OnboardingPractice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The walkthrough owns its practice.")
    // "waiting", "recording", "transcribing", "heard" or "failed"; with the failure's message.
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    // Each step's take by the step's case name: text, words, seconds, handsFree, raw (absent
    // when none), translated, inEnglish.
    Q_PROPERTY(QVariantMap takes READ takesMap NOTIFY takesChanged)
    // "none", "reading", "tip" or "clean"; with the tip (kind, headline, before, after,
    // explanation, isGap, target) while it is "tip".
    Q_PROPERTY(QString coachRead READ coachReadName NOTIFY coachReadChanged)
    Q_PROPERTY(QVariantMap coachTip READ coachTipMap NOTIFY coachReadChanged)
    // The level estimate of the run (a CEFR band); empty while there is none.
    Q_PROPERTY(QString firstRead READ firstRead NOTIFY firstReadChanged)
public:
    enum class State {
        waiting,
        recording,
        transcribing,
        heard,
        failed
    };
    enum class CoachRead {
        none,
        reading,
        tip,
        clean
    };
    // The notes under a step's take.
    using Notes = std::function<QStringList(OnboardingStep step, const PracticeTake& take)>;

    explicit OnboardingPractice(QObject* parent = nullptr);

    State state() const { return m_state; }
    QString stateName() const;
    QString message() const { return m_message; }
    void setState(State state, const QString& message = {});

    std::optional<PracticeTake> take(OnboardingStep step) const;
    void store(OnboardingStep step, const PracticeTake& take);
    Q_INVOKABLE bool hasTake(const QString& step) const;
    QVariantMap takesMap() const;

    std::optional<CoachResult> translateRead(OnboardingStep step) const;
    void storeTranslateRead(OnboardingStep step, const CoachResult& read);

    CoachRead coachRead() const { return m_coachRead; }
    QString coachReadName() const;
    const std::optional<OnboardingTip>& coachTip() const { return m_coachTip; }
    QVariantMap coachTipMap() const;
    void setCoachRead(CoachRead read, std::optional<OnboardingTip> tip = std::nullopt);

    QString firstRead() const { return m_firstRead; }
    void setFirstRead(const QString& band);

    // The notes under the step's take; none while it has no take.
    Q_INVOKABLE QStringList lines(const QString& step) const;
    void setNotes(Notes notes) { m_notes = std::move(notes); }

    // Drops the step's take and what was read of it.
    void drop(OnboardingStep step);
    // A new run: nothing kept.
    void clear();

    static QVariantMap toMap(const OnboardingTip& tip);

Q_SIGNALS:
    void stateChanged();
    void takesChanged();
    void coachReadChanged();
    void firstReadChanged();

private:
    State m_state = State::waiting;
    QString m_message;
    QHash<OnboardingStep, PracticeTake> m_takes;
    QHash<OnboardingStep, CoachResult> m_translateReads;
    CoachRead m_coachRead = CoachRead::none;
    std::optional<OnboardingTip> m_coachTip;
    QString m_firstRead;
    Notes m_notes;
};

// The states by their case names, as QML reads them.
template <>
struct WireTable<OnboardingPractice::State> {
    static constexpr const char* name = "practice state";
    static constexpr WireRow<OnboardingPractice::State> rows[] = {
        {OnboardingPractice::State::waiting, "waiting"},
        {OnboardingPractice::State::recording, "recording"},
        {OnboardingPractice::State::transcribing, "transcribing"},
        {OnboardingPractice::State::heard, "heard"},
        {OnboardingPractice::State::failed, "failed"}};
};

} // namespace vq
