#pragma once

#include "core/Decoding.h"
#include "core/WireValue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <optional>
#include <type_traits>

namespace vq::Json {

// How a type is written as a JSON value: the counterpart of Decoder. Types with a
// `toJson()` that answers a JSON value and enums with a WireTable are served as they are; the JSON
// scalars, whole numbers of every width, lists, string-keyed maps and optionals (null when empty)
// of any of them are below.
template <class T>
struct Encoder;

template <class T>
QJsonValue encode(const T& value)
{
    return Encoder<T>::encode(value);
}

// Writes the members of one JSON object, the counterpart of ObjectReader, so a type encodes in
// a few lines:
//
//   Json::ObjectWriter write;
//   write.required("text", t.text);
//   write.optional("rawText", t.rawText);
//   return write.finish();
class ObjectWriter {
public:
    using Key = ObjectReader::Key;

    ObjectWriter() = default;
    // Goes on with an object written before (members that join it later, after a wait).
    explicit ObjectWriter(QJsonObject written) : m_object(std::move(written)) { }

    // A member that is always written; an empty std::optional is written as null.
    template <class T>
    ObjectWriter& required(const Key& key, const T& value)
    {
        m_object.insert(key.name, Json::encode(value));
        return *this;
    }

    // A member written only when it has a value: an empty one leaves the key out.
    template <class T>
    ObjectWriter& optional(const Key& key, const std::optional<T>& value)
    {
        if (value)
            m_object.insert(key.name, Json::encode(*value));
        return *this;
    }

    QJsonObject finish() const { return m_object; }

private:
    QJsonObject m_object;
};

// ---- encoders

template <class T>
concept JsonEncodable = requires(const T& v)
{
    {
        v.toJson()
        } -> std::convertible_to<QJsonValue>;
};

template <class T>
requires JsonEncodable<T> &&(!WireEnum<T>)struct Encoder<T> {
    static QJsonValue encode(const T& value) { return value.toJson(); }
};

template <WireEnum E>
struct Encoder<E> {
    static QJsonValue encode(E value) { return toWire(value); }
};

template <class T>
requires std::same_as<T, QJsonValue> || std::same_as<T, QJsonObject> || std::same_as<T, QJsonArray> ||
    std::same_as<T, QString> || std::same_as<T, bool> || std::same_as<T, double>
struct Encoder<T> {
    static QJsonValue encode(const T& value) { return QJsonValue(value); }
};

// A whole number as it is; an unsigned 64-bit one above 2^63 - 1 as a floating number.
template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)&&(sizeof(T) <= 8) struct Encoder<T> {
    static QJsonValue encode(T value)
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8)
            return fromUInt64(value);
        else
            return QJsonValue(qint64(value));
    }
};

template <class T>
struct Encoder<QList<T>> {
    static QJsonValue encode(const QList<T>& list)
    {
        QJsonArray array;
        for (const T& element : list)
            array.append(Json::encode(element));
        return array;
    }
};

template <class T>
struct Encoder<QMap<QString, T>> {
    static QJsonValue encode(const QMap<QString, T>& map)
    {
        QJsonObject object;
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), Json::encode(it.value()));
        return object;
    }
};

// Null when empty: how a member that is always written says it has no value.
template <class T>
struct Encoder<std::optional<T>> {
    static QJsonValue encode(const std::optional<T>& value)
    {
        return value ? Json::encode(*value) : QJsonValue(QJsonValue::Null);
    }
};

} // namespace vq::Json
