#include "kit/TextMeasure.h"

#include "core/Shared.h"
#include "kit/SystemFont.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QHashFunctions>
#include <QMutex>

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

// The widths measured last, up to this many: the surface's sizes ask for the same few texts many
// times a change, and each measure shapes the text anew.
constexpr int kKeptWidths = 256;

struct Key {
    QString text;
    double size;
    FontWeight weight;
    friend bool operator==(const Key&, const Key&) = default;
};

size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.size, int(key.weight)); }

struct Kept {
    QMutex lock;
    QCache<Key, double> widths{kKeptWidths};
};

Kept& keptWidths()
{
    static Kept kept;
    return kept;
}

} // namespace

double FontTextMeasure::width(const QString& text, double size, FontWeight weight) const
{
    Key key{text, size, weight};
    Kept& kept = keptWidths();
    const QMutexLocker lock(&kept.lock);
    if (const double* known = kept.widths.object(key))
        return *known;
    QFont font(SystemFont::shared().family());
    font.setWeight(qtWeight(weight));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(kReferencePixels);
    const double width = QFontMetricsF(font).horizontalAdvance(text) * size / kReferencePixels;
    kept.widths.insert(std::move(key), new double(width));
    return width;
}

} // namespace vq
