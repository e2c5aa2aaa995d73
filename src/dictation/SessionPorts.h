#pragma once

// The seams through which the dictation session meets its neighbours: the microphone recorder,
// delivery of a finished recording and the account. The session is handed one of each when it
// is made; tests hand fakes. The pill's model is the session's own (pill/PillState).

#include "audio/AudioRecorder.h"
#include "audio/ReleaseGraceReport.h"
#include "coach/findings/TipEvent.h"
#include "pill/PillValues.h"
#include "pill/messages/MessageCatalog.h"
#include "pill/messages/PillMessage.h"
#include "service/DailyLimit.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vq {

class CardState;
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
    // The pill's card, where the composer's dictated follow-up lands.
    virtual CardState& card() = 0;
    // The pill's phase and whether the session shows the pill, and the showing and hiding of the
    // pill for the session.
    virtual const PillPhase& pillPhase() const = 0;
    virtual void setPillPhase(const PillPhase& phase) = 0;
    virtual bool isPillShown() const = 0;
    virtual void showPill() = 0;
    virtual void hidePill() = 0;
    // A tip event of delivery (a finished take, a paste again) for the session's pro tips.
    virtual void emitTip(const TipEvent& event) { (void)event; }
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
    // Whether pasteRecent() finds takes at `count` from position `offset` to paste.
    virtual bool canPasteRecent(qint64 count, qint64 offset) { return (void)count, (void)offset, false; }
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
