#pragma once

// Everything that happens to a take after its recording has stopped: the gates that drop or
// refuse it, the transcription (the race of its stream and its whole recording, and the retry
// ladder), shaping the text to continue the sentence at the cursor, filing it in the history
// before it is pasted, the paste, the timing report, and every failure, which keeps the recording
// as a failed history entry with a way to send it again. A take dictated into a coach card's
// composer is only transcribed: its words join the composer's draft; one dictated on a walkthrough
// practice step goes the practice road it is handed, and is never pasted. Also pastes recent
// takes again.
//
// A controller: it is handed its collaborators (the session through DeliveryHost, the paste, the
// history, the normaliser's terms, the service calls and the clock), so tests give fakes. Main
// thread only. Every delivery task is kept and stops at its next await when the delivery goes.

#include "audio/DictationMeta.h"
#include "audio/Transcription.h"
#include "coach/TakeCoach.h"
#include "coach/findings/TipEvent.h"
#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "delivery/StreamedAttempt.h"
#include "delivery/paste/PasteRoute.h"
#include "dictation/SessionPorts.h"
#include "dictionary/TermNormalizer.h"
#include "history/HistoryStore.h"
#include "history/RecentTakes.h"
#include "platform/Workspace.h"
#include "service/ClientError.h"
#include "style/FormattingLevel.h"
#include "style/WritingStyle.h"

#include <QByteArray>
#include <QObject>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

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
    // What the delivery asks of coaching after a take.
    using Coach = vq::TakeCoach;

    // Where a take dictated on a walkthrough practice step goes once its recording passed the
    // gates (the walkthrough's own road, wired by the shell). Unwired: practice takes are dropped.
    class PracticeRoad {
    public:
        // The settings the take is delivered with.
        struct Terms {
            bool coaching = false;
            bool keepAudio = true;
        };
        virtual ~PracticeRoad() = default;
        // The take was refused before anything was sent; `message` says why.
        virtual void refused(const Take& take, const QString& message) = 0;
        // The take's recording goes to the service.
        virtual void startTranscribing(const Take& take) = 0;
        // Sends the take's whole recording (`whole`, formatted as the person's setting says) and
        // ends once the take has gone its way, also when it failed; `host` is the session.
        // Cancelling `life` ends it at its next await.
        virtual QCoro::Task<void> deliver(std::shared_ptr<Take> take, TranscriptionRequest whole, Terms terms,
                                          std::shared_ptr<DeliveryHost> host, CancelToken life) = 0;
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
        std::shared_ptr<PracticeRoad> practice;
        Clock* clock = nullptr;
    };

    explicit Delivery(Links links);
    ~Delivery() override;

    void attach(std::shared_ptr<DeliveryHost> host) override { m_host = std::move(host); }
    void deliver(Handoff handoff, Retire retire) override;
    void pasteRecent(qint64 count, qint64 offset) override;
    bool canPasteRecent(qint64 count, qint64 offset) override;
    void fileAtQuit(std::vector<Handoff> unsent) override;

    // The action of an outage message: sends the stored recording again while this delivery
    // exists; does nothing once it is gone.
    std::function<void()> retryDictation(QByteArray wav, QUuid entry, std::optional<QString> appId);
    // Sends a stored take again as one whole-recording request, completes its history entry and
    // pastes the text. Ignored while a take is starting or recording.
    void resend(QByteArray wav, QUuid entry, std::optional<QString> appId);

    // The seconds of audio in a WAV.
    static double durationOf(const QByteArray& wav);
    // How an answer's `text` is filed: with the raw text as heard, none when the translation failed.
    static HistoryStore::Transcript transcriptOf(const Transcription& answer, const QString& text);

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
    // A take dictated on a walkthrough practice step: its whole recording goes the practice road.
    QCoro::Task<void> practiceTask(std::shared_ptr<Take> take, QByteArray wav, std::optional<ReleaseGraceReport> report,
                                   Retire retire, CancelToken life);
    // The takes pasteRecent() chooses from, newest first.
    QList<RecentTakes::Item> recentItems() const;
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
