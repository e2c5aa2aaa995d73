#include "core/Localized.h"

#include <QCoreApplication>

namespace vq {

namespace {

// Replaces the first "%@" or "%lld" (whichever comes first) by `value`, once: a placeholder
// inside the value stays as it is.
QString substitute(QString text, const QString& value)
{
    static const QLatin1String placeholders[] = {QLatin1String("%@"), QLatin1String("%lld")};
    qsizetype at = -1;
    qsizetype length = 0;
    for (const QLatin1String& p : placeholders) {
        const qsizetype i = text.indexOf(p);
        if (i >= 0 && (at < 0 || i < at)) {
            at = i;
            length = p.size();
        }
    }
    if (at >= 0)
        text.replace(at, length, value);
    return text;
}

} // namespace

QString localized(const char* key) { return qtTrId(key); }

QString localized(const char* key, const QString& value) { return substitute(qtTrId(key), value); }

QString localized(const char* key, qint64 number)
{
    return substitute(qtTrId(key), QString::number(number));
}

} // namespace vq
