#pragma once

#include <QByteArray>
#include <QString>

namespace vq {

// A header value made from outside text (a window class, keywords, languages): UTF-8 with every
// control character (line breaks, NUL, DEL and the rest) left out, so the text can never end a
// header or start another.
QByteArray headerValue(const QString& text);

} // namespace vq
