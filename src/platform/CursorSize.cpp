/*
 * Turns a pointer size given as text into a scale, consulting the resource lines only when the
 * environment yields no positive number.
 */
#include "platform/CursorSize.h"

#include <QList>

#include <optional>

#include <algorithm>

namespace vq {

namespace {

// A positive size, else nothing.
std::optional<double> sizeOf(const QByteArray& text)
{
    bool ok = false;
    const double size = text.trimmed().toDouble(&ok);
    return ok && size > 0 ? std::optional(size) : std::nullopt;
}

} // namespace

double CursorSize::scaleFrom(const QByteArray& environmentSize, const QByteArray& resources)
{
    std::optional<double> size = sizeOf(environmentSize);
    if (!size) {
        for (const QByteArray& line : resources.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed() == "Xcursor.size") {
                size = sizeOf(line.mid(colon + 1));
                // The first matching line decides, even when its value is unreadable and the scale
                // falls to 1.0.
                break;
            }
        }
    }
    // Size 48 gives 2.0; size 16 gives about 0.67, raised to 1.0.
    return size ? std::max(1.0, *size / kStandard) : 1.0;
}

} // namespace vq
