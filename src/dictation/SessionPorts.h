#pragma once

// The seams through which the dictation session meets its neighbours: the microphone recorder,
// the pill, delivery of a finished recording, the account and the front application. The
// session is handed one of each when it is made; tests hand fakes.

#include "audio/AudioRecorder.h"
#include "dictation/ReleaseGraceReport.h"
#include "dictation/SpeechNudge.h"
#include "pill/MessageCatalog.h"
#include "pill/PillMessage.h"
#include "pill/PillValues.h"
#include "service/DailyLimit.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vq {

class Take;

// The one recorder of dictation.
class TakeRecorder {
public:
    virtual ~TakeRecorder() = default;
    // Whether capture is allowed (asks when the person has not decided yet).
    virtual QCoro::Task<bool> requestAccess() = 0;
    // Whether capture is allowed already, without asking: the pill may then show at the press.
    virtual bool isAuthorised() const = 0;
    // Cancelling `token` ends the wait with Cancelled (a capture coming up later is closed).
    virtual QCoro::Task<std::optional<RecorderError>> start(AudioRecorder::Ladder ladder, CancelToken token) = 0;
    // The whole take; cancelling `token` ends the wait with Cancelled.
    virtual QCoro::Task<AudioRecorder::Take> stopWithPeak(CancelToken token) = 0;
    virtual void cancel() = 0;
    virtual QByteArray drainNewSamples() = 0;
    virtual std::optional<QString> activeUID() const = 0;
    virtual void setOnLevel(AudioRecorder::LevelHandler handler) = 0;
    // The name of the input the capture runs on, when it could be named.
    virtual std::optional<QString> inputName() const = 0;
};

// The real recorder.
class LiveTakeRecorder final : public TakeRecorder {
public:
    explicit LiveTakeRecorder(std::unique_ptr<AudioRecorder> recorder) : m_owned(std::move(recorder)) { }
    QCoro::Task<bool> requestAccess() override { return AudioRecorder::requestMicrophoneAccess(); }
    bool isAuthorised() const override { return true; } // every process of the session may record
    QCoro::Task<std::optional<RecorderError>> start(AudioRecorder::Ladder ladder, CancelToken token) override
    {
        return m_recorder.start(std::move(ladder), std::move(token));
    }
    QCoro::Task<AudioRecorder::Take> stopWithPeak(CancelToken token) override
    {
        return m_recorder.stopWithPeak(std::move(token));
    }
    void cancel() override { m_recorder.cancel(); }
    QByteArray drainNewSamples() override { return m_recorder.drainNewSamples(); }
    std::optional<QString> activeUID() const override { return m_recorder.activeUID(); }
    void setOnLevel(AudioRecorder::LevelHandler handler) override { m_recorder.setOnLevel(std::move(handler)); }
    std::optional<QString> inputName() const override { return m_recorder.inputName(); }

private:
    std::unique_ptr<AudioRecorder> m_owned;
    AudioRecorder& m_recorder = *m_owned;
};

// What the session reads and writes of the pill's model and its panel. The pill's own model
// stands behind it once built; until then MemoryPill keeps the values.
class PillPort {
public:
    // The pill phases the take engine reads and writes; `card` is any coach card with its
    // follow-up composer (tip, translated, pro tip), `coach` any other coaching phase.
    enum class Phase {
        idle,
        recording,
        processing,
        card,
        coach
    };
    // What the pill shows of a message.
    struct Message {
        PillMessage id;
        std::optional<QString> argument;
        bool operator==(const Message&) const = default;
    };
    // The pill's controls that reach the session.
    struct Callbacks {
        std::function<void()> onConfirm;
        std::function<void()> onCancel;
        std::function<void()> onCancelTakes;
        std::function<void()> onDismissMicMenu;
        std::function<void()> onPickMicrophone;
        std::function<void(const QString& rowId)> onChooseMicrophone;
        std::function<void(MessageAction)> onMessageAction;
        std::function<void()> onMessageDismiss;
        std::function<void()> onSurfaceTaken;
    };

