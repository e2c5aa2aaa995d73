#pragma once

#include "core/Decoding.h"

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

    // Both members are required strings.
    static Decoded<AudioDevice> fromJson(const QJsonValue& json);
    // A JSON array of devices (Json::decode<QList<AudioDevice>> reads it back; one element that
    // does not decode fails the list).
    static QByteArray listToJson(const QList<AudioDevice>& devices);
};

} // namespace vq
