#pragma once

// Everything that happens to a take after its recording has stopped: the gates that drop or
// refuse it, the transcription (the race of its stream and its whole recording, and the retry
// ladder), shaping the text to continue the sentence at the cursor, filing it in the history
// before it is pasted, the paste, the timing report, and every failure, which keeps the recording
// as a failed history entry with a way to send it again. A take dictated into a coach card's
// composer is only transcribed: its words join the composer's draft; one dictated on a walkthrough
// practice step becomes that step's take, is filed and, on two steps, read by the coach, and is
// never pasted. Also pastes recent takes again.
//
// A controller: it is handed its collaborators (the session through DeliveryHost, the paste, the
// history, the normaliser's terms, the service calls and the clock), so tests give fakes. Main
// thread only. Every delivery task is kept and stops at its next await when the delivery goes.

#include "coach/CoachApi.h"
#include "coach/CoachResult.h"
#include "coach/TipEvent.h"
#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "delivery/PasteRoute.h"
#include "delivery/StreamedAttempt.h"
#include "dictation/SessionPorts.h"
#include "dictionary/TermNormalizer.h"
#include "onboarding/OnboardingPath.h"
#include "onboarding/PracticeTake.h"
#include "platform/Workspace.h"
#include "service/ClientError.h"
#include "service/DictationMeta.h"
#include "service/Transcription.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyle.h"

#include <QByteArray>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class HistoryStore;
class NetTrace;

class Delivery final : public QObject, public TakeDelivery {
    Q_OBJECT
public:
    // Gates of a finished recording.
    static constexpr float kEmptyPeak = 0.01f; // below this and shorter than kEmptySeconds: empty
    static constexpr double kEmptySeconds = 0.5;
    static constexpr qsizetype kShortestSent = 9'645; // WAV bytes: anything shorter is too short to send
    static constexpr float kCancelledWorthFiling = 0.0008f;
    static constexpr double kBytesPerSecond = 32'000; // 16 kHz mono 16-bit PCM

    // The settings a take is delivered with, read when its recording is handed over.
    struct Preferences {
        bool coaching = false;
        FormattingLevel formatting = FormattingLevel::medium;
        bool translate = false;
        std::optional<QString> otherLanguage; // the first spoken language that is not English
        bool showTips = false;
        bool mixedLanguageRetired = false; // the mixed-language tip was retired
        bool contextAccuracy = true; // apply the dictionary's terms to the text
        bool keepAudio = true;
        WritingStyles styles;
        QMap<QString, StyleCategory> styleApps;
        QStringList languages;
    };

    // What coaching learns of a finished take. Coaching is not built yet: the default does nothing.
    using TakeEvidence = vq::TakeEvidence;
    class Coach {
    public:
        virtual ~Coach() = default;
        // Shows that coaching is under way; false when there is nothing to show (the pill is hidden).
        virtual bool showCoachingIndicator() { return false; }
        virtual void presentTipsIfReady() { }
        // The take's evidence waits for the next presentation of tips.
        virtual void takeFinished(const TakeEvidence& evidence) { (void)evidence; }
        virtual void requestScore(const QString& text, double duration, const QUuid& entryId)
        {
            (void)text, (void)duration, (void)entryId;
        }
        virtual void requestCoaching(const QString& text, const Transcription& answer, const QUuid& entryId,
                                     bool translate, std::optional<QString> typed, bool wantsGaps,
                                     std::optional<QString> otherLanguage)
        {
            (void)text, (void)answer, (void)entryId, (void)translate, (void)typed, (void)wantsGaps, (void)otherLanguage;
        }
    };

    // The walkthrough a practice take reports to. Each report names the step the take was
    // started on; the walkthrough drops reports of a step no longer on screen. Unwired: practice
    // takes are only filed.
    class Practice {
    public:
        virtual ~Practice() = default;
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

