/*
 * Hands QML the localized texts, turning a list of loosely typed values into the typed arguments
 * localized() takes.
 */
#include "kit/QmlTexts.h"

#include "core/Localized.h"

#include <cmath>

namespace vq {

QString QmlTexts::text(const QString& key) const { return localized(key); }

QString QmlTexts::format(const QString& key, const QVariantList& values) const
{
    QList<TextArg> args;
    args.reserve(values.size());
    for (const QVariant& v : values) {
        const int type = v.metaType().id();
        const bool number = type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
            type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
        if (number) {
            const double d = v.toDouble();
            // 3.0 goes in as the integer 3, while 2.5, NaN and the infinities go on to toString().
            // The bound keeps the value within the range where a double holds every whole number,
            // so the cast is exact.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) {
                args.append(TextArg(qint64(d)));
                continue;
            }
        }
        args.append(TextArg(v.toString()));
    }
    return localized(key, args);
}

} // namespace vq
