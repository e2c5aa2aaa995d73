#pragma once

#include "audio/AudioLevelMonitor.h"
#include "coach/TakeTips.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "delivery/ContextSnapshot.h"
#include "dictation/CaptureLine.h"
#include "dictation/GatedAudio.h"
#include "dictation/GestureRouter.h"
#include "dictation/MicMenu.h"
#include "dictation/MicrophoneControl.h"
#include "dictation/ReleaseGrace.h"
#include "dictation/SessionMessages.h"
#include "dictation/SessionPhase.h"
#include "dictation/SessionPorts.h"
#include "dictation/SessionPreferences.h"
#include "dictation/StyleAnnouncement.h"
#include "dictation/Take.h"
#include "dictation/TransformFlow.h"
#include "hotkeys/HotkeyMonitor.h"
#include "pill/CapsuleState.h"
#include "pill/MessageCoordinator.h"
#include "pill/PillState.h"
#include "platform/Workspace.h"
#include "service/DailyLimit.h"
#include "transforms/Transform.h"

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vq {

class AudioUploader;
class Defaults;
class EventSource;
class MicrophoneSelection;
class Pasteboard;
class VoiceDetectorSpare;

// The one controller of dictation: takes from the press to the hand-off of their recording.
// The application delegate creates it and calls start() once when launching has finished; it
// lives until the process ends. Main thread only: the tap's events reach it through the hotkey
// monitor, already on the main thread, and its asynchronous work runs as tasks it keeps, each
// re-checking the phase and the current take after every await. The gestures are routed by its
// GestureRouter, its messages kept by SessionMessages and the microphone shown by
// MicrophoneControl; the session keeps the phase, the takes and their tasks.
class DictationSession : public QObject,
                         private GestureRouter::Host,
                         private SessionMessages::Host,
                         private StyleAnnouncement::Sink,
                         private TransformFlow::Host {
    Q_OBJECT
public:
    using Phase = SessionPhase;
    // Builds the live recorder; the composition root hands it over.
    using RecorderFactory = std::function<std::unique_ptr<AudioRecorder>()>;

    // What the session works with. The shell builds the application's own (LiveSession); tests
    // hand fakes.
    struct Collaborators {
        std::shared_ptr<EventSource> source;
        std::unique_ptr<TakeRecorder> recorder;
        std::unique_ptr<TakeDelivery> delivery;
        std::shared_ptr<AccountGate> account;
        Pasteboard* pasteboard = nullptr;
        Defaults* defaults = nullptr;
        // The person's preferences (the keys, formatting, context and ducking a take follows): read
        // when the session starts and again after every change.
        SessionPreferences::Feed preferences;
        // The application in front now (none when it cannot be told).
        std::function<std::optional<RunningApp>()> frontApplication;
        // The request metadata of a take into `app`, read away from the main thread; a cancel of
        // the token ends the wait with Cancelled.
        std::function<QCoro::Task<DictationMeta>(std::optional<RunningApp> app, bool formatting, CancelToken token)>
            readMeta;
        // The typing context of the focused field in `app` (its terms and the text around the caret);
        // a cancel of the token ends the wait with an empty capture.
        std::function<QCoro::Task<ContextSnapshot::Capture>(std::optional<RunningApp> app, CancelToken token)>
            readContext;
        // The number of words selected in the focused field of `app` (0 when none can be read, or
        // the token was cancelled first).
        std::function<QCoro::Task<int>(std::optional<RunningApp> app, CancelToken token)> readSelectedWords;
        // A new take ends the watch for corrections of the previous one.
        std::function<void()> cancelCorrections;
        // The microphones to try for the next take, best first.
        std::function<AudioRecorder::Ladder()> ladder;
        // The person's microphone choice and its announcements; none in tests that need none.
        std::shared_ptr<MicrophoneSelection> microphones;
        // One look at the service ("api/v1/me"): true when it answered as the account answer.
        std::function<QCoro::Task<bool>()> probeService;
        // The service's pinned release grace, when it pins one.
        ReleaseGrace::Pin gracePin;
        // A note for hang reports (key, value).
        std::function<void(const QString&, const QString&)> breadcrumb;
        // Other audio lowered for a take (with its safety restore), and put back.
        std::function<void(double seconds)> duck;
        std::function<void()> restoreDucking;
        // Warm voice detectors for the speech gate; none: takes run ungated.
        std::shared_ptr<VoiceDetectorSpare> voiceDetectors;
        // The streamed upload of a cursor take (`keywords` travel on its first slice); none:
        // cursor takes stream nothing while they record.
        std::function<std::shared_ptr<AudioUploader>(QStringList keywords, std::optional<DictationMeta> meta)>
            makeUploader;
        // The symbol drawn for a microphone in the menu; none: the generic one.
        MicMenu::Symbol micSymbol;
        // Opens where a pill message's button leads (the account settings, the desktop's sound
        // input settings...); unwired: the button does nothing.
        std::function<void(const DetailAction&)> openPlace;
        // The person asked to update now (the update message's button).
        std::function<void()> askToUpdate;
        // Proofreading and rewriting the selected text; unwired: their gestures do nothing.
        TransformFlow::Links transforms;
        // updating or updatePaused (a failed transform's message when the service wants a newer build).
        std::function<PillMessage()> updateMessage;
        // The walkthrough's key step, while it shows: the dictate key is only being tried, so
        // its presses and releases are reported and start no take.
        std::function<bool()> testingKey;
        std::function<void(bool held)> keyHeld;
        // A walkthrough step that owns the microphone (its microphone check): while the session
        // is idle, the dictate and hands-free keys start nothing.
        std::function<bool()> testingMicrophone;
        // The walkthrough's practice step on screen (its case name): a take that would go to the
        // cursor goes to that step instead. None: takes go to the cursor.
        std::function<std::optional<QString>()> practiceStep;
        // A practice take began recording; one was thrown away before its recording was sent
        // (the step waits for a take again).
        std::function<void(const QString& step, bool handsFree)> practiceDidStart;
        std::function<void()> resetPractice;
    };

    // A hands-free toggle this soon after the one that ended a take is its echo.
    static constexpr qint64 kEchoGuardMs = GestureRouter::kEchoGuardMs;
    // A take pressed this soon after the previous one's release continues its sentence.
    static constexpr qint64 kContinueWithinMs = 1000;
    // Other audio comes back by itself after this long, should a take never end.
    static constexpr double kDuckSafetySeconds = 630;
    // Seconds of remaining take length from which the pill counts down.
    static constexpr int kCountdownLead = 60;
    // How often a message's time-out is checked, and the service looked for while it is down.
    static constexpr qint64 kMessageTickMs = SessionMessages::kMessageTickMs;
    static constexpr qint64 kProbeIntervalMs = SessionMessages::kProbeIntervalMs;
    // How long quitting waits for the recorder to hand over a take's recording.
    static constexpr qint64 kQuitStopMs = 800;

    explicit DictationSession(Collaborators collaborators);
    ~DictationSession() override;

    Phase phase() const override { return m_phase; }
    static QString phaseName(Phase phase) { return vq::phaseName(phase); }
    // The system default input alone: the ladder when nothing better is known.
    static AudioRecorder::Ladder defaultLadder();
    // The pill's model, which the session drives and the pill's views draw.
    PillState& pill() { return m_pill; }
    const PillState& pill() const { return m_pill; }
    HotkeyMonitor& hotkey() { return m_hotkey; }
    ReleaseGrace& grace() { return m_gestures.grace(); }
    GestureRouter& gestures() { return m_gestures; }
    SessionMessages& sessionMessages() { return m_messages; }
    MicrophoneControl& microphone() { return m_microphone; }
    const std::shared_ptr<Take>& current() const { return m_current; }
    const std::vector<std::shared_ptr<Take>>& inFlight() const { return m_inFlight; }
    const std::shared_ptr<Take>& lastCursorTake() const { return m_lastCursorTake; }
    const MessageCoordinator& messages() const { return m_messages.coordinator(); }
    const std::shared_ptr<MicrophoneSelection>& microphones() const { return m_microphone.microphones(); }
    bool isReleaseGraceRunning() const { return m_gestures.isReleaseGraceRunning(); }
    CaptureLine& captureLine();
    void setDailyLimit(std::optional<DailyLimit> limit) { m_dailyLimit = std::move(limit); }
    // The pro tips learn of takes through `tips` from now on (it outlives the session's takes).
    void setTips(TakeTips* tips) { m_tips = tips; }
    // A tip event from the session's takes, transforms or delivery, for the pro tips.
    void emitTip(const TipEvent& event) override;

    // Wires the session: gestures to handle(), the pill's controls, the account watch, the
    // bindings from the preferences (again after every change), and the tap, now or once the
    // accessibility trust is given. Called once; never fails.
    void start();
    // The person's preferences changed: later takes follow them, and the shortcuts are bound again.
    void setPreferences(SessionPreferences preferences);
    const SessionPreferences& preferences() const { return m_preferences; }

    // One gesture, from the tap, the floating bar or the status menu.
    void handle(const HotkeyMonitor::Event& event);

    // Hands the shortcuts to the hotkey monitor. Idempotent and cheap.
    void applyBindings();
    // Installs the tap now, or as soon as the accessibility trust is given.
    void installTapWhenPermitted();

    // Takes.
    std::shared_ptr<Take> makeTake(TakeDestination destination, std::optional<QString> practiceStep,
                                   std::optional<QString> app, bool formatting);
    void settle(const std::shared_ptr<Take>& take);
    void releaseSurface();
    bool canOverlap() const override;
    // The session is idle: coaching shows what finished takes left waiting, if the pill is free.
    void presentTipsIfReady() override;
    bool ownsSurface(const std::shared_ptr<Take>& take) const;
    void cancelTakes();
    // Shows the pill for the session, and ends that display (the phase goes idle).
    void showPill() override;
    void hidePill() override;

    // The card's composer microphone: on a card, opens the chat and starts a hands-free take into
    // the composer; during that take, ends it. Nothing while a take starts or is transcribed.
    void toggleComposerDictation();

    // The start, end and abandonment of a recording.
    void beginRecording(TakeTrigger trigger, std::optional<TakeDestination> destination = std::nullopt);
    void finishRecording(const QString& reason) override;
    void cancelRecording(const QString& reason, std::optional<PillMessage> message = std::nullopt);
    void abandonStart() override;
    // The application quits: a take still recording is finished, and every take not yet in the
    // history (recorded, stopping, or with delivery) is filed there as a failed entry with its
    // recording, for the person to send again; a take already filed is left as it is. Answers
    // within kQuitStopMs; later takes are refused.
    QCoro::Task<void> quit();
    bool isQuitting() const { return m_quitting; }

    // The pill's messages (SessionMessages).
    bool raise(PillMessage message, std::optional<QString> argument = {}, std::optional<QString> words = {},
               std::function<void()> retry = {})
    {
        return m_messages.raise(message, std::move(argument), std::move(words), std::move(retry));
    }
    void raiseDailyLimit(const DailyLimit& limit) { m_messages.raiseDailyLimit(limit); }
    void announceMicrophoneSwitch(PillMessage message, std::optional<QString> name)
    {
        m_messages.announceMicrophoneSwitch(message, std::move(name));
    }
    void signal(MessageSignal signal) { m_messages.signal(signal); }
    void performMessageAction(MessageAction action) { m_messages.performAction(action); }
    void dismissMessage() { m_messages.dismiss(); }
    void messageReplaced() { m_messages.replaced(); }

    // The pill's microphone menu and the recording microphone's signal (MicrophoneControl).
    void dismissMicrophoneMenu() override { m_microphone.dismissMenu(); }
    void openPlace(const DetailAction& place) override
    {
        if (m_with.openPlace)
            m_with.openPlace(place);
    }
    void askToUpdate() override
    {
        if (m_with.askToUpdate)
            m_with.askToUpdate();
    }
    void openMicrophoneMenu() { m_microphone.openMenu(); }
    // A button went down on the pill's window (the panel tells): delivery hears of it.
    void ourUITouched() { m_with.delivery->ourUITouched(); }
    void chooseMicrophone(const QString& rowId) override { m_microphone.choose(rowId); }
    void updateMicSignal() { m_microphone.updateSignal(); }
    void endLevelMonitor() { m_microphone.endLevelMonitor(); }
    const std::optional<AudioLevelMonitor>& levelMonitor() const { return m_microphone.levelMonitor(); }

    // The speech gate of the current take, from its start to the end of the recording.
    void startGate(const std::shared_ptr<Take>& take, bool speaking);
    // False when the gate has just ended the take.
    bool updateGate(const std::shared_ptr<Take>& take);
    void endGate();
    const std::optional<GatedAudio>& gatedAudio() const { return m_gated; }
    void setGatedAudio(std::optional<GatedAudio> gated) { m_gated = std::move(gated); }

    // Set by the floating bar's dictate button before its hands-free toggle.
    void setNextTakeFromBar(bool on) { m_gestures.setNextTakeFromBar(on); }

    // Proofreading and rewriting the selected text (TransformFlow): from a gesture, or with the
    // text another application handed over. Nothing happens unless the session is idle and no
    // transform runs.
    TransformFlow& transforms() { return m_transforms; }
    void beginProofread() override { m_transforms.beginProofread(); }
    void beginTransform(TransformKind kind) override { m_transforms.beginTransform(kind); }
    void beginProofread(const QString& text) { m_transforms.beginProofread(text); }
    void beginTransform(TransformKind kind, const QString& text) { m_transforms.beginTransform(kind, text); }
    void navigateFindings(int step) override { m_transforms.navigateFindings(step); }
    // The person dismissed the coaching status or the findings on the pill.
    void dismissCoaching();

private:
    struct Stop;

    // What the gesture router and the messages ask of the session.
    Take* currentTake() const override { return m_current.get(); }
    qint64 takesInFlight() const override { return qint64(m_inFlight.size()); }
    bool micMenuOpen() const override;
    std::optional<QString> micMenuHovered() const override;
    void startTake(TakeTrigger trigger) override { beginRecording(trigger); }
    void cancelTake(const QString& reason) override { cancelRecording(reason); }
    void enterHandsFree() override;
    void toggleTranslation() override;
    void pasteRecent(qint64 count, qint64 offset) override;
    // A transform chosen on the bar: closes the bar's sheet and runs as the transform's shortcut.
    void barTransform(Transform transform);
    bool hasCurrentTake() const override { return m_current != nullptr; }
    bool anyDelivering() const override;
    void phaseAfterTake() override;
    bool raiseMessage(PillMessage message, std::optional<QString> argument, std::function<void()> retry) override
    {
        return raise(message, std::move(argument), std::nullopt, std::move(retry));
    }
    PillState& pillState() override { return m_pill; }
    PillMessage updateMessage() const override;

    // The pill draws the style a take starts in.
    void setStyleTag(const std::optional<StyleTag>& tag) override { m_pill.capsule().setStyleTag(tag); }
    void setStyleTagShown(bool shown) override { m_pill.capsule().setStyleTagShown(shown); }
    // A cursor take that started recording shows its style when it is not the one last shown.
    void announceStyleIfSwitched();

    void setPhase(Phase phase);
    void publishCanCancelTakes();
    void takeStarted(const std::shared_ptr<Take>& take);
    void startStreamingUpload(const std::shared_ptr<Take>& take, bool handsFree);
    void startWatcher(const std::shared_ptr<Take>& take);
    void stopWatcher();
    void startFailed(const std::shared_ptr<Take>& take, const RecorderError& error);
    // A practice take ended before anything was sent: its step waits for a take again.
    void resetPractice(const std::shared_ptr<Take>& take);
    void noteRecording(const char* state);

    struct MetaRead;
    struct MetaInputs {
        bool formatting = false;
        bool captureContext = false;
        bool countSelectedWords = false;
    };
    QCoro::Task<void> readMeta(std::shared_ptr<MetaRead> read, std::optional<RunningApp> app, MetaInputs inputs,
                               CancelToken life);
    QCoro::Task<void> startTask(std::shared_ptr<Take> take, AudioRecorder::Ladder ladder,
                                std::shared_ptr<Stop> previousStop, std::shared_ptr<MetaRead> meta, CancelToken life);
    QCoro::Task<void> stopTask(std::shared_ptr<Stop> stop, CancelToken life);
    QCoro::Task<void> handoffTask(std::shared_ptr<Take> take, std::shared_ptr<Stop> stop,
                                  std::optional<GatedAudio> gated, double stoppedAt,
                                  std::optional<std::pair<QString, qint64>> grace, CancelToken life);
    QCoro::Task<void> uploadLoop(std::shared_ptr<Take> take, CancelToken token, CancelToken life);
    QCoro::Task<void> watchTake(std::shared_ptr<Take> take, CancelToken token, CancelToken life);

    Logger m_logger{QStringLiteral("DictationSession")};
    CancelToken m_life; // cancelled when the session goes: its tasks stop at their next await
    Collaborators m_with;
    HotkeyMonitor m_hotkey;
    TakeRecorder& m_recorder;
    std::optional<CaptureLine> m_captureLine;
    PillState m_pill;
    SessionPreferences m_preferences;
    GestureRouter m_gestures;
    SessionMessages m_messages;
    MicrophoneControl m_microphone;
    StyleAnnouncement m_style{*this};
    TransformFlow m_transforms;
    KeptTasks m_tasks;

    Phase m_phase = Phase::idle;
    std::shared_ptr<Take> m_current;
    std::vector<std::shared_ptr<Take>> m_inFlight; // oldest first
    std::shared_ptr<Take> m_lastCursorTake;
    std::shared_ptr<Stop> m_lastStop;
    // Recordings stopping and not yet handed to delivery, oldest first.
    std::vector<std::pair<std::shared_ptr<Take>, std::shared_ptr<Stop>>> m_stopping;
    bool m_quitting = false;
    std::optional<DailyLimit> m_dailyLimit;
    TakeTips* m_tips = nullptr;
    std::optional<GatedAudio> m_gated;
    std::optional<CancelToken> m_watchTask; // the watcher of the current recording
    bool m_canCancelTakes = false;

    QMetaObject::Connection m_tapInstall; // waits for the trust
};

} // namespace vq
