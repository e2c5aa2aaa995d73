/*
 * Reads and writes single preferences on top of Defaults, one stored form per C++ type. A read
 * takes the value only when its stored type and range fit and otherwise answers the caller's
 * fallback; FlagForm is the looser one and converts. The writes answer an error text or nothing,
 * and nothing means the change was handed to Defaults, which logs a failed disk write itself.
 */
#include "core/DefaultsRow.h"

#include "core/Decoding.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace vq {

namespace storedform {

// Stricter than Defaults::string(): a stored integer 5 gives nothing here, not "5".
std::optional<QString> string(const Defaults& defaults, const QString& key)
{
    const auto value = defaults.object(key);
    if (const QString* s = value ? std::get_if<QString>(&*value) : nullptr)
        return *s;
    return std::nullopt;
}

// The JSON is kept as text in a data value, so a key stored as an array or object gives nothing.
// Stored text `null` gives a null value, which differs from nothing.
std::optional<QJsonValue> json(const Defaults& defaults, const QString& key)
{
    const auto data = defaults.data(key);
    return data ? Json::parse(*data).toOptional() : std::nullopt;
}

std::optional<QString> writeData(Defaults& defaults, const QString& key, const std::optional<QByteArray>& json,
                                 const QString& error)
{
    // Without bytes to store, the caller's error text is passed back and the key keeps its old
    // value.
    if (!json)
        return error;
    defaults.set(key, *json);
    return std::nullopt;
}

} // namespace storedform

namespace {

// Stores the value, or removes the key for none.
template <class T>
std::optional<QString> setOrRemove(Defaults& defaults, const QString& key, const std::optional<T>& value)
{
    // The type of *value picks the exact set() overload: a qint64 lands as an integer, a date is
    // turned to UTC.
    if (value)
        defaults.set(key, *value);
    else
        defaults.remove(key);
    return std::nullopt;
}

} // namespace

bool StoredForm<bool>::read(const Defaults& defaults, const QString& key, bool fallback)
{
    const auto value = defaults.object(key);
    if (!value)
        return fallback;
    if (const bool* b = std::get_if<bool>(&*value))
        return *b;
    // Only 0 and 1 pass for a bool. An integer 2, a double 0.5 or the string "true" gives the
    // fallback.
    if (const qint64* i = std::get_if<qint64>(&*value); i && (*i == 0 || *i == 1))
        return *i == 1;
    if (const double* d = std::get_if<double>(&*value); d && (*d == 0.0 || *d == 1.0))
        return *d == 1.0;
    return fallback;
}

std::optional<QString> StoredForm<bool>::write(Defaults& defaults, const QString& key, bool value)
{
    defaults.set(key, value);
    return std::nullopt;
}

bool FlagForm::read(const Defaults& defaults, const QString& key, bool fallback)
{
    // The fallback serves a missing key only. A stored 2 or "yes" reads as true, and a stored
    // array as false even when the fallback is true.
    return defaults.contains(key) ? defaults.boolValue(key) : fallback;
}

std::optional<QString> FlagForm::write(Defaults& defaults, const QString& key, bool value)
{
    defaults.set(key, value);
    return std::nullopt;
}

std::optional<qint64> StoredForm<std::optional<qint64>>::read(const Defaults& defaults, const QString& key,
                                                              const std::optional<qint64>& fallback)
{
    const auto stored = defaults.object(key);
    if (!stored)
        return fallback;
    if (const auto* n = std::get_if<qint64>(&*stored))
        return *n;
    // A stored 3.0 reads as 3, while 3.5 or the string "3" gives the fallback.
    if (const auto* d = std::get_if<double>(&*stored)) {
        // Exactly an integer, and within range.
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9.2e18 && *d <= 9.2e18)
            return qint64(*d);
    }
    return fallback;
}

std::optional<QString> StoredForm<std::optional<qint64>>::write(Defaults& defaults, const QString& key,
                                                                const std::optional<qint64>& value)
{
    // Writing nothing removes the key, so the next read answers its fallback.
    return setOrRemove(defaults, key, value);
}

QStringList StoredForm<QStringList>::read(const Defaults& defaults, const QString& key, const QStringList& fallback)
{
    // A stored empty list is returned as it is; one element that is not a string brings the
    // fallback for the whole list.
    return defaults.stringArray(key).value_or(fallback);
}

std::optional<QString> StoredForm<QStringList>::write(Defaults& defaults, const QString& key, const QStringList& value)
{
    defaults.set(key, QJsonArray::fromStringList(value));
    return std::nullopt;
}

std::optional<QDateTime> StoredForm<std::optional<QDateTime>>::read(const Defaults& defaults, const QString& key,
                                                                    const std::optional<QDateTime>& fallback)
{
    const auto date = defaults.date(key);
    return date ? date : fallback;
}

std::optional<QString> StoredForm<std::optional<QDateTime>>::write(Defaults& defaults, const QString& key,
                                                                   const std::optional<QDateTime>& value)
{
    return setOrRemove(defaults, key, value);
}

std::optional<QRect> StoredForm<std::optional<QRect>>::read(const Defaults& defaults, const QString& key,
                                                            const std::optional<QRect>& fallback)
{
    const auto object = defaults.dictionary(key);
    if (!object)
        return fallback;
    int parts[4] = {};
    // The order fixes which slot of `parts` is which below, and the names must match those write()
    // stores.
    const char* names[4] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const QJsonValue v = object->value(QLatin1String(names[i]));
        // A missing or non-number member becomes 0.5, which the whole-number test below refuses
        // too.
        const double d = v.toDouble(0.5);
        // Beyond any screen, and far enough inside an int that x + width cannot overflow.
        constexpr double limit = 1 << 24;
        if (!v.isDouble() || !(std::abs(d) <= limit) || d != std::trunc(d))
            return fallback;
        parts[i] = int(d);
    }
    // x and y may be negative, width and height must be at least 1: x -1920 with width 800 is
    // accepted, width 0 gives the fallback.
    if (parts[2] <= 0 || parts[3] <= 0)
        return fallback;
    return QRect(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<QString> StoredForm<std::optional<QRect>>::write(Defaults& defaults, const QString& key,
                                                               const std::optional<QRect>& value)
{
    if (!value) {
        defaults.remove(key);
        return std::nullopt;
    }
    defaults.set(key,
                 QJsonObject{{QStringLiteral("x"), value->x()},
                             {QStringLiteral("y"), value->y()},
                             {QStringLiteral("width"), value->width()},
                             {QStringLiteral("height"), value->height()}});
    return std::nullopt;
}

} // namespace vq
