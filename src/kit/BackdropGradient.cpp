/*
 * Paints the frame's gradient over the whole item, with its line scaled to the item's size.
 */
#include "kit/BackdropGradient.h"

#include "kit/FrameTokens.h"

#include <QLinearGradient>
#include <QPainter>

namespace vq {

// Opaque painting holds as long as the fill covers the item and its stops have no transparency.
BackdropGradient::BackdropGradient(QQuickItem* parent) : QQuickPaintedItem(parent) { setOpaquePainting(true); }

void BackdropGradient::paint(QPainter* painter)
{
    const QPointF start = FrameTokens::gradientStart();
    const QPointF end = FrameTokens::gradientEnd();
    // The tokens are fractions of the size: at 200x100 the line runs from (58, 0) to (142, 100).
    QLinearGradient gradient(QPointF(start.x() * width(), start.y() * height()),
                             QPointF(end.x() * width(), end.y() * height()));
    for (const QVariant& stop : FrameTokens::gradientStops()) {
        const QVariantMap s = stop.toMap();
        gradient.setColorAt(s.value(QStringLiteral("position")).toDouble(),
                            s.value(QStringLiteral("color")).value<QColor>());
    }
    painter->fillRect(QRectF(0, 0, width(), height()), gradient);
}

} // namespace vq
