/*
 * Draws the bubble and its arrow as one closed path, so fill and hairline run round both without a
 * seam. The setters go through assign(), whose signal schedules a repaint. paint() then builds the
 * path afresh from the current fields with outline(), which asks tipInset() where the arrow
 * stands.
 */
#include "pill/tips/TipBubbleShape.h"

#include <QPainter>

#include <algorithm>

namespace vq {

TipBubbleShape::TipBubbleShape(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &TipBubbleShape::shapeChanged, this, [this] { update(); });
}

double TipBubbleShape::tipInset(double width, double radius, double arrowInset, double arrowWidth)
{
    const double half = arrowWidth / 2;
    // With width 300, radius 16 and arrow width 16 the tip stays within 24 to 276; at width 40 the
    // outer min wins and gives 16.
    return std::min(std::max(arrowInset, half + radius), width - radius - half);
}

QPainterPath TipBubbleShape::outline(const QRectF& rect, double corner, double arrowInset, double arrowWidth,
                                     double arrowHeight)
{
    const double left = rect.left(), top = rect.top(), right = rect.right();
    const double bottom = rect.bottom() - arrowHeight;
    // A short or narrow body shrinks the radius so that opposite arcs never overlap; the outer max
    // keeps it from going negative when the arrow is taller than the rectangle.
    const double r = std::max(0.0, std::min({corner, (bottom - top) / 2, rect.width() / 2}));
    const double h = arrowWidth / 2;
    const double tip = left + tipInset(rect.width(), r, arrowInset, arrowWidth);
    const double d = 2 * r;

    QPainterPath path;
    path.moveTo(left + r, top);
    path.lineTo(right - r, top);
    // Qt counts arc angles anticlockwise from three o'clock, so a sweep of -90 turns each corner
    // clockwise.
    path.arcTo(QRectF(right - d, top, d, d), 90, -90);
    path.lineTo(right, bottom - r);
    path.arcTo(QRectF(right - d, bottom - d, d, d), 0, -90);
    path.lineTo(tip + h, bottom);
    path.quadTo(tip + 0.35 * h, bottom + 0.55 * arrowHeight, tip, rect.bottom());
    path.quadTo(tip - 0.35 * h, bottom + 0.55 * arrowHeight, tip - h, bottom);
    path.lineTo(left + r, bottom);
    path.arcTo(QRectF(left, bottom - d, d, d), 270, -90);
    path.lineTo(left, top + r);
    path.arcTo(QRectF(left, top, d, d), 180, -90);
    path.closeSubpath();
    return path;
}

template <typename T>
void TipBubbleShape::assign(T& field, const T& value)
{
    // An unchanged value ends here, with no signal and no repaint.
    if (field == value)
        return;
    field = value;
    Q_EMIT shapeChanged();
}

void TipBubbleShape::setCorner(double value) { assign(m_corner, value); }
void TipBubbleShape::setArrowInset(double value) { assign(m_arrowInset, value); }
void TipBubbleShape::setArrowWidth(double value) { assign(m_arrowWidth, value); }
void TipBubbleShape::setArrowHeight(double value) { assign(m_arrowHeight, value); }
void TipBubbleShape::setFill(const QColor& value) { assign(m_fill, value); }
void TipBubbleShape::setEdge(const QColor& value) { assign(m_edge, value); }

void TipBubbleShape::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The hairline straddles the outline: inset by half its width so that it is drawn whole.
    const QRectF area = QRectF(0, 0, width(), height()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setBrush(m_fill);
    painter->setPen(m_edge.alpha() > 0 ? QPen(m_edge, 1) : QPen(Qt::NoPen));
    painter->drawPath(outline(area, m_corner, m_arrowInset, m_arrowWidth, m_arrowHeight));
}

} // namespace vq
