/*
 * Loads a picture by name from the application's resources and paints it over the item. Setting
 * the name loads the image at once; painting only draws the image already held.
 */
#include "kit/ArtPicture.h"

#include <QPainter>
#include <QRegularExpression>

namespace vq {

ArtPicture::ArtPicture(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

QImage ArtPicture::load(const QString& name)
{
    // Compiled once and kept. A name with a slash, a dot or a capital is turned away before a
    // resource path is built from it.
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9-]+$"));
    if (!plain.match(name).hasMatch())
        return {};
    return QImage(QStringLiteral(":/art/") + name + QStringLiteral(".png"));
}

void ArtPicture::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    // Loaded before the signal, because `available` is notified by nameChanged too and must
    // already answer for the new picture.
    m_picture = load(name);
    Q_EMIT nameChanged();
    update();
}

void ArtPicture::setFillTop(bool fillTop)
{
    if (fillTop == m_fillTop)
        return;
    m_fillTop = fillTop;
    Q_EMIT fillTopChanged();
    update();
}

void ArtPicture::paint(QPainter* painter)
{
    // Also keeps the divisions by the picture's size below from dividing by zero.
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area(0, 0, width(), height());
    if (!m_fillTop) {
        painter->drawImage(area, m_picture);
        return;
    }
    // Scaled to cover the item, its top edge on the item's, cut across and below.
    const double scale = std::max(width() / m_picture.width(), height() / m_picture.height());
    // An item of 100x100 with a picture of 200x100 takes the larger scale, max(0.5, 1) = 1; the
    // picture is drawn 200 wide from x = -50, losing 50 on each side.
    const QSizeF drawn(m_picture.width() * scale, m_picture.height() * scale);
    painter->drawImage(QRectF(QPointF((width() - drawn.width()) / 2, 0), drawn), m_picture);
}

} // namespace vq
