/*
 * Chooses how the surface moves between two states and computes how far that motion has gone. The
 * pair of states is mapped to a motion kind, and the kind alone then decides the timing curve and
 * the content's cross-fade. A curve evaluates itself as a straight line, through the Bezier solver
 * in SurfaceMetrics, or from the spring's closed formula.
 */
#include "pill/surface/SurfaceMotion.h"

#include "pill/surface/SurfaceMetrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vq {

double SurfaceSpring::position(double seconds) const
{
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0))
        return 0;
    const double w0 = 2 * std::numbers::pi / response;
    if (damping < 1) {
        // With response 0.16 and damping 0.68, w0 is about 39.3, decay 26.7 and wd 28.8, so the
        // first peak comes after about 0.11 s, some 5% past the target.
        const double decay = damping * w0;
        const double wd = w0 * std::sqrt(1 - damping * damping);
        return 1 - std::exp(-decay * seconds) * (std::cos(wd * seconds) + decay / wd * std::sin(wd * seconds));
    }
    // Critically damped (an overdamped spring is drawn as critical: it never overshoots either).
    return 1 - std::exp(-w0 * seconds) * (1 + w0 * seconds);
}

double SurfaceSpring::settleSeconds() const
{
    constexpr double kRest = 0.001;
    const double w0 = 2 * std::numbers::pi / response;
    if (damping < 1) {
        // The swing stays inside the envelope e^(-ζω0 t) / sqrt(1 - ζ²).
        const double envelope = 1 / std::sqrt(1 - damping * damping);
        // Solves envelope * e^(-damping * w0 * t) = kRest for t; response 0.16 with damping 0.68
        // gives about 0.27 s.
        return std::log(envelope / kRest) / (damping * w0);
    }
    double t = 0;
    // This falling expression has no elementary inverse, so t is stepped by a millisecond; a
    // response of 0.5 stops at about 0.735 s.
    while (std::exp(-w0 * t) * (1 + w0 * t) > kRest)
        t += 0.001;
    return t;
}

double SurfaceCurve::progress(double seconds) const
{
    if (std::isnan(seconds) || seconds <= 0)
        return 0;
    // Tested before the switch so that a spring, still up to a thousandth off at its settle time,
    // ends on exactly 1. It also keeps a zero duration out of the division below.
    if (seconds >= m_duration)
        return 1;
    switch (m_kind) {
    case Kind::linear: return seconds / m_duration;
    case Kind::easeOut:
    case Kind::bezier: return SurfaceMetrics::bezierProgress(seconds, m_duration, m_x1, m_x2);
    case Kind::spring: return m_spring.position(seconds);
    }
    return 1;
}

namespace {

using K = SurfaceState::Kind;
using L = StatusLook::Kind;

bool isStatusWith(const std::optional<SurfaceState>& s, std::initializer_list<L> looks)
{
    return s && s->kind() == K::status && std::find(looks.begin(), looks.end(), s->look().kind()) != looks.end();
}

bool isKind(const std::optional<SurfaceState>& s, std::initializer_list<K> kinds)
{
    return s && std::find(kinds.begin(), kinds.end(), s->kind()) != kinds.end();
}

} // namespace

SurfaceMotion SurfaceMotion::toward(const SurfaceState& next, const std::optional<SurfaceState>& previous)
{
    // Leaving a waking or open look, with or without a status, settles; anything else glides,
    // including having no previous state.
    const auto settleOrGlide = [&] {
        return isKind(previous, {K::wake, K::open}) || isStatusWith(previous, {L::wake, L::open}) ? Kind::settle
                                                                                                  : Kind::glide;
    };
    switch (next.kind()) {
    case K::wake: return Kind::track;
    case K::recording: return isKind(previous, {K::recording, K::message}) ? Kind::glide : Kind::arrive;
    case K::message: return Kind::glide;
    case K::status:
        switch (next.look().kind()) {
        // Only an open status before it makes a waking status glide; after a plain open bar it
        // still tracks.
        case L::wake: return isStatusWith(previous, {L::open}) ? Kind::glide : Kind::track;
        case L::alone: return Kind::glide;
        case L::open: return Kind::drop;
        case L::rest: return settleOrGlide();
        }
        break;
    case K::rest: return settleOrGlide();
    case K::open: return Kind::drop;
    case K::celebration:
    case K::hidden:
    case K::allClear: return Kind::glide;
    }
    return Kind::glide;
}

QString SurfaceMotion::name() const
{
    switch (m_kind) {
    case Kind::arrive: return QStringLiteral("arrive");
    case Kind::drop: return QStringLiteral("drop");
    case Kind::settle: return QStringLiteral("settle");
    case Kind::track: return QStringLiteral("track");
    case Kind::glide: return QStringLiteral("glide");
    }
    return {};
}

SurfaceCurve SurfaceMotion::curve() const
{
    switch (m_kind) {
    case Kind::arrive: return SurfaceCurve::easeOut(0.08);
    case Kind::drop: {
        // Kept static because building a spring curve also works out its settle time.
        static const SurfaceCurve dropSpring = SurfaceCurve::spring({0.16, 0.68});
        return dropSpring;
    }
    case Kind::settle: return SurfaceCurve::bezier(0.45, 0.25, SurfaceMetrics::kSettleSeconds);
    case Kind::track: return SurfaceCurve::linear(0.06);
    case Kind::glide: return SurfaceCurve::bezier(0.37, 0.63, SurfaceMetrics::kGlideSeconds);
    }
    return SurfaceCurve::linear(0);
}

SurfaceFade SurfaceMotion::contentFade() const
{
    // On arrival the new content fades in without delay; otherwise it waits 0.06 s and is fully in
    // at 0.24 s, the length of the settle motion.
    if (m_kind == Kind::arrive)
        return {0.06, 0, 0.12};
    return {0.18, 0.06, 0.12};
}

} // namespace vq
