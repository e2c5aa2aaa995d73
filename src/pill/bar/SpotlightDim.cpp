/*
 * Paints the dim from the spotlight's current state and limits how much of the item is painted
 * again. A change of the holes goes through holesChanged(), which may narrow the update to a part,
 * while a change of shape repaints everything. No picture is kept here: paint() reads the
 * spotlight afresh each time.
 */
#include "pill/bar/SpotlightDim.h"

#include "pill/bar/BarSpotlight.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace vq {

SpotlightDim::SpotlightDim(QQuickItem* parent) : QQuickPaintedItem(parent) { }

void SpotlightDim::setSpotlight(BarSpotlight* spotlight)
{
    if (spotlight == m_spotlight)
        return;
    // Without this the previous spotlight would go on triggering repaints.
    if (m_spotlight)
        disconnect(m_spotlight, nullptr, this, nullptr);
    m_spotlight = spotlight;
    if (m_spotlight) {
        connect(m_spotlight, &BarSpotlight::holesChanged, this, [this] { holesChanged(); });
        connect(m_spotlight, &BarSpotlight::shapeChanged, this, [this] { update(); });
    }
    Q_EMIT spotlightChanged();
    update();
}

void SpotlightDim::holesChanged()
{
    // A drag's lights redraw a few holes' squares of the image: only their part of the item is
    // painted again.
    const QImage& holes = m_spotlight->holes();
    // A null image must leave here, as its zero size would be a divisor below.
    if (!m_spotlight->isDragging() || holes.isNull() || holes.rect() == m_spotlight->holesChangedRect()) {
        update();
        return;
    }
    // Scales image pixels to item units: a 400 wide image on a 1600 wide item gives sx = 4, so a
    // change at x 10, 20 wide, becomes x 40, 80 wide. The result is rounded outwards and widened
    // by 1 on each side.
    const double sx = width() / holes.width(), sy = height() / holes.height();
    const QRectF changed = m_spotlight->holesChangedRect();
    update(QRectF(changed.x() * sx, changed.y() * sy, changed.width() * sx, changed.height() * sy)
               .toAlignedRect()
               .adjusted(-1, -1, 1, 1));
}

void SpotlightDim::paint(QPainter* painter)
{
    if (!m_spotlight)
        return;
    const QRectF bounds(0, 0, width(), height());
    if (m_spotlight->isDragging()) {
        const QImage& holes = m_spotlight->holes();
        if (!holes.isNull())
            painter->drawImage(bounds, holes);
        return;
    }
    const std::optional<QPointF> centre = m_spotlight->playCentre();
    if (!centre)
        return;
    // The gradient's radius is the screen's diagonal, so the dim covers it wherever the hole sits.
    const double reach = std::max(1.0, m_spotlight->reach());
    const double radius = m_spotlight->playHoleRadius();
    QRadialGradient gradient(*centre, reach);
    gradient.setColorAt(0, Qt::transparent);
    // Gradient stops must lie within 0 to 1, so a hole larger than the reach is capped at 1. A
    // radius of 100 in a reach of 1000 stays clear up to 0.1.
    gradient.setColorAt(std::min(1.0, radius / reach), Qt::transparent);
    gradient.setColorAt(std::min(1.0, (radius + BarSpotlight::kSoftEdge) / reach), BarSpotlight::dimColor());
    gradient.setColorAt(1, BarSpotlight::dimColor());
    painter->fillRect(bounds, gradient);
}

} // namespace vq
