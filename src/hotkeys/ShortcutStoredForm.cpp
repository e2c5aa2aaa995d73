/*
 * Keeps a shortcut list in the defaults as JSON data, decoded on read and encoded on write.
 */
#include "hotkeys/ShortcutStoredForm.h"

#include "core/Decoding.h"

namespace vq {

QList<Shortcut> StoredForm<QList<Shortcut>>::read(const Defaults& defaults, const QString& key,
                                                  const QList<Shortcut>& fallback)
{
    const auto json = storedform::json(defaults, key);
    // Missing data and a failed decode both become an empty list here, so the one test below
    // covers them together with a stored empty array.
    const QList<Shortcut> list = json ? Json::decode<QList<Shortcut>>(*json).valueOr({}) : QList<Shortcut>{};
    return list.isEmpty() ? fallback : list;
}

std::optional<QString> StoredForm<QList<Shortcut>>::write(Defaults& defaults, const QString& key,
                                                          const QList<Shortcut>& value)
{
    return storedform::writeData(defaults, key, Json::text(Shortcut::toJson(value)));
}

} // namespace vq
