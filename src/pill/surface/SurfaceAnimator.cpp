/*
 * Turns each new surface state into a target shape and steps the body towards it on the follower's
 * clock. `show` picks the motion from the previously settled state, records start, target and
 * start time, and asks for a frame; `frame` interpolates and asks for the next one until the
 * curve's duration is over. `jump` lands on a shape without any of this.
 */
#include "pill/surface/SurfaceAnimator.h"

namespace vq {

void SurfaceAnimator::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    if (reduce && isMoving())
        jump(m_to);
    Q_EMIT reduceMotionChanged();
}

void SurfaceAnimator::follow(const PillSurface& source) { show(source.state(), source.spec()); }

void SurfaceAnimator::show(const SurfaceState& state, const SurfaceSpec& spec)
{
    const bool first = !m_settled;
    const SurfaceMotion motion = SurfaceMotion::toward(state, m_settled);
    m_settled = state;
    const SurfaceShapeValues target = SurfaceShapeValues::of(spec);
    if (target == m_to && !first)
        return; // the same body: a running morph goes on undisturbed
    m_motion = motion;
    if (first || m_reduceMotion) {
        jump(target);
        return;
    }
    m_from = m_now;
    m_to = target;
    m_startMs = now();
    // A morph already running keeps its pending frame, which picks up the new start, target and
    // time, so `moving` does not change.
    if (!isMoving()) {
        nextFrame();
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

void SurfaceAnimator::stop()
{
    if (!isMoving())
        return;
    stopFrames();
    Q_EMIT movingChanged();
}

void SurfaceAnimator::frame()
{
    const SurfaceCurve curve = m_motion.curve();
    const double elapsed = double(now() - m_startMs) / 1000.0;
    if (elapsed >= curve.duration()) {
        // The follower cleared its timer before calling, so `moving` already reads false here.
        m_now = m_from = m_to;
        Q_EMIT valuesChanged();
        Q_EMIT movingChanged();
        return;
    }
    m_now = SurfaceShapeValues::between(m_from, m_to, curve.progress(elapsed));
    Q_EMIT valuesChanged();
    nextFrame();
}

} // namespace vq
