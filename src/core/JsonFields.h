#pragma once

#include "core/Decoding.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq {

// Reads the members of one JSON object for a type's `fromJson`, keeping the first failure:
//
//     JsonFields read(value, "entry");
//     Entry e{read.string("text"), read.optionalString("rawText")};
//     if (!read) return read.error();
//
// A required member that is missing is keyNotFound, null is valueNotFound, of the wrong kind is
// typeMismatch. An optional member that is missing or null is absent; of the wrong kind it is a
// typeMismatch as well. After the first failure every read answers an empty value.
class JsonFields {
public:
    // `what` names the object in error descriptions. A value that is not an object fails at once.
    JsonFields(const QJsonValue& value, QString what);

    explicit operator bool() const { return !m_error; }
    const DecodeError& error() const { return *m_error; }
    // Records a failure of the caller's own (a value that breaks a rule of the type).
    void fail(DecodeError error);

    const QJsonObject& object() const { return m_object; }
    // The member as it is (undefined when missing).
    QJsonValue value(const QString& key) const { return m_object.value(key); }
    // A member that is neither missing nor null.
    bool has(const QString& key) const;

    QString string(const QString& key);
    std::optional<QString> optionalString(const QString& key);
    bool boolean(const QString& key);
    std::optional<bool> optionalBoolean(const QString& key);
    double number(const QString& key);
    std::optional<double> optionalNumber(const QString& key);
    qint64 integer(const QString& key);
    std::optional<qint64> optionalInteger(const QString& key);
    QStringList strings(const QString& key);
    std::optional<QStringList> optionalStrings(const QString& key);

    // A member decoded by `T::fromJson(const QJsonValue&) -> Decoded<T>`.
    template <class T>
    std::optional<T> decoded(const QString& key, bool required);
    // An array of members decoded that way.
    template <class T>
    QList<T> decodedList(const QString& key);

private:
    // The member when present and of the wanted kind; records the failure otherwise.
    std::optional<QJsonValue> take(const QString& key, bool required, bool (QJsonValue::*is)() const,
                                   const char* kind);
    QString name(const QString& key) const;

    QJsonObject m_object;
    QString m_what;
    std::optional<DecodeError> m_error;
};

template <class T>
std::optional<T> JsonFields::decoded(const QString& key, bool required)
{
    if (m_error)
        return std::nullopt;
    if (!has(key)) {
        if (required)
            take(key, true, &QJsonValue::isObject, "a value");
        return std::nullopt;
    }
    Decoded<T> d = T::fromJson(m_object.value(key));
    if (!d) {
        fail({d.error().kind, name(key) + QStringLiteral(": ") + d.error().description});
        return std::nullopt;
    }
    return std::move(d).value();
}

template <class T>
QList<T> JsonFields::decodedList(const QString& key)
{
    const std::optional<QJsonValue> array = take(key, true, &QJsonValue::isArray, "an array");
    QList<T> list;
    if (!array)
        return list;
    const QJsonArray items = array->toArray();
    list.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        Decoded<T> d = T::fromJson(items.at(i));
        if (!d) {
            fail({d.error().kind, QStringLiteral("%1[%2]: %3").arg(name(key)).arg(i).arg(d.error().description)});
            return {};
        }
        list.append(std::move(d).value());
    }
    return list;
}

} // namespace vq
