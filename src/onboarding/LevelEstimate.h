#pragma once

#include "coach/ScoresResponse.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class OnboardingPractice;

// The level step's estimate: while the step is shown it asks the service for the person's scores
// (at most twice, 4 s apart) and keeps the band of the overall score as the run's first read.
// Nothing is asked when the run already has one or the person turned progress scores off; a
// failure leaves the guess on screen without a word. Main thread.
class LevelEstimate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The walkthrough hands its level step the estimate.")
public:
    static constexpr int kAttempts = 2;
    static constexpr qint64 kRetryMs = 4000;

    struct Links {
        // GET "api/v1/scores" for the signed-in account.
        std::function<QCoro::Task<ServiceResult<ScoresResponse>>(CancelToken)> scores;
        // The person allows progress scores.
        std::function<bool()> progressScores;
    };

    LevelEstimate(Links links, OnboardingPractice& practice, Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~LevelEstimate() override;

    // The step came on; `flat`: it is drawn as a still picture and asks nothing.
    Q_INVOKABLE void start(bool flat);
    // The step went: a wait or a request under way ends, and nothing more is asked.
    Q_INVOKABLE void stop();

    // The band an answer gives: the overall score's, or none.
    static std::optional<QString> band(const ServiceResult<ScoresResponse>& answer);

private:
    static QCoro::Task<void> run(QPointer<LevelEstimate> self, CancelToken token);

    Links m_links;
    OnboardingPractice& m_practice;
    Clock& m_clock;
    Logger m_log{QStringLiteral("LevelEstimate")};
    CancelToken m_life;
    CancelToken m_shown;
    std::optional<QCoro::Task<void>> m_task;
};

} // namespace vq
