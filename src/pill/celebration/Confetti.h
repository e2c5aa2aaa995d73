#pragma once

#include <QColor>

#include <array>
#include <optional>

namespace vq {

// One confetti piece at one moment: its offset in points from the burst's centre (y grows
// downwards), its rotation in degrees and its opacity.
struct ConfettiPiece {
    double x = 0;
    double y = 0;
    double rotation = 0;
    double opacity = 1;

    friend bool operator==(const ConfettiPiece&, const ConfettiPiece&) = default;
};

// The celebration's confetti burst: 22 pieces whose flight is a pure function of their index and
// the time since the burst began, so every frame is drawn from the time alone and nothing is kept
// between frames. Each piece flies out in a fan above the centre, then drifts, sinks and fades;
// every piece is gone by 1.2 s.
class Confetti {
public:
    static constexpr int kPieces = 22;
    // The longest life of a piece, in seconds.
    static constexpr double kLongestLife = 1.2;

    // Piece `index` at `seconds` after the burst began; none before it began and from the end of
    // the piece's life on.
    static std::optional<ConfettiPiece> piece(int index, double seconds);
    // The six piece colours, opaque sRGB; piece i wears colour i mod 6.
    static const std::array<QColor, 6>& colors();
    static QColor color(int index) { return colors()[std::size_t(index % 6)]; }
};

} // namespace vq
