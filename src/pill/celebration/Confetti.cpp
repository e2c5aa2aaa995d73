#include "pill/celebration/Confetti.h"

#include <cmath>
#include <numbers>

namespace vq {

namespace {

// A repeatable pseudo-random number in [0, 1) drawn from `n`.
double noise(double n)
{
    const double v = std::sin(n * 12.9898) * 43758.5453;
    return v - std::floor(v);
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

std::optional<ConfettiPiece> Confetti::piece(int index, double seconds)
{
    const double s = 7.0 * index;
    const double life = 0.9 + 0.3 * noise(s + 65);
    if (!(seconds >= 0) || seconds >= life)
        return std::nullopt;
    // A fan reaching 70 degrees either side of straight up, 40 to 95 points out.
    const double angle = radians(noise(s + 13) * 140 - 160);
    const double distance = 40 + 55 * noise(s + 26);
    const double dx = distance * std::cos(angle);
    const double dy = distance * std::sin(angle);
    const double k = seconds / life;
    const double e = 1 - std::pow(1 - k, 3);
    const double spin = noise(s + 39) * 360;
    if (e < 0.6) {
        // The burst: from 3 points left of and 4 above the centre out to the flight's end.
        const double p = e / 0.6;
        return ConfettiPiece{p * (dx + 3) - 3, p * (dy + 4) - 4, spin * p, 1};
    }
    // The fall: drifting 15% further out, sinking 30 points and fading, from where the burst ended.
    const double q = (e - 0.6) / 0.4;
    const double turned = noise(s + 52) * 540;
    return ConfettiPiece{dx + 0.15 * dx * q, dy + 30 * q, spin + (turned - spin) * q, 1 - q};
}

const std::array<QColor, 6>& Confetti::colors()
{
    static const std::array<QColor, 6> kColors{
        QColor(59, 107, 74),  QColor(124, 198, 138), QColor(217, 165, 33),
        QColor(69, 106, 133), QColor(224, 122, 95),  QColor(143, 179, 207),
    };
    return kColors;
}

} // namespace vq
