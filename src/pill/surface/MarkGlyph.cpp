/*
 * Paints one fixed polygon in one colour: paint() scales the painter so that outline(), given in
 * kUnits coordinates, fits the item's width.
 */
#include "pill/surface/MarkGlyph.h"

#include <QPainter>

namespace vq {

MarkGlyph::MarkGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

const QPolygonF& MarkGlyph::outline()
{
    static const QPolygonF points{{1.5, 2.5}, {5, 2.5}, {8, 10}, {11, 2.5}, {14.5, 2.5}, {9.4, 14}, {6.6, 14}};
    return points;
}

void MarkGlyph::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void MarkGlyph::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    // The height plays no part: a width of 24 scales both axes by 1.5.
    const double scale = width() / kUnits;
    painter->scale(scale, scale);
    painter->drawPolygon(outline());
}

} // namespace vq
