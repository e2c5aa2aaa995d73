/*
 * Holds what the message line shows and turns a press on its button into a signal carrying the
 * action. Writes go through helpers that compare or notify, and a new detail frame has a signal of
 * its own.
 */
#include "pill/messages/MessageState.h"

#include "pill/PillFields.h"

namespace vq {

MessageState::MessageState(QObject* parent) : QObject(parent) { }

MessageState::~MessageState() = default;

void MessageState::setShown(const std::optional<ShownMessage>& message)
{
    assignNotifying(this, m_message, message, &MessageState::messageChanged);
}

void MessageState::setMessageDetailShown(bool value)
{
    assignNotifying(this, m_detailShown, value, &MessageState::messageDetailShownChanged);
}

void MessageState::setMessageDetailFrame(const QRectF& frame)
{
    if (replaceFrame(m_detailFrame, frame))
        Q_EMIT framesChanged();
}

bool MessageState::messageTakesPointer() const
{
    if (!m_message)
        return false;
    const MessageDef& d = m_message->def;
    return d.sticky() || d.action.has_value() || MessageCatalog::detail(d.id).has_value();
}

void MessageState::messageAction()
{
    // The action is read at the moment of the press, so a press that comes after the message has
    // gone emits nothing.
    if (m_message && m_message->def.action)
        Q_EMIT messageActionRequested(*m_message->def.action);
}

} // namespace vq
