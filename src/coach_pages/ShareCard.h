#pragma once

#include "coach/ScoresResponse.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>

namespace vq {

// The score card made to leave the application: the overall score with its band, the trend and
// percentile, a sparkline of the overall score by day and a bar per scored dimension, drawn at
// twice its 560 x 340 point size.
namespace ShareCard {

inline constexpr int kWidth = 1120;
inline constexpr int kHeight = 680;

// The sparkline's points in a frame of `size`: the scores from left to right, 0 at the bottom and
// 100 at the top (held inside for drawing); one score is a point at the left edge.
QList<QPointF> sparkline(const QList<qint64>& scores, QSizeF size);
// A score held within 0..100 for drawing.
qint64 drawn(qint64 score);

// The card for `scores`.
QImage render(const ScoresResponse& scores);

} // namespace ShareCard

} // namespace vq
