#pragma once

#include "core/Result.h"
#include "core/WireValue.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <utility>

namespace vq {

// Why a stored or received JSON value could not be read as a type.
struct DecodeError {
    enum class Kind {
        dataCorrupted, // not JSON at all, or a value that breaks a rule of the type
        typeMismatch, // a value of the wrong kind (a string for a number, a number out of range)
        keyNotFound, // a required member is missing
        valueNotFound, // a required member is null
    };
    Kind kind = Kind::dataCorrupted;
    QString reason; // plain English, for the log: "expected a string, found a number"
    QString path; // where, from the decoded value: "user.aiConsent.version", "[2].key.code"

    // "user.aiConsent.version: expected a whole number, found a string"; the reason alone when
    // the failure is the value itself.
    QString description() const;

    // The same failure seen from the value that holds this one as member `name` or element `index`.
    DecodeError inMember(const QString& name) &&;
    DecodeError inElement(qsizetype index) &&;
};

// A decoded value, or the reason there is none.
template <class T>
using Decoded = Result<T, DecodeError>;

namespace Json {

// Any JSON text, a bare string, number, true, false or null at the top included (a preference
// stored as JSON data may hold one). Text that is not exactly one JSON value is dataCorrupted.
Decoded<QJsonValue> parse(const QByteArray& text);
// The compact text of a value, top-level scalars included.
QByteArray text(const QJsonValue& value);
// A number for an unsigned 64-bit value (above 2^63 - 1 it can only be a floating number).
QJsonValue fromUInt64(quint64 value);

// How a type is read from a JSON value that is not null. Types with
// `static Decoded<T> fromJson(const QJsonValue&)` and enums with a WireTable are served as they
// are; the JSON scalars, whole numbers of every width, lists and string-keyed maps of any of them
// are below.
template <class T>
struct Decoder;

// A value as T. Null (or no value at all) is valueNotFound for every T but QJsonValue.
template <class T>
Decoded<T> decode(const QJsonValue& value)
{
    if constexpr (!std::is_same_v<T, QJsonValue>) {
        if (value.isNull() || value.isUndefined())
            return DecodeError{DecodeError::Kind::valueNotFound, QStringLiteral("no value"), {}};
    }
    return Decoder<T>::decode(value);
}

// JSON text as T: Json::parse, then decode.
template <class T>
Decoded<T> parseAs(const QByteArray& text)
{
    Decoded<QJsonValue> json = parse(text);
    if (!json)
        return std::move(json).error();
    return decode<T>(*json);
}

// The failure for a value of the wrong kind: "expected <expected>, found a number".
DecodeError mismatch(const char* expected, const QJsonValue& found);

// Reads the members of one JSON object. The first failure is kept with its path and ends the
// reading (later reads answer empty values), so a type decodes in a few lines:
//
//   Json::ObjectReader read(json, "a transcription");
//   Transcription t;
//   t.text = read.required<QString>("text");
//   t.rawText = read.optional<QString>("rawText");
//   return read.finish(std::move(t));
class ObjectReader {
public:
    // A member name: a literal or a string.
    struct Key {
        Key(const char* name) : name(QLatin1String(name)) { }
        Key(QString name) : name(std::move(name)) { }
        QString name;
    };

    // `what` names the value in the failure when it is not an object ("a transcription").
    ObjectReader(const QJsonValue& value, const char* what);

    // A member that must be there and not null: keyNotFound when missing, valueNotFound when null.
    template <class T>
    requires std::default_initializable<T> T required(const Key& key)
    {
        const std::optional<QJsonValue> value = member(key, true);
        if (!value)
            return T{};
        return take(Json::decode<T>(*value), key).value_or(T{});
    }

    // A member that may be missing or null (nothing); any other value must decode.
    template <class T>
    std::optional<T> optional(const Key& key)
    {
        const std::optional<QJsonValue> value = member(key, false);
        if (!value || value->isNull())
            return std::nullopt;
        return take(Json::decode<T>(*value), key);
    }

    // A member read leniently: missing, null or a value that does not decode all give nothing,
    // and none of them fails the reading.
    template <class T>
    std::optional<T> lenient(const Key& key) const
    {
        return Json::decode<T>(m_object.value(key.name)).toOptional();
    }

    // Fails the reading for a rule of the type (kept only when it is the first failure).
    void fail(const Key& key, DecodeError::Kind kind, const QString& reason);
    void fail(DecodeError error);

