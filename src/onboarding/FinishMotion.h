#pragma once

#include "core/Clock.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vq {

// The motion of the walkthrough's closing screen, frame by frame on the clock: the success mark's
// ring draws round (0.42 s) as its halo fades in (0.5 s), the tick draws in after 0.26 s (0.3 s),
// and the whole mark springs from 88 % to full size after 0.28 s; the texts under it rise 8 points
// into place while fading in, over 0.45 s after 0.44 s. All curves ease out. One timer runs while
// anything moves and none at rest. `still` (a page drawn flat) shows everything in place at once.
class FinishMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool still READ still WRITE setStill NOTIFY stillChanged)
    Q_PROPERTY(double ring READ ring NOTIFY changed)
    Q_PROPERTY(double halo READ halo NOTIFY changed)
    Q_PROPERTY(double tick READ tick NOTIFY changed)
    Q_PROPERTY(double pop READ pop NOTIFY changed)
    // The texts' opacity, and how far below their place they are drawn (points).
    Q_PROPERTY(double textOpacity READ textOpacity NOTIFY changed)
    Q_PROPERTY(double textDrop READ textDrop NOTIFY changed)
    Q_PROPERTY(bool moving READ isMoving NOTIFY changed)

public:
    static constexpr qint64 kFrameMs = 16;
    static constexpr double kRestingPop = 0.88;
    static constexpr double kTickDelay = 0.26;
    static constexpr double kPopDelay = 0.28;
    static constexpr double kTextDelay = 0.44;
    static constexpr double kTextSeconds = 0.45;
    static constexpr double kTextDrop = 8;

    // On the process's clock.
    explicit FinishMotion(QObject* parent = nullptr);
    explicit FinishMotion(std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~FinishMotion() override;

    // Runs the motion once from its first frame (or, when still, shows its last).
    Q_INVOKABLE void start();
    bool still() const { return m_still; }
    void setStill(bool still);

    double ring() const { return m_values.ring; }
    double halo() const { return m_values.halo; }
    double tick() const { return m_values.tick; }
    double pop() const { return m_values.pop; }
    double textOpacity() const { return m_values.text; }
    double textDrop() const { return kTextDrop * (1 - m_values.text); }
    bool isMoving() const { return m_timer != 0; }

    // Every value `seconds` after the start.
    struct Values {
        double ring = 0;
        double halo = 0;
        double tick = 0;
        double pop = kRestingPop;
        double text = 0; // 0: hidden and 8 points low; 1: in place
    };
    static Values at(double seconds);
    // How long the whole motion runs.
    static double duration();

Q_SIGNALS:
    void stillChanged();
    void changed();

private:
    void frame();
    void settle();
    void stopTimer();

    std::shared_ptr<Clock> m_clock;
    bool m_still = false;
    qint64 m_startMs = 0;
    Clock::TimerId m_timer = 0;
    Values m_values;
};

} // namespace vq
