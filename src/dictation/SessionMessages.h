#pragma once

#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "navigation/RichDetail.h"
#include "pill/SessionPhase.h"
#include "pill/messages/MessageCoordinator.h"
#include "pill/messages/PillMessage.h"
#include "service/DailyLimit.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace vq {

class AccountGate;
class Pasteboard;
class PillState;

// The messages the dictation session shows on its pill: which one is up (MessageCoordinator),
// its projection onto the pill, the clock that times it out and the look for the service while
// a message waits for it to come back. Main thread only.
class SessionMessages {
public:
    // What the messages need of the session around them.
    class Host {
    public:
        virtual ~Host() = default;
        virtual SessionPhase phase() const = 0;
        // A take is starting or recording.
        virtual bool hasCurrentTake() const = 0;
        // A take handed off is still on its way (neither pasting yet nor cancelled).
        virtual bool anyDelivering() const = 0;
        // The phase a session without a current take has: idle, or transcribing while takes are delivered.
        virtual void phaseAfterTake() = 0;
        virtual void showPill() = 0;
        virtual void hidePill() = 0;
        // The pill is free again: what finished takes left waiting may show.
        virtual void presentTipsIfReady() = 0;
        virtual void dismissMicrophoneMenu() = 0;
        // Opens where a message's button leads: the account settings for its sign-in button, the
        // place its detail names for its settings button.
        virtual void openPlace(const DetailAction& place) = 0;
        // The person asked to update now (a message's update button).
        virtual void askToUpdate() = 0;
    };
    // One look at the service: true when it answered.
    using Probe = std::function<QCoro::Task<bool>()>;

    // How often a message's time-out is checked, and the service looked for while it is down.
    static constexpr qint64 kMessageTickMs = 200;
    static constexpr qint64 kProbeIntervalMs = 10'000;

    // The waits end with `life` (the session's).
    SessionMessages(Host& host, PillState& pill, AccountGate& account, Pasteboard* pasteboard, Probe probe,
                    CancelToken life, Logger logger);
    ~SessionMessages();

    const MessageCoordinator& coordinator() const { return m_messages; }

    // Shows `message` unless a take records (a message that rides the recording aside) or a
    // higher one is up; true when it is shown. `words` go to the clipboard when the message is
    // shown and ends the take saying so; `retry` is the retry button's action.
    bool raise(PillMessage message, std::optional<QString> argument = {}, std::optional<QString> words = {},
               std::function<void()> retry = {});
    void raiseDailyLimit(const DailyLimit& limit);
    // Announces the switch to another microphone while the pill is free to show it.
    void announceMicrophoneSwitch(PillMessage message, std::optional<QString> name);
    void signal(MessageSignal signal);
    void performAction(MessageAction action);
    void dismiss();
    // The pill's surface went to something else: the message goes.
    void replaced();
    // A take ended: a message that ends with the take goes.
    void takeEnded();
    // Puts the active message on the pill again, with its clock and service probe.
    void project();

private:
    void left();
    QCoro::Task<void> messageClock(CancelToken token, CancelToken life);
    QCoro::Task<void> serviceProbe(CancelToken token, CancelToken life);

    Host& m_host;
    PillState& m_pill;
    AccountGate& m_account;
    Pasteboard* m_pasteboard;
    Probe m_probe;
    CancelToken m_life;
    Logger m_log;
    KeptTasks m_tasks;

    MessageCoordinator m_messages;
    std::optional<CancelToken> m_messageClock;
    std::optional<CancelToken> m_serverProbe;
    bool m_placingMessage = false;
    std::function<void()> m_retry;
};

} // namespace vq
