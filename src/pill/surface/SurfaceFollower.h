#pragma once

#include "core/Clock.h"
#include "pill/surface/PillSurface.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace vq {

// What moves with the bottom surface: it reads the laid-out surface at each of its changes, and
// while something of its own moves it is called back frame by frame on its clock, with one timer
// then and none at rest. Main thread.
class SurfaceFollower : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    // The laid-out surface to follow.
    Q_PROPERTY(vq::PillSurface* source READ source WRITE setSource NOTIFY sourceChanged)

public:
    static constexpr qint64 kFrameMs = 16;

    // On the process's clock.
    explicit SurfaceFollower(QObject* parent = nullptr);
    explicit SurfaceFollower(std::shared_ptr<Clock> clock, QObject* parent = nullptr);
    ~SurfaceFollower() override;

    PillSurface* source() const { return m_source; }
    void setSource(PillSurface* source);

Q_SIGNALS:
    void sourceChanged();

protected:
    // The source changed (or was just set).
    virtual void follow(const PillSurface& source) = 0;
    // A frame asked for with `nextFrame` is due.
    virtual void frame() = 0;

    qint64 now() const { return m_clock->monotonicMs(); }
    bool framing() const { return m_timer != 0; }
    // Calls `frame` once, a frame from now.
    void nextFrame();
    // No frame is due any more.
    void stopFrames();

private:
    std::shared_ptr<Clock> m_clock;
    QPointer<PillSurface> m_source;
    Clock::TimerId m_timer = 0;
};

} // namespace vq
