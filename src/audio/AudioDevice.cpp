#include "audio/AudioDevice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vq {

QByteArray AudioDevice::listToJson(const QList<AudioDevice>& devices)
{
    QJsonArray array;
    for (const AudioDevice& d : devices)
        array.append(QJsonObject{{QStringLiteral("uid"), d.uid}, {QStringLiteral("name"), d.name}});
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

Decoded<AudioDevice> AudioDevice::fromJson(const QJsonValue& json)
{
    Json::ObjectReader read(json, "a microphone");
    AudioDevice device;
    device.uid = read.required<QString>("uid");
    device.name = read.required<QString>("name");
    return read.finish(std::move(device));
}

} // namespace vq
