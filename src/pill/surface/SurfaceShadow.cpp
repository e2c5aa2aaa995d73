/*
 * Paints a rounded rectangle's soft shadow from a small pre-blurred tile. Painting fetches the
 * tile for the current radius, blur and colour from a cache shared by all shadow items, then draws
 * it in nine parts to fill the item. A setter that really changes a value emits shapeChanged,
 * which the constructor ties to a repaint.
 */
#include "pill/surface/SurfaceShadow.h"

#include "kit/ShadowBlur.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vq {

namespace {

// Enough for every radius a morph passes through; a rare overflow starts the cache afresh.
constexpr int kMostTiles = 96;

QHash<QString, QImage>& tiles()
{
    static QHash<QString, QImage> cache;
    return cache;
}

} // namespace

// One and a half blurs is three sigma, since sigma is half the blur: a blur of 6 reaches 9 pixels.
int ShadowTiles::reach(double blur) { return std::max(1, int(std::ceil(std::max(blur, 0.0) * 1.5))); }

QImage ShadowTiles::tile(int radius, double blur, const QColor& color)
{
    radius = std::max(radius, 0);
    const QString key = QStringLiteral("%1/%2/%3").arg(radius).arg(blur).arg(color.rgba(), 8, 16);
    QHash<QString, QImage>& cache = tiles();
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;

    const int spread = reach(blur);
    // The extra pixel is the middle row and column that paint() stretches; radius 14 with blur 6
    // gives 2 * (9 + 14) + 1 = 47.
    const int side = 2 * (spread + radius) + 1;
    QImage mask(side, side, QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner scope ends the painter before the mask's pixels are blurred.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(spread, spread, 2 * radius + 1, 2 * radius + 1), radius, radius);
        p.fillPath(shape, Qt::black);
    }
    // Three box passes each way come close to a Gaussian of sigma blur / 2.
    const double sigma = std::max(blur, 0.0) / 2;
    // Solves b * b + b = sigma * sigma, the variance of three box passes reaching b pixels each
    // way; a blur of 6 has sigma 3 and gives 2.54, rounded to 3.
    const int box = std::max(0, int(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
    ShadowBlur::blur(mask, box);
    const QImage image = ShadowBlur::tinted(mask, color);
    // Images handed out earlier survive the clearing, because QImage counts references to its
    // pixels.
    if (cache.size() >= kMostTiles)
        cache.clear();
    cache.insert(key, image);
    return image;
}

int ShadowTiles::cached() { return int(tiles().size()); }

SurfaceShadow::SurfaceShadow(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(this, &SurfaceShadow::shapeChanged, this, [this] { update(); });
}

void SurfaceShadow::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    Q_EMIT shapeChanged();
}

void SurfaceShadow::setBlur(double blur)
{
    if (m_blur == blur)
        return;
    m_blur = blur;
    Q_EMIT shapeChanged();
}

void SurfaceShadow::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT shapeChanged();
}

void SurfaceShadow::paint(QPainter* painter)
{
    // Rounding down to whole pixels lets a radius that changes smoothly share a few tiles.
    const int r = std::isnan(m_radius) ? 0 : int(std::floor(std::max(m_radius, 0.0)));
    const QImage image = ShadowTiles::tile(r, m_blur, m_color);
    const double w = width();
    const double h = height();
    if (image.isNull() || w <= 0 || h <= 0)
        return;
    // The tile's corners stand as they are; its one-pixel middle row and column stretch.
    const double corner = reach() + r;
    // An item narrower than two corners gives each half its width: at width 30 a corner of 23
    // becomes 15, and the empty middle band is skipped below.
    const double cx = std::min(corner, w / 2);
    const double cy = std::min(corner, h / 2);
    const double mid = corner; // the middle pixel's index in the tile
    const double xs[] = {0, cx, w - cx, w};
    const double ys[] = {0, cy, h - cy, h};
    // Source edges work in pairs: start, middle pixel, end. Cutting the corners by cx and cy here
    // too keeps them at their own scale, showing just their outer part in a small item.
    const double sx[] = {0, cx, mid, mid + 1, image.width() - cx, double(image.width())};
    const double sy[] = {0, cy, mid, mid + 1, image.height() - cy, double(image.height())};
    const int pick[] = {0, 2, 4}; // the source band of each target band: start, middle, end
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRectF target(xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]);
            if (target.width() <= 0 || target.height() <= 0)
                continue;
            const int c = pick[col];
            const int rr = pick[row];
            const QRectF source(sx[c], sy[rr], sx[c + 1] - sx[c], sy[rr + 1] - sy[rr]);
            painter->drawImage(target, image, source);
        }
    }
}

} // namespace vq
