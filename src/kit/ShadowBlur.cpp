/*
 * Softens a mask of one byte a pixel and turns it into a coloured picture. blur() changes the mask
 * in place, running boxPass() over the rows and then the columns in each round with one shared
 * scratch buffer; tinted() reads the mask and returns a new image.
 */
#include "kit/ShadowBlur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vq::ShadowBlur {

namespace {

// One pass of a box blur of `reach` pixels each side over `count` values `stride` apart, the
// values beyond either end taken as clear.
void boxPass(std::uint8_t* values, int count, int stride, int reach, std::vector<std::uint8_t>& scratch)
{
    // The pass writes over its own input, so the sums are taken from a copy; otherwise they would
    // drop values other than those they added.
    scratch.resize(std::size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[std::size_t(i)] = values[std::ptrdiff_t(i) * stride];
    const int span = 2 * reach + 1;
    int sum = 0;
    for (int i = 0; i < std::min(reach, count); ++i)
        sum += scratch[std::size_t(i)];
    // The sum slides along, gaining one value and losing one at each step. With a reach of 1, the
    // values 0, 90, 0 give a sum of 90 at all three places, so each becomes 30.
    for (int i = 0; i < count; ++i) {
        if (i + reach < count)
            sum += scratch[std::size_t(i + reach)];
        if (i - reach - 1 >= 0)
            sum -= scratch[std::size_t(i - reach - 1)];
        // Dividing by the whole span even near the ends is what makes the values beyond them count
        // as clear; half a span is added to round to the nearest.
        values[std::ptrdiff_t(i) * stride] = std::uint8_t((sum + span / 2) / span);
    }
}

} // namespace

void blur(QImage& coverage, int reach)
{
    if (reach <= 0 || coverage.isNull())
        return;
    std::vector<std::uint8_t> scratch;
    const int width = coverage.width();
    const int height = coverage.height();
    const auto stride = int(coverage.bytesPerLine());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            boxPass(coverage.scanLine(y), width, 1, reach, scratch);
        // A column steps by bytesPerLine(), not the width, as QImage pads its rows.
        for (int x = 0; x < width; ++x)
            boxPass(coverage.bits() + x, height, stride, reach, scratch);
    }
}

QImage tinted(const QImage& coverage, const QColor& color)
{
    QImage picture(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    const QRgb tone = color.rgba();
    for (int y = 0; y < coverage.height(); ++y) {
        const std::uint8_t* from = coverage.constScanLine(y);
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x)
            to[x] = qPremultiply(qRgba(qRed(tone), qGreen(tone), qBlue(tone), (qAlpha(tone) * from[x] + 127) / 255));
    }
    return picture;
}

} // namespace vq::ShadowBlur