    // A paste at the cursor; a cancel of `token` ends the wait for its outcome (copied only).
    // `written` (when set) is called once the words are on the clipboard, before the chord; not
    // at all when the paste stops before that.
    using Paste =
        std::function<QCoro::Task<PasteRoute::Outcome>(QString text, std::optional<RunningApp> target, QString origin,
                                                       CancelToken token, std::function<void()> written)>;
    // Several pieces in one paste (recent takes, oldest first), joined as the target wants them.
    using PasteSeveral = std::function<QCoro::Task<PasteRoute::Outcome>(
        QStringList pieces, std::optional<RunningApp> target, QString origin, CancelToken token)>;
    using Transcribe = std::function<QCoro::Task<ServiceResult<Transcription>>(TranscriptionRequest, CancelToken)>;
    // One plain question to the coach about a take.
    using ReadCoach = std::function<QCoro::Task<ServiceResult<CoachResult>>(CoachApi::Question, CancelToken)>;

    struct Links {
        Transcribe transcribe;
        Paste paste;
        PasteSeveral pasteSeveral;
        HistoryStore* history = nullptr;
        std::shared_ptr<NetTrace> trace;
        std::function<Preferences()> preferences;
        // The dictionary: its normaliser and every term, in order.
        std::function<std::shared_ptr<const TermNormalizer>()> normalizer;
        std::function<QStringList()> dictionaryTerms;
        std::function<std::optional<RunningApp>()> frontApplication;
        // The application to paste into when the action starts in our own pill, bar or menu.
        std::function<std::optional<RunningApp>()> pasteTargetFromOurUI;
        // The metadata of a take sent again, for the application it was dictated into.
        std::function<DictationMeta(const std::optional<QString>& appId)> retryingMeta;
        // The metadata of the application in front now, for a take whose own was never read.
        std::function<DictationMeta(const Preferences&)> currentMeta;
        // Fire-and-forget reports: the dictation's timing, and how retries ended.
        std::function<void(qint64 totalMs, qint64 audioMs, bool streamed)> reportTiming;
        std::function<void(int attempts, bool succeeded, Unavailable last)> reportRetry;
        // The pooled connections are replaced (the whole recording answered on a fresh one).
        std::function<void(const QString& reason)> resetConnections;
        // Arms the correction watcher with the text that was pasted.
        std::function<void(const QString& pasted)> armCorrections;
        std::function<QCoro::Task<void>()> refreshSession;
        std::function<void()> askConsent;
        // updating or updatePaused.
        std::function<PillMessage()> updateMessage;
        std::shared_ptr<Coach> coach;
        std::shared_ptr<Practice> practice;
        ReadCoach readCoach;
        Clock* clock = nullptr;
    };

    explicit Delivery(Links links);
    ~Delivery() override;

    void attach(std::shared_ptr<DeliveryHost> host) override { m_host = std::move(host); }
    void deliver(Handoff handoff, Retire retire) override;
    void pasteRecent(qint64 count, qint64 offset) override;
    QList<RecentTakes::Item> recentItems() override;
    void fileAtQuit(std::vector<Handoff> unsent) override;

    // The action of an outage message: sends the stored recording again while this delivery
    // exists; does nothing once it is gone.
    std::function<void()> retryDictation(QByteArray wav, QUuid entry, std::optional<QString> appId);
    // Sends a stored take again as one whole-recording request, completes its history entry and
    // pastes the text. Ignored while a take is starting or recording.
    void resend(QByteArray wav, QUuid entry, std::optional<QString> appId);

    // The seconds of audio in a WAV.
    static double durationOf(const QByteArray& wav);
    // The practice take of an answer: `text` trimmed, its words, the recording's seconds, raw only
    // when it says something else.
    static PracticeTake practiceTake(const Transcription& answer, double seconds, bool handsFree, bool translate);
    // What the coach is asked on a practice step: whether to coach, to store, and which read
    // follows the filing. Coaching is the coaching setting.
    enum class PracticeRead {
        none,
        coach,
        translate
    };
    struct PracticeFlags {
        bool coach = false;
        bool store = false;
        PracticeRead read = PracticeRead::none;
        friend bool operator==(const PracticeFlags&, const PracticeFlags&) = default;
    };
    static PracticeFlags practiceFlags(std::optional<OnboardingStep> step, bool coaching);