    bool ok() const { return !m_error; }
    const std::optional<DecodeError>& error() const { return m_error; }
    const QJsonObject& object() const { return m_object; }

    // `value` when every read succeeded, otherwise the first failure.
    template <class T>
    Decoded<T> finish(T value) const
    {
        if (m_error)
            return *m_error;
        return Decoded<T>(std::move(value));
    }

private:
    // The member's value; nothing after a failure or for a missing member (a failure when
    // `required`), null included.
    std::optional<QJsonValue> member(const Key& key, bool required);

    template <class T>
    std::optional<T> take(Decoded<T> decoded, const Key& key)
    {
        if (decoded)
            return std::move(decoded).value();
        fail(std::move(decoded).error().inMember(key.name));
        return std::nullopt;
    }

    QJsonObject m_object;
    std::optional<DecodeError> m_error;
};

// ---- decoders

template <class T>
concept JsonDecodable = requires(const QJsonValue& v)
{
    {
        T::fromJson(v)
        } -> std::same_as<Decoded<T>>;
};

template <class T>
requires JsonDecodable<T> &&(!WireEnum<T>)struct Decoder<T> {
    static Decoded<T> decode(const QJsonValue& value) { return T::fromJson(value); }
};

// The failure for a value that names no case of an enum: a typeMismatch for a value that is not
// a string, dataCorrupted for a string that is none of the table's.
DecodeError unknownCase(const QJsonValue& value, const char* typeName);

template <WireEnum E>
struct Decoder<E> {
    static Decoded<E> decode(const QJsonValue& value)
    {
        const std::optional<E> known = value.isString() ? fromWire<E>(value.toString()) : std::nullopt;
        if (known)
            return *known;
        return unknownCase(value, WireTable<E>::name);
    }
};

template <>
struct Decoder<QJsonValue> {
    static Decoded<QJsonValue> decode(const QJsonValue& value) { return value; }
};
template <>
struct Decoder<QJsonObject> {
    static Decoded<QJsonObject> decode(const QJsonValue& value);
};
template <>
struct Decoder<QJsonArray> {
    static Decoded<QJsonArray> decode(const QJsonValue& value);
};
template <>
struct Decoder<QString> {
    static Decoded<QString> decode(const QJsonValue& value);
};
template <>
struct Decoder<bool> {
    static Decoded<bool> decode(const QJsonValue& value);
};
template <>
struct Decoder<double> {
    static Decoded<double> decode(const QJsonValue& value);
};

// A whole number within [min, max] (a number with a fraction, or beyond the range, is a
// typeMismatch naming the range).
Decoded<qint64> wholeNumber(const QJsonValue& value, qint64 min, qint64 max);
// A whole number from 0 to 2^64 - 1 (above 2^63 - 1 the parser keeps a floating number).
Decoded<quint64> unsignedWholeNumber(const QJsonValue& value);

template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)&&(sizeof(T) <= 8) struct Decoder<T> {
    static Decoded<T> decode(const QJsonValue& value)
    {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == 8) {
            Decoded<quint64> n = unsignedWholeNumber(value);
            if (!n)
                return std::move(n).error();
            return T(*n);
        } else {
            Decoded<qint64> n = wholeNumber(value, qint64(std::numeric_limits<T>::min()),
                                            qint64(std::numeric_limits<T>::max()));
            if (!n)
                return std::move(n).error();
            return T(*n);
        }
    }
};

// An array whose every element decodes; the first that does not fails the list at its index.
template <class T>
struct Decoder<QList<T>> {
    static Decoded<QList<T>> decode(const QJsonValue& value)
    {
        if (!value.isArray())
            return mismatch("an array", value);
        const QJsonArray array = value.toArray();
        QList<T> list;
        list.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            Decoded<T> element = Json::decode<T>(array.at(i));
            if (!element)
                return std::move(element).error().inElement(i);
            list.append(std::move(element).value());
        }
        return list;
    }
};

// An object whose every member decodes, by member name.
template <class T>
struct Decoder<QMap<QString, T>> {
    static Decoded<QMap<QString, T>> decode(const QJsonValue& value)
    {
        if (!value.isObject())
            return mismatch("an object", value);
        const QJsonObject object = value.toObject();
        QMap<QString, T> map;
        for (auto it = object.begin(); it != object.end(); ++it) {
            Decoded<T> member = Json::decode<T>(it.value());
            if (!member)
                return std::move(member).error().inMember(it.key());
            map.insert(it.key(), std::move(member).value());
        }
        return map;
    }
};

} // namespace Json

} // namespace vq
