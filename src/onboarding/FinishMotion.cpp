/*
 * Turns elapsed clock time into the values the closing screen draws. start() notes the time and
 * calls frame(), which takes the values from at(), arms the timer for the next frame and emits
 * changed(), until duration() has passed and settle() puts every value at 1. m_timer is both the
 * handle to cancel and the answer of isMoving(), so it must be 0 whenever no frame is pending.
 */
#include "onboarding/FinishMotion.h"

#include "pill/QmlClock.h"
#include "pill/surface/SurfaceMotion.h"

#include <algorithm>

namespace vq {

namespace {

// The mark's pop: response 0.42 s, damping 0.55.
constexpr SurfaceSpring kPop{0.42, 0.55};
const SurfaceCurve kRing = SurfaceCurve::easeOut(0.42);
const SurfaceCurve kHalo = SurfaceCurve::easeOut(0.5);
const SurfaceCurve kTick = SurfaceCurve::easeOut(0.3);
const SurfaceCurve kText = SurfaceCurve::easeOut(FinishMotion::kTextSeconds);

} // namespace

FinishMotion::FinishMotion(QObject* parent) : FinishMotion(qmlClock(), parent) { }

FinishMotion::FinishMotion(std::shared_ptr<Clock> clock, QObject* parent) : QObject(parent), m_clock(std::move(clock))
{ }

// The pending callback holds a bare `this`, and the shared clock may outlive this object.
FinishMotion::~FinishMotion() { stopTimer(); }

FinishMotion::Values FinishMotion::at(double seconds)
{
    Values v;
    v.ring = kRing.progress(seconds);
    v.halo = kHalo.progress(seconds);
    v.tick = kTick.progress(seconds - kTickDelay);
    const double popped = seconds - kPopDelay;
    // Until 0.28 s pop keeps its default of 0.88. After that the spring covers the remaining 0.12:
    // at position 0.5 pop is 0.88 + 0.12 * 0.5 = 0.94.
    if (popped >= kPop.settleSeconds())
        v.pop = 1;
    else if (popped > 0)
        v.pop = kRestingPop + (1 - kRestingPop) * kPop.position(popped);
    v.text = kText.progress(seconds - kTextDelay);
    return v;
}

double FinishMotion::duration()
{
    return std::max({kRing.duration(), kHalo.duration(), kTickDelay + kTick.duration(),
                     kPopDelay + kPop.settleSeconds(), kTextDelay + kText.duration()});
}

void FinishMotion::start()
{
    stopTimer();
    if (m_still) {
        settle();
        return;
    }
    m_startMs = m_clock->monotonicMs();
    frame();
}

void FinishMotion::setStill(bool still)
{
    if (still == m_still)
        return;
    m_still = still;
    Q_EMIT stillChanged();
    // Turning still off restarts nothing: the values stay as they are until start().
    if (still) {
        stopTimer();
        settle();
    }
}

void FinishMotion::frame()
{
    // The timer that led here has fired, so its id is dropped first; settle() then emits changed()
    // with isMoving() already false.
    m_timer = 0;
    const double t = double(m_clock->monotonicMs() - m_startMs) / 1000.0;
    if (t >= duration()) {
        settle();
        return;
    }
    m_values = at(t);
    // Armed before changed(), so that listeners reading `moving` see true.
    m_timer = m_clock->startTimer(kFrameMs, [this] { frame(); });
    Q_EMIT changed();
}

void FinishMotion::settle()
{
    m_values = Values{1, 1, 1, 1, 1};
    Q_EMIT changed();
}

void FinishMotion::stopTimer()
{
    if (!m_timer)
        return;
    m_clock->cancelTimer(m_timer);
    m_timer = 0;
}

} // namespace vq
