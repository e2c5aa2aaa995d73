#pragma once

#include "pill/surface/SurfaceLayout.h"

#include <QString>

#include <optional>

namespace vq {

// A spring written from the damped harmonic oscillator: a unit step released at rest, with the
// natural frequency 2π / `response` and the damping ratio `damping`.
struct SurfaceSpring {
    double response = 0.5; // seconds of one undamped period
    double damping = 1; // the damping ratio: below 1 it overshoots, 1 and above it does not

    // The position at `seconds`, from 0 towards 1 (beyond 1 while it overshoots).
    double position(double seconds) const;
    // When the motion has come to rest: no further swing than a thousandth of the step.
    double settleSeconds() const;
};

// A timing curve: how far a motion has gone a number of seconds after it began.
class SurfaceCurve {
public:
    enum class Kind {
        easeOut,
        linear,
        bezier,
        spring
    };

    static SurfaceCurve easeOut(double seconds) { return {Kind::easeOut, seconds, 0, 0.58, {}}; }
    static SurfaceCurve linear(double seconds) { return {Kind::linear, seconds, 0, 1, {}}; }
    // A cubic Bézier from (0, 0) to (1, 1) with control points (x1, 0) and (x2, 1).
    static SurfaceCurve bezier(double x1, double x2, double seconds) { return {Kind::bezier, seconds, x1, x2, {}}; }
    static SurfaceCurve spring(SurfaceSpring spring) { return {Kind::spring, spring.settleSeconds(), 0, 0, spring}; }

    Kind kind() const { return m_kind; }
    // How long the curve runs; a spring runs until it has settled.
    double duration() const { return m_duration; }
    // Progress at `seconds`: 0 at the start, exactly 1 from the end on.
    double progress(double seconds) const;

private:
    SurfaceCurve(Kind kind, double duration, double x1, double x2, SurfaceSpring spring)
        : m_kind(kind), m_duration(duration), m_x1(x1), m_x2(x2), m_spring(spring)
    { }
    Kind m_kind;
    double m_duration;
    double m_x1;
    double m_x2;
    SurfaceSpring m_spring;
};

// The cross-fade of content that changes identity: the new content fades in after a delay, the
// old one fades out.
struct SurfaceFade {
    double inSeconds = 0;
    double inDelay = 0;
    double outSeconds = 0;

    friend bool operator==(const SurfaceFade&, const SurfaceFade&) = default;
};

// How the surface moves from one state to the next.
class SurfaceMotion {
public:
    enum class Kind {
        arrive,
        drop,
        settle,
        track,
        glide
    };

    constexpr SurfaceMotion(Kind kind = Kind::glide) : m_kind(kind) { }

    // The motion towards `next` from the state shown before it (none before the first).
    static SurfaceMotion toward(const SurfaceState& next, const std::optional<SurfaceState>& previous);

    Kind kind() const { return m_kind; }
    QString name() const;
    SurfaceCurve curve() const;
    SurfaceFade contentFade() const;

    friend bool operator==(const SurfaceMotion&, const SurfaceMotion&) = default;

private:
    Kind m_kind;
};

} // namespace vq
