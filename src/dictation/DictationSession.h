#pragma once

#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "pill/SessionPhase.h"
#include "pill/messages/PillMessage.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vq {

class AudioRecorder;
class CaptureLine;
class GestureRouter;
class HotkeyMonitor;
class MicrophoneControl;
class PillState;
class SessionMessages;
class Take;
class TakeTips;
class TipEvent;
class TransformFlow;
enum class TakeDestination;
enum class TakeTrigger;
enum class Transform;
struct DailyLimit;
struct GatedAudio;
struct HotkeyEvent;
struct RecorderError;
struct SessionCollaborators;
struct SessionPreferences;

// The one controller of dictation: takes from the press to the hand-off of their recording.
// The application delegate creates it and calls start() once when launching has finished; it
// lives until the process ends. Main thread only: the tap's events reach it through the hotkey
// monitor, already on the main thread, and its asynchronous work runs as tasks it keeps, each
// re-checking the phase and the current take after every await. The gestures are routed by its
// gestures(), its messages kept by sessionMessages(), the microphone shown by microphone() and
// the selected text's transforms run by transforms(); callers reach those parts directly. The
// session keeps the phase, the takes and their tasks.
class DictationSession : public QObject {
    Q_OBJECT
public:
    using Phase = SessionPhase;
    // Builds the live recorder; the composition root hands it over.
    using RecorderFactory = std::function<std::unique_ptr<AudioRecorder>()>;
    // What the session works with (dictation/SessionCollaborators.h).
    using Collaborators = SessionCollaborators;

    // A take pressed this soon after the previous one's release continues its sentence.
    static constexpr qint64 kContinueWithinMs = 1000;
    // Other audio comes back by itself after this long, should a take never end.
    static constexpr double kDuckSafetySeconds = 630;
    // Seconds of remaining take length from which the pill counts down.
    static constexpr int kCountdownLead = 60;
    // How long quitting waits for the recorder to hand over a take's recording.
    static constexpr qint64 kQuitStopMs = 800;

    explicit DictationSession(Collaborators collaborators);
    ~DictationSession() override;

    Phase phase() const { return m_phase; }
    // The pill's model, which the session drives and the pill's views draw.
    PillState& pill();
    const PillState& pill() const;
    HotkeyMonitor& hotkey();
    GestureRouter& gestures();
    SessionMessages& sessionMessages();
    MicrophoneControl& microphone();
    // Proofreading and rewriting the selected text: from a gesture, or with the text another
    // application handed over. Nothing happens unless the session is idle and no transform runs.
    TransformFlow& transforms();
    const std::shared_ptr<Take>& current() const { return m_current; }
    const std::vector<std::shared_ptr<Take>>& inFlight() const { return m_inFlight; }
    const std::shared_ptr<Take>& lastCursorTake() const { return m_lastCursorTake; }
    CaptureLine& captureLine();
    void setDailyLimit(std::optional<DailyLimit> limit);
    // The pro tips learn of takes through `tips` from now on (it outlives the session's takes).
    void setTips(TakeTips* tips) { m_tips = tips; }
    // A tip event from the session's takes, transforms or delivery, for the pro tips.
    void emitTip(const TipEvent& event);

    // Wires the session: gestures to handle(), the pill's controls, the account watch, the
    // bindings from the preferences (again after every change), and the tap, now or once the
    // accessibility trust is given. Called once; never fails.
    void start();
    // The person's preferences changed: later takes follow them, and the shortcuts are bound again.
    void setPreferences(SessionPreferences preferences);
    const SessionPreferences& preferences() const;

    // One gesture, from the tap, the floating bar or the status menu.
    void handle(const HotkeyEvent& event);

    // Hands the shortcuts to the hotkey monitor. Idempotent and cheap.
    void applyBindings();
    // Installs the tap now, or as soon as the accessibility trust is given.
    void installTapWhenPermitted();

    // Takes.
    std::shared_ptr<Take> makeTake(TakeDestination destination, std::optional<QString> practiceStep,
                                   std::optional<QString> app, bool formatting);
    void settle(const std::shared_ptr<Take>& take);
    void releaseSurface();
    // A new take may start beside the takes being delivered.
    bool canOverlap() const;
    // The session is idle: coaching shows what finished takes left waiting, if the pill is free.
    void presentTipsIfReady();
    bool ownsSurface(const std::shared_ptr<Take>& take) const;
    void cancelTakes();
    // Shows the pill for the session, and ends that display (the phase goes idle).
    void showPill();
    void hidePill();

    // The card's composer microphone: on a card, opens the chat and starts a hands-free take into
    // the composer; during that take, ends it. Nothing while a take starts or is transcribed.
    void toggleComposerDictation();

    // The start, end and abandonment of a recording.
    void beginRecording(TakeTrigger trigger, std::optional<TakeDestination> destination = std::nullopt);
    void finishRecording(const QString& reason);
    void cancelRecording(const QString& reason, std::optional<PillMessage> message = std::nullopt);
    void abandonStart();
    // The application quits: a take still recording is finished, and every take not yet in the
    // history (recorded, stopping, or with delivery) is filed there as a failed entry with its
    // recording, for the person to send again; a take already filed is left as it is. Answers
    // within kQuitStopMs; later takes are refused.
    QCoro::Task<void> quit();
    bool isQuitting() const { return m_quitting; }

    // The speech gate of the current take, from its start to the end of the recording.
    const std::optional<GatedAudio>& gatedAudio() const;
    void setGatedAudio(std::optional<GatedAudio> gated);

    // The person dismissed the coaching status or the findings on the pill.
    void dismissCoaching();

private:
    struct Parts; // the session's parts and the hosts they call back through

    void startGate(const std::shared_ptr<Take>& take, bool speaking);
    // False when the gate has just ended the take.
    bool updateGate(const std::shared_ptr<Take>& take);
    void endGate();
    void enterHandsFree();
    void toggleTranslation();
    // A transform chosen on the bar: closes the bar's sheet and runs as the transform's shortcut.
    void barTransform(Transform transform);
    // A take handed off is still on its way (neither pasting yet nor cancelled).
    bool anyDelivering() const;
    void phaseAfterTake();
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

    QCoro::Task<void> uploadLoop(std::shared_ptr<Take> take, CancelToken token, CancelToken life);

    Logger m_log{QStringLiteral("DictationSession")};
    CancelToken m_life; // cancelled when the session goes: its tasks stop at their next await
    std::unique_ptr<Parts> m;
    KeptTasks m_tasks;

    Phase m_phase = Phase::idle;
    std::shared_ptr<Take> m_current;
    std::vector<std::shared_ptr<Take>> m_inFlight; // oldest first
    std::shared_ptr<Take> m_lastCursorTake;
    bool m_quitting = false;
    TakeTips* m_tips = nullptr;
    bool m_canCancelTakes = false;

    QMetaObject::Connection m_tapInstall; // waits for the trust
};

} // namespace vq
