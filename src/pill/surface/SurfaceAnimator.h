#pragma once

#include "pill/surface/SurfaceFollower.h"
#include "pill/surface/SurfaceMotion.h"
#include "pill/surface/SurfaceShapeValues.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

// Morphs the bottom surface's body: each new state's values are approached with the motion chosen
// from the state shown before it, frame by frame on the clock. One timer runs while the body
// moves and none at rest; a new state mid-flight starts from where the body stands. The views
// read the nine values (and what derives from them) as properties. Each change of the source's
// state or spec is a new target.
class SurfaceAnimator : public SurfaceFollower {
    Q_OBJECT
    QML_ELEMENT

    // Jump to each new state without a morph.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

    Q_PROPERTY(double width READ width NOTIFY valuesChanged)
    Q_PROPERTY(double height READ height NOTIFY valuesChanged)
    Q_PROPERTY(double sliver READ sliver NOTIFY valuesChanged)
    Q_PROPERTY(double celebrate READ celebrate NOTIFY valuesChanged)
    Q_PROPERTY(double coin READ coin NOTIFY valuesChanged)
    Q_PROPERTY(double visible READ visible NOTIFY valuesChanged)
    Q_PROPERTY(double offsetX READ offsetX NOTIFY valuesChanged)
    Q_PROPERTY(double micX READ micX NOTIFY valuesChanged)
    Q_PROPERTY(double translateX READ translateX NOTIFY valuesChanged)
    // The drawn size (never below 0), the corner and the satellites' seats in the body.
    Q_PROPERTY(double drawnWidth READ drawnWidth NOTIFY valuesChanged)
    Q_PROPERTY(double drawnHeight READ drawnHeight NOTIFY valuesChanged)
    Q_PROPERTY(double radius READ radius NOTIFY valuesChanged)
    Q_PROPERTY(double micSeat READ micSeat NOTIFY valuesChanged)
    Q_PROPERTY(double translateSeat READ translateSeat NOTIFY valuesChanged)

    Q_PROPERTY(bool moving READ isMoving NOTIFY movingChanged)
    // The motion of the latest change ("glide", "drop"...).
    Q_PROPERTY(QString motion READ motionName NOTIFY movingChanged)

public:
    using SurfaceFollower::SurfaceFollower;

    // A new state to show, laid out as `spec`. The first one is shown at once; later ones are
    // approached with the motion from the state shown before.
    void show(const SurfaceState& state, const SurfaceSpec& spec);

    const SurfaceShapeValues& values() const { return m_now; }
    const SurfaceShapeValues& target() const { return m_to; }
    SurfaceMotion motion() const { return m_motion; }
    bool isMoving() const { return framing(); }

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    double width() const { return m_now.width; }
    double height() const { return m_now.height; }
    double sliver() const { return m_now.sliver; }
    double celebrate() const { return m_now.celebrate; }
    double coin() const { return m_now.coin; }
    double visible() const { return m_now.visible; }
    double offsetX() const { return m_now.offsetX; }
    double micX() const { return m_now.micX; }
    double translateX() const { return m_now.translateX; }
    double drawnWidth() const { return m_now.drawnWidth(); }
    double drawnHeight() const { return m_now.drawnHeight(); }
    double radius() const { return m_now.radius(); }
    double micSeat() const { return m_now.seats().mic; }
    double translateSeat() const { return m_now.seats().translate; }
    QString motionName() const { return m_motion.name(); }

Q_SIGNALS:
    void reduceMotionChanged();
    void valuesChanged();
    void movingChanged();

private:
    void follow(const PillSurface& source) override;
    void frame() override;
    void jump(const SurfaceShapeValues& values);
    void stop();

    bool m_reduceMotion = false;
    std::optional<SurfaceState> m_settled;
    SurfaceMotion m_motion;
    SurfaceShapeValues m_from;
    SurfaceShapeValues m_to;
    SurfaceShapeValues m_now;
    qint64 m_startMs = 0;
};

} // namespace vq
