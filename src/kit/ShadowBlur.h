#pragma once

// The blur every soft shadow is drawn with: a shape's coverage (one byte a pixel) blurred by three
// passes of a box along the rows and the columns, which comes close to a Gaussian, then tinted.

#include <QColor>
#include <QImage>

namespace vq::ShadowBlur {

// Blurs `coverage` (QImage::Format_Alpha8) in place by three passes of a box of `reach` pixels on
// each side; pixels beyond its edges count as clear. A reach of 0 leaves it as it is.
void blur(QImage& coverage, int reach);

// The coverage drawn in `color`: each pixel's alpha is the colour's alpha times its coverage.
QImage tinted(const QImage& coverage, const QColor& color);

} // namespace vq::ShadowBlur
