#include "kit/TextMeasure.h"

#include "core/Shared.h"
#include "kit/SystemFont.h"

#include <QFont>
#include <QFontMetricsF>

#include <cmath>

namespace vq {

TextMeasure& TextMeasure::shared()
{
    return Shared<TextMeasure>::get([] { return std::make_shared<FontTextMeasure>(); });
}

double TextMeasure::points(const QString& text, double size, FontWeight weight)
{
    return std::ceil(shared().width(text, size, weight));
}

namespace {

// Widths are measured at this many pixels and scaled down: the font database rounds a size to
// whole pixels, and the advances of an unhinted face grow in proportion to the size, so this gives
// fractional sizes (12.5) and unrounded advances, as layout with fractional metrics measures.
constexpr int kReferencePixels = 1000;

QFont::Weight qtWeight(FontWeight weight)
{
    switch (weight) {
    case FontWeight::regular: return QFont::Normal;
    case FontWeight::medium: return QFont::Medium;
    case FontWeight::semibold: return QFont::DemiBold;
    case FontWeight::bold: return QFont::Bold;
    }
    return QFont::Normal;
}

} // namespace

double FontTextMeasure::width(const QString& text, double size, FontWeight weight) const
{
    QFont font(SystemFont::shared().family());
    font.setWeight(qtWeight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(kReferencePixels);
    return QFontMetricsF(font).horizontalAdvance(text) * size / kReferencePixels;
}

} // namespace vq