    // The composer's draft once `text` is dictated into it: the draft trimmed, a space and the
    // text trimmed; the text alone into an empty draft; the draft as it is for no text.
    static QString joinedDraft(const QString& draft, const QString& text);

private:
    struct Run;
    QCoro::Task<void> deliveryTask(std::shared_ptr<Run> run, CancelToken life);
    QCoro::Task<ServiceResult<Transcription>> attempt(std::shared_ptr<Run> run, int n, CancelToken token);
    QCoro::Task<ServiceResult<RoadAnswer>> road(std::shared_ptr<Run> run, int n,
                                                std::optional<AudioUploadHandle> handle, CancelToken token);
    QCoro::Task<void> answered(std::shared_ptr<Run> run, Transcription answer, CancelToken life);
    // The answer's words as they are filed, and as they go at the caret (joined to the text there).
    struct Shaped {
        QString text;
        QString final;
    };
    Shaped shape(const Run& run, const Transcription& answer) const;
    // Files the shaped words in the history; answers their entry.
    QUuid file(Run& run, const Transcription& answer, const QString& shaped);
    // Notes whether the history's latest filing for the run met a full disk.
    void noteFiling(Run& run);
    // Pastes a filed answer, then tells the coach and the pill.
    QCoro::Task<void> pasteAnswer(std::shared_ptr<Run> run, Transcription answer, Shaped shaped, QUuid entryId,
                                  qint64 answeredMs, CancelToken life);
    QCoro::Task<void> failed(std::shared_ptr<Run> run, std::optional<ClientError> error, CancelToken life);
    QCoro::Task<void> resendTask(QByteArray wav, QUuid entry, std::optional<QString> appId,
                                 std::optional<RunningApp> target, CancelToken life);
    // A take dictated into the card's composer: its words join the draft.
    // One request with the whole recording, sent once, for the short roads (composer, practice):
    // the person's styles and languages, no stream and no earlier text.
    TranscriptionRequest wholeRequest(const Preferences& p, QByteArray wav,
                                      std::optional<ReleaseGraceReport> report) const;
    QCoro::Task<void> composerTask(std::shared_ptr<Take> take, QByteArray wav, std::optional<ReleaseGraceReport> report,
                                   CancelToken life);
    // A take dictated on a walkthrough practice step: the step's take, filed, maybe read by the coach.
    QCoro::Task<void> practiceTask(std::shared_ptr<Take> take, QByteArray wav, std::optional<ReleaseGraceReport> report,
                                   Retire retire, CancelToken life);
    QCoro::Task<void> practiceRead(std::optional<OnboardingStep> step, PracticeRead read, Transcription answer,
                                   QString text, QUuid entryId, bool translate, CancelToken life);
    QCoro::Task<void> pasteRecentTask(QStringList pieces, std::optional<RunningApp> target, CancelToken life);
    void discardStream(const std::shared_ptr<AudioUploader>& uploader);
    void settle(const std::shared_ptr<Take>& take);
    void hidePill();
    void presentTips();
    // A take that ends with nothing to paste or say: the pill goes when the take held it.
    void endQuietly(const std::shared_ptr<Take>& take);
    // Whether a message about paste again may be raised now.
    bool mayTellAboutPasteAgain();
    Clock& clock() const { return *m.clock; }

    Links m;
    std::shared_ptr<DeliveryHost> m_host;
    Logger m_log{QStringLiteral("DictationSession")};
    CancelToken m_life;
    KeptTasks m_tasks;
    std::vector<std::weak_ptr<Run>> m_runs; // the cursor takes being delivered
};

} // namespace vq
