#pragma once

#include "pill/PillValues.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// The message line of the pill: the shown message, whether its detail card is open, and the
// card's frame. The message coordinator writes it, the message views read it and answer through
// the invokables, which emit the signals the coordinator connects. Main thread only. Every
// assignment through a setter notifies, equal values included.
class MessageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The pill state owns its message.")

    Q_PROPERTY(bool hasMessage READ hasMessage NOTIFY messageChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY messageChanged)
    Q_PROPERTY(QString messageDetail READ messageDetailText NOTIFY messageChanged)
    Q_PROPERTY(
        bool messageDetailShown READ messageDetailShown WRITE setMessageDetailShown NOTIFY messageDetailShownChanged)
    // The detail card's frame in the pill's coordinates (plain: reading it wakes nobody).
    Q_PROPERTY(QRectF messageDetailFrame READ messageDetailFrame WRITE setMessageDetailFrame)

public:
    using ShownMessage = vq::ShownMessage;

    explicit MessageState(QObject* parent = nullptr);
    ~MessageState() override;

    const std::optional<ShownMessage>& shown() const { return m_message; }
    void setShown(const std::optional<ShownMessage>& message);
    bool messageDetailShown() const { return m_detailShown; }
    void setMessageDetailShown(bool value);
    QRectF messageDetailFrame() const { return m_detailFrame; }
    void setMessageDetailFrame(const QRectF& frame);

    // A shown message wants the pointer: it is sticky, has an action or has a detail card.
    bool messageTakesPointer() const;

    // The shown message's action; nothing without a message or an action.
    Q_INVOKABLE void messageAction();
    Q_INVOKABLE void dismissMessage() { Q_EMIT dismissMessageRequested(); }

    // QML forms of the typed values above.
    bool hasMessage() const { return m_message.has_value(); }
    QString messageText() const { return m_message ? m_message->text : QString(); }
    QString messageDetailText() const { return m_message ? m_message->detail.value_or(QString()) : QString(); }

Q_SIGNALS:
    void messageChanged();
    void messageDetailShownChanged();
    void messageActionRequested(vq::MessageAction action);
    void dismissMessageRequested();
    // The detail card's reported frame changed.
    void framesChanged();

private:
    std::optional<ShownMessage> m_message;
    bool m_detailShown = false;
    QRectF m_detailFrame;
};

} // namespace vq