    virtual ~PillPort() = default;
    virtual Phase phase() const = 0;
    virtual void setPhase(Phase phase) = 0;
    virtual bool isSessionShown() const = 0;
    virtual void show() = 0;
    // Ends the session's display: not shown, phase idle.
    virtual void hide() = 0;
    // Ready for a new take: recording, hands-free or not, hints and menu cleared.
    virtual void reset(bool handsFree) = 0;
    virtual void setHandsFree(bool on) = 0;
    virtual void setMicSymbol(const QString& symbol) = 0;
    virtual const std::optional<Message>& message() const = 0;
    virtual void setMessage(const std::optional<Message>& message) = 0;
    virtual bool messageDetailShown() const = 0;
    virtual void setMessageDetailShown(bool on) = 0;
    virtual bool isMicMenuOpen() const = 0;
    // The id of the menu row under the pointer ("" for the system default), or none.
    virtual std::optional<QString> micMenuHovered() const = 0;
    virtual void closeMicMenu() = 0;
    // Opens the menu with its rows, `selected` ticked and no row hovered.
    virtual void openMicMenu(const QList<MicMenuRow>& rows, const QString& selected) = 0;
    // The level meter, and the hint that no sound came yet from the named microphone (with the
    // picker under it).
    virtual void pushLevel(float level) = 0;
    virtual const std::optional<QString>& micQuietHint() const = 0;
    virtual void setMicQuietHint(const std::optional<QString>& name) = 0;
    virtual void setMicHintPickerOpen(bool open) = 0;
    // The speech gate's advice and whether it holds a quiet pause.
    virtual const std::optional<SpeechNudge>& nudge() const = 0;
    virtual void setNudge(const std::optional<SpeechNudge>& nudge) = 0;
    virtual bool gateQuiet() const = 0;
    virtual void setGateQuiet(bool on) = 0;
    virtual const std::optional<int>& remainingSeconds() const = 0;
    virtual void setCanCancelTakes(bool on) = 0;
    virtual void setRemainingSeconds(std::optional<int> seconds) = 0;
    virtual void setCountdownLead(int seconds) = 0;
    virtual bool composerFocused() const = 0;
    virtual void setDictatingFollowUp(bool on) = 0;
    virtual void setTranscribingFollowUp(bool on) = 0;
    virtual void setCallbacks(Callbacks callbacks) = 0;
};

// A finished recording on its way to delivery.
struct Handoff {
    std::shared_ptr<Take> take;
    QByteArray wav;
    float peak = 0;
    QByteArray tail; // PCM the streamed upload has not received
    // The hold take's grace key and the window that ended it; none for hands-free takes.
    std::optional<std::pair<QString, qint64>> grace;
    // Takes the key's grace report (what it saw since the last one) for a take that is sent:
    // taking it clears what it holds. Empty for hands-free takes; none once the session is gone.
    std::function<std::optional<ReleaseGraceReport>()> graceReport;
};

// What delivery may do to the session while it delivers: the session's own rules for messages,
// settling takes and the pill. The session hands it to its delivery when it starts.
class DeliveryHost {
public:
    virtual ~DeliveryHost() = default;
    virtual bool raise(PillMessage message, std::optional<QString> argument = {}, std::optional<QString> words = {},
                       std::function<void()> retry = {}) = 0;
    virtual void raiseDailyLimit(const DailyLimit& limit) = 0;
    // Keeps the latest daily limit for later takes.
    virtual void setDailyLimit(const DailyLimit& limit) = 0;
    virtual void signal(MessageSignal signal) = 0;
    virtual void settle(const std::shared_ptr<Take>& take) = 0;
    virtual bool ownsSurface(const std::shared_ptr<Take>& take) const = 0;
    // The session is idle or only delivering (no take starting or recording).
    virtual bool atRest() const = 0;
    // A take is starting or recording.
    virtual bool hasCurrentTake() const = 0;
    // Takes handed off and not yet settled.
    virtual bool anyInFlight() const = 0;
    virtual PillPort& pill() = 0;
};

// Delivery of finished recordings: transcription, pasting, history. Calls `retire` for the
// take at every end: the session settles it and, when nothing else holds the pill, hands it back.
class TakeDelivery {
public:
    using Retire = std::function<void(const std::shared_ptr<Take>&)>;
    virtual ~TakeDelivery() = default;
    virtual void deliver(Handoff handoff, Retire retire) = 0;
    // The session this delivery works for; called once when the session starts.
    virtual void attach(std::shared_ptr<DeliveryHost> host) { (void)host; }
    // Pastes recent takes again: `count` of them from position `offset`, newest first.
    virtual void pasteRecent(qint64 count, qint64 offset) { (void)count, (void)offset; }
    // The application quits: every take still being delivered and not yet in the history, and
    // every recording in `unsent` (stopped, never handed over) that would have been sent, is
    // filed as a failed entry with its recording, so it can be sent again from the history.
    virtual void fileAtQuit(std::vector<Handoff> unsent) { (void)unsent; }
};

// Who may dictate.
class AccountGate {
public:
    virtual ~AccountGate() = default;
    virtual bool isSignedIn() const = 0;
    virtual bool aiConsented() const = 0;
    // The person is here: a keyring read refused earlier may be asked again.
    virtual void personActed() = 0;
    // Asks for the consent to the AI providers.
    virtual void askConsent() = 0;
    // Called whenever the signed-in state changes (on the main thread).
    virtual void onSignedInChanged(std::function<void(bool signedIn)> changed) = 0;
};

} // namespace vq
