#pragma once

#include "core/Defaults.h"
#include "core/WireValue.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace vq {

// Where a stored value belongs: the device keeps its own across accounts; an account's go back to
// their defaults when the person signs out (PreferenceStore::resetAccountPreferences).
enum class PreferenceScope {
    device,
    account
};

// How values of one type are kept in the preferences store:
//   static T read(const Defaults&, const QString& key, const T& fallback);
//   static std::optional<QString> write(Defaults&, const QString& key, const T& value);
// A value that is missing, mistyped or unreadable reads as the fallback; a write answers an error
// text when the value could not be encoded, and then writes nothing. The plain forms are below; a
// type of a feature that is stored specialises it beside the type (<Type>StoredForm.h).
template <class T>
struct StoredForm;

// One row of the preferences store: its key, its scope and its default, read and written in the
// stored form of its type (or another form with the same two functions).
template <class T, class Form = StoredForm<T>>
struct DefaultsRow {
    using Value = T;
    QString key;
    PreferenceScope scope = PreferenceScope::device;
    T fallback{};

    T read(const Defaults& defaults) const { return Form::read(defaults, key, fallback); }
    std::optional<QString> write(Defaults& defaults, const T& value) const { return Form::write(defaults, key, value); }
};

// A flag read as the store converts a Boolean (Defaults::boolValue: true, a non-zero number,
// "true", "yes" or "1"), the fallback when missing; written as a Boolean.
struct FlagForm {
    static bool read(const Defaults& defaults, const QString& key, bool fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, bool value);
};
using FlagRow = DefaultsRow<bool, FlagForm>;

namespace storedform {
// The string stored under `key`, when a string is stored there.
std::optional<QString> string(const Defaults& defaults, const QString& key);
// The JSON value stored as data under `key`, if it parses.
std::optional<QJsonValue> json(const Defaults& defaults, const QString& key);
// Stores `json` as data under `key`; without it, answers `error` and writes nothing.
std::optional<QString> writeData(Defaults& defaults, const QString& key, const std::optional<QByteArray>& json,
                                 const QString& error = {});
} // namespace storedform

// A Boolean: true or false, or a whole number 0 or 1.
template <>
struct StoredForm<bool> {
    static bool read(const Defaults& defaults, const QString& key, bool fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, bool value);
};

// An array of strings.
template <>
struct StoredForm<QStringList> {
    static QStringList read(const Defaults& defaults, const QString& key, const QStringList& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const QStringList& value);
};

// A whole number: an integer, or a number that is exactly one; anything else reads as the
// fallback. None removes the key.
template <>
struct StoredForm<std::optional<qint64>> {
    static std::optional<qint64> read(const Defaults& defaults, const QString& key,
                                      const std::optional<qint64>& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const std::optional<qint64>& value);
};

// A date; none removes the key.
template <>
struct StoredForm<std::optional<QDateTime>> {
    static std::optional<QDateTime> read(const Defaults& defaults, const QString& key,
                                         const std::optional<QDateTime>& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const std::optional<QDateTime>& value);
};

// A window frame: an object of whole numbers x, y, width and height, the size above zero; none
// removes the key.
template <>
struct StoredForm<std::optional<QRect>> {
    static std::optional<QRect> read(const Defaults& defaults, const QString& key,
                                     const std::optional<QRect>& fallback);
    static std::optional<QString> write(Defaults& defaults, const QString& key, const std::optional<QRect>& value);
};

// An enumeration stored as its wire text: exactly one case's text, else the fallback.
template <WireEnum E>
struct StoredForm<E> {
    static E read(const Defaults& defaults, const QString& key, E fallback)
    {
        const auto raw = storedform::string(defaults, key);
        return raw ? fromWire<E>(*raw).value_or(fallback) : fallback;
    }
    static std::optional<QString> write(Defaults& defaults, const QString& key, E value)
    {
        defaults.set(key, toWire(value));
        return std::nullopt;
    }
};

} // namespace vq
