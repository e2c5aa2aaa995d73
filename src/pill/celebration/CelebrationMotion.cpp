/*
 * Runs one celebration as a chain of timer calls. A new key records the start time and calls
 * frame(), which derives scale, trim and confetti from the clock time elapsed, then books its own
 * next call until duration() has passed and settle() sets the resting values. Late frames skip
 * ahead rather than slow the motion.
 */
#include "pill/celebration/CelebrationMotion.h"

#include "pill/QmlClock.h"
#include "pill/surface/SurfaceMotion.h"

#include <algorithm>

namespace vq {

namespace {

// The pop: response 0.32 s, damping 0.55.
constexpr SurfaceSpring kPop{0.32, 0.55};

} // namespace

CelebrationMotion::CelebrationMotion(QObject* parent) : CelebrationMotion(qmlClock(), parent) { }

CelebrationMotion::CelebrationMotion(std::shared_ptr<Clock> clock, QObject* parent)
    : QObject(parent), m_clock(std::move(clock))
{ }

CelebrationMotion::~CelebrationMotion()
{
    // The pending callback captures `this`, so it must not outlive the object.
    if (m_timer)
        m_clock->cancelTimer(m_timer);
}

double CelebrationMotion::scaleAt(double seconds)
{
    if (seconds >= kPop.settleSeconds())
        return 1;
    return kRestingScale + (1 - kRestingScale) * kPop.position(seconds);
}

double CelebrationMotion::trimAt(double seconds)
{
    return SurfaceCurve::easeOut(kTickSeconds).progress(seconds - kTickDelay);
}

double CelebrationMotion::duration()
{
    // The tick ends at 0.15 + 0.45 = 0.6 s, so the spring or the 1.25 s burst decides.
    return std::max({kPop.settleSeconds(), kTickDelay + kTickSeconds, kBurstSeconds});
}

void CelebrationMotion::setKey(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    stopTimer();
    if (key.isEmpty() || m_still) {
        settle();
        return;
    }
    m_startMs = m_clock->monotonicMs();
    frame();
}

void CelebrationMotion::setStill(bool still)
{
    if (still == m_still)
        return;
    // Turning this off replays nothing; the next new key does.
    m_still = still;
    if (still) {
        stopTimer();
        settle();
    }
}

void CelebrationMotion::frame()
{
    // This timer has fired; clearing its id first lets settle() report `moving` as false.
    m_timer = 0;
    const double t = double(m_clock->monotonicMs() - m_startMs) / 1000.0;
    if (t >= duration()) {
        settle();
        return;
    }
    m_scale = scaleAt(t);
    m_trim = trimAt(t);
    m_bursting = t < kBurstSeconds;
    if (m_bursting)
        m_confetti.setElapsed(t);
    m_timer = m_clock->startTimer(kFrameMs, [this] { frame(); });
    Q_EMIT changed();
}

void CelebrationMotion::settle()
{
    m_scale = 1;
    m_trim = 1;
    m_bursting = false;
    Q_EMIT changed();
}

void CelebrationMotion::stopTimer()
{
    if (!m_timer)
        return;
    m_clock->cancelTimer(m_timer);
    m_timer = 0;
}

} // namespace vq
