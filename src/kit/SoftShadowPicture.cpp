/*
 * Draws the blurred shadow of a rounded rectangle and keeps the picture for later paints. draw()
 * fills the shape as coverage, then has ShadowBlur soften and tint it. paint() calls draw() when
 * no picture is kept or the item's size or the window's scale differs, and the setters drop the
 * picture through changeLooks().
 */
#include "kit/SoftShadowPicture.h"

#include "kit/ShadowBlur.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace vq {

SoftShadowPicture::SoftShadowPicture(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

// Three passes of half the blur each spread 1.5 times the blur: 12 gives 18, and 19 with the spare
// pixel.
double SoftShadowPicture::marginFor(double blur) { return std::ceil(blur * 1.5) + 1; }

QImage SoftShadowPicture::draw(QSizeF shape, double radius, double blur, const QColor& color, double scale)
{
    const double margin = marginFor(blur);
    const QSize size((QSizeF(shape.width() + 2 * margin, shape.height() + 2 * margin) * scale).toSize());
    // An item no larger than twice the margin leaves no shape, and so a null picture that paint()
    // skips.
    if (size.isEmpty() || shape.isEmpty())
        return {};
    // The shape's coverage, one byte a pixel.
    QImage coverage(size, QImage::Format_Alpha8);
    // A new QImage's bytes are uninitialised, and the painter touches only the shape.
    coverage.fill(0);
    {
        // The inner scope ends the painter before the blur writes to the same image.
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(QPointF(margin, margin), shape), radius, radius);
        painter.fillPath(outline, Qt::black);
    }
    // The reach is in device pixels and rounded down: a blur of 12 at a scale of 1.5 gives 9, so
    // three passes spread 27 pixels, inside the margin's 28.5.
    ShadowBlur::blur(coverage, int(blur * scale / 2));
    QImage picture = ShadowBlur::tinted(coverage, color);
    picture.setDevicePixelRatio(scale);
    return picture;
}

void SoftShadowPicture::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    changeLooks();
}

void SoftShadowPicture::setBlur(double blur)
{
    if (blur == m_blur)
        return;
    m_blur = blur;
    changeLooks();
}

void SoftShadowPicture::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    changeLooks();
}

void SoftShadowPicture::changeLooks()
{
    // paint() compares only size and scale, so a change of radius, blur or colour shows only
    // because the picture is dropped here.
    m_picture = {};
    Q_EMIT looksChanged();
    update();
}

void SoftShadowPicture::paint(QPainter* painter)
{
    const QSizeF size(width(), height());
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    if (m_picture.isNull() || size != m_pictureSize || scale != m_pictureScale) {
        const double margin = marginFor(m_blur);
        m_picture = draw(size.shrunkBy(QMarginsF(margin, margin, margin, margin)), m_radius, m_blur, m_color, scale);
        m_pictureSize = size;
        m_pictureScale = scale;
    }
    if (!m_picture.isNull())
        painter->drawImage(QRectF(QPointF(0, 0), size), m_picture);
}

} // namespace vq
