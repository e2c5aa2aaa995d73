/*
 * Fetches an image from one of the QML engine's providers, keeps it as a QImage and paints it
 * fitted inside the item. A new provider name or id, a resize and the item's completion lead to
 * reload(), which replaces the kept picture; paint() draws what reload() left and requests nothing
 * itself.
 */
#include "kit/ProvidedPicture.h"

#include <QPainter>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>

namespace vq {

ProvidedPicture::ProvidedPicture(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void ProvidedPicture::setProvider(const QString& provider)
{
    if (provider == m_provider)
        return;
    m_provider = provider;
    Q_EMIT sourceChanged();
    reload();
}

void ProvidedPicture::setPictureId(const QString& id)
{
    if (id == m_pictureId)
        return;
    m_pictureId = id;
    Q_EMIT sourceChanged();
    reload();
}

void ProvidedPicture::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    reload();
}

void ProvidedPicture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        reload();
}

void ProvidedPicture::reload()
{
    // QML assigns the properties one at a time while it builds the item, so the fetch waits until
    // componentComplete() calls here again.
    if (!isComponentComplete())
        return;
    // Read before the picture is cleared, so that availableChanged goes out when a picture appears
    // or vanishes, not when one replaces another.
    const bool had = available();
    m_picture = {};
    QQmlEngine* engine = qmlEngine(this);
    auto* source = engine && !m_provider.isEmpty() && !m_pictureId.isEmpty()
        ? dynamic_cast<QQuickImageProvider*>(engine->imageProvider(m_provider))
        : nullptr;
    // A provider of pixmaps or textures doesn't serve requestImage(), so it leaves the picture
    // null.
    if (source && source->imageType() == QQmlImageProviderBase::Image && width() > 0 && height() > 0) {
        const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
        QSize size;
        // The size asked for is in device pixels: an item of 20 by 10 at a ratio of 1.5 asks for
        // 30 by 15.
        m_picture = source->requestImage(m_pictureId, &size, (QSizeF(width(), height()) * ratio).toSize());
    }
    if (had != available())
        Q_EMIT availableChanged();
    update();
}

void ProvidedPicture::paint(QPainter* painter)
{
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Fitted inside the item, its proportions kept, centred.
    const QSizeF drawn = QSizeF(m_picture.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    painter->drawImage(QRectF(QPointF((width() - drawn.width()) / 2, (height() - drawn.height()) / 2), drawn),
                       m_picture);
}

} // namespace vq
