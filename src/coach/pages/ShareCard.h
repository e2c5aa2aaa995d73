#pragma once

#include "coach/ScoresResponse.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace vq {

// The score card made to leave the application: the overall score with its band, the trend and
// percentile, a sparkline of the overall score by day and a column per scored dimension, drawn at
// twice its 560 x 340 point size. The layout functions give the drawing's geometry in points.
namespace ShareCard {

inline constexpr int kWidth = 1120;
inline constexpr int kHeight = 680;

struct Dot {
    QPointF centre;
    double diameter = 0;
    bool operator==(const Dot&) const = default;
};

// The sparkline in a frame of `size`: a score v sits at y = height * (1 - v / 100), so 0 lies on
// the bottom edge and 100 on the top one (a score outside 0..100 lies outside the frame). One
// score is a 6-point dot at the middle; two or more are a line from edge to edge with a 5-point
// dot on each score; none is nothing.
struct Sparkline {
    QList<QPointF> line;
    QList<Dot> dots;
    bool operator==(const Sparkline&) const = default;
};
Sparkline sparkline(const QList<qint64>& scores, QSizeF size);

// One scored dimension's column: its label over a track, the track's fill for the score, and the
// score (or a dash) under it.
struct Column {
    QString label;
    QString value;
    QRectF labelBox;
    QRectF track;
    // Empty when the dimension has no score.
    QRectF fill;
    QRectF valueBox;
};
// The four columns (grammar, vocabulary, coherence, fluency) side by side across `area`.
QList<Column> columns(const ScoresResponse::Window& window, QRectF area);

// The trend's arrow (a symbol name) and its colour: rising in oak, falling or flat faded; any
// other trend has none.
struct TrendGlyph {
    QString symbol;
    QColor colour;
    bool operator==(const TrendGlyph&) const = default;
};
std::optional<TrendGlyph> trendGlyph(const std::optional<QString>& trend);

// The card for `scores`, its footer naming `webDomain`.
QImage render(const ScoresResponse& scores, const QString& webDomain);

} // namespace ShareCard

} // namespace vq
