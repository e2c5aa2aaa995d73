#pragma once

// The coach request of each delivered take: from the moment the delivery hands over the take's
// text until the coach's answer is filed on the take's history entry and handed to the
// presentation on the pill. With a coach id from the transcription, the coach is polled as a
// stream and its lead can reach the pill while the coach is still at work; without one, or when
// the stream is abandoned, one plain request asks instead. Failures are logged and counted,
// never shown.
//
// A controller: handed its client, history, clock and presentation. Main thread only. Every
// request's task is kept and ends at its next wait when the requests go.

#include "coach/CoachApi.h"
#include "coach/CoachResult.h"
#include "coach/CoachStream.h"
#include "coach/TakeCoach.h"
#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "pill/surface/TranslationCard.h"

#include <QSet>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class HistoryStore;
class ServerClient;
class TextDetectors;

// One coach card's worth of findings.
struct CoachBatchItem {
    CoachTip tip;
    QList<CoachAside> also;
    QString utterance; // what the person said
    QUuid entryId; // the take's history entry
    bool proofread = false;
    std::optional<QString> corrected;
    QStringList saidInEnglish;
    std::optional<QUuid> streamId; // the stream still filling the card

    friend bool operator==(const CoachBatchItem&, const CoachBatchItem&) = default;
};

// What the coach requests ask of the presentation of findings on the pill. The default
// presentation shows and holds nothing: every answer is filed in the history only.
class CoachPresentation {
public:
    virtual ~CoachPresentation() = default;

    // Raised when the person dismisses coaching: answers of an older generation show nothing.
    virtual int generation() const { return 0; }
    // The person closed the stream's card while it was streaming.
    virtual bool isStreamClosed(const QUuid& streamId) const
    {
        (void)streamId;
        return false;
    }
    // The stream's card is on the pill now.
    virtual bool isStreamOnShow(const QUuid& streamId) const
    {
        (void)streamId;
        return false;
    }
    // Forgets that the stream's card was closed.
    virtual void forgetClosedStream(const QUuid& streamId) { (void)streamId; }
    // The stream's card, when on the pill, no longer waits for more findings.
    virtual void endFindingsPending(const QUuid& streamId) { (void)streamId; }
    // Puts the stream's lead on the pill, or updates its card.
    virtual void streamProgress(const QUuid& streamId, const CoachStreamState& state, const QString& utterance,
                                const QUuid& entryId)
    {
        (void)streamId, (void)state, (void)utterance, (void)entryId;
    }
    // Completes what the stream put on the pill or left waiting with the final batch (none: the
    // answer has nothing to show). False when the caller must hold the batch itself.
    virtual bool finishStream(const QUuid& streamId, const std::optional<CoachBatchItem>& batch)
    {
        (void)streamId, (void)batch;
        return false;
    }
    virtual void holdTip(const CoachBatchItem& batch) { (void)batch; }
    virtual void holdTranslation(const TranslationCard& card) { (void)card; }
    // Words said in English, for the celebration.
    virtual void holdCelebration(const QStringList& words) { (void)words; }
    // The gap words of a glossed take, for the take's evidence when it is still held.
    virtual void noteGaps(const QUuid& entryId, const QList<GapWord>& gaps) { (void)entryId, (void)gaps; }
    // Asks the coach again whether the take earns a celebration.
    virtual void recheckCelebration(const QString& coachId, const std::optional<QString>& recordId,
                                    const QUuid& entryId, const CoachResult& first, int generation,
                                    double sinceTranscript)
    {
        (void)coachId, (void)recordId, (void)entryId, (void)first, (void)generation, (void)sinceTranscript;
    }
    virtual void presentTipsIfReady() { }
    // Shows that coaching is under way; false when nothing shows it.
    virtual bool showCoachingIndicator() { return false; }
    // An answer came: the indicator's own time limit ends, and the indicator gives way to what
    // follows (findings, the all-clear or a message).
    virtual void endCoachingIndicator() { }
    // Puts a batch on the pill: `shownAlso` the further findings shown (none: all of the batch's),
    // `more` how many were left out. A proofread batch stays until it is closed.
    virtual void showTip(const CoachBatchItem& batch, const std::optional<QList<CoachAside>>& shownAlso, int more)
    {
        (void)batch, (void)shownAlso, (void)more;
    }
    // The pill says all clear and moves on by itself.
    virtual void showAllClear() { }
    // A take was delivered: its evidence waits for the next presentation.
    virtual void takeFinished(const TakeEvidence& evidence) { (void)evidence; }
};

