/*
 * Keeps one optional slot for the message on show and empties it when an exit of that message is
 * met. raise fills the slot with a copy of the catalogue row, and the later calls judge by that
 * copy. Time comes in only as `now`, so raise, hold and expire must be given readings of the same
 * clock.
 */
#include "pill/messages/MessageCoordinator.h"

namespace vq {

bool MessageCoordinator::raise(PillMessage message, std::optional<QString> argument, double now)
{
    const MessageDef& def = MessageCatalog::def(message);
    if (m_active) {
        const MessageDef& current = m_active->def;
        const bool currentIsError = current.severity == MessageSeverity::error;
        if (def.severity == MessageSeverity::notice) {
            if (currentIsError)
                return false;
        } else if (currentIsError && def.takeEffect.rank() < current.takeEffect.rank()) {
            return false;
        }
    }
    // Raising the message already on show also gets here, which renews its argument and start
    // time.
    m_active = Active{def, now, std::move(argument)};
    return true;
}

void MessageCoordinator::signal(MessageSignal signal)
{
    if (m_active && m_active->def.exits.contains(MessageExit::cleared(signal)))
        m_active.reset();
}

void MessageCoordinator::takeEnded()
{
    if (m_active && m_active->def.exits.contains(MessageExit::takeEnds()))
        m_active.reset();
}

bool MessageCoordinator::dismiss()
{
    if (!m_active || !m_active->def.sticky())
        return false;
    m_active.reset();
    return true;
}

void MessageCoordinator::hold(double now)
{
    if (m_active)
        m_active->raisedAt = now;
}

bool MessageCoordinator::expire(double now)
{
    if (!m_active)
        return false;
    const std::optional<double> timeout = m_active->def.timeout();
    // The limit itself counts as run out: 4 seconds raised at 10 goes at 14, as 4 > 4 is false.
    if (!timeout || *timeout > now - m_active->raisedAt)
        return false;
    m_active.reset();
    return true;
}

} // namespace vq
