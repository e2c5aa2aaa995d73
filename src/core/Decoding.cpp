/*
 * Turns JSON text into checked C++ values, and reports failures as DecodeError values with a kind,
 * a reason and a path. The decoders test a value's type before converting it, so a wrong type
 * becomes an error and not a default. ObjectReader looks up an object's members and holds on to
 * its first error, after which it finds no more members. Paths grow from the inside out, as an
 * error passes through inMember and inElement.
 */
#include "core/Decoding.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace vq {

QString DecodeError::description() const { return path.isEmpty() ? reason : path + QStringLiteral(": ") + reason; }

// Puts the enclosing member's name before the path: "b" inside "a" becomes "a.b", while "[2]"
// inside "a" becomes "a[2]" with no dot. The error is moved out, so the one it was called on is
// spent.
DecodeError DecodeError::inMember(const QString& name) &&
{
    if (path.isEmpty())
        path = name;
    else if (path.startsWith(QLatin1Char('[')))
        path.prepend(name);
    else
        path = name + QLatin1Char('.') + path;
    return std::move(*this);
}

// Puts the element's index before the path: index 1 turns "name" into "[1].name" and "[0]" into
// "[1][0]".
DecodeError DecodeError::inElement(qsizetype index) &&
{
    const QString element = QStringLiteral("[%1]").arg(index);
    if (path.isEmpty() || path.startsWith(QLatin1Char('[')))
        path.prepend(element);
    else
        path = element + QLatin1Char('.') + path;
    return std::move(*this);
}

namespace Json {

namespace {

const char* kindName(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null: return "null";
    case QJsonValue::Bool: return "a boolean";
    case QJsonValue::Double: return "a number";
    case QJsonValue::String: return "a string";
    case QJsonValue::Array: return "an array";
    case QJsonValue::Object: return "an object";
    case QJsonValue::Undefined: break;
    }
    return "nothing";
}

// The value as a whole number, when it is a JSON number with no fraction that fits in 64 bits.
std::optional<qint64> whole(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Integers parsed from text are kept exactly; a floating number counts when it is whole.
    // toInteger answers its default for anything else, so two defaults tell 0 from "none".
    const qint64 n = value.toInteger(0);
    // 1.5 answers 0 and then 1, so it is not whole; a real 0 answers 0 both times.
    if (n != 0 || value.toInteger(1) == 0)
        return n;
    return std::nullopt;
}

DecodeError outOfRange(const QJsonValue& value, const QString& range)
{
    // `range` brings its own leading space, or is empty. 17 significant digits tell any two
    // doubles apart, so a number just outside the range doesn't print as the limit itself.
    return {
        DecodeError::Kind::typeMismatch,
        QStringLiteral("expected a whole number%1, found %2")
            .arg(range, value.isDouble() ? QString::number(value.toDouble(), 'g', 17) : QLatin1String(kindName(value))),
        {}};
}

} // namespace

Decoded<QJsonValue> parse(const QByteArray& text)
{
    // QJsonDocument takes only an array or an object at the top: wrap the text in an array and
    // accept exactly one element.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "\n]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return DecodeError{
            DecodeError::Kind::dataCorrupted, QStringLiteral("not valid JSON (%1)").arg(error.errorString()), {}};
    const QJsonArray array = document.array();
    // The text "1,2" makes two elements and an empty text makes none; both parse as an array and
    // are refused here.
    if (array.size() != 1)
        return DecodeError{DecodeError::Kind::dataCorrupted, QStringLiteral("not exactly one JSON value"), {}};
    return array.first();
}

