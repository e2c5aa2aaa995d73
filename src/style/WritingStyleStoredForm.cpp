/*
 * Keeps the style picks and the per-application style overrides as JSON text under a key of the
 * defaults. A read gives the caller's fallback both when storedform::json finds nothing under the
 * key and when what it finds does not decode, so the caller cannot tell the two apart. Both writes
 * end in storedform::writeData and pass its optional string on unchanged.
 */
#include "style/WritingStyleStoredForm.h"

#include "core/Decoding.h"

#include <QJsonObject>

namespace vq {

WritingStyles StoredForm<WritingStyles>::read(const Defaults& defaults, const QString& key,
                                              const WritingStyles& fallback)
{
    const auto json = storedform::json(defaults, key);
    return json ? WritingStyles::fromJson(*json).valueOr(fallback) : fallback;
}

std::optional<QString> StoredForm<WritingStyles>::write(Defaults& defaults, const QString& key,
                                                        const WritingStyles& value)
{
    return storedform::writeData(defaults, key, Json::text(value.toJson()));
}

QMap<QString, StyleCategory>
StoredForm<QMap<QString, StyleCategory>>::read(const Defaults& defaults, const QString& key,
                                               const QMap<QString, StyleCategory>& fallback)
{
    const auto json = storedform::json(defaults, key);
    return json ? Json::decode<QMap<QString, StyleCategory>>(*json).valueOr(fallback) : fallback;
}

std::optional<QString> StoredForm<QMap<QString, StyleCategory>>::write(Defaults& defaults, const QString& key,
                                                                       const QMap<QString, StyleCategory>& value)
{
    // An empty map is written as an object without members; the key is not removed here.
    QJsonObject o;
    for (auto it = value.begin(); it != value.end(); ++it)
        o[it.key()] = toWire(it.value());
    return storedform::writeData(defaults, key, Json::text(o));
}

} // namespace vq
