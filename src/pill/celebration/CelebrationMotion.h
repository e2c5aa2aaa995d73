#pragma once

#include "core/Clock.h"
#include "pill/celebration/ConfettiModel.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vq {

// The motion of one celebration, frame by frame on the clock: the line pops from 0.92 to full size
// on a spring with a small overshoot, its tick draws itself in after a short pause, and the
// confetti bursts for 1.25 s. A new `key` (another take or other words) starts it all again; the
// same key keeps it. One timer runs while anything moves and none at rest. `still` (reduce motion,
// or a page drawn flat) shows the line landed at once with no confetti.
class CelebrationMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("held by the celebration line")

    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(double trim READ trim NOTIFY changed)
    // The confetti is in the air; its pieces are `confetti`'s rows.
    Q_PROPERTY(bool bursting READ bursting NOTIFY changed)
    Q_PROPERTY(vq::ConfettiModel* confetti READ confetti CONSTANT)
    Q_PROPERTY(bool moving READ isMoving NOTIFY changed)

public:
    static constexpr qint64 kFrameMs = 16;
    static constexpr double kRestingScale = 0.92;
    // The tick waits this long, then draws in over kTickSeconds with an ease-out.
    static constexpr double kTickDelay = 0.15;
    static constexpr double kTickSeconds = 0.45;
    // The confetti is drawn this long after the burst began.
    static constexpr double kBurstSeconds = 1.25;

    // On the process's clock.
    explicit CelebrationMotion(QObject* parent = nullptr);
    explicit CelebrationMotion(std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~CelebrationMotion() override;

    // The celebration shown: a new non-empty key starts the motion from the beginning; an empty
    // one (no celebration) stops it.
    void setKey(const QString& key);
    QString key() const { return m_key; }
    void setStill(bool still);
    bool still() const { return m_still; }

    double scale() const { return m_scale; }
    double trim() const { return m_trim; }
    bool bursting() const { return m_bursting; }
    ConfettiModel* confetti() { return &m_confetti; }
    bool isMoving() const { return m_timer != 0; }

    // The line's scale and the tick's drawn share `seconds` after the celebration began.
    static double scaleAt(double seconds);
    static double trimAt(double seconds);
    // How long the whole motion runs.
    static double duration();

Q_SIGNALS:
    void changed();

private:
    void frame();
    void settle();
    void stopTimer();

    std::shared_ptr<Clock> m_clock;
    QString m_key;
    bool m_still = false;
    qint64 m_startMs = 0;
    Clock::TimerId m_timer = 0;
    double m_scale = 1;
    double m_trim = 1;
    bool m_bursting = false;
    ConfettiModel m_confetti;
};

} // namespace vq
