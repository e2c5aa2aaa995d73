#include "kit/SoftShadowPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq {

namespace {

// One pass of a box blur of `reach` pixels each side over `count` values `stride` apart, the
// values beyond either end taken as clear.
void boxPass(std::uint8_t* values, int count, int stride, int reach, std::vector<std::uint8_t>& scratch)
{
    scratch.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[std::size_t(i)] = values[std::ptrdiff_t(i) * stride];
    const int span = 2 * reach + 1;
    int sum = 0;
    for (int i = 0; i < std::min(reach, count); ++i)
        sum += scratch[std::size_t(i)];
    for (int i = 0; i < count; ++i) {
        if (i + reach < count)
            sum += scratch[std::size_t(i + reach)];
        if (i - reach - 1 >= 0)
            sum -= scratch[std::size_t(i - reach - 1)];
        values[std::ptrdiff_t(i) * stride] = std::uint8_t((sum + span / 2) / span);
    }
}

} // namespace

SoftShadowPicture::SoftShadowPicture(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

double SoftShadowPicture::marginFor(double blur) { return std::ceil(blur * 1.5) + 1; }

QImage SoftShadowPicture::draw(QSizeF shape, double radius, double blur, const QColor& color, double scale)
{
    const double margin = marginFor(blur);
    const QSize size((QSizeF(shape.width() + 2 * margin, shape.height() + 2 * margin) * scale).toSize());
    if (size.isEmpty() || shape.isEmpty())
        return {};
    // The shape's coverage, one byte a pixel.
    QImage coverage(size, QImage::Format_Alpha8);
    coverage.fill(0);
    {
        QPainter painter(&coverage);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        QPainterPath outline;
        outline.addRoundedRect(QRectF(QPointF(margin, margin), shape), radius, radius);
        painter.fillPath(outline, Qt::black);
    }
    if (const int reach = int(blur * scale / 2); reach > 0) {
        std::vector<std::uint8_t> scratch;
        const auto stride = int(coverage.bytesPerLine());
        for (int pass = 0; pass < 3; ++pass) {
            for (int y = 0; y < size.height(); ++y)
                boxPass(coverage.scanLine(y), size.width(), 1, reach, scratch);
            for (int x = 0; x < size.width(); ++x)
                boxPass(coverage.bits() + x, size.height(), stride, reach, scratch);
        }
    }
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    const QRgb tone = color.rgba();
    for (int y = 0; y < size.height(); ++y) {
        const std::uint8_t* from = coverage.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            to[x] = qPremultiply(qRgba(qRed(tone), qGreen(tone), qBlue(tone), (qAlpha(tone) * from[x] + 127) / 255));
    }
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
