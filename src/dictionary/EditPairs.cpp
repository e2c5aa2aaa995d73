#include "dictionary/EditPairs.h"

namespace vq {

QJsonObject EditPair::toJson() const
{
    QJsonObject o{{QStringLiteral("original"), original}, {QStringLiteral("corrected"), corrected}};
    if (context)
        o.insert(QStringLiteral("context"), *context);
    return o;
}

} // namespace vq
