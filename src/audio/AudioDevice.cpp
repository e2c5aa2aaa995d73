/*
 * Converts microphones to and from JSON through one table of fields, so that reading and writing
 * use the same key names.
 */
#include "audio/AudioDevice.h"

#include "core/JsonFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vq {

namespace {

constexpr auto kAudioDeviceFields = Json::fields<AudioDevice>("a microphone", Json::required("uid", &AudioDevice::uid),
                                                              Json::required("name", &AudioDevice::name));

} // namespace

QByteArray AudioDevice::listToJson(const QList<AudioDevice>& devices)
{
    // An empty list is still written as an array, "[]", so it reads back as a list.
    QJsonArray array;
    for (const AudioDevice& d : devices)
        array.append(kAudioDeviceFields.write(d));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

Decoded<AudioDevice> AudioDevice::fromJson(const QJsonValue& json) { return kAudioDeviceFields.read(json); }

} // namespace vq
