/*
 * Paints the model's preview image into a rounded rectangle, scaled to cover it. Changes of the
 * model, its content or the radius only schedule a repaint, and paint() reads the current image
 * each time.
 */
#include "diagnostics/ScreenshotPreview.h"

#include "diagnostics/FeedbackModel.h"

#include <QPainter>
#include <QPainterPath>

namespace vq {

ScreenshotPreview::ScreenshotPreview(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void ScreenshotPreview::setModel(FeedbackModel* model)
{
    if (model == m_model)
        return;
    // Otherwise the former model's changes would go on repainting this item.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &FeedbackModel::changed, this, [this] { update(); });
    update();
    Q_EMIT modelChanged();
}

void ScreenshotPreview::setRadius(qreal radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

QRectF ScreenshotPreview::filledSource(const QSizeF& image, const QSizeF& target)
{
    if (image.isEmpty() || target.isEmpty())
        return {};
    // The larger ratio covers the target on both sides. An image of 1600x900 in 400x400 has ratios
    // 0.25 and 0.44; 0.44 shows a 900x900 part, starting at x 350, y 0.
    const double scale = std::max(target.width() / image.width(), target.height() / image.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    return {QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown};
}

void ScreenshotPreview::paint(QPainter* painter)
{
    if (!m_model || m_model->preview().isNull())
        return;
    const QImage& image = m_model->preview();
    const QRectF target(0, 0, width(), height());
    QPainterPath shape;
    shape.addRoundedRect(target, m_radius, m_radius);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // The clip must be set before drawing, as it is what rounds the image's corners.
    painter->setClipPath(shape);
    painter->drawImage(target, image, filledSource(image.size(), target.size()));
}

} // namespace vq
