/*
 * Keeps a microphone list in the defaults as JSON data, with the caller's fallback standing in
 * when the data is absent or does not decode.
 */
#include "audio/AudioDeviceStoredForm.h"

#include "core/Decoding.h"

namespace vq {

QList<AudioDevice> StoredForm<QList<AudioDevice>>::read(const Defaults& defaults, const QString& key,
                                                        const QList<AudioDevice>& fallback)
{
    const auto data = defaults.data(key);
    // A stored "[]" decodes, so it comes back as an empty list and not as the fallback.
    return data ? Json::parseAs<QList<AudioDevice>>(*data).valueOr(fallback) : fallback;
}

std::optional<QString> StoredForm<QList<AudioDevice>>::write(Defaults& defaults, const QString& key,
                                                             const QList<AudioDevice>& value)
{
    return storedform::writeData(defaults, key, AudioDevice::listToJson(value));
}

} // namespace vq
