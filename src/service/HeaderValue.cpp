/*
 * Copies text without its control characters, tabs included, so "a\r\nb" becomes "ab"; other
 * characters stay.
 */
#include "service/HeaderValue.h"

namespace vq {

QByteArray headerValue(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            clean.append(c);
    }
    return clean.toUtf8();
}

} // namespace vq
