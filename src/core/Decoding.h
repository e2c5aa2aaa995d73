#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QStringList>
#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace vq {

// Why a stored or received JSON value could not be read as a type.
struct DecodeError {
    enum class Kind {
        dataCorrupted, // not JSON at all, or a value that breaks a rule of the type
        typeMismatch,  // a value of the wrong kind (a string for a number, a number out of range)
        keyNotFound,   // a required member is missing
        valueNotFound, // a required member is null
    };
    Kind kind = Kind::dataCorrupted;
    QString description; // plain English, for the log
};

// A decoded value, or the reason there is none.
template <class T>
class Decoded {
public:
    Decoded(T value) : m_state(std::move(value)) {}
    Decoded(DecodeError error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    // Only when ok().
    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    // Only when !ok().
    const DecodeError& error() const { return std::get<DecodeError>(m_state); }

    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }
    std::optional<T> toOptional() const& { return ok() ? std::optional<T>(value()) : std::nullopt; }

private:
    std::variant<T, DecodeError> m_state;
};

namespace Json {

// Any JSON text, a bare string, number, true, false or null at the top included (a preference
// stored as JSON data may hold one). Text that is not exactly one JSON value is dataCorrupted.
Decoded<QJsonValue> parse(const QByteArray& text);
// An array of strings, or nothing when the value is not one (any other element included).
std::optional<QStringList> stringList(const QJsonValue& value);
// The compact text of a value, top-level scalars included.
QByteArray text(const QJsonValue& value);

// Whole numbers of a given width. A JSON number that is not whole or does not fit, or a value
// that is not a number, is a typeMismatch; null is valueNotFound. `what` names the value in the
// error's description.
Decoded<quint16> toUInt16(const QJsonValue& value, const QString& what);
Decoded<qint64> toInt64(const QJsonValue& value, const QString& what);
Decoded<quint64> toUInt64(const QJsonValue& value, const QString& what);
// A number for an unsigned 64-bit value (above 2^63 - 1 it can only be a floating number).
QJsonValue fromUInt64(quint64 value);

} // namespace Json

} // namespace vq
