#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace vq {

// A microphone as the settings keep it: its unique identifier (also its identity) and the
// name shown. JSON: {"uid": ..., "name": ...}.
struct AudioDevice {
    QString uid;
    QString name;

    bool operator==(const AudioDevice&) const = default;

    // A JSON array of devices, and back; nothing when any element does not decode.
    static QByteArray listToJson(const QList<AudioDevice>& devices);
    static std::optional<QList<AudioDevice>> listFromJson(const QByteArray& json);
};

} // namespace vq
