#pragma once

// The bundled faces the kit draws with, asked for by family name (kit/SystemFont registers them
// with the font database, the serif when its family is first asked for here):
// Inter stands in for the system font, Charis SIL for the serif "Charter", and the Material
// Design Icons face carries the symbols.

#include <QFont>
#include <QString>

namespace vq::KitFonts {

QString sans();
QString serif();
QString symbols();

// A face at a size given in design points: one design point is one logical pixel, as on the
// desktop the designs come from, so fractional sizes (10.5, 12.5) keep their value.
QFont sized(const QString& family, double points, QFont::Weight weight = QFont::Normal);
QFont system(double points, QFont::Weight weight = QFont::Normal);
// The desktop's fixed-pitch face (fontconfig's "monospace"), for fields that show codes.
QFont monospaced(double points);
// The design points of a font made by sized().
double pointsOf(const QFont& font);

} // namespace vq::KitFonts
