#pragma once

#include <QColor>
#include <QString>

namespace vq {

// A text of our own string tables whose links are written as [words](address), as rich text:
// the links made anchors in `tint`, everything else escaped.
QString linkedText(const QString& text, const QColor& tint);
// The same text as a person reads it: the links' words without their addresses.
QString linkedTextWords(const QString& text);

} // namespace vq
