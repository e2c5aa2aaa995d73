/*
 * Morphs the surface's body from the shape now drawn to the shape of the newest state. A change in
 * the source reaches show(), which picks the motion and target; frame() then interpolates by
 * elapsed clock time and rearms a timer until the curve's duration has passed. The first shape,
 * and every new one under reduced motion, is taken by jump() without a morph.
 */
#include "pill/SurfaceAnimator.h"

#include "pill/QmlClock.h"

namespace vq {

SurfaceAnimator::SurfaceAnimator(QObject* parent) : SurfaceAnimator(qmlClock(), parent) { }

SurfaceAnimator::SurfaceAnimator(std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), m_clock(std::move(clock))
{ }

SurfaceAnimator::~SurfaceAnimator()
{
    // The timer's callback captures this object, so it must not outlive it.
    if (m_timer)
        m_clock->cancelTimer(m_timer);
}

void SurfaceAnimator::setSource(PillSurface* source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &PillSurface::changed, this, &SurfaceAnimator::follow);
        follow();
    }
    Q_EMIT sourceChanged();
}

void SurfaceAnimator::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    // A morph already under way ends at its target at once.
    if (reduce && isMoving())
        jump(m_to);
    Q_EMIT reduceMotionChanged();
}

void SurfaceAnimator::follow()
{
    if (m_source)
        show(m_source->state(), m_source->spec());
}

void SurfaceAnimator::show(const SurfaceState& state, const SurfaceSpec& spec)
{
    const bool first = !m_settled;
    const SurfaceMotion motion = SurfaceMotion::toward(state, m_settled);
    // Recorded even when the body turns out the same, so the next motion is chosen from the latest
    // state.
    m_settled = state;
    const SurfaceShapeValues target = SurfaceShapeValues::of(spec);
    if (target == m_to && !first)
        return; // the same body: a running morph goes on undisturbed
    m_motion = motion;
    if (first || m_reduceMotion) {
        jump(target);
        return;
    }
    // Starting from the shape drawn now keeps an interrupted morph free of a jump. If frames are
    // already running, the next one picks up the new ends and start time, so no second timer is
    // needed.
    m_from = m_now;
    m_to = target;
    m_startMs = m_clock->monotonicMs();
    if (!isMoving()) {
        schedule();
        Q_EMIT movingChanged();
    }
}

void SurfaceAnimator::jump(const SurfaceShapeValues& values)
{
    m_from = m_to = values;
    const bool changed = !(m_now == values);
    m_now = values;
    stop();
    if (changed)
        Q_EMIT valuesChanged();
}

void SurfaceAnimator::schedule()
{
    m_timer = m_clock->startTimer(kFrameMs, [this] {
        // The fired timer's id is cleared first, because frame() may store a new one.
        m_timer = 0;
        frame();
    });
}

void SurfaceAnimator::stop()
{
    if (!m_timer)
        return;
    m_clock->cancelTimer(m_timer);
    m_timer = 0;
    Q_EMIT movingChanged();
}

void SurfaceAnimator::frame()
{
    const SurfaceCurve curve = m_motion.curve();
    const double elapsed = double(m_clock->monotonicMs() - m_startMs) / 1000.0;
    // The last frame takes the target itself, not an interpolated value, so no rounding remains
    // and later comparisons hold.
    if (elapsed >= curve.duration()) {
        m_now = m_from = m_to;
        Q_EMIT valuesChanged();
        Q_EMIT movingChanged();
        return;
    }
    m_now = SurfaceShapeValues::between(m_from, m_to, curve.progress(elapsed));
    Q_EMIT valuesChanged();
    schedule();
}

} // namespace vq
