#pragma once

// The road of a take dictated on a walkthrough practice step, once delivery has let its recording
// through: sent whole, never pasted, retried or joined to the text at a cursor; it becomes the
// step's take, is filed and, on the coach's step and the translate step, read by the coach.
// Delivery hands such takes here (Delivery::PracticeRoad); the walkthrough hears of each through
// its Walkthrough hooks, which drop reports of a step no longer on screen. Main thread only.

#include "coach/CoachApi.h"
#include "coach/CoachResult.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "delivery/Delivery.h"
#include "onboarding/OnboardingPath.h"
#include "onboarding/PracticeTake.h"

#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class HistoryStore;

class PracticeRoad final : public Delivery::PracticeRoad {
public:
    // What a practice take reports to the walkthrough; each report names the step the take was
    // started on. Unwired: practice takes are only filed.
    class Walkthrough {
    public:
        virtual ~Walkthrough() = default;
        virtual void didStartTranscribing(std::optional<OnboardingStep> step) { (void)step; }
        virtual void didFail(std::optional<OnboardingStep> step, const QString& message) { (void)step, (void)message; }
        // The transcribed take (its text may be empty: nothing was heard).
        virtual void didHear(std::optional<OnboardingStep> step, const PracticeTake& take) { (void)step, (void)take; }
        virtual void coachDidRead(std::optional<OnboardingStep> step, const std::optional<CoachTip>& tip)
        {
            (void)step, (void)tip;
        }
        virtual void translateDidRead(std::optional<OnboardingStep> step, const std::optional<CoachResult>& read)
        {
            (void)step, (void)read;
        }
        // Whether the step's take is translated into English.
        virtual bool translatesTake(std::optional<OnboardingStep> step) const
        {
            (void)step;
            return false;
        }
    };

    // One plain question to the coach about a take.
    using ReadCoach = std::function<QCoro::Task<ServiceResult<CoachResult>>(CoachApi::Question, CancelToken)>;

    struct Links {
        Delivery::Transcribe transcribe;
        ReadCoach readCoach;
        HistoryStore* history = nullptr;
        // The person's languages, for the coach's read.
        std::function<QStringList()> languages;
        // The coach scores a filed take that was not translated.
        std::function<void(const QString& text, double seconds, const QUuid& entryId)> requestScore;
        std::shared_ptr<Walkthrough> walkthrough;
        Clock* clock = nullptr;
    };

    explicit PracticeRoad(Links links);

    void refused(const Take& take, const QString& message) override;
    void startTranscribing(const Take& take) override;
    QCoro::Task<void> deliver(std::shared_ptr<Take> take, TranscriptionRequest whole, Terms terms,
                              std::shared_ptr<DeliveryHost> host, CancelToken life) override;

    // The practice take of an answer: `text` trimmed, its words, the recording's seconds, raw only
    // when it says something else.
    static PracticeTake practiceTake(const Transcription& answer, double seconds, bool handsFree, bool translate);
    // What the coach is asked on a practice step: whether to coach, to store, and which read
    // follows the filing. Coaching is the coaching setting.
    enum class Read {
        none,
        coach,
        translate
    };
    struct Flags {
        bool coach = false;
        bool store = false;
        Read read = Read::none;
        friend bool operator==(const Flags&, const Flags&) = default;
    };
    static Flags flags(std::optional<OnboardingStep> step, bool coaching);

private:
    QCoro::Task<void> read(std::optional<OnboardingStep> step, Read read, Transcription answer, QString text,
                           QUuid entryId, bool translate, CancelToken life);

    Links m;
    Logger m_log{QStringLiteral("DictationSession")};
};

} // namespace vq
