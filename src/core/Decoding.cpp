#include "core/Decoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace vq::Json {

namespace {

DecodeError mismatch(const QString& what, const char* expected)
{
    return {DecodeError::Kind::typeMismatch,
            QStringLiteral("Expected %1 for %2.").arg(QLatin1String(expected), what)};
}

// The value as a whole number, when it is a JSON number with no fraction that fits in 64 bits.
std::optional<qint64> wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Integers parsed from text are kept exactly; a floating number counts when it is whole.
    // toInteger answers its default for anything else, so two defaults tell 0 from "none".
    const qint64 n = value.toInteger(0);
    if (n != 0 || value.toInteger(1) == 0)
        return n;
    return std::nullopt;
}

} // namespace

std::optional<QStringList> stringList(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        list.append(item.toString());
    }
    return list;
}

Decoded<QJsonValue> parse(const QByteArray& text)
{
    // QJsonDocument takes only an array or an object at the top: wrap the text in an array and
    // accept exactly one element.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "\n]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return DecodeError{DecodeError::Kind::dataCorrupted,
                           QStringLiteral("The data is not valid JSON (%1).").arg(error.errorString())};
    const QJsonArray array = document.array();
    if (array.size() != 1)
        return DecodeError{DecodeError::Kind::dataCorrupted,
                           QStringLiteral("The data is not exactly one JSON value.")};
    return array.first();
}

QByteArray text(const QJsonValue& value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

Decoded<quint16> toUInt16(const QJsonValue& value, const QString& what)
{
    const Decoded<qint64> n = toInt64(value, what);
    if (!n)
        return n.error();
    if (n.value() < 0 || n.value() > std::numeric_limits<quint16>::max())
        return mismatch(what, "a 16-bit unsigned integer");
    return quint16(n.value());
}

Decoded<qint64> toInt64(const QJsonValue& value, const QString& what)
{
    if (value.isNull() || value.isUndefined())
        return DecodeError{DecodeError::Kind::valueNotFound, QStringLiteral("No value for %1.").arg(what)};
    if (const auto n = wholeNumber(value))
        return *n;
    return mismatch(what, "an integer");
}

Decoded<quint64> toUInt64(const QJsonValue& value, const QString& what)
{
    if (value.isNull() || value.isUndefined())
        return DecodeError{DecodeError::Kind::valueNotFound, QStringLiteral("No value for %1.").arg(what)};
    if (const auto n = wholeNumber(value)) {
        if (*n < 0)
            return mismatch(what, "a 64-bit unsigned integer");
        return quint64(*n);
    }
    // Beyond 2^63 - 1 the parser keeps a floating number; take it when it is whole and fits.
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d >= 9223372036854775808.0 && d < 18446744073709551616.0 && std::floor(d) == d)
            return quint64(d);
    }
    return mismatch(what, "a 64-bit unsigned integer");
}

QJsonValue fromUInt64(quint64 value)
{
    if (value <= quint64(std::numeric_limits<qint64>::max()))
        return QJsonValue(qint64(value));
    return QJsonValue(double(value));
}

} // namespace vq::Json
