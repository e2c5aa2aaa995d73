#pragma once

#include "audio/AudioDevice.h"
#include "core/DefaultsRow.h"

#include <QList>

namespace vq {

// A list of microphones: JSON data, as AudioDevice encodes a list.
template <>
struct StoredForm<QList<AudioDevice>> {
    static QList<AudioDevice> read(const Defaults& defaults, const QString& key, const QList<AudioDevice>& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const QList<AudioDevice>& value);
};

} // namespace vq
