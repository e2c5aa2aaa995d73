/*
 * Builds the portrait as a list of painted SVG paths and hands it to QML as plain maps. Small
 * helpers each make one layer from a shape and its paint; room() appends the background and
 * person() the figure over it, so the order of the appends decides what covers what. drawing()
 * turns that list into maps, and fitting() gives the scale and shift to place it with. Nothing is
 * kept between calls: the list is built anew each time from the colours passed in.
 */
#include "onboarding/PortraitCanvas.h"

#include "kit/DynamicColor.h"

#include <algorithm>
#include <array>

namespace vq {

namespace {

using Layer = PortraitCanvas::Layer;
using Stop = PortraitCanvas::Stop;

// Path data needs a dot as the decimal separator, and QString::number writes one whatever the
// user's locale.
QString n(double v) { return QString::number(v, 'g', 8); }

// The radius is held to half the shorter side, so that opposite corners never overlap; zero or
// less gives a plain rectangle. The path starts after the top left corner and runs clockwise, each
// side followed by a quarter arc.
QString roundedRect(double x, double y, double w, double h, double r)
{
    r = std::min({r, w / 2, h / 2});
    if (r <= 0)
        return QStringLiteral("M %1 %2 H %3 V %4 H %1 Z").arg(n(x), n(y), n(x + w), n(y + h));
    const QString arc = QStringLiteral(" A %1 %1 0 0 1 ").arg(n(r));
    return QStringLiteral("M ") + n(x + r) + u' ' + n(y) + QStringLiteral(" H ") + n(x + w - r) + arc + n(x + w) +
        u' ' + n(y + r) + QStringLiteral(" V ") + n(y + h - r) + arc + n(x + w - r) + u' ' + n(y + h) +
        QStringLiteral(" H ") + n(x + r) + arc + n(x) + u' ' + n(y + h - r) + QStringLiteral(" V ") + n(y + r) + arc +
        n(x + r) + u' ' + n(y) + QStringLiteral(" Z");
}

// Two half arcs, left to right and back, because an SVG arc whose start and end coincide draws
// nothing.
QString ellipse(double x, double y, double w, double h)
{
    const double rx = w / 2, ry = h / 2, cy = y + ry;
    const QString arc = QStringLiteral(" A %1 %2 0 1 0 ").arg(n(rx), n(ry));
    return QStringLiteral("M ") + n(x) + u' ' + n(cy) + arc + n(x + w) + u' ' + n(cy) + arc + n(x) + u' ' + n(cy) +
        QStringLiteral(" Z");
}

Layer filled(QString name, QString path, QColor fill)
{
    Layer l;
    l.name = std::move(name);
    l.path = std::move(path);
    l.fill = fill;
    return l;
}

// Top to bottom over the frame at (x, y), `h` high.
Layer vertical(QString name, QString path, double x, double y, double h, QColor top, QColor bottom)
{
    Layer l;
    l.name = std::move(name);
    l.path = std::move(path);
    l.gradient = Layer::Gradient::linear;
    l.from = {x, y};
    l.to = {x, y + h};
    l.stops = {{0, top}, {1, bottom}};
    return l;
}

// The fill stays transparent, so only the line shows.
Layer stroked(QString name, QString path, QColor stroke, double width, bool roundCaps)
{
    Layer l;
    l.name = std::move(name);
    l.path = std::move(path);
    l.stroke = stroke;
    l.lineWidth = width;
    l.roundCaps = roundCaps;
    return l;
}

// Only records the turn: the path keeps its unturned coordinates, and `pivot` is in those same
// canvas points.
Layer turned(Layer l, double degrees, QPointF pivot)
{
    l.rotation = degrees;
    l.pivot = pivot;
    return l;
}

void room(QList<Layer>& out)
{
    using K = PortraitCanvas;
    // The wall covers the whole canvas, so it has to come first.
    out << vertical(QStringLiteral("wall"), roundedRect(0, 0, K::kWidth, K::kHeight, 0), 0, 0, K::kHeight,
                    srgb(0xE8DCCB), srgb(0xD4C2A9));
    Layer window;
    window.name = QStringLiteral("window");
    window.path = roundedRect(292, 22, 92, 120, 4);
    window.gradient = Layer::Gradient::linear;
    window.from = {292, 22};
    window.to = {292 + 92, 22 + 120};
    window.stops = {{0, srgb(0xF7F1E6)}, {1, srgb(0xEADFCC)}};
    out << window;
    out << filled(QStringLiteral("window bar across"), roundedRect(336, 22, 3, 120, 0), srgb(0xD9CBB5));
    out << filled(QStringLiteral("window bar down"), roundedRect(292, 80, 92, 3, 0), srgb(0xD9CBB5));
    out << filled(QStringLiteral("lower shelf"), roundedRect(14, 98, 110, 5, 0), srgb(0x9C7A5B));
    out << filled(QStringLiteral("upper shelf"), roundedRect(14, 46, 110, 5, 0), srgb(0x9C7A5B));

    struct Book {
        double height;
        quint32 rgb;
    };
    // Each row stands on its shelf: its bottom is the row's top plus its tallest book.
    auto shelf = [&out](const QString& row, double x, double y, double width, const QList<Book>& books) {
        double tallest = 0;
        for (const Book& b : books)
            tallest = std::max(tallest, b.height);
        for (qsizetype i = 0; i < books.size(); ++i) {
            const Book& b = books.at(i);
            // Books are spaced by their width plus a gap of 2, and shorter ones start lower. In
            // the lower row the tallest is 46, so the first book, 44 high, has its top at 52 + 46
            // - 44 = 54 and its bottom at 98.
            out << filled(row + u' ' + QString::number(i + 1),
                          roundedRect(x + double(i) * (width + 2), y + tallest - b.height, width, b.height, 0),
                          srgb(b.rgb));
        }
    };
    // The row's top must be the shelf's top less the tallest book: 52 + 46 = 98 here, and 5 + 41 =
    // 46 for the upper row. Changing the tallest height moves the whole row off its shelf unless
    // the top changes too.
    shelf(QStringLiteral("lower book"), 22, 52, 9,
          {{44, 0xB5523B},
           {38, 0x3F6E6A},
           {46, 0xD8A84E},
           {40, 0x5B6C8F},
           {42, 0x8A5A7A},
           {36, 0xC9C1B0},
           {45, 0x7A8F5A}});
    shelf(QStringLiteral("upper book"), 30, 5, 10,
          {{36, 0x5B6C8F}, {40, 0xD8A84E}, {33, 0xB5523B}, {41, 0x3F6E6A}, {38, 0xC9C1B0}});

    // One upright ellipse fanned out at -44, -22, 0, 22 and 44 degrees. The pivot is its bottom
    // point, (344 + 8, 138 + 38), so the leaves share one root.
    for (int i = 0; i < 5; ++i)
        out << turned(filled(QStringLiteral("leaf %1").arg(i + 1), ellipse(344, 138, 16, 38),
                             srgb(i % 2 == 0 ? 0x5F8A55 : 0x739E66)),
                      (i - 2) * 22.0, {352, 176});
    // Drawn after the leaves: its top at 172 hides their root at 176.
    out << filled(QStringLiteral("pot"), roundedRect(337, 172, 30, 26, 3), srgb(0xB86E4B));
}

// Goes from back to front: hair, body, neck and ears, then the face and what lies on it, and last
// the raised hand.
void person(QList<Layer>& out, const PortraitCanvas::Colours& c)
{
    out << filled(QStringLiteral("hair behind"), ellipse(141, 26, 118, 132), c.hair);
    out << filled(QStringLiteral("hair fall"), roundedRect(144, 76, 112, 96, 30), c.hair);
    // Reaches down to 306, past the canvas height of 236, so the rounded lower corners fall
    // outside the canvas. The gradient's lower colour is fixed and does not follow the chosen
    // cardigan.
    out << vertical(QStringLiteral("torso"), roundedRect(82, 176, 236, 130, 60), 82, 176, 130, c.cardigan,
                    srgb(0x335B57));
    out << filled(QStringLiteral("blouse"), QStringLiteral("M 176 178 L 224 178 L 200 236 Z"), srgb(0xF3EEE6));
    out << vertical(QStringLiteral("neck"), roundedRect(182, 150, 36, 34, 10), 182, 150, 34, c.skinShade, c.skin);
    out << filled(QStringLiteral("neckline"), QStringLiteral("M 182 178 Q 200 196 218 178 Z"), c.skin);
    out << filled(QStringLiteral("left ear"), ellipse(152, 92, 14, 22), c.skinShade);
    out << filled(QStringLiteral("right ear"), ellipse(234, 92, 14, 22), c.skinShade);
    out << filled(QStringLiteral("left earring"), ellipse(156, 113, 5, 5), srgb(0xE7C46A));
    out << filled(QStringLiteral("right earring"), ellipse(239, 113, 5, 5), srgb(0xE7C46A));

    Layer face;
    face.name = QStringLiteral("face");
    face.path = ellipse(158, 50, 84, 108);
    face.gradient = Layer::Gradient::radial;
    // The gradient's centre sits a little left of and above the middle of the face, at (193.28,
    // 93.2). Its innermost colour is fixed; the two outer ones follow the chosen skin.
    face.from = {158 + 0.42 * 84, 50 + 0.40 * 108};
    face.startRadius = 4;
    face.endRadius = 62;
    face.stops = {{0, srgb(0xD49C74)}, {0.5, c.skin}, {1, c.skinShade}};
    out << face;

    out << filled(QStringLiteral("fringe"),
                  QStringLiteral("M 157 92 Q 160 48 200 44 Q 246 50 244 90 Q 226 62 196 64 Q 168 66 157 92 Z"), c.hair);
    // The brows turn by opposite angles about their own centres, which raises both inner ends.
    out << turned(filled(QStringLiteral("left eyebrow"), roundedRect(172, 84, 17, 3.5, 1.75), c.hair), -8,
                  {172 + 8.5, 84 + 1.75});
    out << turned(filled(QStringLiteral("right eyebrow"), roundedRect(211, 84, 17, 3.5, 1.75), c.hair), 8,
                  {211 + 8.5, 84 + 1.75});
    // `x` is the eye's centre, which is also the middle of its rim: 166.5 + 13 = 179.5 and 205.5 +
    // 13 = 218.5. Moving an eye means moving its rim as well. The light sits right of centre in
    // both eyes, so it is not mirrored.
    for (const auto& [side, x] : std::array{std::pair{"left", 179.5}, std::pair{"right", 218.5}}) {
        const QString eye = QString::fromLatin1(side) + QStringLiteral(" eye");
        out << filled(eye, ellipse(x - 5.5, 94, 11, 7), srgb(0xFFFFFF, 0.9));
        out << filled(eye + QStringLiteral(" iris"), ellipse(x - 3.25, 94.3, 6.5, 6.5), srgb(0x3B2A22));
        out << filled(eye + QStringLiteral(" light"), ellipse(x - 0.5, 95, 1.8, 1.8), srgb(0xFFFFFF));
    }
    // Stroked inside their bounds: the line's middle runs half a line in.
    const double rim = 1.8;
    // The path starts at 167.4 and is 24.2 wide; half the line on either side brings the outer
    // edge back to 166.5 and 192.5.
    out << stroked(QStringLiteral("left rim"),
                   roundedRect(166.5 + rim / 2, 88 + rim / 2, 26 - rim, 19 - rim, 7 - rim / 2), srgb(0x2B2B2B), rim,
                   false);
    out << stroked(QStringLiteral("right rim"),
                   roundedRect(205.5 + rim / 2, 88 + rim / 2, 26 - rim, 19 - rim, 7 - rim / 2), srgb(0x2B2B2B), rim,
                   false);
    // Spans the gap between the rims' outer edges, 192.5 to 205.5.
    out << stroked(QStringLiteral("bridge"), QStringLiteral("M 192.5 95 Q 199 91 205.5 95"), srgb(0x2B2B2B), 1.6,
                   false);
    out << stroked(QStringLiteral("nose"), QStringLiteral("M 199 104 Q 194 114 196 119 Q 200 122 204 119"), c.skinShade,
                   1.8, true);
    out << filled(QStringLiteral("left cheek"), ellipse(166, 114, 16, 16), srgb(0xE08A7A, 0.28));
    out << filled(QStringLiteral("right cheek"), ellipse(218, 114, 16, 16), srgb(0xE08A7A, 0.28));
    out << filled(QStringLiteral("smile"), QStringLiteral("M 187 129 Q 200 133 213 129 Q 200 145 187 129 Z"),
                  srgb(0x7A2E2A));
    // Lies within the smile, which at x = 200 runs from 131 to 137 while the teeth run from 132 to
    // 133.5, so it must be drawn after it.
    out << filled(QStringLiteral("teeth"), QStringLiteral("M 190 130 Q 200 134 210 130 L 209 132 Q 200 135 191 132 Z"),
                  srgb(0xFFFFFF, 0.92));
    out << turned(
        vertical(QStringLiteral("hand"), roundedRect(268, 168, 30, 40, 14), 268, 168, 40, c.skin, c.skinShade), -12,
        {268 + 15, 168 + 20});
    // Drawn over the hand to hide its lower end: the sleeve starts at 200 and the hand ends at 208
    // before both are turned by the same angle, each about its own centre.
    out << turned(filled(QStringLiteral("sleeve"), roundedRect(262, 200, 36, 50, 16), c.cardigan), -12,
                  {262 + 18, 200 + 25});
}

} // namespace

// The values are matched by position to skin, skinShade, hair and cardigan, so reordering the
// struct's members would swap colours without an error.
PortraitCanvas::Colours PortraitCanvas::Colours::standard()
{
    return {srgb(0xC98E66), srgb(0xB37A55), srgb(0x2E2320), srgb(0x3F6E6A)};
}

QList<PortraitCanvas::Layer> PortraitCanvas::layers(const Colours& colours)
{
    QList<Layer> out;
    room(out);
    person(out, colours);
    return out;
}

// The larger ratio wins, so no part of the area is left bare, and the shift is zero or negative.
// An area of 200 x 236 gives ratios 0.5 and 1, hence scale 1 and dx -100; one of 800 x 300 gives
// scale 2 and dx 0, with the lowest 172 points cut off. There is no downward shift, which keeps
// the top edge in place.
PortraitCanvas::Fit PortraitCanvas::fit(double width, double height)
{
    const double scale = std::max(width / kWidth, height / kHeight);
    return {scale, (width - kWidth * scale) / 2};
}

QVariantList PortraitCanvas::drawing(const QColor& skin, const QColor& skinShade, const QColor& hair,
                                     const QColor& cardigan)
{
    QVariantList out;
    for (const Layer& l : layers({skin, skinShade, hair, cardigan})) {
        QVariantList stops;
        // Layers without a gradient end up with an empty list, as the padding below needs a last
        // stop to repeat.
        for (const Stop& s : l.stops)
            stops << QVariantMap{{QStringLiteral("position"), s.position}, {QStringLiteral("color"), s.color}};
        // Three stops for every gradient: a two-stop one repeats its end.
        while (!stops.isEmpty() && stops.size() < 3)
            stops << stops.last();
        const char* gradient = l.gradient == Layer::Gradient::linear ? "linear"
            : l.gradient == Layer::Gradient::radial                  ? "radial"
                                                                     : "none";
        // Every map carries every key, whatever the paint; those a layer does not use hold the
        // defaults of Layer.
        out << QVariantMap{
            {QStringLiteral("name"), l.name},           {QStringLiteral("path"), l.path},
            {QStringLiteral("fill"), l.fill},           {QStringLiteral("gradient"), QString::fromLatin1(gradient)},
            {QStringLiteral("stops"), stops},           {QStringLiteral("x1"), l.from.x()},
            {QStringLiteral("y1"), l.from.y()},         {QStringLiteral("x2"), l.to.x()},
            {QStringLiteral("y2"), l.to.y()},           {QStringLiteral("r0"), l.startRadius},
            {QStringLiteral("r1"), l.endRadius},        {QStringLiteral("stroke"), l.stroke},
            {QStringLiteral("lineWidth"), l.lineWidth}, {QStringLiteral("roundCaps"), l.roundCaps},
            {QStringLiteral("rotation"), l.rotation},   {QStringLiteral("pivotX"), l.pivot.x()},
            {QStringLiteral("pivotY"), l.pivot.y()}};
    }
    return out;
}

QVariantMap PortraitCanvas::fitting(double width, double height)
{
    const Fit f = fit(width, height);
    return {{QStringLiteral("scale"), f.scale}, {QStringLiteral("dx"), f.dx}};
}

// The keys match the parameter names of drawing(), which takes these four colours.
QVariantMap PortraitCanvas::standardColours()
{
    const Colours c = Colours::standard();
    return {{QStringLiteral("skin"), c.skin},
            {QStringLiteral("skinShade"), c.skinShade},
            {QStringLiteral("hair"), c.hair},
            {QStringLiteral("cardigan"), c.cardigan}};
}

} // namespace vq
