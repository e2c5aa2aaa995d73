/*
 * Looks texts up through Qt's id-based translation and fills at most one placeholder: the first
 * occurrence of the first kind found, tried as %@, %lld, then %1.
 */
#include "service/Localized.h"

#include <QCoreApplication>

namespace vq {

QString localized(const char* key)
{
    return qtTrId(key);
}

QString localized(const char* key, const QString& argument)
{
    QString text = qtTrId(key);
    for (const QLatin1String placeholder : {QLatin1String("%@"), QLatin1String("%lld"), QLatin1String("%1")}) {
        const qsizetype at = text.indexOf(placeholder);
        if (at >= 0)
            return text.replace(at, placeholder.size(), argument);
    }
    return text;
}

} // namespace vq
