/*
 * Keeps the message being shown and its detail's visibility and frame, and signals each write;
 * only the frame setter skips one that changes nothing.
 */
#include "pill/MessageState.h"

namespace vq {

MessageState::MessageState(QObject* parent) : QObject(parent) { }

MessageState::~MessageState() = default;

void MessageState::setShown(const std::optional<ShownMessage>& message)
{
    m_message = message;
    Q_EMIT messageChanged();
}

void MessageState::setMessageDetailShown(bool value)
{
    m_detailShown = value;
    Q_EMIT messageDetailShownChanged();
}

void MessageState::setMessageDetailFrame(const QRectF& frame)
{
    // QRectF compares coordinates with a tolerance, so a frame shrunk to almost nothing can equal
    // an empty one; the emptiness test lets that change through.
    if (m_detailFrame == frame && m_detailFrame.isEmpty() == frame.isEmpty())
        return;
    m_detailFrame = frame;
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
    if (m_message && m_message->def.action)
        Q_EMIT messageActionRequested(*m_message->def.action);
}

} // namespace vq
