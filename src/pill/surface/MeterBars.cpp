/*
 * Draws a row of rounded bars from a list of levels. The setters share assign(), which stores a
 * value, signals and asks for a repaint only when the value differs. paint() takes its rectangles
 * from bars(), which works them out afresh from the current fields.
 */
#include "pill/surface/MeterBars.h"

#include <QPainter>

#include <algorithm>

namespace vq {

MeterBars::MeterBars(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

template <typename T>
void MeterBars::assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
    update();
}

void MeterBars::setLevels(const QList<float>& levels) { assign(m_levels, levels); }
void MeterBars::setCount(int count) { assign(m_count, std::max(0, count)); }
void MeterBars::setBarWidth(qreal width) { assign(m_barWidth, width); }
void MeterBars::setGap(qreal gap) { assign(m_gap, gap); }
void MeterBars::setFloor(qreal floor) { assign(m_floor, floor); }
void MeterBars::setTallest(qreal tallest) { assign(m_tallest, tallest); }
void MeterBars::setColor(const QColor& color) { assign(m_color, color); }

QList<QRectF> MeterBars::bars() const
{
    QList<QRectF> out;
    out.reserve(m_count);
    // The levels fill the bars from the right; the bars before them stand at the floor.
    const qsizetype missing = m_count - m_levels.size();
    // With 14 bars and 10 levels, missing is 4 and bar 4 takes level 0. With 20 levels it is -6,
    // so bar 0 takes level 6 and the first six are not drawn.
    for (int i = 0; i < m_count; ++i) {
        const qsizetype source = i - missing;
        // A level of 0.1 at tallest 18 gives 1.8, which a floor of 4 replaces.
        const qreal h = source >= 0 ? std::max(m_floor, std::clamp(qreal(m_levels[source]), 0.0, 1.0) * m_tallest)
                                    : m_floor;
        out.append(QRectF(i * (m_barWidth + m_gap), (height() - h) / 2, m_barWidth, h));
    }
    return out;
}

void MeterBars::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    const qreal radius = m_barWidth / 2;
    for (const QRectF& bar : bars())
        painter->drawRoundedRect(bar, radius, radius);
}

} // namespace vq
