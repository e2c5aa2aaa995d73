#include "app/StatusIcon.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vq::StatusIcon {

namespace {

// A circle (filled, or a ring) with five rounded bars of a sound wave across it.
QImage draw(int size, bool filled, const QColor& ink)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const qreal stroke = qMax<qreal>(1.0, s * 0.08);
    const QRectF circle(stroke / 2 + s * 0.04, stroke / 2 + s * 0.04, s - stroke - s * 0.08, s - stroke - s * 0.08);
    const qreal bar = s * 0.075;
    const qreal heights[] = {0.18, 0.36, 0.52, 0.36, 0.18};
    QPainterPath bars;
    for (int i = 0; i < 5; ++i) {
        const qreal x = s / 2 + (i - 2) * s * 0.135 - bar / 2;
        const qreal h = s * heights[i];
        bars.addRoundedRect(QRectF(x, s / 2 - h / 2, bar, h), bar / 2, bar / 2);
    }
    if (filled) {
        QPainterPath disc;
        disc.addEllipse(circle.adjusted(-stroke / 2, -stroke / 2, stroke / 2, stroke / 2));
        p.fillPath(disc.subtracted(bars), ink); // the bars are cut out of the disc
    } else {
        p.setPen(QPen(ink, stroke));
        p.drawEllipse(circle);
        p.fillPath(bars, ink);
    }
    return image;
}

} // namespace

QString symbolName(bool signedIn)
{
    return signedIn ? QStringLiteral("waveform.circle.fill") : QStringLiteral("waveform.circle");
}

QIcon icon(const QString& symbol, bool appearsDisabled)
{
    const bool filled = symbol == QLatin1String("waveform.circle.fill");
    // Readable on light and dark panels alike; greyed and faint when disabled.
    const QColor ink = appearsDisabled ? QColor(128, 128, 128, 150) : QColor(52, 120, 246);
    QIcon result;
    for (int size : {16, 22, 24, 32, 48, 64})
        result.addPixmap(QPixmap::fromImage(draw(size, filled, ink)));
    return result;
}

} // namespace vq::StatusIcon
