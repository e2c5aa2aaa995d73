/*
 * Passes delivery's requests on to the dictation session: messages go through its SessionMessages,
 * while settling, surface ownership and tips go to the session itself. The session is held through
 * a QPointer, which turns null when the session is destroyed; from then on its commands do nothing
 * and the questions put to it answer false. The card, the phase and the shown state come straight
 * from the pill, whose address is taken at construction, so those calls need the pill to be alive.
 */
#include "dictation/SessionDeliveryHost.h"

#include "dictation/DictationSession.h"
#include "dictation/SessionMessages.h"
#include "pill/PillState.h"
#include "pill/surface/CardState.h"

namespace vq {

SessionDeliveryHost::SessionDeliveryHost(DictationSession& session) : m_session(&session), m_pill(&session.pill()) { }

bool SessionDeliveryHost::raise(PillMessage message, std::optional<QString> argument, std::optional<QString> words,
                                std::function<void()> retry)
{
    // False means either that the session is gone or that its messages refused this one.
    return m_session &&
        m_session->sessionMessages().raise(message, std::move(argument), std::move(words), std::move(retry));
}

void SessionDeliveryHost::raiseDailyLimit(const DailyLimit& limit)
{
    if (m_session)
        m_session->sessionMessages().raiseDailyLimit(limit);
}

void SessionDeliveryHost::setDailyLimit(const DailyLimit& limit)
{
    if (m_session)
        m_session->setDailyLimit(limit);
}

void SessionDeliveryHost::signal(MessageSignal signal)
{
    if (m_session)
        m_session->sessionMessages().signal(signal);
}

void SessionDeliveryHost::settle(const std::shared_ptr<Take>& take)
{
    if (m_session)
        m_session->settle(take);
}

bool SessionDeliveryHost::ownsSurface(const std::shared_ptr<Take>& take) const
{
    return m_session && m_session->ownsSurface(take);
}

bool SessionDeliveryHost::atRest() const
{
    // False for a session in another phase and for one that is gone, so it does not by itself mean
    // that a take is recording.
    return m_session &&
        (m_session->phase() == DictationSession::Phase::idle ||
         m_session->phase() == DictationSession::Phase::transcribing);
}

bool SessionDeliveryHost::hasCurrentTake() const { return m_session && m_session->current(); }

bool SessionDeliveryHost::anyInFlight() const { return m_session && !m_session->inFlight().empty(); }

CardState& SessionDeliveryHost::card() { return m_pill->card(); }

const PillPhase& SessionDeliveryHost::pillPhase() const { return m_pill->phase(); }

void SessionDeliveryHost::setPillPhase(const PillPhase& phase) { m_pill->setPhase(phase); }

bool SessionDeliveryHost::isPillShown() const { return m_pill->isSessionShown(); }

void SessionDeliveryHost::showPill()
{
    if (m_session)
        m_session->showPill();
}

void SessionDeliveryHost::hidePill()
{
    if (m_session)
        m_session->hidePill();
}

void SessionDeliveryHost::emitTip(const TipEvent& event)
{
    if (m_session)
        m_session->emitTip(event);
}

} // namespace vq
