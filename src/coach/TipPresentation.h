#pragma once

#include "coach/CoachPreferences.h"
#include "coach/CoachRequests.h"
#include "coach/DwellClock.h"
#include "coach/FollowUpChat.h"
#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Task.h"
#include "pill/PillState.h"
#include "pill/bar/BarPresence.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class ProTipPort;

// What the presentation asks of the pill's window.
class PillWindow {
public:
    virtual ~PillWindow() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void fadeOut(double seconds) = 0;
    // Whether the resting bar is on screen with its chrome.
    virtual BarPresence presence() const = 0;
    // The composer takes the keyboard, and gives it back to the application that had it.
    virtual void beginTyping() = 0;
    virtual void endTyping() = 0;
    virtual bool isAcceptingKeys() const = 0;
};

// What finished takes leave for the pill, and when it shows: the coach's findings of several
// takes merged into one card (early, while the coach still streams, when nothing competes), the
// coaching indicator, the all-clear, and the dwell of a shown card, which holds under the pointer
// and leaves by itself. Answers the pill's card controls once attached. Main thread; its timers
// stop with it.
class TipPresentation final : public QObject, public CoachPresentation {
    Q_OBJECT
public:
    // At most this many coach batches wait; older ones are dropped.
    static constexpr int kHeldBatches = 3;
    // A card shows this many further findings; the rest are counted as more.
    static constexpr int kShownAsides = 3;
    // The coaching indicator leaves by itself after this long.
    static constexpr qint64 kIndicatorMs = 25'000;
    // The all-clear stays this long, then fades out over kClearFade seconds.
    static constexpr qint64 kAllClearMs = 1'400;
    static constexpr double kClearFade = 0.3;
    // A celebration stays this long of unhovered time.
    static constexpr double kCelebrationSeconds = 2.5;

    struct Links {
        PillState* pill = nullptr;
        PillWindow* window = nullptr;
        // None: no pro tip is ever chosen.
        ProTipPort* proTips = nullptr;
        // The take controller is idle and no proofread or transform runs.
        std::function<bool()> sessionIdle;
        // A pill message is active: nothing is presented meanwhile.
        std::function<bool()> messageActive;
        std::function<CoachDisplay()> display;
        std::function<CoachDwell()> dwell;
        // Sends a follow-up question to the coach; none: the chat asks nothing.
        FollowUpChat::Ask ask;
        // The person opened a card (the get-started step of opening a tip).
        std::function<void()> tipOpened;
        // The take just started is a practice take of the walkthrough.
        std::function<bool()> practising;
        // Opens the main window on a take's suggestions card (a null id: on its current page).
        std::function<void(const QUuid& entry)> openSuggestions;
        // Asks the coach again for a take's answer, for words it found late; none: nothing is
        // asked again.
        std::function<QCoro::Task<ServiceResult<CoachResult>>(QString coachId, std::optional<QString> recordId,
                                                              CancelToken token)>
            recheck;
        // Files a take's translation notes on its history entry.
        std::function<void(const std::optional<TryNext>& tryNext, const QStringList& saidInEnglish,
                           const QUuid& entryId)>
            fileNotes;
    };

    // The merged card of several held batches.
    struct Merged {
        CoachTip lead;
        QString utterance;
        QUuid entryId;
        QList<CoachAside> asides;
    };
    // Folds held batches (oldest first, not empty) into one card: the best-scored tip leads (the
    // later batch on a tie); every other finding follows once, best score first, the later batch
    // first on a tie.
    static Merged merge(const QList<CoachBatchItem>& held);

    explicit TipPresentation(Clock* clock = nullptr, QObject* parent = nullptr);
    ~TipPresentation() override;

    // Until attached, batches and evidence are held and nothing shows. The pill may go first:
    // the presentation then shows nothing again.
    void attach(Links links);
    // Shows nothing more and stops its timers (the window goes).
    void detach();
    void setProgress(std::weak_ptr<CoachProgress> progress) { m_progress = std::move(progress); }
    // Coach requests running (none while no progress is known).
    int inFlight() const;

    // --- CoachPresentation -----------------------------------------------------------------
    int generation() const override { return m_generation; }
    bool isStreamClosed(const QUuid& streamId) const override { return m_closedStreams.contains(streamId); }
    bool isStreamOnShow(const QUuid& streamId) const override;
    void forgetClosedStream(const QUuid& streamId) override { m_closedStreams.remove(streamId); }
    void endFindingsPending(const QUuid& streamId) override;
    void streamProgress(const QUuid& streamId, const CoachStreamState& state, const QString& utterance,
                        const QUuid& entryId) override;
    bool finishStream(const QUuid& streamId, const std::optional<CoachBatchItem>& batch) override;
    void holdTip(const CoachBatchItem& batch) override;
    void holdTranslation(const TranslationCard& card) override { m_heldTranslation = card; }
    void holdCelebration(const QStringList& words) override { m_heldCelebration += words; }
    void presentTipsIfReady() override;
    bool showCoachingIndicator() override;
    void takeFinished(const TakeEvidence& evidence) override { m_heldEvidence = evidence; }
    // Waits by LateCelebration::recheckDelayMs(), asks the coach again, files the words it found
    // late on the take's entry and celebrates them: at once when no card is up, else once the
    // card leaves; not at all when coaching was dismissed meanwhile.
    void recheckCelebration(const QString& coachId, const std::optional<QString>& recordId, const QUuid& entryId,
                            const CoachResult& first, int generation, double sinceTranscript) override;

