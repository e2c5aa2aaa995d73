/*
 * Reads typed members out of one JSON object and remembers the first failure in m_error. The
 * scalar getters go through take(), which checks presence and type; integers and string lists are
 * converted by the Json helpers instead. After a failure each getter answers an empty, zero or
 * false value without looking at the object, so such a value alone does not show that the member
 * was read.
 */
#include "core/JsonFields.h"

namespace vq {

JsonFields::JsonFields(const QJsonValue& value, QString what) : m_what(std::move(what))
{
    // For a non-object the error is set before any getter runs, so a later missing key cannot hide
    // the real cause.
    if (value.isObject())
        m_object = value.toObject();
    else
        m_error = DecodeError{DecodeError::Kind::typeMismatch, QStringLiteral("Expected an object for %1.").arg(m_what)};
}

void JsonFields::fail(DecodeError error)
{
    // Later failures are dropped, so the error names the first member that went wrong.
    if (!m_error)
        m_error = std::move(error);
}

// A null counts as absent here, the same as a missing key.
bool JsonFields::has(const QString& key) const
{
    const QJsonValue v = m_object.value(key);
    return !v.isUndefined() && !v.isNull();
}

// For the key "text" and m_what "a transcription" this gives "text" of a transcription, with the
// key in quotes.
QString JsonFields::name(const QString& key) const { return QStringLiteral("\"%1\" of %2").arg(key, m_what); }

std::optional<QJsonValue> JsonFields::take(const QString& key, bool required, bool (QJsonValue::*is)() const,
                                           const char* kind)
{
    if (m_error)
        return std::nullopt;
    const QJsonValue v = m_object.value(key);
    if (v.isUndefined()) {
        if (required)
            fail({DecodeError::Kind::keyNotFound, QStringLiteral("No member %1.").arg(name(key))});
        return std::nullopt;
    }
    // Tested before the type, so a null optional member is none and not a type mismatch.
    if (v.isNull()) {
        if (required)
            fail({DecodeError::Kind::valueNotFound, QStringLiteral("Null for %1.").arg(name(key))});
        return std::nullopt;
    }
    if (!(v.*is)()) {
        fail({DecodeError::Kind::typeMismatch, QStringLiteral("Expected %1 for %2.").arg(QLatin1String(kind), name(key))});
        return std::nullopt;
    }
    return v;
}

QString JsonFields::string(const QString& key)
{
    const auto v = take(key, true, &QJsonValue::isString, "a string");
    return v ? v->toString() : QString();
}

std::optional<QString> JsonFields::optionalString(const QString& key)
{
    const auto v = take(key, false, &QJsonValue::isString, "a string");
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

bool JsonFields::boolean(const QString& key)
{
    const auto v = take(key, true, &QJsonValue::isBool, "a boolean");
    return v && v->toBool();
}

std::optional<bool> JsonFields::optionalBoolean(const QString& key)
{
    const auto v = take(key, false, &QJsonValue::isBool, "a boolean");
    return v ? std::optional<bool>(v->toBool()) : std::nullopt;
}

double JsonFields::number(const QString& key)
{
    const auto v = take(key, true, &QJsonValue::isDouble, "a number");
    return v ? v->toDouble() : 0.0;
}

std::optional<double> JsonFields::optionalNumber(const QString& key)
{
    const auto v = take(key, false, &QJsonValue::isDouble, "a number");
    return v ? std::optional<double>(v->toDouble()) : std::nullopt;
}

qint64 JsonFields::integer(const QString& key)
{
    if (m_error)
        return 0;
    if (!has(key)) {
        // Called only to record the failure: the key is missing or null here, so take() stops
        // before the type test and tells keyNotFound from valueNotFound.
        take(key, true, &QJsonValue::isDouble, "an integer");
        return 0;
    }
    return optionalInteger(key).value_or(0);
}

std::optional<qint64> JsonFields::optionalInteger(const QString& key)
{
    if (m_error || !has(key))
        return std::nullopt;
    const Decoded<qint64> n = Json::toInt64(m_object.value(key), name(key));
    if (!n) {
        // The conversion's own error is kept, as it was given the member's name.
        fail(n.error());
        return std::nullopt;
    }
    return n.value();
}

QStringList JsonFields::strings(const QString& key)
{
    if (m_error)
        return {};
    if (!has(key)) {
        // As in integer(), this only records whether the key was missing or null.
        take(key, true, &QJsonValue::isArray, "an array of strings");
        return {};
    }
    return optionalStrings(key).value_or(QStringList());
}

std::optional<QStringList> JsonFields::optionalStrings(const QString& key)
{
    if (m_error || !has(key))
        return std::nullopt;
    if (auto list = Json::stringList(m_object.value(key)))
        return list;
    fail({DecodeError::Kind::typeMismatch, QStringLiteral("Expected an array of strings for %1.").arg(name(key))});
    return std::nullopt;
}

} // namespace vq