QByteArray text(const QJsonValue& value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the brackets of the wrapping array: "[1]" becomes "1". This relies on the compact
    // form, which adds no white space around them.
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonValue fromUInt64(quint64 value)
{
    if (value <= quint64(std::numeric_limits<qint64>::max()))
        return QJsonValue(qint64(value));
    // A double holds 53 significant bits, so a value up here may be rounded: 2^63 + 1 is stored as
    // 2^63.
    return QJsonValue(double(value));
}

DecodeError mismatch(const char* expected, const QJsonValue& found)
{
    return {DecodeError::Kind::typeMismatch,
            QStringLiteral("expected %1, found %2").arg(QLatin1String(expected), QLatin1String(kindName(found))),
            {}};
}

DecodeError unknownCase(const QJsonValue& value, const char* typeName)
{
    // A value of the wrong type is a mismatch; only a string that matches no case counts as
    // corrupted data.
    if (!value.isString())
        return mismatch("a string", value);
    return {DecodeError::Kind::dataCorrupted,
            QStringLiteral("\"%1\" names no %2").arg(value.toString(), QLatin1String(typeName)),
            {}};
}

// The type is tested first because toObject answers an empty object for any other type, which
// would hide the error. The decoders below do the same for their types.
Decoded<QJsonObject> Decoder<QJsonObject>::decode(const QJsonValue& value)
{
    if (!value.isObject())
        return mismatch("an object", value);
    return value.toObject();
}

Decoded<QJsonArray> Decoder<QJsonArray>::decode(const QJsonValue& value)
{
    if (!value.isArray())
        return mismatch("an array", value);
    return value.toArray();
}

Decoded<QString> Decoder<QString>::decode(const QJsonValue& value)
{
    if (!value.isString())
        return mismatch("a string", value);
    return value.toString();
}

Decoded<bool> Decoder<bool>::decode(const QJsonValue& value)
{
    if (!value.isBool())
        return mismatch("true or false", value);
    return value.toBool();
}

Decoded<double> Decoder<double>::decode(const QJsonValue& value)
{
    if (!value.isDouble())
        return mismatch("a number", value);
    return value.toDouble();
}

// Both limits are inclusive. With 1 to 10, 3.0 is taken as 3, while 2.5 and 11 are errors.
Decoded<qint64> wholeNumber(const QJsonValue& value, qint64 min, qint64 max)
{
    const auto n = whole(value);
    if (n && *n >= min && *n <= max)
        return *n;
    // With the full 64-bit range as limits, the message leaves the range out.
    const bool anyWidth = min == std::numeric_limits<qint64>::min() && max == std::numeric_limits<qint64>::max();
    return outOfRange(value, anyWidth ? QString() : QStringLiteral(" from %1 to %2").arg(min).arg(max));
}

Decoded<quint64> unsignedWholeNumber(const QJsonValue& value)
{
    if (const auto n = whole(value); n && *n >= 0)
        return quint64(*n);
    // Beyond 2^63 - 1 the parser keeps a floating number; take it when it is whole and fits.
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The upper limit is exclusive: 2^64 does not fit, and converting it to quint64 would be
        // undefined. Whole numbers below 2^63 were already taken above.
        if (d >= 9223372036854775808.0 && d < 18446744073709551616.0 && std::floor(d) == d)
            return quint64(d);
    }
    return outOfRange(value, QStringLiteral(" from 0 to %1").arg(std::numeric_limits<quint64>::max()));
}

// ---- ObjectReader

ObjectReader::ObjectReader(const QJsonValue& value, const char* what)
{
    if (value.isObject()) {
        m_object = value.toObject();
        return;
    }
    // Null or undefined counts as a value not found; any other non-object is a type mismatch.
    const bool none = value.isNull() || value.isUndefined();
    m_error = DecodeError{
        none ? DecodeError::Kind::valueNotFound : DecodeError::Kind::typeMismatch,
        QStringLiteral("expected an object for %1, found %2").arg(QLatin1String(what), QLatin1String(kindName(value))),
        {}};
}

std::optional<QJsonValue> ObjectReader::member(const Key& key, bool required)
{
    // Once an error is held, nothing is looked up, so later members can't report failures that
    // only follow from the first.
    if (m_error)
        return std::nullopt;
    const auto it = m_object.constFind(key.name);
    // A member that is present but null is returned as a null value; only an absent key is
    // missing.
    if (it != m_object.constEnd())
        return it.value();
    if (required)
        fail(key, DecodeError::Kind::keyNotFound, QStringLiteral("missing"));
    return std::nullopt;
}

void ObjectReader::fail(const Key& key, DecodeError::Kind kind, const QString& reason)
{
    // The path starts as the member's own name; enclosing levels are put before it later.
    fail(DecodeError{kind, reason, key.name});
}

void ObjectReader::fail(DecodeError error)
{
    // The first error wins, and later ones are dropped.
    if (!m_error)
        m_error = std::move(error);
}

} // namespace Json

} // namespace vq