    // --- The card on show --------------------------------------------------------------------
    bool canPresentEarly(const QUuid& streamId) const;
    // Replaces the findings of the coach card on show, keeping the opened finding by identity.
    void updateVisibleTip(const CoachBatchItem& batch, bool pending);
    // A proofread batch shows opened, with its correction on offer and no countdown.
    void showTip(const CoachBatchItem& batch, const std::optional<QList<CoachAside>>& shownAlso, int more) override;
    // Takes the card down. An unread coach card that was never engaged waits again; otherwise a
    // closed card's stream shows nothing more when `closesStream`.
    void dismissTip(bool unread, bool closesStream);
    // The person closed the coaching indicator: everything waiting is dropped.
    void dismissCoaching();
    void showAllClear() override;
    void endCoachingIndicator() override;
    // Puts a translation card on the pill, opened, with the dwell countdown.
    void showTranslation(const TranslationCard& card);

    // --- Celebrations ------------------------------------------------------------------------
    // Held words ready to show: trimmed, empty ones dropped, the first of each word in any case.
    static QStringList celebrationWords(const QStringList& held);
    void showCelebration(const QStringList& words);
    // Ends the celebration and presents what waits; a click opens that card engaged.
    void endCelebration(bool openCard);
    // Stops the celebration's clock (a new take started).
    void cancelCelebration();
    // The pointer came to rest on the celebration, or left it.
    void celebrationPointer(bool over);

    // --- Dwell ------------------------------------------------------------------------------------
    // Starts the dwell of the card just shown (a coach card, a translation card, a pro-tip card),
    // by the dwell and display settings.
    void startDwell();
    // Stops the shown card's dwell: it stays until something else takes it down.
    void stopDwell();
    // Forgets the card shown before (its findings, engagement and countdown) for a card of
    // another kind about to show.
    void prepareCard();
    // The person engaged the card: it stays until closed, or until the after-read countdown.
    void engageTip();
    // The pointer came to rest on the card, or left it.
    void tipPointer(bool over);

    const QList<CoachBatchItem>& heldTips() const { return m_heldTips; }
    const std::optional<TranslationCard>& heldTranslation() const { return m_heldTranslation; }
    const QStringList& heldCelebration() const { return m_heldCelebration; }
    const QStringList& lateCelebration() const { return m_lateCelebration; }
    const std::optional<TakeEvidence>& heldEvidence() const { return m_heldEvidence; }
    const std::optional<CoachBatchItem>& visibleBatch() const { return m_visibleBatch; }
    const std::optional<TipCountdown>& tipCountdown() const { return m_dwell.countdown(); }
    bool tipEngaged() const { return m_tipEngaged; }
    // The follow-up chat of the card on show, once attached.
    FollowUpChat* chat() const { return m_chat.get(); }

private:
    bool attached() const { return m_pill && m.window; }
    bool cardShown() const;
    std::shared_ptr<CoachProgress> progress() const { return m_progress.lock(); }
    void resetCounts();
    void dwellExpired();
    void startIndicatorTimer(qint64 ms, std::function<void()> fire);
    void stopIndicatorTimer();
    void connectPill();
    QCoro::Task<void> recheck(QString coachId, std::optional<QString> recordId, QUuid entryId, CoachResult first,
                              int generation, qint64 delayMs, CancelToken life);

    Links m;
    Clock* m_clock;
    QPointer<PillState> m_pill;
    std::weak_ptr<CoachProgress> m_progress;
    int m_generation = 0;
    QList<CoachBatchItem> m_heldTips;
    std::optional<TranslationCard> m_heldTranslation;
    QStringList m_heldCelebration;
    QStringList m_lateCelebration;
    std::optional<TakeEvidence> m_heldEvidence;
    std::optional<CoachBatchItem> m_visibleBatch;
    QSet<QUuid> m_closedStreams;
    bool m_tipEngaged = false;
    std::optional<double> m_afterReadLeft;
    bool m_tipLeavesOnItsOwn = false;
    DwellClock m_dwell;
    DwellClock m_celebration;
    bool m_openNextCard = false;
    bool m_celebrationPointer = false;
    // The coaching indicator's and the all-clear's one timer.
    Clock::TimerId m_indicatorTimer = 0;
    std::unique_ptr<FollowUpChat> m_chat;
    bool m_cardPointer = false;
    // Cancelled when the pill goes: the late rechecks stop at their next wait.
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
