#pragma once

// When the translate chip's card shows: after the pointer rested 0.45 s on the chip or the card,
// it stays while the pointer moves from one onto the other, and it hides 0.25 s after the pointer
// left both. Each change of either hover starts its own wait on the continuous clock; earlier
// waits are not cancelled, and each settles on its own when it ends.

#include "core/Clock.h"

#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace vq {

class TranslateHover : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool chipHover READ chipHover WRITE setChipHover NOTIFY changed)
    Q_PROPERTY(bool cardHover READ cardHover WRITE setCardHover NOTIFY changed)
    Q_PROPERTY(bool tooltipUp READ tooltipUp NOTIFY changed)
public:
    static constexpr qint64 kShowDelayMs = 450;
    static constexpr qint64 kHideDelayMs = 250;

    explicit TranslateHover(QObject* parent = nullptr) : TranslateHover(Clock::shared(), parent) { }
    explicit TranslateHover(Clock& clock, QObject* parent = nullptr);
    ~TranslateHover() override;

    bool chipHover() const { return m_chipHover; }
    void setChipHover(bool on);
    bool cardHover() const { return m_cardHover; }
    void setCardHover(bool on);
    bool tooltipUp() const { return m_tooltipUp; }

Q_SIGNALS:
    void changed();

private:
    void hoverChanged();
    void settle(bool wanted);

    Clock& m_clock;
    bool m_chipHover = false;
    bool m_cardHover = false;
    bool m_tooltipUp = false;
    QSet<Clock::TimerId> m_waits;
};

} // namespace vq
