#include "audio/AudioDevice.h"

#include "core/Decoding.h"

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

std::optional<QList<AudioDevice>> AudioDevice::listFromJson(const QByteArray& json)
{
    const auto doc = Json::parse(json).toOptional();
    if (!doc || !doc->isArray())
        return std::nullopt;
    QList<AudioDevice> devices;
    for (const QJsonValue& item : doc->toArray()) {
        const QJsonObject o = item.toObject();
        const QJsonValue uid = o.value(QStringLiteral("uid"));
        const QJsonValue name = o.value(QStringLiteral("name"));
        if (!item.isObject() || !uid.isString() || !name.isString())
            return std::nullopt;
        devices.append({uid.toString(), name.toString()});
    }
    return devices;
}

} // namespace vq
