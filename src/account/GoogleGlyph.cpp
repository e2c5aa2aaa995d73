/*
 * Paints a fixed four-colour mark. The outlines are parsed from SVG path text on first use and
 * kept for the life of the process; each paint only scales the painter and fills them, so every
 * instance shares the same paths.
 */
#include "account/GoogleGlyph.h"

#include "account/SVGPath.h"

#include <QPainter>

#include <algorithm>

namespace vq {

namespace {

constexpr double kGrid = 48;

QList<GoogleGlyph::Part> readParts()
{
    // The provider's published mark: its brand colours and outlines, not the kit's.
    const struct {
        QRgb color;
        const char* outline;
    } table[] = {
        {0xEA4335,
         "M24 9.5c3.54 0 6.71 1.22 9.21 3.6l6.85-6.85C35.9 2.38 30.47 0 24 0 14.62 0 6.51 5.38 2.56 "
         "13.22l7.98 6.19C12.43 13.72 17.74 9.5 24 9.5z"},
        {0x4285F4,
         "M46.98 24.55c0-1.57-.15-3.09-.38-4.55H24v9.02h12.94c-.58 2.96-2.26 5.48-4.78 7.18l7.73 "
         "6c4.51-4.18 7.09-10.36 7.09-17.65z"},
        {0xFBBC05,
         "M10.53 28.59c-.48-1.45-.76-2.99-.76-4.59s.27-3.14.76-4.59l-7.98-6.19C.92 16.46 0 20.12 0 "
         "24c0 3.88.92 7.54 2.56 10.78l7.97-6.19z"},
        {0x34A853,
         "M24 48c6.48 0 11.93-2.13 15.89-5.81l-7.73-6c-2.15 1.45-4.92 2.3-8.16 2.3-6.26 "
         "0-11.57-4.22-13.47-9.91l-7.98 6.19C6.51 42.62 14.62 48 24 48z"},
    };
    QList<GoogleGlyph::Part> parts;
    for (const auto& row : table) {
        QPainterPath outline = SVGPath::parse(QString::fromLatin1(row.outline));
        // Nonzero winding is SVG's default fill rule, while a QPainterPath starts with odd-even.
        outline.setFillRule(Qt::WindingFill);
        // The table's colours have no alpha byte; QColor::fromRgb() ignores alpha and makes them
        // opaque.
        parts.append({QColor::fromRgb(row.color), outline});
    }
    return parts;
}

} // namespace

GoogleGlyph::GoogleGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

const QList<GoogleGlyph::Part>& GoogleGlyph::parts()
{
    static const QList<Part> parts = readParts();
    return parts;
}

// A 24 x 96 item gives 24 / 48 = 0.5, so the mark covers the top 24 x 24 and is not stretched.
double GoogleGlyph::scale(const QSizeF& size) { return std::min(size.width(), size.height()) / kGrid; }

void GoogleGlyph::paint(QPainter* painter)
{
    const double s = scale(size());
    // An item not yet laid out has size zero and nothing to draw.
    if (s <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->scale(s, s);
    for (const Part& part : parts()) {
        painter->setBrush(part.color);
        painter->drawPath(part.outline);
    }
}

} // namespace vq
