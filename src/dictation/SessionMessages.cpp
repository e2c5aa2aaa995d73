/*
 * Decides whether a message may show on the pill, puts it there and takes it away again. raise()
 * offers the message to the coordinator; project() then copies the active message to the pill and
 * starts or stops the two coroutines that wait on it, a time-out clock and a service probe. A
 * message that goes by signal, dismissal or time-out passes through left(), which projects again
 * and may hide the pill. When the active message changes, project() must follow, or the pill and
 * the waits keep serving the old one.
 */
#include "dictation/SessionMessages.h"

#include "core/Clock.h"
#include "dictation/SessionPorts.h"
#include "pill/PillState.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "platform/Pasteboard.h"

#include <QLocale>
#include <QTimeZone>

namespace vq {

SessionMessages::SessionMessages(Host& host, PillState& pill, AccountGate& account, Pasteboard* pasteboard, Probe probe,
                                 CancelToken life, Logger logger)
    : m_host(host)
    , m_pill(pill)
    , m_account(account)
    , m_pasteboard(pasteboard)
    , m_probe(std::move(probe))
    , m_life(std::move(life))
    , m_log(std::move(logger))
{ }

SessionMessages::~SessionMessages()
{
    // Both coroutines check their own copies of these tokens after each wait and return before
    // they touch this object again.
    for (auto* token : {&m_messageClock, &m_serverProbe})
        if (*token)
            (*token)->cancel();
}

bool SessionMessages::raise(PillMessage message, std::optional<QString> argument, std::optional<QString> words,
                            std::function<void()> retry)
{
    const MessageDef& def = MessageCatalog::def(message);
    const bool current = m_host.hasCurrentTake();
    // A continueTake message shares the pill with a running recording: the pill's phase and
    // visibility are then left as they are.
    const bool ridesRecording = def.takeEffect.kind() == TakeEffect::Kind::continueTake && current &&
        m_pill.phase().is(PillPhase::Kind::recording);
    if (!current)
        m_host.phaseAfterTake(); // ends a start that never got its take, whatever comes next
    // This also refuses a continueTake message when there is a current take but the pill is not in
    // its recording phase.
    if (current && !ridesRecording) {
        m_log.notice("message ", message.rawValue(), " not shown: a take is recording");
        return false;
    }
    if (!m_messages.raise(message, argument, Clock::shared().uptimeSeconds())) {
        m_log.info("message ", message.rawValue(), " dropped under a higher one");
        return false;
    }
    // The line that says the words are on the clipboard puts them there; a refused one leaves
    // what the person copied alone.
    if (def.takeEffect.kind() == TakeEffect::Kind::end && def.takeEffect.copyWords() && words && !words->isEmpty() &&
        m_pasteboard)
        m_pasteboard->setText(*words);
    // Set only once the message is accepted, so a refused one leaves the shown message's retry in
    // place. A message without a retry button clears the action of the one before.
    m_retry = def.action == MessageAction::retry ? std::move(retry) : std::function<void()>();
    if (!ridesRecording) {
        // The message is already active here. If the phase change leads to replaced(), the flag
        // makes that call return early instead of clearing the message just raised.
        m_placingMessage = true;
        // The choice matters when the message goes: left() hides the pill only from idle, so with
        // a delivery under way the pill stays up as processing.
        m_pill.setPhase(m_host.anyDelivering() ? PillPhase::processing() : PillPhase::idle());
        m_placingMessage = false;
    }
    m_log.info("message ", message.rawValue(), " raised");
    project();
    if (!ridesRecording)
        m_host.showPill();
    return true;
}

void SessionMessages::project()
{
    const auto& active = m_messages.active();
    std::optional<ShownMessage> shown;
    if (active)
        shown = ShownMessage::make(active->def.id, active->argument);
    // Raising an equal message again does not touch the pill, though its clock is still renewed
    // below.
    if (m_pill.message().shown() != shown)
        m_pill.message().setShown(shown);
    if (!shown) {
        m_pill.message().setMessageDetailShown(false);
        m_retry = {};
    }
    // At rest, an open microphone menu stays only under a message that has the mic control.
    if (m_pill.micMenu().micMenuOpen() && isAtRest(m_host.phase()) &&
        !(active && active->def.controls.testFlag(MessageControl::mic)))
        m_host.dismissMicrophoneMenu();
    // The old clock is cancelled before a new one starts, so two never run for one message. When
    // the clock itself got here through left(), this cancels its own token and it is about to
    // return anyway.
    if (m_messageClock)
        m_messageClock->cancel();
    m_messageClock.reset();
    if (active && active->def.timeout()) {
        m_messageClock.emplace(m_life.child());
        m_tasks.add(messageClock(*m_messageClock, m_life));
    }
    // Unlike the clock, a running probe is kept across projections; restarting it each time would
    // push the next look back by a full interval.
    if (active && active->def.exits.contains(MessageExit::cleared(MessageSignal::serverUp))) {
        if (!m_serverProbe) {
            m_serverProbe.emplace(m_life.child());
            m_tasks.add(serviceProbe(*m_serverProbe, m_life));
        }
        return;
    }
    if (m_serverProbe)
        m_serverProbe->cancel();
    m_serverProbe.reset();
}

QCoro::Task<void> SessionMessages::messageClock(CancelToken token, CancelToken life)
{
    // The tokens are parameters held by value, so they stay valid when project() resets
    // m_messageClock during the wait.
    while (!token.isCancelled()) {
        co_await sleepUnlessCancelled(kMessageTickMs, token);
        if (life.isCancelled() || token.isCancelled())
            co_return;
        // Time-outs are noticed on a tick: one that falls due 50 ms after a check is acted on
        // about 150 ms later.
        const double now = Clock::shared().uptimeSeconds();
        if (m_messages.active() && (m_pill.message().messageDetailShown() || m_pill.micMenu().micMenuOpen()))
            m_messages.hold(now); // the time-out waits while the person reads or chooses
        m_messages.expire(now);
        if (!m_messages.active()) {
            left();
            co_return;
        }
    }
}

QCoro::Task<void> SessionMessages::serviceProbe(CancelToken token, CancelToken life)
{
    while (!token.isCancelled()) {
        // The wait comes first, so the service is first looked for ten seconds after the probe
        // starts.
        co_await sleepUnlessCancelled(kProbeIntervalMs, token);
        if (life.isCancelled() || token.isCancelled())
            co_return;
        if (!m_account.isSignedIn()) {
            // Without an account the probe cannot succeed; a sign-in projects the message again.
            m_log.info("service probe stopped: nobody is signed in");
            // With the token gone, the next project() can start a new probe.
            m_serverProbe.reset();
            co_return;
        }
        const bool up = m_probe ? co_await m_probe() : false;
        // The look at the service may take long, so cancellation is checked again before any
        // member is used.
        if (life.isCancelled() || token.isCancelled())
            co_return;
        if (up) {
            // Cleared before the signal, which may reach project(): a token still set there would
            // pass for a probe still running.
            m_serverProbe.reset();
            signal(MessageSignal::serverUp);
            co_return;
        }
    }
}

void SessionMessages::left()
{
    project();
    if (m_host.hasCurrentTake())
        return;
    // Only an idle pill is hidden; one that shows processing still belongs to a delivery.
    if (m_pill.phase().is(PillPhase::Kind::idle) && m_pill.isSessionShown()) {
        m_host.hidePill();
        m_host.phaseAfterTake();
        m_host.presentTipsIfReady();
    }
}

void SessionMessages::signal(MessageSignal signal)
{
    if (!m_messages.active())
        return;
    m_messages.signal(signal);
    if (!m_messages.active())
        left();
}

void SessionMessages::dismiss()
{
    m_messages.dismiss();
    if (!m_messages.active())
        left();
}

void SessionMessages::replaced()
{
    // The pill now shows something else, so the message is cleared without left(), which could
    // hide the pill.
    if (m_placingMessage || !m_messages.active())
        return;
    m_messages.clear();
    project();
}

void SessionMessages::takeEnded()
{
    m_messages.takeEnded();
    project();
}

void SessionMessages::performAction(MessageAction action)
{
    switch (action) {
    case MessageAction::retry: {
        // Taken out first because project() empties m_retry once no message is active. The message
        // is cleared before the action runs, so the action can raise a new one.
        std::function<void()> retry = std::exchange(m_retry, {});
        m_messages.clear();
        project();
        if (retry)
            retry();
        else
            left();
        break;
    }
    case MessageAction::signIn:
        // The message stays until the person is signed in.
        m_host.openPlace(DetailAction::signIn());
        break;
    case MessageAction::openSettings:
        // The message stays: it goes when the person dismisses it.
        if (const auto& active = m_messages.active())
            if (const std::optional<DetailAction> place = MessageCatalog::settingsPlace(active->def.id))
                m_host.openPlace(*place);
        break;
    case MessageAction::update:
        // The message stays: the update relaunches the application or tells the person itself.
        m_host.askToUpdate();
        break;
    }
}

void SessionMessages::announceMicrophoneSwitch(PillMessage message, std::optional<QString> name)
{
    // Free means that the pill is recording during a take, or hidden while idle. An idle session
    // still showing another message only logs the switch.
    bool free = false;
    switch (m_host.phase()) {
    case SessionPhase::recordingHold:
    case SessionPhase::recordingHandsFree:
    case SessionPhase::starting: free = m_pill.phase().is(PillPhase::Kind::recording); break;
    case SessionPhase::idle: free = !m_pill.isSessionShown(); break;
    case SessionPhase::transcribing: free = false; break;
    }
    if (free)
        raise(message, std::move(name));
    else
        m_log.info("microphone switch not announced: the pill is busy");
}

void SessionMessages::raiseDailyLimit(const DailyLimit& limit)
{
    if (limit.everyone) {
        raise(PillMessage::dailyLimitEveryone);
        return;
    }
    const QDateTime now = Clock::shared().now();
    const QString time = DailyLimit::time(limit.until, QTimeZone::systemTimeZone(), QLocale());
    // Any name other than "dailyLimit" falls to the tomorrow message; both carry the time in the
    // system's time zone.
    raise(limit.messageName(now) == QLatin1String("dailyLimit") ? PillMessage::dailyLimit
                                                                : PillMessage::dailyLimitTomorrow,
          time);
}

} // namespace vq