// What the presentation reads of the coach requests under way: nothing is presented while one
// runs, and what the finished ones found decides between the all-clear and a quiet hide.
class CoachProgress {
public:
    virtual ~CoachProgress() = default;
    virtual int inFlight() const = 0;
    // Answers of the current generation with nothing to show, and requests of it that failed.
    virtual int cleanAnswers() const = 0;
    virtual int failures() const = 0;
    // Both counts start again (coaching dismissed, or held tips presented).
    virtual void resetCounts() = 0;
    // The stream of the newest request, while it is one.
    virtual std::optional<QUuid> newestStream() const = 0;
};

class CoachRequests final : public TakeCoach, public CoachProgress {
public:
    // A stream starts no poll later than this after its request began.
    static constexpr qint64 kBudgetMs = 60'000;
    // A poll may run past the budget by this much before it is given up.
    static constexpr qint64 kPollGraceMs = 5'000;
    // Polls start at least this far apart, so a service that answers at once is not flooded.
    static constexpr qint64 kPollSpacingMs = 250;
    // Unavailable polls retried per stream, on new connections.
    static constexpr int kRetries = 2;

    struct Links {
        std::shared_ptr<ServerClient> client;
        HistoryStore* history = nullptr;
        // The person's spoken languages, sent with every question.
        std::function<QStringList()> languages;
        std::shared_ptr<CoachPresentation> presentation;
        Clock* clock = nullptr;
        // The person allows progress scores (unset: they do).
        std::function<bool()> progressScores;
        // What the redaction of scored text finds; unset, nothing is sent for scoring.
        const TextDetectors* detectors = nullptr;
    };
    // A take shorter than this many words is not scored.
    static constexpr int kScoredWords = 20;

    explicit CoachRequests(Links links);
    ~CoachRequests() override;

    // Starts the coach request of a delivered take and returns at once.
    void requestCoaching(const QString& text, const Transcription& answer, const QUuid& entryId, bool translate,
                         std::optional<QString> typed, bool wantsGaps, std::optional<QString> otherLanguage) override;
    void presentTipsIfReady() override;
    bool showCoachingIndicator() override;
    void takeFinished(const TakeEvidence& evidence) override;
    // Sends a long enough take, its personal details taken out, for a progress score, and keeps
    // the score's id on the take's entry. Returns at once.
    void requestScore(const QString& text, double duration, const QUuid& entryId) override;

    // Requests started and not yet ended; nothing is presented while one runs.
    int inFlight() const override { return m_inFlight; }
    int cleanAnswers() const override { return m_cleanAnswers; }
    int failures() const override { return m_failures; }
    void resetCounts() override;
    std::optional<QUuid> newestStream() const override { return m_newestStream; }

private:
    struct Request;
    // How a stream ended: with the coach's answer, or without one (the plain request follows),
    // and when its lead first showed on the pill.
    struct StreamEnd {
        std::optional<CoachResult> result;
        std::optional<qint64> leadMs;
    };

    QCoro::Task<void> run(std::shared_ptr<const Request> request, CancelToken life);
    QCoro::Task<ServiceResult<StreamEnd>> stream(const Request& r, CancelToken life);
    void keep(const Request& r, const StreamEnd& answer);
    void fail(const Request& r, const ClientError& error);
    QCoro::Task<void> score(QString redacted, qint64 words, qint64 audioMs, QUuid entryId, CancelToken life);
    bool current(const Request& r) const;
    qint64 elapsed(const Request& r) const;

    Links m;
    Logger m_log{QStringLiteral("CoachRequests")};
    int m_inFlight = 0;
    int m_cleanAnswers = 0;
    int m_failures = 0;
    std::optional<QUuid> m_newestStream;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
