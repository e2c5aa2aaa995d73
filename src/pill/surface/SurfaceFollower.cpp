/*
 * Binds an object to a surface's change signal and gives it one-shot frame timers on a clock. A
 * subclass keeps moving by calling `nextFrame` again from `frame`; when it does not, the frames
 * end.
 */
#include "pill/surface/SurfaceFollower.h"

#include "pill/QmlClock.h"

namespace vq {

SurfaceFollower::SurfaceFollower(QObject* parent) : SurfaceFollower(qmlClock(), parent) { }

SurfaceFollower::SurfaceFollower(std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), m_clock(std::move(clock))
{ }

// The timer's callback holds `this`, so it must not outlive the object.
SurfaceFollower::~SurfaceFollower() { stopFrames(); }

void SurfaceFollower::setSource(PillSurface* source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &PillSurface::changed, this, [this] { follow(*m_source); });
        follow(*m_source);
    }
    Q_EMIT sourceChanged();
}

void SurfaceFollower::nextFrame()
{
    stopFrames();
    m_timer = m_clock->startTimer(kFrameMs, [this] {
        // Cleared before `frame`, so `framing` stays false afterwards unless another frame is
        // asked for.
        m_timer = 0;
        frame();
    });
}

void SurfaceFollower::stopFrames()
{
    if (!m_timer)
        return;
    m_clock->cancelTimer(m_timer);
    m_timer = 0;
}

} // namespace vq
