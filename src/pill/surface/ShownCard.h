#pragma once

#include "pill/messages/RichDetailCard.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// A card over the pill as its view reads it: whether one shows, and its symbol, title, body and
// button titles. The pill's card sources (a control's tooltip, a message's detail) derive from it
// and set the card. Main thread.
class ShownCard : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QStringList buttons READ buttons NOTIFY changed)
    // The inline control: "microphonePicker", or empty.
    Q_PROPERTY(QString control READ control NOTIFY changed)

public:
    explicit ShownCard(QObject* parent = nullptr) : QObject(parent) { }

    bool shown() const { return m_card.has_value(); }
    QString symbol() const { return m_card ? m_card->symbol.value_or(QString()) : QString(); }
    QString title() const { return m_card ? m_card->title.value_or(QString()) : QString(); }
    QString detail() const { return m_card ? m_card->detail.value_or(QString()) : QString(); }
    QStringList buttons() const { return m_card ? m_card->buttonTitles() : QStringList(); }
    QString control() const
    {
        return m_card && m_card->control == DetailControl::microphonePicker ? QStringLiteral("microphonePicker")
                                                                            : QString();
    }

Q_SIGNALS:
    void changed();

protected:
    std::optional<RichDetailCard> m_card;
};

} // namespace vq
