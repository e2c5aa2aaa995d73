#include "kit/KitFonts.h"

#include "kit/SystemFont.h"

namespace vq::KitFonts {

QString sans() { return QStringLiteral("Inter"); }
// The serif's faces are registered the first time its family is asked for.
QString serif()
{
    SystemFont::shared().require(SystemFont::Faces::serif);
    return QStringLiteral("Charis SIL");
}

QString symbols() { return QStringLiteral("Material Design Icons"); }

// Qt measures point sizes at 96 logical dots per inch: a point is 4/3 of a logical pixel.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

QFont sized(const QString& family, double points, QFont::Weight weight)
{
    QFont font(family);
    font.setPointSizeF(points / kPixelsPerPoint);
    font.setWeight(weight);
    // Faces drawn at fractional sizes look blurred when hinted to the pixel grid.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont system(double points, QFont::Weight weight) { return sized(sans(), points, weight); }

QFont monospaced(double points)
{
    QFont font = sized(QStringLiteral("monospace"), points);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

double pointsOf(const QFont& font) { return font.pointSizeF() * kPixelsPerPoint; }

} // namespace vq::KitFonts
